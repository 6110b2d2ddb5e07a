// Typing into the reverberation-time tables: the key filter and the commit.
#include "analysis/tables/CReverbTabGridT.h"

#include "analysis/tables/COctTabGrid.h"
#include "analysis/tables/CReverbInput.h"
#include "analysis/tables/ITabGridHost.h"
#include "platform/grid/CUGEdit.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/QSpectrum.h"

template <class TBase>
int CReverbTabGridT<TBase>::OnEditVerify(int col, long row, CUGEdit* edit, unsigned int* vcKey)
{
    if (!IsValueCell(col, row)) {
        this->m_bEdited = true; // a title takes any key
        return 1;
    }
    const unsigned int key = *vcKey;
    if (!edit || !CReverbInput::IsValueKey(key, this->m_cDecimal))
        return 0;
    // The typing limits; what lies beyond the commit's is emptied when the cell is left.
    if (!CReverbInput::AcceptsKey(this->ProspectiveEditText(edit, key), key, this->m_cDecimal))
        return 0;
    this->m_bEdited = true;
    return 1;
}

template <class TBase>
void CReverbTabGridT<TBase>::OnCellChange(int, int newcol, long, long newrow)
{
    if (this->m_bEdited) {
        // The cell entered shows its time completed; a text the commit would refuse
        // stays as it is, since it shows a value the measurement holds.
        if (IsValueCell(newcol, newrow))
            this->QuickSetText(newcol, newrow, CReverbInput::Complete(this->QuickGetText(newcol, newrow), this->m_cDecimal));
        CommitEdit();
    }
    // Leaving the selected groups ends the group selection.
    this->EndGroupSelectionOutside(newcol, BandTable::ReverbGroupColumn, BandTable::ReverbGroupWidth);
}

template <class TBase>
void CReverbTabGridT<TBase>::CommitEdit()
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
    if (!IsValueCell(col, row))
        return;
    QString value;
    if (!CReverbInput::Normalize(text, this->m_cDecimal, &value))
        value.clear(); // no time the table takes: the cell is emptied, the band has none
    this->QuickSetText(col, row, value);
    this->GetHost()->SetMeasValue(col, CReverbInput::ToNumber(value, this->m_cDecimal),
                       this->RowBand(row), true, true);
}

#define VT_REVERB_EDIT(Base)                                                                                  \
    template int CReverbTabGridT<Base>::OnEditVerify(int, long, CUGEdit*, unsigned int*);                    \
    template void CReverbTabGridT<Base>::OnCellChange(int, int, long, long);                                 \
    template void CReverbTabGridT<Base>::CommitEdit();
VT_REVERB_EDIT(CTabGrid)
VT_REVERB_EDIT(COctTabGrid)
#undef VT_REVERB_EDIT
