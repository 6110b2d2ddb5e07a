/*
 * Answers the running dialog's questions from the main frame, its document and the application. It
 * keeps no values of its own, so a setting changed during a run is seen at the next call.
 */
#include "control/measure/CFrameMeasRunHost.h"

#include "control/document/CMireldaDoc.h"
#include "control/instrument/CReadInstrument.h"
#include "control/shell/CMainFrame.h"
#include "control/shell/CMireldaApp.h"

namespace mirelda {

// Both are held as references, so the frame and its application must outlive this object.
CFrameMeasRunHost::CFrameMeasRunHost(CMainFrame& frame) : m_Frame(frame), m_App(frame.GetApp()) {}

QWidget* CFrameMeasRunHost::Window() const { return &m_Frame; }

CMeasSetup& CFrameMeasRunHost::MeasSetup() const { return m_Frame.MeasSetup(); }

CMuxSetup& CFrameMeasRunHost::MuxSetup() const { return m_Frame.MuxSetup(); }

CReadInstrument* CFrameMeasRunHost::Reader() const { return m_Frame.Reader(); }

QStringList CFrameMeasRunHost::Equipment() const { return m_App.GetEquipment(); }

void CFrameMeasRunHost::SetEquipment(const QStringList& lines) { m_App.SetEquipment(lines); }

// The middle member depends on the kind of measurement: the difference graph's settings for a
// level, the Lt graph's for a reverberation time. SetDisplay() must use the same pairing.
IMeasRunHost::Display CFrameMeasRunHost::GetDisplay(bool bLevel) const
{
    if (bLevel)
        return {m_App.GetDispLev(), m_App.GetDispDiff(), m_App.GetRecentPageLevel()};
    return {m_App.GetDispRev(), m_App.GetDispLt(), m_App.GetRecentPageReverb()};
}

void CFrameMeasRunHost::SetDisplay(bool bLevel, const Display& display)
{
    if (bLevel) {
        m_App.SetDispLev(display.info);
        m_App.SetDispDiff(display.second);
        m_App.SetRecentPageLevel(display.nPage);
    } else {
        m_App.SetDispRev(display.info);
        m_App.SetDispLt(display.second);
        m_App.SetRecentPageReverb(display.nPage);
    }
}

bool CFrameMeasRunHost::ShowsDialogs() const { return m_App.DisplaysDialog(); }

bool CFrameMeasRunHost::AutoSaves() const { return m_App.AutoSaves(); }

void CFrameMeasRunHost::AddDataSet(const QMeasCtrlData& data) { m_Frame.GetDocument()->AddMeasurement(data); }

void CFrameMeasRunHost::SaveDocument() { m_App.OnFileSave(); }

int CFrameMeasRunHost::CursorBand() const { return m_Frame.GetDocument()->m_nCursorBand; }

// Goes through the frame, although CursorBand() reads the document's member directly.
void CFrameMeasRunHost::SetCursorBand(int band) { m_Frame.OnSetCursorBand(band); }

} // namespace mirelda
