/*
 * Forwards each call of a measurement run to the boom or multiplexer set-up that the main frame
 * returns at that moment, so no set-up is held here between calls; results come back unchanged.
 */
#include "control/measure/CFrameMeasDevices.h"

#include "control/shell/CMainFrame.h"
#include "platform/meastool/CBoomSetup.h"
#include "platform/meastool/CMuxSetup.h"
#include "platform/meastool/QMeasCtrlData.h"

namespace mirelda {

bool CFrameMeasDevices::IsBoomActivated() const { return m_Frame.BoomSetup().IsActivated(); }

QString CFrameMeasDevices::BoomModeText() const { return m_Frame.BoomSetup().GetModeText(); }

int CFrameMeasDevices::BoomStart() { return m_Frame.BoomSetup().SendStart(); }

int CFrameMeasDevices::BoomStop() { return m_Frame.BoomSetup().SendStop(); }

int CFrameMeasDevices::ShowMuxSetup(QWidget* pParent) { return m_Frame.MuxSetup().ShowSetup(pParent); }

int CFrameMeasDevices::SetMuxChannel() { return m_Frame.MuxSetup().SetChannel(); }

void CFrameMeasDevices::WriteMuxRegistry() { m_Frame.MuxSetup().WriteRegistry(); }

// Needs nothing from the frame: the data set shows its own window.
int CFrameMeasDevices::ShowPowTable(QMeasCtrlData& data, bool bView, QWidget* pParent)
{
    return data.ShowPowTable(bView, pParent);
}

} // namespace mirelda
