/*
 * Connects a measurement grid of either band scale to the shared per-position K1 layout. Setup,
 * legend and position columns pass through CBgnPosLayout, with nFilter naming the scale, while the
 * base class supplies the table itself.
 */
#include "analysis/tables/corrections/CBgnPosTabGridT.h"

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/tables/CCorrTableStrings.h"
#include "analysis/tables/COctTabGrid.h"
#include "analysis/tables/corrections/CBgnPosLayout.h"

template <class TBase, int nFilter>
CBgnPosTabGridT<TBase, nFilter>::CBgnPosTabGridT(QWidget* parent) : CReadOnlyTabGridT<TBase>(parent)
{
    CCorrTableStrings::Register();
}

template <class TBase, int nFilter>
QString CBgnPosTabGridT<TBase, nFilter>::GetLegendText() const
{
    const CVantoraDoc* doc = this->GetDoc();
    // Without a document the legend is the one for ISO 3744:1994.
    return CBgnPosLayout::GetLegendText(doc ? doc->m_ReportInfo.m_nStandard : StandardCode::Iso3744_1994, this->GetDlgCtrlID());
}

template <class TBase, int nFilter>
void CBgnPosTabGridT<TBase, nFilter>::FillPositionColumns(const QString& title, int group, int position)
{
    CBgnPosLayout::FillPositionColumns(*this, nFilter, title, group, position, this->AddCellType(&m_MultiFont));
}

template <class TBase, int nFilter>
void CBgnPosTabGridT<TBase, nFilter>::OnSetup()
{
    // The base builds its table first, because the layout then works on the finished grid.
    TBase::OnSetup();
    m_bShowK1 = CBgnPosLayout::Setup(*this, m_MultiFont, nFilter);
    this->RedrawAll();
}

template <class TBase, int nFilter>
int CBgnPosTabGridT<TBase, nFilter>::ShowBandRange(int nLower, int nUpper)
{
    const int result = TBase::ShowBandRange(nLower, nUpper);
    // Only a range the base accepted gets its lower line.
    if (result == 0)
        CBgnPosLayout::DrawLowerBandLine(*this, nFilter, nLower);
    return result;
}

// The member bodies live in this source file, so each pair of base and filter used elsewhere must
// be instantiated here.
template class CBgnPosTabGridT<CTabGrid, 0>;
template class CBgnPosTabGridT<COctTabGrid, 1>;
