/*
 * Answers the frame's device calls from the equipment object and the set-ups that m_Frame holds.
 * Boom start, stop and mode text are fixed answers, and the data-set window is opened here without
 * the equipment.
 */
#include "control/CFrameMeasDevices.h"

#include "control/CMainFrame.h"
#include "control/CPowTableDlg.h"
#include "control/IMeasToolEquipment.h"
#include "platform/framework/PromptTypes.h"

bool CFrameMeasDevices::IsBoomActivated() const { return m_Frame.m_pEquipment->IsBoomActivated(); }

QString CFrameMeasDevices::BoomModeText() const { return QString(); }

// This equipment has no boom it could start.
int CFrameMeasDevices::BoomStart() { return -1; }

int CFrameMeasDevices::BoomStop() { return 0; }

int CFrameMeasDevices::ShowMuxSetup(QWidget* pParent)
{
    return m_Frame.m_pEquipment->ShowMuxSetup(pParent, *m_Frame.m_pMuxSetup);
}

int CFrameMeasDevices::SetMuxChannel() { return m_Frame.m_pEquipment->SetMuxChannel(*m_Frame.m_pMuxSetup); }

void CFrameMeasDevices::WriteMuxRegistry()
{
    m_Frame.m_pEquipment->WriteRegistry(*m_Frame.m_pMeasSetup, *m_Frame.m_pMuxSetup);
}

// Gives 1 only for an accepted dialog. The window's Close button rejects it, so closing it that
// way gives 0.
int CFrameMeasDevices::ShowPowTable(QMeasCtrlData& data, bool, QWidget* pParent)
{
    CPowTableDlg dialog(data, pParent);
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}
