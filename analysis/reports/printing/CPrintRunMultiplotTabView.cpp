/*
 * Thickens the table's closing edges before the job's pages are counted and thins them when it
 * ends, even if it was cut short. The size afterwards is fixed, not a remembered one.
 */
#include "analysis/reports/printing/CPrintRunMultiplotTabView.h"

#include "analysis/model/appcontext/CPageSetup.h"
#include "platform/grid/CUGCtrl.h"

CPrintRunMultiplotTabView::CPrintRunMultiplotTabView(CUGCtrl& grid, const QString& sWindowTitle, QWidget* pParent)
    : CPrintRun(grid, CPageSetup::recMeasTab, QPageLayout::Landscape, 400, sWindowTitle, pParent)
{
}

void CPrintRunMultiplotTabView::SetEdges(int nSize)
{
    // An empty grid has no last column or row to size.
    if (m_grid.GetNumberCols() > 0)
        m_grid.SetColWidth(m_grid.GetNumberCols() - 1, nSize);
    if (m_grid.GetNumberRows() > 0)
        m_grid.SetRowHeight(m_grid.GetNumberRows() - 1, nSize);
}

void CPrintRunMultiplotTabView::OnBeginPrinting() { SetEdges(3); }

void CPrintRunMultiplotTabView::OnEndPrinting() { SetEdges(1); }
