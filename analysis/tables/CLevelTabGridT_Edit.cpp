// Typing into the level tables: the key filter and the commit of levels, corrections
// and titles.
#include "analysis/tables/CLevelTabGridT.h"

#include "analysis/tables/CLevelInput.h"
#include "analysis/tables/COctTabGrid.h"
#include "analysis/tables/ITabGridHost.h"
#include "platform/grid/CUGEdit.h"
#include "platform/meastool/BandTable.h"

namespace {
CLevelInput::Kind KindOf(long param)
{
    return param == CTabGrid::PARAM_CORRECTION ? CLevelInput::Correction : CLevelInput::Level;
}
} // namespace

template <class TBase>
int CLevelTabGridT<TBase>::OnEditVerify(int col, long row, CUGEdit* edit, unsigned int* vcKey)
{
    const long kind = ValueKind(col, row);
    if (!kind) {
        this->m_bEdited = true; // a title takes any key
        return 1;
    }
    const unsigned int key = *vcKey;
    if (!edit || !CLevelInput::IsValueKey(key, this->m_cDecimal))
        return 0;
    // The typing limits; what lies beyond the commit's is emptied when the cell is left.
    const QString next = this->ProspectiveEditText(edit, key);
    if (!CLevelInput::AcceptsKey(edit->GetWindowText(), next, key, this->m_cDecimal, KindOf(kind)))
        return 0;
    this->m_bEdited = true;
    return 1;
}

template <class TBase>
void CLevelTabGridT<TBase>::OnCellChange(int, int newcol, long, long newrow)
{
    if (this->m_bEdited) {
        // The cell entered shows its number completed; a text the commit would refuse
        // stays as it is, since it shows a value the measurement holds.
        if (ValueKind(newcol, newrow))
            this->QuickSetText(newcol, newrow, CLevelInput::Complete(this->QuickGetText(newcol, newrow), this->m_cDecimal));
        CommitEdit();
    }
    // Leaving the selected groups ends the group selection.
    this->EndGroupSelectionOutside(newcol, BandTable::LevelGroupColumn, BandTable::LevelGroupWidth);
}

template <class TBase>
void CLevelTabGridT<TBase>::CommitEdit()
{
    int col = 0;
    long row = 0;
    QString text;
    if (!this->TakeChangedEdit(&col, &row, &text))
        return;
    if (IsTitleCell(col, row)) {
        this->StoreTitle(col, row, text);
        return;
    }
    const long kind = ValueKind(col, row);
    if (!kind)
        return;
    QString value;
    if (!CLevelInput::Normalize(text, this->m_cDecimal, KindOf(kind), &value))
        value.clear(); // no value of the column's kind: the cell is emptied, the band has none
    this->QuickSetText(col, row, value);
    this->GetHost()->SetMeasValue(col, CLevelInput::ToNumber(value, this->m_cDecimal), this->RowBand(row), true, true);
}

#define VT_LEVEL_EDIT(Base)                                                                                   \
    template int CLevelTabGridT<Base>::OnEditVerify(int, long, CUGEdit*, unsigned int*);                     \
    template void CLevelTabGridT<Base>::OnCellChange(int, int, long, long);                                  \
    template void CLevelTabGridT<Base>::CommitEdit();
VT_LEVEL_EDIT(CTabGrid)
VT_LEVEL_EDIT(COctTabGrid)
#undef VT_LEVEL_EDIT
