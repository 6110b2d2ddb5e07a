// Typing into the comparison table, the commit of values and titles, the Delete key and
// the selection of whole measurements by their headings.
#include "analysis/reports/comparison/CMultiplotTabGrid.h"

#include <algorithm>

#include "analysis/reports/comparison/CMultiplotInput.h"
#include "analysis/tables/ITabGridHost.h"
#include "platform/grid/CUGEdit.h"
#include "platform/grid/CUGMultiSelect.h"

int CMultiplotTabGrid::OnEditVerify(int col, long row, CUGEdit* edit, unsigned int* vcKey)
{
    if (row == 0) {
        m_bEdited = true; // a title takes any key
        return 1;
    }
    if (row < 2 || row > kLastBandRow || col < 1)
        return 1;
    if (!edit || !vcKey)
        return 0;
    int start = 0, end = 0;
    edit->GetSel(start, end);
    if (!CMultiplotInput::AcceptsKey(GetGraphType(), edit->GetWindowText(), start, end, *vcKey, m_cDecimal))
        return 0;
    m_bEdited = true;
    return 1;
}

void CMultiplotTabGrid::OnCellChange(int oldcol, int newcol, long oldrow, long)
{
    if (m_bEdited)
        CommitEdit(oldcol, oldrow);
    // Leaving the selected measurements ends their selection.
    if (!m_arrSelGroups.isEmpty()) {
        const int first = m_arrSelGroups.first();
        if (newcol < first || newcol > first + int(m_arrSelGroups.size()) - 1)
            m_bGroupSel = false;
    }
}

void CMultiplotTabGrid::CommitEdit(int col, long row)
{
    m_bEdited = false;
    m_nEditCol = -1;
    m_nEditRow = -1;
    ITabGridHost* host = GetHost();
    if (!host || col < 1 || col > GetMeasurementCount() || row < 0 || row >= GetNumberRows())
        return;
    const QString text = QuickGetText(col, row);
    if (row == 0) {
        QuickSetLabelText(col, 0, text);
        host->SetMeasTitle(col, text);
        return;
    }
    if (row < 2 || row > kLastBandRow)
        return;
    // The stored value does not depend on where the current cell goes next.
    QString value;
    if (!CMultiplotInput::Normalize(GetGraphType(), text, m_cDecimal, &value)) {
        UpdateMeasurement(col); // no value of the graph type: the stored one stays
        return;
    }
    QuickSetText(col, row, value);
    host->SetMeasValue(col, CMultiplotInput::ToNumber(value, m_cDecimal), int(row) + kBandOffset, false, true);
}

void CMultiplotTabGrid::OnKeyDown(unsigned int* vcKey, int processed)
{
    if (!vcKey || *vcKey != VK_DELETE) {
        CTabGrid::OnKeyDown(vcKey, processed);
        return;
    }
    // Delete removes selected measurements; single cells are not cleared here.
    if (GetCurrentRow() != 1 && HasMeasSelection())
        DeleteMeasurement();
}

bool CMultiplotTabGrid::HasMeasSelection()
{
    bool shown = m_bGroupSel && !m_arrSelGroups.isEmpty();
    const int n = GetMeasurementCount();
    for (int col : m_arrSelGroups)
        shown = shown && col >= 1 && col <= n && col < GetNumberCols() && IsSelected(col, 0)
            && IsSelected(col, kLastRow);
    if (!shown)
        EndGroupSelection();
    return shown;
}

void CMultiplotTabGrid::OnTH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed)
{
    CTabGrid::OnTH_LClicked(col, row, updn, rect, point, processed);
    if (updn)
        return;
    m_arrSelGroups.clear();
    if (col < 1 || col >= GetNumberCols())
        return;
    CUGMultiSelect* select = GetMultiSelect();
    select->StartBlock(col, 0);
    select->EndBlock(col, kLastRow);
    m_bGroupSel = true;
    const int n = std::min(GetMeasurementCount(), GetNumberCols() - 2);
    for (int c = 1; c <= n; ++c)
        if (IsSelected(c, 0) && IsSelected(c, kLastRow))
            m_arrSelGroups.append(c);
    RedrawAll();
}
