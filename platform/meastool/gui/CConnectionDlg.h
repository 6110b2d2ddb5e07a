#pragma once
// The connection set-up: serial port and baud rate of the instrument of each channel,
// and the type and port of each boom and multiplexer unit. On OK the instruments' port texts
// follow the ports (CMeasSetup::PortText) for every channel with an instrument.
#include <QDialog>

class CBoomSetup;
class CMeasSetup;
class CMuxSetup;
class QComboBox;
class QSpinBox;

class CConnectionDlg : public QDialog {
    Q_OBJECT
public:
    CConnectionDlg(const CMeasSetup& setup, const CBoomSetup& boom, const CMuxSetup& mux, QWidget* pParent = nullptr);
    void Apply(CMeasSetup& setup, CBoomSetup& boom, CMuxSetup& mux) const;

private:
    QSpinBox* m_pInstrCom[2] = {};
    QComboBox* m_pInstrBaud[2] = {};
    QComboBox* m_pBoomType[2] = {};
    QSpinBox* m_pBoomCom[2] = {};
    QComboBox* m_pMuxType[2] = {};
    QSpinBox* m_pMuxCom[2] = {};
};
