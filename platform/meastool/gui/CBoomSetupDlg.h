#pragma once
// The microphone boom set-up: per unit its type (none or boom), serial port and baud
// rate; the turning mode and the time of one turn.
#include <QDialog>

class CBoomSetup;
class QComboBox;
class QSpinBox;

class CBoomSetupDlg : public QDialog {
    Q_OBJECT
public:
    CBoomSetupDlg(const CBoomSetup& boom, QWidget* pParent = nullptr);
    // The values of the dialog into the set-up.
    void Apply(CBoomSetup& boom) const;

private:
    QComboBox* m_pType[2] = {};
    QSpinBox* m_pCom[2] = {};
    QComboBox* m_pBaud[2] = {};
    QComboBox* m_pMode = nullptr;
    QSpinBox* m_pTurnTime = nullptr;
};
