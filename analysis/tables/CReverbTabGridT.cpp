// Layout and contents of the reverberation-time tables on both band scales.
#include "analysis/tables/CReverbTabGridT.h"

#include "analysis/model/CPowerDataList.h"
#include "analysis/model/CVantoraDoc.h"
#include "analysis/model/IAppContext.h"
#include "analysis/tables/CGridSelection.h"
#include "analysis/tables/COctTabGrid.h"
#include "analysis/tables/ITabGridHost.h"
#include "analysis/tables/TableStrings.h"
#include "platform/framework/CStringTable.h"
#include "platform/meastool/BandTable.h"

namespace {
constexpr int kWidthT = 45;
constexpr int kWidthSN = 30;
constexpr short kHeadingAlign = UG_ALIGNCENTER | UG_ALIGNVCENTER;

// A spectrum text, empty where the band has none.
QString Shown(const QString& text) { return text == QSpectrum::NoValueText() ? QString() : text; }

// Both columns count as shown unless the settings say otherwise, which also covers the case
// without an application context.
struct ColumnSwitches {
    bool status = true;
    bool averages = true;
};

ColumnSwitches Switches()
{
    ColumnSwitches s;
    if (IAppContext* app = GetAppContext()) {
        s.status = app->GetSettings().m_bShowColSatus;
        s.averages = app->GetSettings().m_bShowColNumOfAvg;
    }
    return s;
}
} // namespace

template <class TBase>
CReverbTabGridT<TBase>::CReverbTabGridT(QWidget* parent) : TBase(parent)
{
}

template <class TBase>
QString CReverbTabGridT<TBase>::GetLegendText()
{
    // The strings are registered before the loop loads them; the order of the ids is the order of
    // the text.
    TableStrings::Register();
    QString text;
    for (UINT id : {TableStrings::IDS_LEGEND, TableStrings::IDS_LEGEND_TAVG, TableStrings::IDS_LEGEND_SD,
                    TableStrings::IDS_LEGEND_N, TableStrings::IDS_LEGEND_T, TableStrings::IDS_LEGEND_S,
                    TableStrings::IDS_LEGEND_STATUS})
        text += LoadString(id);
    return text;
}

template <class TBase>
void CReverbTabGridT<TBase>::OnSetup()
{
    TBase::OnSetup();
    this->QuickSetText(1, 1, QStringLiteral("T avg"));
    this->QuickSetAlignment(1, 1, kHeadingAlign);
    this->SetLegendRow(GetLegendText());
    const ColumnSwitches s = Switches();
    // ShowColumns takes a hide flag, hence the negation of the settings.
    ShowColumns(CTabGrid::COL_AVERAGES, !s.averages);
    ShowColumns(CTabGrid::COL_STATUS, !s.status);
}

template <class TBase>
const QPowerData* CReverbTabGridT<TBase>::Element(int k) const
{
    return this->ListElement(k);
}

template <class TBase>
bool CReverbTabGridT<TBase>::IsTitleCell(int col, long row) const
{
    return this->IsGroupTitleCell(col, row, BandTable::ReverbGroupColumn, BandTable::ReverbColumnToListPos);
}

template <class TBase>
bool CReverbTabGridT<TBase>::IsValueCell(int col, long row) const
{
    CUGCell cell;
    this->GetCellIndirect(col, row, &cell);
    // The parameter is set by AddMeasurementColumns on a group's first column only, so the status
    // and count columns are not value cells. Rows 0 and 1 are headings.
    return row > 1 && !cell.GetReadOnly() && cell.GetParam() == CTabGrid::PARAM_VALUE;
}

// Appends group g + 1 behind the existing ones, then redoes the borders, widths and legend joins
// that depend on the number of columns. The cells stay without values until FillTable or
// UpdateMeasurement writes them.
template <class TBase>
void CReverbTabGridT<TBase>::AddMeasurementColumns(const QString& title)
{
    const int g = this->m_nGroups;
    const int c = BandTable::ReverbGroupColumn(g + 1);
    // Room for the group plus one closing column: with c = 6 and a width of 3 the grid needs 10
    // columns, 6 to 8 for the group and 9 to close it. A grid that is already wider is not shrunk.
    if (this->GetNumberCols() < c + BandTable::ReverbGroupWidth + 1)
        this->SetNumberCols(c + BandTable::ReverbGroupWidth + 1, 0);
    if (g >= 1) {
        // The previous last title no longer reaches over the closing column.
        const int prev = BandTable::ReverbGroupColumn(g);
        this->JoinCells(prev, 0, prev + 2, 0);
        this->JoinCells(prev, -1, prev + 2, -1);
    }

    const QString headings[] = {QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("N")};
    this->SetGroupHeadings(c, title, headings, BandTable::ReverbGroupWidth);
    this->JoinCells(c, 0, c + 2, 0);
    this->JoinCells(c, -1, c + 2, -1);
    // Only the T column is opened for typing, and the parameter is what IsValueCell looks for
    // later.
    for (long row = 2; row <= this->SumRow(); ++row) {
        this->QuickSetReadOnly(c, row, 0);
        this->QuickSetParam(c, row, CTabGrid::PARAM_VALUE);
    }
    SetGroupBackground(Element(g + 1), g + 1);
    // The count is raised before SetGroupBorders, which uses it to find the last group's title.
    ++this->m_nGroups;
    SetGroupBorders();

    const ColumnSwitches s = Switches();
    // Widths are set for all groups, not just the new one, because the column that closed the
    // table before had width 1 and now belongs to a group.
    for (int k = 1; k <= this->m_nGroups; ++k) {
        const int col = BandTable::ReverbGroupColumn(k);
        this->SetColWidth(col, kWidthT);
        this->SetColWidth(col + 1, s.status ? kWidthSN : 0);
        this->SetColWidth(col + 2, s.averages ? kWidthSN : 0);
    }
    this->SetColWidth(this->GetNumberCols() - 1, 1);
    this->JoinLegendRows(this->GetNumberCols() - 2);
    this->UpdateLastNavCol();
}

template <class TBase>
void CReverbTabGridT<TBase>::SetGroupBackground(const QPowerData* data, int k)
{
    this->SetGroupBackColor(data, BandTable::ReverbGroupColumn(k), BandTable::ReverbGroupWidth);
}

// Works in two passes whose order matters: the first gives each cell a left line, the second sets
// the chosen rows again with a top line added. The closing column is left out of the second pass
// and keeps just its left line.
template <class TBase>
void CReverbTabGridT<TBase>::SetGroupBorders()
{
    const int closing = this->GetNumberCols() - 1;
    // The first shown band gets a top line too, since the rows above it may be hidden.
    const long lowerRow = this->BandRow(this->GetLowerBand());
    for (int col = CTabGrid::FIXED_COLS; col <= closing; ++col)
        for (long row = 0; row <= this->SumRow(); ++row)
            this->QuickSetBorder(col, row, UG_BDR_LTHIN);
    for (int col = CTabGrid::FIXED_COLS; col < closing; ++col)
        for (long row : {0L, 1L, 2L, long(this->SumRow()), lowerRow})
            this->QuickSetBorder(col, row, UG_BDR_LTHIN | UG_BDR_TTHIN);
    this->QuickSetBorder(0, this->m_nLastRow, UG_BDR_TTHIN);
    // The last title is joined over the closing column, so it has to bring its own right edge.
    if (this->m_nGroups > 0)
        this->QuickSetBorder(BandTable::ReverbGroupColumn(this->m_nGroups), 0, UG_BDR_LTHIN | UG_BDR_TTHIN | UG_BDR_RTHIN);
}

template <class TBase>
void CReverbTabGridT<TBase>::WriteAverages(const CPowerDataList& list)
{
    if (list.IsEmpty())
        return;
    const QSpectrum& head = list.GetHead().m_Spectrum;
    // The head of the list is the average itself; only a second element means that something was
    // measured.
    const bool measured = list.GetCount() > 1;
    this->WriteAverageBands(head, measured, 2);
}

template <class TBase>
void CReverbTabGridT<TBase>::WriteGroup(const QPowerData& data, int k)
{
    const int c = BandTable::ReverbGroupColumn(k);
    // A group whose three columns do not all exist yet is skipped whole.
    if (c + 2 >= this->GetNumberCols())
        return;
    const QSpectrum& spectrum = data.m_Spectrum;
    for (int band = this->GetFirstBand(); band <= this->GetLastBand(); ++band) {
        const int row = this->BandRow(band);
        // Bands without a value are written as empty texts, so that nothing from an earlier fill
        // remains.
        const bool value = spectrum.HasValue(band);
        this->QuickSetText(c, row, value ? Shown(spectrum.GetSpecLineStr(band, 2)) : QString());
        this->QuickSetText(c + 1, row, value ? this->GetStatusText(spectrum, band) : QString());
        this->QuickSetText(c + 2, row, value ? Shown(spectrum.GetAvrCntStr(band)) : QString());
        // A band marked by hand shows its status even without a value. The test is for exactly
        // these two flags; one of them alone, or a further one, does not match.
        if (spectrum.GetMeasStatus(band) == (QSpectrum::MS_MANUAL | QSpectrum::MS_MARKED))
            this->QuickSetText(c + 1, row, this->GetStatusText(spectrum, band));
    }
    this->QuickSetText(c, 0, spectrum.GetTitle());
    this->QuickSetLabelText(c, 0, spectrum.GetTitle());
}

// Refills the table from the list, whose position 0 is the average and whose position k belongs to
// group k. The groups must have been added with AddMeasurementColumns, as no columns are created
// here.
template <class TBase>
void CReverbTabGridT<TBase>::FillTable(CPowerDataList* pList)
{
    if (!pList)
        return;
    // This must come before the sum row is hidden: on the octave scale ShowBandRange gives that
    // row its height back.
    this->ShowBandRange(this->GetLowerBand(), this->GetUpperBand());
    // The reverberation times have no A-weighted sum.
    this->SetRowHeight(this->SumRow(), 0);
    WriteAverages(*pList);
    int k = 0;
    for (const QPowerData& data : *pList) {
        // Elements beyond the existing groups are passed over: with 2 groups and a list of 4,
        // positions 1 and 2 are written and 3 is not.
        if (k > 0 && k <= this->m_nGroups)
            WriteGroup(data, k);
        ++k;
    }
    const int closing = this->GetNumberCols() - 1;
    this->JoinLegendRows(closing);
    for (int g = 1; g <= this->m_nGroups; ++g) {
        const int c = BandTable::ReverbGroupColumn(g);
        // Only the last title reaches over the closing column; the others end at their own third
        // column. AddMeasurementColumns takes this back when another group follows.
        const int end = g == this->m_nGroups ? closing : c + 2;
        this->JoinCells(c, 0, end, 0);
        if (g == this->m_nGroups)
            this->QuickSetBorder(c, 0, UG_BDR_LTHIN | UG_BDR_TTHIN | UG_BDR_RTHIN);
    }
    this->SetColWidth(closing, 1);
    this->RedrawAll();
}

// Rewrites one group after a change; nPos is both list position and group number, from 1. The
// averages are rewritten as well, because they depend on all measurements.
template <class TBase>
void CReverbTabGridT<TBase>::UpdateMeasurement(int nPos)
{
    ITabGridHost* host = this->GetHost();
    const CPowerDataList* list = host ? host->GetList() : nullptr;
    const QPowerData* data = Element(nPos);
    if (!list || !data || nPos < 1 || nPos > this->m_nGroups)
        return;
    WriteAverages(*list);
    WriteGroup(*data, nPos);
    SetGroupBackground(data, nPos);
    this->RedrawAll();
}

template <class TBase>
void CReverbTabGridT<TBase>::ShowColumns(int nFirstCol, bool bHide)
{
    // The reverberation groups have no correction column.
    if (nFirstCol != CTabGrid::COL_STATUS && nFirstCol != CTabGrid::COL_AVERAGES)
        return;
    // Starts at the first group's column and steps one group at a time, stopping before the
    // closing column, which keeps its own width.
    for (int col = nFirstCol; col < this->GetNumberCols() - 1; col += BandTable::ReverbGroupWidth)
        this->SetColWidth(col, bHide ? 0 : kWidthSN);
    this->UpdateLastNavCol();
    this->RedrawAll();
    // repaint() draws at once instead of waiting for the event loop.
    this->viewport()->repaint();
}

template <class TBase>
void CReverbTabGridT<TBase>::IncludeMeasurement(int nStatus)
{
    this->IncludeSelectedGroups(nStatus, &BandTable::ReverbGroupColumn);
}

// Sends the clearing to the host and does not touch the cell text itself. Read-only cells, and
// cells that are neither title nor value, are left alone.
template <class TBase>
void CReverbTabGridT<TBase>::ClearCell(int nCol, long nRow, bool bRecalc)
{
    CUGCell cell;
    this->GetCellIndirect(nCol, nRow, &cell);
    ITabGridHost* host = this->GetHost();
    if (cell.GetReadOnly() || !host)
        return;
    if (IsTitleCell(nCol, nRow))
        host->SetMeasTitle(nCol, QString());
    else if (IsValueCell(nCol, nRow))
        host->SetMeasValue(nCol, NO_VALUE, this->RowBand(nRow), false, bRecalc);
}

template <class TBase>
void CReverbTabGridT<TBase>::OnTH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed)
{
    // The base handles the click first; the selection of the group then follows only for updn 0
    // and a column inside the grid.
    TBase::OnTH_LClicked(col, row, updn, rect, point, processed);
    if (updn || col < 0 || col >= this->GetNumberCols())
        return;
    this->SelectByTopHeading(col, col + 2, BandTable::ReverbGroupColumn);
}

template <class TBase>
int CReverbTabGridT<TBase>::OnMenuStart(int, long, int) { return CGridSelection::ShowParentMenu(*this); }

// The member bodies are in a source file, so each base has to be instantiated here; a further band
// scale would need its own line, and one in the editing source too.
template class CReverbTabGridT<CTabGrid>;
template class CReverbTabGridT<COctTabGrid>;
