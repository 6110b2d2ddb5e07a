// Typing into the reverberation-time tables: the keys and the commit.
#include "analysis/tables/measurements/CReverbTabGridT.h"

#include "analysis/tables/COctTabGrid.h"
#include "analysis/tables/CValueCellRules.h"

// Three conditions make a time cell: it lies below the two heading rows 0 and 1, it is not
// read-only, and it carries the value mark that AddMeasurementColumns sets. Otherwise the result
// is null.
template <class TBase>
const CValueCellRules* CReverbTabGridT<TBase>::ValueCellRules(int col, long row) const
{
    CUGCell cell;
    this->GetCellIndirect(col, row, &cell);
    const bool value = row > 1 && !cell.GetReadOnly() && cell.GetParam() == CTabGrid::PARAM_VALUE;
    return value ? &CValueCellRules::ReverbTime() : nullptr;
}

template <class TBase>
int CReverbTabGridT<TBase>::OnEditVerify(int col, long row, CUGEdit* edit, unsigned int* vcKey)
{
    // The group code judges the key; vcKey is dereferenced here and must point to one.
    return this->VerifyGroupKey(col, row, edit, *vcKey);
}

template <class TBase>
void CReverbTabGridT<TBase>::OnCellChange(int, int newcol, long, long newrow)
{
    // The entered cell alone matters here, and the layout leads from its column to the
    // measurement's place in the list.
    this->ChangeGroupCell(newcol, newrow, kLayout);
}

template <class TBase>
void CReverbTabGridT<TBase>::ClearCell(int nCol, long nRow, bool bRecalc)
{
    this->ClearGroupCell(nCol, nRow, bRecalc, kLayout);
}

// Each member defined in this file is listed once and made for both bases. One left out would
// compile but fail to link, as its body is not visible elsewhere.
#define VT_REVERB_EDIT(Base)                                                                                  \
    template const CValueCellRules* CReverbTabGridT<Base>::ValueCellRules(int, long) const;                  \
    template int CReverbTabGridT<Base>::OnEditVerify(int, long, CUGEdit*, unsigned int*);                    \
    template void CReverbTabGridT<Base>::OnCellChange(int, int, long, long);                                 \
    template void CReverbTabGridT<Base>::ClearCell(int, long, bool);
VT_REVERB_EDIT(CTabGrid)
VT_REVERB_EDIT(COctTabGrid)
#undef VT_REVERB_EDIT
