// Printing and page set-up of the result view.
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/CPageSetup.h"
#include "analysis/reports/printing/CPageSetupCommand.h"
#include "analysis/reports/printing/CPrintRunResultView.h"
#include "analysis/reports/results/CResultView.h"
#include "platform/grid/CUGCtrl.h"

// Sets up print runs for the view's tables, keeps their outcome and opens the page set-up.
// MakePrintRun hands the run the view's own tables, not copies, with the current standard, band
// scale and frame title; AfterPrint takes the run's two flags back into the view. Without a table
// or a document no run is made and no set-up opens.
std::unique_ptr<CPrintRun> CResultView::MakePrintRun()
{
    const CVantoraDoc* doc = GetDocument();
    if (!m_pGrid || !doc)
        return nullptr;
    return std::make_unique<CPrintRunResultView>(*m_pGrid, m_pLegendGrid, GetControlId(),
                                                 doc->m_ReportInfo.m_nStandard, doc->GetBandScale(),
                                                 Frame()->windowTitle(), this);
}

void CResultView::AfterPrint(CPrintRun& run)
{
    m_bContinue = run.m_bContinue;
    m_bAllChunks = run.m_bAllChunks;
    CViewPrinting::AfterPrint(run);
}

void CResultView::PageSetup()
{
    const CVantoraDoc* doc = GetDocument();
    if (!m_pGrid || !doc)
        return;
    // The same test by which Create decides on a legend table, here with the standard the project
    // has now.
    const bool wide = IsWideTable(GetControlId(), doc->m_ReportInfo.m_nStandard);
    CPageSetupCommand::Run(m_pGrid, CPageSetup::recResult, wide, true, this);
}
