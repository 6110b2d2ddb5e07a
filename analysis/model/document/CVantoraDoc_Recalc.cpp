// Recalculation: the "Average" heads, the standard's steps, the views and the pop-up.
#include "analysis/model/calc/CStandardDispatch.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/model/document/IViewRegistry.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"

// Averages the lists nHint selects, runs the standard's steps, then refreshes the views. The heads
// come first so that the steps start from the new averages. A single list's id, such as LIST_RSS,
// renews that head only, but the steps run in full.
int CVantoraDoc::Recalc(int nHint)
{
    const bool bPopup = nHint == HINT_ALL || nHint == HINT_OPTIONS;
    IAppContext* app = GetAppContext();
    // Without an application context this is 0, which is no view's id, so nothing pops up.
    const int nPopupWindow = app ? app->GetSettings().m_nPopupWindow : 0;

    // A multiplot project has no averages or steps to renew, and the test report is the only
    // window it may pop up.
    if (IsMultiplot()) {
        UpdateAllViews(nullptr, nHint);
        if (bPopup && nPopupWindow == int(VIEW_TESTREPORT))
            ShowView(VIEW_TESTREPORT, 0, true);
        setProjectModified();
        return 0;
    }

    // One time for every head: the local clock costs a look at the zone file.
    const CTime now = CTime::currentDateTime();
    for (int id : {LIST_SURFACE, LIST_RSS, LIST_BACKGROUND, LIST_WORKSTATION, LIST_REVERB})
        if (nHint == id || nHint == HINT_ALL)
            Average(GetList(id), now);
    Calculate();
    UpdateAllViews(nullptr, nHint);
    setProjectModified();
    if (bPopup && (nPopupWindow == int(VIEW_TESTREPORT) || nPopupWindow == int(VIEW_RESULT)))
        ShowView(UINT(nPopupWindow), 0, true);
    return 0;
}

// For a single list: takes the time itself, where Recalc passes one time to all its lists.
int CVantoraDoc::Average(CPowerDataList* pList)
{
    return Average(pList, CTime::currentDateTime());
}

// The list's head is the slot of the average and the entries after it are the measurements. The
// new head is built in a copy and replaces the old one at the end. A list with only a head adds no
// measurement, yet its head is still reset and stamped.
int CVantoraDoc::Average(CPowerDataList* pList, const CTime& now)
{
    if (!pList || pList->IsEmpty())
        return 0;
    QPowerData work = pList->GetHead();
    work.m_Spectrum.SetStatus(QSpectrum::STATUS_INCLUDED);
    work.m_Spectrum.RemoveAll();
    // An accumulator of status 1 counts as empty: the first included measurement
    // replaces its bands.
    work.m_Spectrum.SetStatus(QSpectrum::STATUS_EXCLUDED);

    {
        // The block ends the accumulation before the status and rounding below touch the same
        // spectrum.
        QSpectrum::Accumulation sum(work.m_Spectrum);
        bool bHead = true;
        for (const QPowerData& e : *pList) {
            // The first entry is the previous average; adding it would count old results as a
            // measurement.
            if (bHead) {
                bHead = false;
                continue;
            }
            sum.AddCorrected(e.m_Spectrum, e.m_CorrSpectrum);
        }
    }

    work.m_Spectrum.SetStatus(QSpectrum::STATUS_INCLUDED);
    if (work.m_Spectrum.GetType() == QSpectrum::TYPE_REVERB) {
        work.m_Spectrum.Round(2);
        work.m_MeasSetup.SetMeasurementMode(CMeasSetup::MODE_REVERB);
    } else {
        work.m_Spectrum.Round(1);
        work.m_MeasSetup.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
    }

    work.m_Spectrum.SetTitle(LoadString(IDS_AVERAGE));
    work.m_Time = now;
    CMeasSetup& setup = work.m_MeasSetup;
    setup.ResetInstrumentValues();
    const bool bOctave = GetBandScale() == BandScale::Octave;
    // Bands 5 to 14 are 10 octave bands, 13 to 43 are 31 third-octave bands.
    setup.SetLowerFreq(bOctave ? 5 : 13);
    setup.SetUpperFreq(bOctave ? 14 : 43);

    work.m_aText.clear();
    work.m_SNSpectrum.SetStatus(QSpectrum::STATUS_EXCLUDED);
    pList->GetHead() = std::move(work);
    return 0;
}

// Runs the steps of the project's standard. Every stored number converts to a code, so one outside
// the known standards can arrive here and is refused with a message.
int CVantoraDoc::Calculate()
{
    const StandardCode::Code nStandard = m_ReportInfo.m_nStandard;
    if (nStandard == STANDARD_MULTIPLOT)
        return 0;
    if (!CStandardDispatch::IsKnownStandard(nStandard)) {
        // Only the tone depends on the registry; the message below appears without it.
        if (IViewRegistry* views = GetViewRegistry()) {
            views->Beep(500, 500);
            views->Beep(500, 500);
        }
        AfxMessageBox(LoadString(IDS_NOT_IMPLEMENTED), MB_OK);
        return 0;
    }
    // The steps reach the project through this pointer, so it is set before each run.
    m_Calc.m_pDoc = this;
    // A verdict of an earlier run never survives a step that does not reach its own.
    m_Calc.ResetStatus();
    CStandardDispatch::Run(m_Calc, nStandard);
    return 0;
}
