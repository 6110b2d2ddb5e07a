// Printing and page set-up of the measurement-table view.
#include "analysis/reports/tableview/CTabView.h"

#include "analysis/model/appcontext/CPageSetup.h"
#include "analysis/reports/printing/CPageSetupCommand.h"
#include "analysis/reports/printing/CPrintRunTabView.h"
#include "analysis/tables/CTabGrid.h"

// Returns nullptr without a grid, so callers must check the result. The run gets the grid by
// reference and the legend grid as a plain pointer; ownership of both stays with the view.
std::unique_ptr<CPrintRun> CTabView::MakePrintRun()
{
    if (!m_pGrid)
        return nullptr;
    return std::make_unique<CPrintRunTabView>(*m_pGrid, m_pLegendGrid.get(), Frame()->windowTitle(), this);
}

void CTabView::PageSetup()
{
    if (m_pGrid)
        CPageSetupCommand::Run(m_pGrid.get(), CPageSetup::recMeasTab, true, true, this);
}
