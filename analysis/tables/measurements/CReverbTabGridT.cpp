// Layout and contents of the reverberation-time tables on both band scales.
#include "analysis/tables/measurements/CReverbTabGridT.h"

#include "analysis/model/document/CPowerDataList.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/tables/COctTabGrid.h"
#include "analysis/tables/TableStrings.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/BandTable.h"

namespace {
// The width every T column is given again at each added group, those shown before
// included: one width for all, 45.
constexpr int kWidthT = 45;
// Shown width of "S" and "N"; a hidden column gets width 0 and keeps its cells.
constexpr int kWidthSN = 30;
constexpr short kReverbTabGridTHeadingAlign = UG_ALIGNCENTER | UG_ALIGNVCENTER;
} // namespace

template <class TBase>
CReverbTabGridT<TBase>::CReverbTabGridT(QWidget* parent) : CGroupTabGridT<TBase>(parent, kLayout)
{
}

// The strings are registered before they are loaded, and the paragraphs appear in the order of
// this list.
template <class TBase>
QString CReverbTabGridT<TBase>::GetLegendText()
{
    TableStrings::Register();
    QString text;
    for (UINT id : {TableStrings::IDS_LEGEND, TableStrings::IDS_LEGEND_TAVG, TableStrings::IDS_LEGEND_SD,
                    TableStrings::IDS_LEGEND_N, TableStrings::IDS_LEGEND_T, TableStrings::IDS_LEGEND_S,
                    TableStrings::IDS_LEGEND_STATUS})
        text += LoadString(id);
    return text;
}

// The base lays out its grid first; the heading, the legend and the column switches are then
// applied on top of it.
template <class TBase>
void CReverbTabGridT<TBase>::OnSetup()
{
    TBase::OnSetup();
    this->QuickSetText(1, 1, QStringLiteral("T avg"));
    this->QuickSetAlignment(1, 1, kReverbTabGridTHeadingAlign);
    this->SetLegendRow(GetLegendText());
    this->ShowSwitchedColumns(false);
}

// Appends one group at the right: headings and value cells first, then background, borders and
// widths. FinishGroupColumns closes what BeginGroupColumns opened, so it stays last.
template <class TBase>
void CReverbTabGridT<TBase>::AddMeasurementColumns(const QString& title)
{
    const QString headings[] = {QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("N")};
    const int c = this->BeginGroupColumns(title, headings, kLayout);
    // The band rows and the hidden Sum A row.
    this->SetValueCells(c, this->SumRow(), CTabGrid::PARAM_VALUE);
    // Groups count from 1, so the raised counter is also the new group's number. The calls below
    // rely on it being raised already.
    const int k = ++this->m_nGroups;
    SetGroupBackground(this->AddedGroupData(k), k);
    this->SetGroupBorders(kLayout.column);

    // A new group takes over the current column switches; otherwise its "S" and "N" would show
    // while those of the other groups are hidden.
    const CTabGrid::ColumnSwitches s = CTabGrid::ShownColumnKinds();
    for (int g = this->FirstGroupToSize(); g <= this->m_nGroups; ++g) {
        const int col = BandTable::ReverbGroupColumn(g);
        this->SetColWidth(col, kWidthT);
        this->SetColWidth(col + 1, s.status ? kWidthSN : 0);
        this->SetColWidth(col + 2, s.averages ? kWidthSN : 0);
    }
    this->FinishGroupColumns();
}

template <class TBase>
void CReverbTabGridT<TBase>::SetGroupBackground(const QPowerData* data, int k)
{
    this->SetGroupBackColor(data, BandTable::ReverbGroupColumn(k), BandTable::ReverbGroupWidth);
}

template <class TBase>
void CReverbTabGridT<TBase>::WriteAverages(const CPowerDataList& list)
{
    this->WriteListAverages(list, 2);
}

// Fills the columns of group k, which must have been added before, from one data set: the bands
// first, then the title in the heading.
template <class TBase>
void CReverbTabGridT<TBase>::WriteGroup(const QPowerData& data, int k)
{
    const int c = BandTable::ReverbGroupColumn(k);
    // The last column of the group is c + 2. With c = 10 the grid needs at least 13 columns; if it
    // has fewer, nothing is written rather than part of a group.
    if (c + 2 >= this->GetNumberCols())
        return;
    const QSpectrum& spectrum = data.m_Spectrum;
    this->WriteGroupBands(spectrum, c, 2);
    this->QuickSetText(c, 0, spectrum.GetTitle());
    this->QuickSetLabelText(c, 0, spectrum.GetTitle());
}

// Switches "S" or "N" through the column width alone, so the texts in the cells survive hiding.
// Other column kinds leave the table unchanged.
template <class TBase>
void CReverbTabGridT<TBase>::ShowColumns(int nFirstCol, bool bHide)
{
    // The reverberation groups have no correction column.
    if (nFirstCol != CTabGrid::COL_STATUS && nFirstCol != CTabGrid::COL_AVERAGES)
        return;
    this->SetColumnKindWidth(nFirstCol, kLayout.width, bHide ? 0 : kWidthSN);
}

// These lines instantiate the members defined in this source file; the editing members have their
// own instantiations beside their bodies.
template class CReverbTabGridT<CTabGrid>;
template class CReverbTabGridT<COctTabGrid>;
