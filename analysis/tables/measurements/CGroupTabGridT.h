#pragma once
// What the level and reverberation tables do alike on both band scales: the head
// element's averages and one column group per further list element, written again as a
// whole or for one measurement, selected by the top heading and included or excluded
// as a selection. The tables say how a group is laid out and written.
#include "analysis/tables/CTabGrid.h"

class CPowerDataList;
class QPowerData;

template <class TBase>
class CGroupTabGridT : public TBase {
public:
    using GroupLayout = typename TBase::GroupLayout;

    CGroupTabGridT(QWidget* parent, const GroupLayout& layout);

    void OnTH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed) override;
    int OnMenuStart(int col, long row, int section) override;

    void FillTable(CPowerDataList* pList) override;
    void UpdateMeasurement(int nPos) override;
    void IncludeMeasurement(int nStatus) override;

protected:
    // The averages of the head element, the group of list position k and its colour.
    virtual void WriteAverages(const CPowerDataList& list) = 0;
    virtual void WriteGroup(const QPowerData& data, int k) = 0;
    virtual void SetGroupBackground(const QPowerData* data, int k) = 0;
    // Whether the table shows the A-weighted sum row.
    virtual bool HasSumRow() const { return true; }

private:
    const GroupLayout m_groupLayout;
};
