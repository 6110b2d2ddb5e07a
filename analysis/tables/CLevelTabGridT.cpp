// Layout, contents and the group commands of the level tables on both band scales.
#include "analysis/tables/CLevelTabGridT.h"

#include "analysis/model/CPowerDataList.h"
#include "analysis/model/CVantoraDoc.h"
#include "analysis/model/IAppContext.h"
#include "analysis/tables/CGridSelection.h"
#include "analysis/tables/COctTabGrid.h"
#include "analysis/tables/ITabGridHost.h"
#include "analysis/tables/TableStrings.h"
#include "platform/framework/CStringTable.h"
#include "platform/meastool/BandTable.h"

#include <algorithm>

namespace {
constexpr short kHeadingAlign = UG_ALIGNCENTER | UG_ALIGNVCENTER;
constexpr int kWidth = BandTable::LevelGroupWidth;

// A spectrum text, empty where the band has none.
QString Shown(const QString& text) { return text == QSpectrum::NoValueText() ? QString() : text; }

// The defaults hold when there is no application context: all three columns are shown.
struct ColumnSwitches {
    bool status = true;
    bool averages = true;
    bool correction = true;
};

ColumnSwitches Switches()
{
    ColumnSwitches s;
    if (IAppContext* app = GetAppContext()) {
        s.status = app->GetSettings().m_bShowColSatus;
        s.averages = app->GetSettings().m_bShowColNumOfAvg;
        s.correction = app->GetSettings().m_bShowColCorrection;
    }
    return s;
}
} // namespace

template <class TBase>
CLevelTabGridT<TBase>::CLevelTabGridT(QWidget* parent) : TBase(parent)
{
}

// Joins the legend lines in the order of the list and ends with the Sum A line of the band scale.
// It registers the texts itself, because a static method can be called before a table exists.
template <class TBase>
QString CLevelTabGridT<TBase>::LegendText(int nFilter)
{
    TableStrings::Register();
    QString text;
    for (UINT id : {TableStrings::IDS_LEGEND, TableStrings::IDS_LEGEND_LAVG, TableStrings::IDS_LEGEND_SD,
                    TableStrings::IDS_LEGEND_N, TableStrings::IDS_LEGEND_L, TableStrings::IDS_LEGEND_CORR,
                    TableStrings::IDS_LEGEND_S, TableStrings::IDS_LEGEND_STATUS})
        text += LoadString(id);
    text += LoadString(nFilter == 0 ? TableStrings::IDS_LEGEND_SUMA : TableStrings::IDS_LEGEND_SUMA_OCT);
    return text;
}

template <class TBase>
void CLevelTabGridT<TBase>::OnSetup()
{
    TBase::OnSetup();
    this->QuickSetText(1, 1, QStringLiteral("L avg"));
    this->QuickSetAlignment(1, 1, kHeadingAlign);
    this->QuickSetText(0, this->SumRow(), QStringLiteral("Sum A"));
    this->SetLegendRow(LegendText(this->GetBandFilter()));
    const ColumnSwitches s = Switches();
    // The switches say "show" while ShowColumns takes "hide", hence the negation.
    ShowColumns(CTabGrid::COL_CORRECTION, !s.correction);
    ShowColumns(CTabGrid::COL_AVERAGES, !s.averages);
    ShowColumns(CTabGrid::COL_STATUS, !s.status);
}

// k is the position in the list. Element 0 holds the averages, so group k of the table belongs to
// element k and groups count from 1.
template <class TBase>
const QPowerData* CLevelTabGridT<TBase>::Element(int k) const
{
    return this->ListElement(k);
}

template <class TBase>
bool CLevelTabGridT<TBase>::IsTitleCell(int col, long row) const
{
    return this->IsGroupTitleCell(col, row, BandTable::LevelGroupColumn, BandTable::LevelColumnToListPos);
}

// Gives PARAM_VALUE or PARAM_CORRECTION for a cell that takes a typed number and 0 for other
// cells, so ClearCell can use it as a yes-or-no test. Heading rows, fixed columns, the closing
// column and the rows from Sum A down are ruled out before the cell is read.
template <class TBase>
long CLevelTabGridT<TBase>::ValueKind(int col, long row) const
{
    if (row < 2 || col < CTabGrid::FIXED_COLS || col >= this->GetNumberCols() - 1 || row >= this->SumRow())
        return 0;
    CUGCell cell;
    this->GetCellIndirect(col, row, &cell);
    if (cell.GetReadOnly())
        return 0;
    const long param = cell.GetParam();
    return param == CTabGrid::PARAM_VALUE || param == CTabGrid::PARAM_CORRECTION ? param : 0;
}

// Adds one group of columns for the next measurement: level, status, number of averages,
// correction and S/N. The group gets headings, editable cells, background, borders and widths
// here; its numbers come later from FillTable or UpdateMeasurement.
template <class TBase>
void CLevelTabGridT<TBase>::AddMeasurementColumns(const QString& title)
{
    const int g = this->m_nGroups;
    const int c = BandTable::LevelGroupColumn(g + 1);
    // After the first group, the columns before the new group and the closing one keep
    // their borders.
    const int changedFrom = g == 0 ? int(CTabGrid::FIXED_COLS) : std::min(c, m_nBorderedTo);
    // One more column than the groups need, for the closing column. With c = 7 and a width of 5
    // the group takes columns 7 to 11 and the closing column is 12, which makes 13 columns.
    if (this->GetNumberCols() < c + kWidth + 1)
        this->SetNumberCols(c + kWidth + 1, 0);
    if (g >= 1) {
        // The previous last title no longer reaches over the closing column.
        const int prev = BandTable::LevelGroupColumn(g);
        this->JoinCells(prev, 0, prev + kWidth - 1, 0);
        this->JoinCells(prev, -1, prev + kWidth - 1, -1);
    }

    const QString headings[] = {QStringLiteral("L"), QStringLiteral("S"), QStringLiteral("N"),
                                LoadString(TableStrings::IDS_CORR), QStringLiteral("S/N")};
    this->SetGroupHeadings(c, title, headings, kWidth);
    this->JoinCells(c, 0, c + kWidth - 1, 0);
    this->JoinCells(c, -1, c + kWidth - 1, -1);
    // The level and the correction are the two columns opened for typing. The parameter tells
    // ValueKind later which of them a cell belongs to.
    for (long row = 2; row <= this->m_nLastRow - 2; ++row) {
        this->QuickSetReadOnly(c, row, 0);
        this->QuickSetParam(c, row, CTabGrid::PARAM_VALUE);
        this->QuickSetReadOnly(c + 3, row, 0);
        this->QuickSetParam(c + 3, row, CTabGrid::PARAM_CORRECTION);
    }
    SetGroupBackground(Element(g + 1), g + 1);
    // Counted before the borders and widths are set, as both methods go by m_nGroups and would
    // otherwise pass over the new group.
    ++this->m_nGroups;
    SetGroupBorders(changedFrom);
    SetGroupWidths();
    // The closing column is kept one unit wide; it is there to carry the line at the right end of
    // the table.
    this->SetColWidth(this->GetNumberCols() - 1, 1);
    this->JoinLegendRows(this->GetNumberCols() - 2);
    this->UpdateLastNavCol();
}

template <class TBase>
void CLevelTabGridT<TBase>::SetGroupWidths()
{
    const ColumnSwitches s = Switches();
    for (int k = 1; k <= this->m_nGroups; ++k) {
        const int col = BandTable::LevelGroupColumn(k);
        // Stops at the first group whose columns do not all exist yet.
        if (col + kWidth - 1 >= this->GetNumberCols())
            break;
        this->SetColWidth(col, kWidthL);
        this->SetColWidth(col + 1, s.status ? kWidthShown : 0);
        this->SetColWidth(col + 2, s.averages ? kWidthShown : 0);
        this->SetColWidth(col + 3, s.correction ? kWidthCorrBuilt : 0);
        // The S/N column has no switch and stays at width 0, although WriteGroup fills it.
        this->SetColWidth(col + 4, 0);
    }
}

template <class TBase>
void CLevelTabGridT<TBase>::SetGroupBackground(const QPowerData* data, int k)
{
    this->SetGroupBackColor(data, BandTable::LevelGroupColumn(k), kWidth);
}

// Redraws the lines from fromCol to the closing column, so adding a group does not touch all the
// cells before it. m_nBorderedTo, m_nBorderedLower and m_nBorderedSum remember what the last call
// drew. If the row of the lower band or the Sum A row has moved since, the old cross lines are in
// the wrong rows and all columns behind the fixed ones are done again.
template <class TBase>
void CLevelTabGridT<TBase>::SetGroupBorders(int fromCol)
{
    const int closing = this->GetNumberCols() - 1;
    const long lowerRow = this->BandRow(this->GetLowerBand());
    // Other band rows change every column.
    if (lowerRow != m_nBorderedLower || this->SumRow() != m_nBorderedSum)
        fromCol = CTabGrid::FIXED_COLS;
    fromCol = std::max(fromCol, int(CTabGrid::FIXED_COLS));
    for (int col = fromCol; col <= closing; ++col)
        for (long row = 2; row <= this->SumRow(); ++row)
            this->QuickSetBorder(col, row, UG_BDR_LTHIN);
    // Has to follow the first pass, which would set these rows back to a left line alone. The
    // closing column is left out, since it gets no top line.
    for (int col = fromCol; col < closing; ++col)
        for (long row : {lowerRow, 0L, 1L, 2L, long(this->SumRow())})
            this->QuickSetBorder(col, row, UG_BDR_LTHIN | UG_BDR_TTHIN);
    m_nBorderedTo = closing;
    m_nBorderedLower = lowerRow;
    m_nBorderedSum = this->SumRow();
    // The title of the last group has a line on its right. When a group is added, the former last
    // title lies before fromCol, so it is set back here to left and top.
    if (this->m_nGroups > 1 && BandTable::LevelGroupColumn(this->m_nGroups - 1) < closing)
        this->QuickSetBorder(BandTable::LevelGroupColumn(this->m_nGroups - 1), 0, UG_BDR_LTHIN | UG_BDR_TTHIN);
    this->QuickSetBorder(closing, 0, UG_BDR_LTHIN);
    this->QuickSetBorder(closing, 1, UG_BDR_LTHIN);
    this->QuickSetBorder(0, this->m_nLastRow, UG_BDR_TTHIN);
    if (this->m_nGroups > 0)
        this->QuickSetBorder(BandTable::LevelGroupColumn(this->m_nGroups), 0,
                             UG_BDR_LTHIN | UG_BDR_TTHIN | UG_BDR_RTHIN);
}

// Fills column 1 from the head of the list, which holds the averages. A list with nothing but the
// head has no measurement yet, and the Sum A cell is then emptied.
template <class TBase>
void CLevelTabGridT<TBase>::WriteAverages(const CPowerDataList& list)
{
    if (list.IsEmpty())
        return;
    const QSpectrum& head = list.GetHead().m_Spectrum;
    const bool measured = list.GetCount() > 1;
    this->WriteAverageBands(head, measured, 1);
    const int lower = this->GetLowerBand();
    // The second argument is a number of bands and both limits count: bands 5 to 20 give 20 - 5 +
    // 1 = 16.
    const double sum = head.GetASum(lower, this->GetUpperBand() - lower + 1);
    this->QuickSetText(1, this->SumRow(), measured && HasValue(sum) ? QSpectrum::FloatToString(sum, 1) : QString());
}

// Writes one measurement into the columns of group k, which AddMeasurementColumns must have made
// before; without them nothing is written. Bands without a value get empty texts, so that nothing
// of an earlier measurement stays behind.
template <class TBase>
void CLevelTabGridT<TBase>::WriteGroup(const QPowerData& data, int k)
{
    const int c = BandTable::LevelGroupColumn(k);
    if (c + kWidth - 1 >= this->GetNumberCols())
        return;
    const QSpectrum& spectrum = data.m_Spectrum;
    for (int band = this->GetFirstBand(); band <= this->GetLastBand(); ++band) {
        const int row = this->BandRow(band);
        const bool value = spectrum.HasValue(band);
        this->QuickSetText(c, row, value ? Shown(spectrum.GetSpecLineStr(band, 1)) : QString());
        this->QuickSetText(c + 1, row, value ? this->GetStatusText(spectrum, band) : QString());
        this->QuickSetText(c + 2, row, value ? Shown(spectrum.GetAvrCntStr(band)) : QString());
        // A band that is both manual and marked, with no other status bit, shows its status even
        // if it has no value; the line above has emptied the cell in that case.
        if (spectrum.GetMeasStatus(band) == (QSpectrum::MS_MANUAL | QSpectrum::MS_MARKED))
            this->QuickSetText(c + 1, row, this->GetStatusText(spectrum, band));
        this->QuickSetText(c + 3, row, Shown(data.m_CorrSpectrum.GetSpecLineStr(band, 1)));
        this->QuickSetText(c + 4, row, Shown(data.m_SNSpectrum.GetSpecLineStr(band, 1)));
    }
    const int lower = this->GetLowerBand();
    const double sum = spectrum.GetASum(lower, this->GetUpperBand() - lower + 1);
    this->QuickSetText(c, this->SumRow(), HasValue(sum) ? QSpectrum::FloatToString(sum, 1) : QString());
    this->QuickSetText(c, 0, spectrum.GetTitle());
    this->QuickSetLabelText(c, 0, spectrum.GetTitle());
}

// Writes the whole list into the groups that exist, and makes no new ones. A null list leaves the
// table as it is.
template <class TBase>
void CLevelTabGridT<TBase>::FillTable(CPowerDataList* pList)
{
    if (!pList)
        return;
    this->ShowBandRange(this->GetLowerBand(), this->GetUpperBand());
    WriteAverages(*pList);
    int k = 0;
    for (const QPowerData& data : *pList) {
        // Skips the averages at position 0 and the elements without a group. With four elements
        // and two groups, elements 1 and 2 are written and element 3 is not.
        if (k > 0 && k <= this->m_nGroups)
            WriteGroup(data, k);
        ++k;
    }
    const int closing = this->GetNumberCols() - 1;
    this->JoinLegendRows(closing);
    for (int g = 1; g <= this->m_nGroups; ++g) {
        const int c = BandTable::LevelGroupColumn(g);
        // The last title also covers the closing column. With the group at column 7 and the
        // closing column at 12 it is joined over 7 to 12, while a title before it ends with its
        // own group.
        const int end = g == this->m_nGroups ? closing : c + kWidth - 1;
        this->JoinCells(c, 0, end, 0);
        this->JoinCells(c, -1, end, -1);
        if (g == this->m_nGroups) {
            this->QuickSetBorder(c, 0, UG_BDR_LTHIN | UG_BDR_TTHIN | UG_BDR_RTHIN);
            this->QuickSetBorder(closing, 0, UG_BDR_LTHIN);
        }
    }
    this->SetColWidth(closing, 1);
    this->RedrawAll();
}

// Refreshes a single group without going through the whole list. The averages are written again
// too, since they depend on the changed measurement. Position 0 is turned away, as it is no group.
template <class TBase>
void CLevelTabGridT<TBase>::UpdateMeasurement(int nPos)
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

// nFirstCol is the column in the first group, and the loop goes on to the same column of the other
// groups: from column 8 with a width of 5 to 13, 18 and so on, stopping before the closing column.
// Other column numbers are ignored, so the level cannot be hidden this way.
template <class TBase>
void CLevelTabGridT<TBase>::ShowColumns(int nFirstCol, bool bHide)
{
    if (nFirstCol != CTabGrid::COL_STATUS && nFirstCol != CTabGrid::COL_AVERAGES
        && nFirstCol != CTabGrid::COL_CORRECTION)
        return;
    const int shown = nFirstCol == CTabGrid::COL_CORRECTION ? kWidthCorrShown : kWidthShown;
    for (int col = nFirstCol; col < this->GetNumberCols() - 1; col += kWidth)
        this->SetColWidth(col, bHide ? 0 : shown);
    this->UpdateLastNavCol();
    this->RedrawAll();
    // repaint() draws before it returns, so the change is seen without waiting for the event loop.
    this->viewport()->repaint();
}

template <class TBase>
void CLevelTabGridT<TBase>::IncludeMeasurement(int nStatus)
{
    this->IncludeSelectedGroups(nStatus, &BandTable::LevelGroupColumn);
}

// Hands the deletion to the host and does not write to the grid itself. A title becomes an empty
// text; a level or a correction becomes NO_VALUE, with the row turned into its band. Read-only
// cells are left alone, and bRecalc matters for values alone.
template <class TBase>
void CLevelTabGridT<TBase>::ClearCell(int nCol, long nRow, bool bRecalc)
{
    ITabGridHost* host = this->GetHost();
    if (!host || nCol < 0 || nRow < 0 || nCol >= this->GetNumberCols() || nRow >= this->GetNumberRows())
        return;
    CUGCell cell;
    this->GetCellIndirect(nCol, nRow, &cell);
    if (cell.GetReadOnly())
        return;
    if (IsTitleCell(nCol, nRow))
        host->SetMeasTitle(nCol, QString());
    else if (ValueKind(nCol, nRow))
        host->SetMeasValue(nCol, NO_VALUE, this->RowBand(nRow), false, bRecalc);
}

template <class TBase>
void CLevelTabGridT<TBase>::OnTH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed)
{
    TBase::OnTH_LClicked(col, row, updn, rect, point, processed);
    if (updn || col < 0 || col >= this->GetNumberCols())
        return;
    // The selection runs from the clicked column over the width of a group, but not past the last
    // column of the table.
    this->SelectByTopHeading(col, std::min(col + kWidth - 1, this->GetNumberCols() - 1),
                             BandTable::LevelGroupColumn);
}

template <class TBase>
int CLevelTabGridT<TBase>::OnMenuStart(int, long, int)
{
    return CGridSelection::ShowParentMenu(*this);
}

// The method bodies stand in this source file, so the template can be linked just for the bases
// named here. A further base needs its own line.
template class CLevelTabGridT<CTabGrid>;
template class CLevelTabGridT<COctTabGrid>;
