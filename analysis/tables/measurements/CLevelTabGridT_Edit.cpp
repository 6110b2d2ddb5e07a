// Typing into the level tables: the keys and the commit of levels, corrections and
// titles.
#include "analysis/tables/measurements/CLevelTabGridT.h"

#include "analysis/tables/COctTabGrid.h"
#include "analysis/tables/CValueCellRules.h"

// Picks the typing rules by the cell's kind: levels and corrections each have their own set. A
// null result means the cell takes no typed number.
template <class TBase>
const CValueCellRules* CLevelTabGridT<TBase>::ValueCellRules(int col, long row) const
{
    switch (ValueKind(col, row)) {
    case CTabGrid::PARAM_VALUE:
        return &CValueCellRules::Level();
    case CTabGrid::PARAM_CORRECTION:
        return &CValueCellRules::Correction();
    default:
        return nullptr;
    }
}

template <class TBase>
int CLevelTabGridT<TBase>::OnEditVerify(int col, long row, CUGEdit* edit, unsigned int* vcKey)
{
    // The key is read through the pointer here, so vcKey must not be null.
    return this->VerifyGroupKey(col, row, edit, *vcKey);
}

template <class TBase>
void CLevelTabGridT<TBase>::OnCellChange(int, int newcol, long, long newrow)
{
    // Only the cell being entered is passed on; the one being left is not. The layout tells the
    // shared code how columns map to list positions.
    this->ChangeGroupCell(newcol, newrow, kLayout);
}

template <class TBase>
void CLevelTabGridT<TBase>::ClearCell(int nCol, long nRow, bool bRecalc)
{
    this->ClearGroupCell(nCol, nRow, bRecalc, kLayout);
}

// The bodies stand in this source file, so both bases must be instantiated here. A further member
// defined in this file needs its own line in the macro, or linking fails.
#define VT_LEVEL_EDIT(Base)                                                                                   \
    template const CValueCellRules* CLevelTabGridT<Base>::ValueCellRules(int, long) const;                   \
    template int CLevelTabGridT<Base>::OnEditVerify(int, long, CUGEdit*, unsigned int*);                     \
    template void CLevelTabGridT<Base>::OnCellChange(int, int, long, long);                                  \
    template void CLevelTabGridT<Base>::ClearCell(int, long, bool);
VT_LEVEL_EDIT(CTabGrid)
VT_LEVEL_EDIT(COctTabGrid)
#undef VT_LEVEL_EDIT
