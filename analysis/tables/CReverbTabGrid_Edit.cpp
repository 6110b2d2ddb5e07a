// Typing into the reverberation-time table: the key filter and the commit.
#include "analysis/tables/CReverbTabGrid.h"

#include "analysis/tables/CReverbInput.h"
#include "analysis/tables/ITabGridHost.h"
#include "platform/grid/CUGEdit.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/QSpectrum.h"

int CReverbTabGrid::OnEditVerify(int col, long row, CUGEdit* edit, unsigned int* vcKey)
{
    if (!IsValueCell(col, row)) {
        m_bEdited = true; // a title takes any key
        return 1;
    }
    const unsigned int key = *vcKey;
    if (!CReverbInput::IsValueKey(key, m_cDecimal))
        return 0;
    int start = 0, end = 0;
    edit->GetSel(start, end);
    // What the commit would refuse is not typed in the first place.
    const QString next = CReverbInput::Prospective(edit->GetWindowText(), start, end, key);
    QString normalized;
    if (!CReverbInput::Normalize(next, m_cDecimal, &normalized))
        return 0;
    m_bEdited = true;
    return 1;
}

void CReverbTabGrid::OnCellChange(int, int newcol, long, long)
{
    if (m_bEdited)
        CommitEdit();
    // Leaving the selected groups ends the group selection.
    if (!m_arrSelGroups.isEmpty()) {
        bool inside = false;
        for (int k : m_arrSelGroups) {
            const int c = BandTable::ReverbGroupColumn(k);
            inside = inside || (newcol >= c && newcol < c + BandTable::ReverbGroupWidth);
        }
        if (!inside)
            EndGroupSelection();
    }
}

void CReverbTabGrid::CommitEdit()
{
    m_bEdited = false;
    const int col = m_nEditCol;
    const long row = m_nEditRow;
    ITabGridHost* host = GetHost();
    if (!host || col < 0 || row < 0 || col >= GetNumberCols() || row >= GetNumberRows())
        return;
    // Nothing typed that changed the cell: nothing to store.
    const bool changed = EditChangedText();
    m_nEditCol = -1;
    m_nEditRow = -1;
    if (!changed)
        return;
    const QString text = QuickGetText(col, row);
    if (IsTitleCell(col, row)) {
        QuickSetLabelText(col, row, text);
        host->SetMeasTitle(col, text);
        return;
    }
    if (!IsValueCell(col, row))
        return;
    QString value;
    if (!CReverbInput::Normalize(text, m_cDecimal, &value)) {
        // No time the table takes (pasted into the editor): the stored value stays.
        UpdateMeasurement(BandTable::ReverbColumnToListPos(col));
        return;
    }
    QuickSetText(col, row, value);
    host->SetMeasValue(col, CReverbInput::ToNumber(value, m_cDecimal),
                       BandTable::RowToBand(int(row), QSpectrum::FILTER_THIRD), true, true);
}
