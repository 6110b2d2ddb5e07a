#pragma once
// The microphone multiplexer set-up: per unit its type (none or multiplexer), serial
// port, baud rate and the channel to switch to.
#include <QDialog>

class CMuxSetup;
class QComboBox;
class QSpinBox;

class CMuxSetupDlg : public QDialog {
    Q_OBJECT
public:
    CMuxSetupDlg(const CMuxSetup& mux, QWidget* pParent = nullptr);
    void Apply(CMuxSetup& mux) const;

private:
    QComboBox* m_pType[2] = {};
    QSpinBox* m_pCom[2] = {};
    QComboBox* m_pBaud[2] = {};
    QSpinBox* m_pChannel[2] = {};
};
