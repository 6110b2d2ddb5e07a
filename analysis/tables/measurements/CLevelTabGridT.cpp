// Layout, contents and the group commands of the level tables on both band scales.
#include "analysis/tables/measurements/CLevelTabGridT.h"

#include <algorithm>
#include <array>
#include <QLocale>

#include "analysis/model/document/CPowerDataList.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/tables/COctTabGrid.h"
#include "analysis/tables/ITabGridHost.h"
#include "analysis/tables/TableStrings.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/BandTable.h"

namespace {
constexpr short kHeadingAlign = UG_ALIGNCENTER | UG_ALIGNVCENTER;
// Columns per measurement group. The offsets 0 to 4 from a group's first column are L, S, N,
// correction and S/N, in the order of LevelGroupHeadings.
constexpr int kWidth = BandTable::LevelGroupWidth;
} // namespace

template <class TBase>
CLevelTabGridT<TBase>::CLevelTabGridT(QWidget* parent) : CGroupTabGridT<TBase>(parent, kLayout)
{
    // Lets the model ask for a range of columns when it needs them. RebuildGroups relies on this:
    // it sizes the grid but writes no group, and MakeGroups supplies the contents later.
    this->GetModel().SetColumnMaker([this](int first, int last) { MakeGroups(first, last); });
}

template <class TBase>
QString CLevelTabGridT<TBase>::LegendText(int nFilter)
{
    // The legend can be asked for before any table exists, so the strings are registered here,
    // ahead of the first LoadString.
    TableStrings::Register();
    QString text;
    for (UINT id : {TableStrings::IDS_LEGEND, TableStrings::IDS_LEGEND_LAVG, TableStrings::IDS_LEGEND_SD,
                    TableStrings::IDS_LEGEND_N, TableStrings::IDS_LEGEND_L, TableStrings::IDS_LEGEND_CORR,
                    TableStrings::IDS_LEGEND_S, TableStrings::IDS_LEGEND_STATUS})
        text += LoadString(id);
    // An octave table names its own bands in the Sum A line: the 1/3-octave text would
    // tell its reader that the sum comes from 1/3-octave bands.
    text += LoadString(nFilter == QSpectrum::FILTER_THIRD ? TableStrings::IDS_LEGEND_SUMA : TableStrings::IDS_LEGEND_SUMA_OCT);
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
    this->ShowSwitchedColumns(true);
}

template <class TBase>
bool CLevelTabGridT<TBase>::IsTitleCell(int col, long row) const
{
    return this->IsGroupTitleCell(col, row, kLayout);
}

// Tells whether a cell takes a typed value and of which kind: PARAM_VALUE for a level,
// PARAM_CORRECTION for a correction, 0 for neither. Heading rows, fixed columns, the last column,
// the Sum A row and whatever lies below it give 0, as does a read-only cell.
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

namespace {
std::array<QString, kWidth> LevelGroupHeadings()
{
    return {QStringLiteral("L"), QStringLiteral("S"), QStringLiteral("N"), LoadString(TableStrings::IDS_CORR),
            QStringLiteral("S/N")};
}
} // namespace

// Appends one group at the right for a measurement added to the list. Unlike the deferred groups
// of RebuildGroups, its headings and cell kinds are set at once; the values come with a later
// FillTable or UpdateMeasurement.
template <class TBase>
void CLevelTabGridT<TBase>::AddMeasurementColumns(const QString& title)
{
    const std::array<QString, kWidth> headings = LevelGroupHeadings();
    const int c = this->BeginGroupColumns(title, headings.data(), kLayout);
    // The band rows above the Sum A row.
    this->SetValueCells(c, this->SumRow() - 1, CTabGrid::PARAM_VALUE);
    this->SetValueCells(c + 3, this->SumRow() - 1, CTabGrid::PARAM_CORRECTION);
    // The count goes up before the colour and widths are set: SetGroupWidths stops at m_nGroups
    // and would otherwise leave out the new group.
    const int k = ++this->m_nGroups;
    SetGroupBackground(this->AddedGroupData(k), k);
    this->SetGroupBorders(kLayout.column);
    SetGroupWidths(this->FirstGroupToSize());
    this->FinishGroupColumns();
}

template <class TBase>
void CLevelTabGridT<TBase>::SetGroupWidths(int nFirst)
{
    const CTabGrid::ColumnSwitches s = CTabGrid::ShownColumnKinds();
    for (int k = std::max(1, nFirst); k <= this->m_nGroups; ++k) {
        const int col = BandTable::LevelGroupColumn(k);
        // A group that does not fit into the grid with all its columns ends the loop, since the
        // groups after it lie further right still.
        if (col + kWidth - 1 >= this->GetNumberCols())
            break;
        this->SetColWidth(col, kWidthL);
        this->SetColWidth(col + 1, s.status ? kWidthShown : 0);
        this->SetColWidth(col + 2, s.averages ? kWidthShown : 0);
        this->SetColWidth(col + 3, s.correction ? kWidthCorrBuilt : 0);
        // S/N gets no width although WriteGroup fills it, and ShowColumns has no switch for it.
        this->SetColWidth(col + 4, 0);
    }
}

template <class TBase>
void CLevelTabGridT<TBase>::SetGroupBackground(const QPowerData* data, int k)
{
    this->SetGroupBackColor(data, BandTable::LevelGroupColumn(k), kWidth);
}

template <class TBase>
void CLevelTabGridT<TBase>::WriteAverages(const CPowerDataList& list)
{
    const QSpectrum* head = this->WriteListAverages(list, 1);
    if (!head)
        return;
    // With the head as the sole element there is no measurement to sum, so the Sum A cell is
    // emptied rather than left with an old value.
    const bool measured = list.GetCount() > 1;
    const int lower = this->GetLowerBand();
    // GetASum takes a first band and a count, so both ends are included: bands 5 to 10 give 10 - 5
    // + 1 = 6.
    const double sum = head->GetASum(lower, this->GetUpperBand() - lower + 1);
    this->QuickSetText(1, this->SumRow(), measured && HasValue(sum) ? QSpectrum::FloatToString(sum, 1) : QString());
}

template <class TBase>
void CLevelTabGridT<TBase>::WriteGroup(const QPowerData& data, int k)
{
    const int c = BandTable::LevelGroupColumn(k);
    // The list can be ahead of the grid; a group whose last column is not there yet is skipped
    // whole.
    if (c + kWidth - 1 >= this->GetNumberCols())
        return;
    const QSpectrum& spectrum = data.m_Spectrum;
    this->WriteGroupBands(spectrum, c, 1);
    // The texts of GetSpecLineStr, with the user's decimal point looked up once.
    const QString point = QLocale().decimalPoint();
    // The bands of the whole scale are written, also those outside the project's range, so their
    // texts are in place when the range is widened.
    for (int band = this->GetFirstBand(); band <= this->GetLastBand(); ++band) {
        const int row = this->BandRow(band);
        this->QuickSetText(c + 3, row,
                           CTabGrid::ShownText(QSpectrum::FloatToString(data.m_CorrSpectrum.GetSpecLine(band), 1, point)));
        this->QuickSetText(c + 4, row,
                           CTabGrid::ShownText(QSpectrum::FloatToString(data.m_SNSpectrum.GetSpecLine(band), 1, point)));
    }
    // Unlike the band rows, the sum depends on the project's band range and has to be written
    // again when that changes.
    const int lower = this->GetLowerBand();
    const double sum = spectrum.GetASum(lower, this->GetUpperBand() - lower + 1);
    this->QuickSetText(c, this->SumRow(), HasValue(sum) ? QSpectrum::FloatToString(sum, 1) : QString());
    this->QuickSetText(c, 0, spectrum.GetTitle());
    this->QuickSetLabelText(c, 0, spectrum.GetTitle());
}

// Lays the table out anew for the whole list without writing the groups, so that a long list costs
// little until its columns are needed. Returns false, with nothing changed, when there is no list.
template <class TBase>
bool CLevelTabGridT<TBase>::RebuildGroups(CPowerDataList* pList)
{
    if (!pList)
        return false;
    const CPowerDataList& list = *pList;
    // The positions are collected in one walk, the head at index 0, so the index equals the list
    // position k that GroupData is asked for.
    m_groupPositions.clear();
    m_groupPositions.reserve(size_t(list.GetCount()));
    for (auto it = list.begin(); it != list.end(); ++it)
        m_groupPositions.push_back(it.position());
    // The head has no group: four elements give n = 3 and FIXED_COLS + 3 * kWidth + 1 columns. An
    // empty list would give -1 and is held at 0.
    const int n = std::max(0, int(list.GetCount()) - 1);
    this->SetNumberCols(CTabGrid::FIXED_COLS + kWidth * n + 1, 0);
    // Set ahead of the steps below, because SetGroupWidths and, later, MakeGroups take their upper
    // bound from it.
    this->m_nGroups = n;
    this->DeferGroupColumns(kLayout);
    SetGroupWidths(1);
    this->UpdateLastNavCol();
    this->ShowBandRange(this->GetLowerBand(), this->GetUpperBand());
    WriteAverages(list);
    this->JoinGroupTitles(kLayout);
    this->RedrawAll();
    return true;
}

// Finds the element of group k by the position kept from the last RebuildGroups. If k lies beyond
// those kept, or the list no longer finds that position, it falls back to ListElement. The result
// is null when there is no host or list.
template <class TBase>
const QPowerData* CLevelTabGridT<TBase>::GroupData(int k) const
{
    ITabGridHost* host = this->GetHost();
    const CPowerDataList* list = host ? host->GetList() : nullptr;
    if (!list)
        return nullptr;
    if (k >= 0 && size_t(k) < m_groupPositions.size())
        if (const QPowerData* data = list->Find(m_groupPositions[size_t(k)]))
            return data;
    return this->ListElement(k);
}

template <class TBase>
void CLevelTabGridT<TBase>::MakeGroups(int first, int last)
{
    const std::array<QString, kWidth> headings = LevelGroupHeadings();
    // Runs up to the last group that starts at or before last and makes each one whole, even if it
    // ends beyond last. A starting position below 1 makes nothing.
    for (int k = kLayout.toListPos(first); k >= 1 && k <= this->m_nGroups && kLayout.column(k) <= last; ++k) {
        const int c = kLayout.column(k);
        // Without an element the group still gets headings, cell kinds, colour and borders; its
        // title stays empty and no values are written.
        const QPowerData* data = GroupData(k);
        this->SetGroupHeadings(c, data ? data->m_Spectrum.GetTitle() : QString(), headings.data(), kWidth);
        this->SetValueCells(c, this->SumRow() - 1, CTabGrid::PARAM_VALUE);
        this->SetValueCells(c + 3, this->SumRow() - 1, CTabGrid::PARAM_CORRECTION);
        SetGroupBackground(data, k);
        this->SetGroupCellBorders(c, kWidth);
        if (data)
            WriteGroup(*data, k);
    }
}

template <class TBase>
void CLevelTabGridT<TBase>::ShowColumns(int nFirstCol, bool bHide)
{
    // Other column kinds are ignored, so S/N cannot be brought up this way.
    if (nFirstCol != CTabGrid::COL_STATUS && nFirstCol != CTabGrid::COL_AVERAGES
        && nFirstCol != CTabGrid::COL_CORRECTION)
        return;
    // The correction column has a shown width of its own; hiding sets the width to 0 and leaves
    // the texts in the cells.
    const int shown = nFirstCol == CTabGrid::COL_CORRECTION ? kWidthCorrShown : kWidthShown;
    this->SetColumnKindWidth(nFirstCol, kWidth, bHide ? 0 : shown);
}

// The definitions are in this source file, so both band scales are instantiated here for the
// tables derived from them.
template class CLevelTabGridT<CTabGrid>;
template class CLevelTabGridT<COctTabGrid>;
