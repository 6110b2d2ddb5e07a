// Printing and page set-up of the result view.
#include "analysis/model/CVantoraDoc.h"
#include "analysis/reports/CPageSetup.h"
#include "analysis/reports/CPageSetupCommand.h"
#include "analysis/reports/CPrintRunResultView.h"
#include "analysis/reports/CResultView.h"
#include "analysis/reports/ViewCommands.h"
#include "platform/grid/CUGCtrl.h"

void CResultView::MapPrintCommands()
{
    // Both print commands share one handler, and the command id is not passed on; the run learns
    // about the dialog from m_bShowPrintDlg.
    MapCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    MapCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrint(); });
    MapCommand(ID_FILE_PAGE_SETUP, [this] { OnFilePageSetup(); });
}

void CResultView::OnFilePrint()
{
    const CVantoraDoc* doc = GetDocument();
    if (!m_pGrid || !doc)
        return;
    CPrintRunResultView run(*m_pGrid, m_pLegendGrid, GetControlId(), doc->m_ReportInfo.m_nStandard, doc->GetFilter(),
                            Frame()->windowTitle(), this);
    // The run has its own copies of the view's flags: they go in before RunCommand and the results
    // come back after it. m_nPages travels both ways.
    run.m_bShowPrintDlg = m_bShowPrintDlg;
    run.m_nPages = m_nPages;
    run.RunCommand();
    m_bPrintConfirmed = run.m_bPrintConfirmed;
    m_bContinue = run.m_bContinue;
    m_bAllChunks = run.m_bAllChunks;
    m_nPages = run.m_nPages;
    // The run worked on the grid shown on screen, so it is redrawn whatever the outcome.
    m_pGrid->RedrawAll();
}

void CResultView::OnFilePageSetup() { PageSetup(); }

void CResultView::PageSetup()
{
    const CVantoraDoc* doc = GetDocument();
    if (!m_pGrid || !doc)
        return;
    // Worked out at each call from the control id and the report's m_nStandard, while the
    // measurement-table view passes a fixed true.
    const bool wide = IsWideTable(GetControlId(), doc->m_ReportInfo.m_nStandard);
    CPageSetupCommand::Run(m_pGrid, m_pLegendGrid, CPageSetup::recResult, wide, true, this);
}
