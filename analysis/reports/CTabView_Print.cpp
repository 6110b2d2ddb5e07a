// Printing and page set-up of the measurement-table view.
#include "analysis/reports/CTabView.h"

#include "analysis/reports/CPageSetup.h"
#include "analysis/reports/CPageSetupCommand.h"
#include "analysis/reports/CPrintRunTabView.h"
#include "analysis/reports/ViewCommands.h"
#include "analysis/tables/CTabGrid.h"

void CTabView::MapPrintCommands()
{
    MapCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    MapCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrint(); });
    MapCommand(ID_FILE_PAGE_SETUP, [this] { OnFilePageSetup(); });
}

void CTabView::OnFilePrint()
{
    if (!m_pGrid)
        return;
    // The run takes the displayed grid by reference, so m_pGrid must not be replaced before
    // RunCommand returns.
    CPrintRunTabView run(*m_pGrid, Frame()->windowTitle(), this);
    run.m_bShowPrintDlg = m_bShowPrintDlg;
    run.m_nPages = m_nPages;
    run.RunCommand();
    // Only the confirmation and the page count come back here; the result view also takes over
    // m_bContinue and m_bAllChunks.
    m_bPrintConfirmed = run.m_bPrintConfirmed;
    m_nPages = run.m_nPages;
    m_pGrid->RedrawAll();
}

void CTabView::OnFilePageSetup() { PageSetup(); }

void CTabView::PageSetup()
{
    // There is no legend grid here, hence nullptr. The command only borrows the grid, which the
    // view goes on owning.
    if (m_pGrid)
        CPageSetupCommand::Run(m_pGrid.get(), nullptr, CPageSetup::recMeasTab, true, true, this);
}
