/*
 * Fits the print run to a result view, where one test, whether the table is wide, decides the
 * orientation, the chunking, the last row and the legend. The column that closes the table on its
 * right is narrowed and later gets its width back: around each chunk of a wide table, around each
 * page of the others. A result table also leaves edit mode for the length of a job.
 */
#include "analysis/reports/printing/CPrintRunResultView.h"

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/reports/results/CResultTabGrid.h"
#include "analysis/reports/results/CResultView.h"
#include "analysis/tables/corrections/CBgnPosLayout.h"
#include "analysis/tables/directivity/CDIGrid.h"
#include "analysis/tables/directivity/CDIGrid_3745.h"
#include "analysis/tables/directivity/CDIGrid_Oct.h"
#include "analysis/tables/CTabGrid.h"

CPrintRunResultView::CPrintRunResultView(CUGCtrl& grid, CUGCtrl* pLegend, UINT nViewId, StandardCode::Code nStandard, BandScale::Code nFilter,
                                         const QString& sWindowTitle, QWidget* pParent)
    : CPrintRun(grid, CPageSetup::recResult,
                CResultView::IsWideTable(nViewId, nStandard) ? QPageLayout::Landscape : QPageLayout::Portrait, 500,
                sWindowTitle, pParent),
      m_pLegend(pLegend), m_nViewId(nViewId), m_nStandard(nStandard), m_nFilter(nFilter)
{
    // The same test chose the orientation above, so chunked and landscape go together.
    m_bChunked = CResultView::IsWideTable(nViewId, nStandard);
}

QString CPrintRunResultView::LegendTextOf(UINT nViewId, StandardCode::Code nStandard, BandScale::Code nFilter)
{
    if (nViewId == CVantoraDoc::VIEW_DI) {
        // Asked before the band filter, which therefore has no effect on this standard's text.
        if (nStandard == StandardCode::Iso3745)
            return CDIGrid_3745::GetLegendText();
        // The octave table's legend names its own bands: the 1/3-octave text would say
        // its sums come from 1/3-octave bands.
        return nFilter == BandScale::Octave ? CDIGrid_Oct::GetLegendText() : CDIGrid::GetLegendText();
    }
    return CBgnPosLayout::GetLegendText(nStandard, nViewId);
}

QString CPrintRunResultView::LegendText() const { return LegendTextOf(m_nViewId, m_nStandard, m_nFilter); }

QList<CPrintChunk> CPrintRunResultView::Chunks() const
{
    return CPrintChunks::ResultView(m_grid.GetNumberCols() - 1, m_nViewId == CVantoraDoc::VIEW_DI);
}

long CPrintRunResultView::LastPrintedRow() const
{
    // A row index, not a count: with 40 rows and n legend rows, row 40 - n is the last one printed
    // and the n - 1 rows below it are left out.
    return m_bChunked ? m_grid.GetNumberRows() - CTabGrid::LEGEND_ROWS : m_grid.GetNumberRows() - 1;
}

void CPrintRunResultView::BeginChunk()
{
    // Saved for EndChunk, which relies on m_nEndCol being unchanged until then.
    m_nEndColWidth = m_grid.GetColWidth(m_nEndCol);
    m_grid.SetColWidth(m_nEndCol, 3);
}

void CPrintRunResultView::EndChunk() { m_grid.SetColWidth(m_nEndCol, m_nEndColWidth); }

void CPrintRunResultView::OnBeginPrinting()
{
    if (auto* table = qobject_cast<CResultTabGrid*>(&m_grid))
        table->SetEditMode(false);
}

void CPrintRunResultView::OnBeforePage()
{
    // A chunked table's end column was already narrowed by BeginChunk.
    if (m_bChunked)
        return;
    const int last = m_grid.GetNumberCols() - 1;
    // Saved anew for each page, since OnAfterPage restores it each time; the pages themselves were
    // counted with the column at this full width.
    m_nLastColWidth = m_grid.GetColWidth(last);
    m_grid.SetColWidth(last, 3);
}

void CPrintRunResultView::OnAfterPage()
{
    // The last column gets the width it had: a fixed width after the print would thin the
    // table's page edge or hide the last column of values on the screen.
    if (!m_bChunked)
        m_grid.SetColWidth(m_grid.GetNumberCols() - 1, m_nLastColWidth);
}

void CPrintRunResultView::OnEndPrinting()
{
    if (auto* table = qobject_cast<CResultTabGrid*>(&m_grid))
        table->SetEditMode(true);
}
