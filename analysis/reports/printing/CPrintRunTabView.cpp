/*
 * Fits the print run to a measurement table, which is printed in chunks. The column switches of
 * the application settings go into the cutting of the chunks, and each chunk's end column is
 * narrowed and bordered to close it. EndChunk gives the width back before the next chunk begins,
 * as that chunk may start with the same column.
 */
#include "analysis/reports/printing/CPrintRunTabView.h"

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/model/appcontext/CPageSetup.h"
#include "analysis/tables/measurements/CLevelTabGrid.h"
#include "analysis/tables/measurements/CReverbTabGrid.h"
#include "analysis/tables/CTabGrid.h"

CPrintRunTabView::CPrintRunTabView(CTabGrid& grid, CUGCtrl* pLegend, const QString& sWindowTitle, QWidget* pParent)
    : CPrintRun(grid, CPageSetup::recMeasTab, QPageLayout::Landscape, 400, sWindowTitle, pParent), m_tab(grid),
      m_pLegend(pLegend)
{
    m_bChunked = true;
}

CPrintRunTabView::~CPrintRunTabView() = default;

bool CPrintRunTabView::IsReverb() const { return m_tab.GetDlgCtrlID() == UINT(CVantoraDoc::LIST_REVERB); }

QString CPrintRunTabView::LegendTextOf(const CTabGrid& grid)
{
    if (grid.GetDlgCtrlID() == UINT(CVantoraDoc::LIST_REVERB))
        return CReverbTabGrid::GetLegendText();
    return CLevelTabGrid::LegendText(grid.GetBandFilter());
}

QList<CPrintChunk> CPrintRunTabView::Chunks() const
{
    const CAppSettings defaults;
    const IAppContext* app = GetAppContext();
    // Without an application context the default settings decide; s refers to defaults then, so
    // both live to the end of the method.
    const CAppSettings& s = app ? app->GetSettings() : defaults;
    return CPrintChunks::TabView(m_tab.GetNumberCols() - 1, IsReverb(), s.m_bShowColCorrection, s.m_bShowColNumOfAvg,
                                 s.m_bShowColSatus);
}

long CPrintRunTabView::LastPrintedRow() const { return m_tab.GetNumberRows() - CTabGrid::LEGEND_ROWS; }

QString CPrintRunTabView::LegendText() const { return LegendTextOf(m_tab); }

void CPrintRunTabView::BeginChunk()
{
    m_nEndColWidth = m_tab.GetColWidth(m_nEndCol);
    // Row 0 and the rows from m_nLastRow on keep their borders. The border is replaced as a whole,
    // so top lines are lost here and EndChunk has to put them back.
    for (long row = 1; row < m_tab.m_nLastRow; ++row)
        m_tab.QuickSetBorder(m_nEndCol, row, UG_BDR_LTHIN);
    m_tab.SetColWidth(m_nEndCol, 3);
}

void CPrintRunTabView::EndChunk()
{
    m_tab.SetColWidth(m_nEndCol, m_nEndColWidth);
    // The reverberation chunk's end column starts the next chunk in full: its corners
    // get their top lines back.
    if (IsReverb()) {
        m_tab.QuickSetBorder(m_nEndCol, 1, UG_BDR_LTHIN | UG_BDR_TTHIN);
        m_tab.QuickSetBorder(m_nEndCol, m_tab.BandRow(m_tab.GetLowerBand()), UG_BDR_LTHIN | UG_BDR_TTHIN);
    }
}

// Runs after the legend's job too, and before EndChunk: for a chunk that ends at the last column,
// the width saved by BeginChunk is the one that stays.
void CPrintRunTabView::OnEndPrinting() { m_tab.SetColWidth(m_tab.GetNumberCols() - 1, 1); }
