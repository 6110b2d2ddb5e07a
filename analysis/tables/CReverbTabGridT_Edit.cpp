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
    if (!CReverbInput::IsValueKey(key, this->m_cDecimal))
        return 0;
    int start = 0, end = 0;
    edit->GetSel(start, end);
    // What the commit would refuse is not typed in the first place.
    const QString next = CReverbInput::Prospective(edit->GetWindowText(), start, end, key);
    QString normalized;
    if (!CReverbInput::Normalize(next, this->m_cDecimal, &normalized))
        return 0;
    this->m_bEdited = true;
    return 1;
}

template <class TBase>
void CReverbTabGridT<TBase>::OnCellChange(int, int newcol, long, long)
{
    if (this->m_bEdited)
        CommitEdit();
    // Leaving the selected groups ends the group selection.
    if (!this->m_arrSelGroups.isEmpty()) {
        bool inside = false;
        for (int k : this->m_arrSelGroups) {
            const int c = BandTable::ReverbGroupColumn(k);
            inside = inside || (newcol >= c && newcol < c + BandTable::ReverbGroupWidth);
        }
        if (!inside)
            this->EndGroupSelection();
    }
}

template <class TBase>
void CReverbTabGridT<TBase>::CommitEdit()
{
    this->m_bEdited = false;
    const int col = this->m_nEditCol;
    const long row = this->m_nEditRow;
    ITabGridHost* host = this->GetHost();
    if (!host || col < 0 || row < 0 || col >= this->GetNumberCols() || row >= this->GetNumberRows())
        return;
    // Nothing typed that changed the cell: nothing to store.
    const bool changed = this->EditChangedText();
    this->m_nEditCol = -1;
    this->m_nEditRow = -1;
    if (!changed)
        return;
    const QString text = this->QuickGetText(col, row);
    if (IsTitleCell(col, row)) {
        this->QuickSetLabelText(col, row, text);
        host->SetMeasTitle(col, text);
        return;
    }
    if (!IsValueCell(col, row))
        return;
    QString value;
    if (!CReverbInput::Normalize(text, this->m_cDecimal, &value)) {
        // No time the table takes (pasted into the editor): the stored value stays.
        UpdateMeasurement(BandTable::ReverbColumnToListPos(col));
        return;
    }
    this->QuickSetText(col, row, value);
    host->SetMeasValue(col, CReverbInput::ToNumber(value, this->m_cDecimal),
                       this->RowBand(row), true, true);
}

#define VT_REVERB_EDIT(Base)                                                                                  \
    template int CReverbTabGridT<Base>::OnEditVerify(int, long, CUGEdit*, unsigned int*);                    \
    template void CReverbTabGridT<Base>::OnCellChange(int, int, long, long);                                 \
    template void CReverbTabGridT<Base>::CommitEdit();
VT_REVERB_EDIT(CTabGrid)
VT_REVERB_EDIT(COctTabGrid)
#undef VT_REVERB_EDIT
