/*
 * Writes the head element's averages and then one column group per further list element, leaving
 * the cells themselves to the virtual functions of the derived table. FillTable goes through the
 * whole list, UpdateMeasurement through one position; both end with a redraw.
 */
#include "analysis/tables/measurements/CGroupTabGridT.h"

#include "analysis/model/document/CPowerDataList.h"
#include "analysis/tables/CGridSelection.h"
#include "analysis/tables/COctTabGrid.h"
#include "analysis/tables/ITabGridHost.h"

template <class TBase>
CGroupTabGridT<TBase>::CGroupTabGridT(QWidget* parent, const GroupLayout& layout)
    : TBase(parent), m_groupLayout(layout)
{
}

template <class TBase>
void CGroupTabGridT<TBase>::FillTable(CPowerDataList* pList)
{
    if (!pList)
        return;
    this->ShowBandRange(this->GetLowerBand(), this->GetUpperBand());
    // The row stays in the grid at height 0, so the row numbers are the same with and without a
    // sum.
    if (!HasSumRow())
        this->SetRowHeight(this->SumRow(), 0);
    WriteAverages(*pList);
    int k = 0;
    for (const QPowerData& data : *pList) {
        // Element 0 is the head and has no group. With m_nGroups at 3, the elements 1 to 3 are
        // written and a fourth is passed over, as it has no columns yet.
        if (k > 0 && k <= this->m_nGroups)
            WriteGroup(data, k);
        ++k;
    }
    this->JoinGroupTitles(m_groupLayout);
    this->RedrawAll();
}

template <class TBase>
void CGroupTabGridT<TBase>::UpdateMeasurement(int nPos)
{
    ITabGridHost* host = this->GetHost();
    const CPowerDataList* list = host ? host->GetList() : nullptr;
    const QPowerData* data = this->ListElement(nPos);
    if (!list || !data || nPos < 1 || nPos > this->m_nGroups)
        return;
    WriteAverages(*list);
    WriteGroup(*data, nPos);
    SetGroupBackground(data, nPos);
    this->RedrawAll();
}

template <class TBase>
void CGroupTabGridT<TBase>::IncludeMeasurement(int nStatus)
{
    this->IncludeSelectedGroups(nStatus, m_groupLayout.column);
}

template <class TBase>
void CGroupTabGridT<TBase>::OnTH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed)
{
    TBase::OnTH_LClicked(col, row, updn, rect, point, processed);
    this->SelectGroupByTopHeading(col, updn, m_groupLayout);
}

template <class TBase>
int CGroupTabGridT<TBase>::OnMenuStart(int, long, int)
{
    return CGridSelection::ShowParentMenu(*this);
}

// The member definitions are in this source file, so each base the template is used with needs its
// instantiation here.
template class CGroupTabGridT<CTabGrid>;
template class CGroupTabGridT<COctTabGrid>;
