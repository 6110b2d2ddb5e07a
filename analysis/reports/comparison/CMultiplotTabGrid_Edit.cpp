// Typing into the comparison table, the commit of values and titles, the Delete key and
// the selection of whole measurements by their headings.
#include "analysis/reports/comparison/CMultiplotTabGrid.h"

#include <algorithm>

#include "analysis/reports/comparison/CMultiplotInput.h"
#include "analysis/tables/CValueCellRules.h"
#include "analysis/tables/ITabGridHost.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/grid/CUGMultiSelect.h"
#include "platform/meastool/ValueRounding.h"

int CMultiplotTabGrid::OnEditVerify(int col, long row, CUGEdit*, unsigned int*)
{
    // Every key goes in, in a title as in a value cell: the commit reads the whole text,
    // so that no dropped key turns what was typed into another number ("250" into 25.0).
    if (row == 0 || (row >= 2 && row <= kLastBandRow && col >= 1))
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
    const CValueCellRules& rules = CMultiplotInput::Rules(GetGraphType());
    const ValueLimits::TypedValue typed = rules.Read(text);
    if (typed.Refused()) {
        // The measured value stays: the cell shows it again and the message says why.
        UpdateMeasurement(col);
        AfxMessageBox(rules.Refusal(text, typed), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const bool value = typed.kind == ValueLimits::TypedValue::Value;
    QuickSetText(col, row, value ? rules.Format(typed.value, m_cDecimal) : QString());
    host->SetMeasValue(col, value ? typed.value : NO_VALUE, int(row) + kBandOffset, false, true);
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
