// Mouse selection: cell clicks, the heading clicks and the group selection.
#include "analysis/tables/CTabGrid.h"

#include "analysis/tables/CGridSelection.h"
#include "platform/grid/CUGMultiSelect.h"

void CTabGrid::MoveToCell(int col, long row)
{
    // Through GotoCell, so that a typed value is committed before the cell moves.
    GotoCell(col, row);
}

void CTabGrid::OnLClicked(int col, long, int updn, QRect*, QPoint*, int)
{
    // The press stores its column in m_nDownCol and the release compares with it, so the redraw
    // timer restarts only when the button comes up over another column.
    if (updn)
        m_nDownCol = col;
    else if (col != m_nDownCol)
        RestartRedrawTimer();
    EndGroupSelection();
}

void CTabGrid::OnDClicked(int col, long row, QRect*, QPoint*, int)
{
    // Row 1 never opens the editor, whatever its cells' read-only state.
    if (row == 1)
        return;
    CUGCell cell;
    GetCellIndirect(col, row, &cell);
    if (!cell.GetReadOnly())
        BeginEdit(0);
}

void CTabGrid::OnTH_LClicked(int col, long, int updn, QRect*, QPoint*, int)
{
    // Leaving early on an empty table keeps endRow below from becoming -1.
    if (!updn || col < 0 || col >= GetNumberCols() || GetNumberRows() == 0)
        return;
    const long endRow = col == 0 ? m_nLastRow - 1 : GetNumberRows() - 1;
    CUGMultiSelect* select = GetMultiSelect();
    if (GetKeyState(VK_SHIFT) < 0) {
        int startCol = GetCurrentCol(), endCol = 0;
        long startRow = 1, lastRow = 0;
        // startRow is preset to 1: if the call leaves it alone, a new block starts at the current
        // column.
        select->GetCurrentBlock(&startCol, &startRow, &endCol, &lastRow);
        // A block that already begins in row 0 keeps its start and is only extended; any other is
        // restarted at the heading, so whole columns are covered.
        if (startRow != 0)
            select->StartBlock(startCol, 0);
        select->EndBlock(col, endRow);
    } else if (GetKeyState(VK_CONTROL) < 0) {
        // Without ClearAll, unlike the plain click below, so that blocks selected earlier stay.
        MoveToCell(col, 0);
        select->StartBlock(col, 0);
        select->EndBlock(col, endRow);
    } else {
        MoveToCell(col, 0);
        select->ClearAll();
        select->StartBlock(col, 0);
        select->EndBlock(col, endRow);
    }
    RedrawAll();
}

void CTabGrid::OnSH_LClicked(int, long row, int updn, QRect*, QPoint* point, int)
{
    if (!updn || !point)
        return;
    // Rows join the selection: it holds whole groups no longer.
    EndGroupSelection();
    CommitPendingEdit();
    CGridSelection::SelectRow(*this, row, *point);
}

void CTabGrid::OnCB_LClicked(int updn, QRect*, QPoint*, int)
{
    if (!updn)
        return;
    EndGroupSelection();
    CGridSelection::SelectAll(*this);
    RedrawAll();
}

void CTabGrid::EndGroupSelection()
{
    m_arrSelGroups.clear();
    m_bGroupSel = false;
}

// Compares the remembered groups with the grid's selection and forgets them all as soon as one no
// longer fits. For each group only the first and last row are tested, not the rows between.
bool CTabGrid::SyncGroupSelection()
{
    bool shown = m_bGroupSel && !m_arrSelGroups.isEmpty();
    const long lastRow = GetNumberRows() - 1;
    for (int pos : m_arrSelGroups) {
        const int col = GroupColumn(pos);
        // The position and column are checked before IsSelected is asked, so it never gets a
        // column past the grid's end.
        if (!shown || pos < 1 || pos > m_nGroups || col >= GetNumberCols() || !IsSelected(col, 0)
            || !IsSelected(col, lastRow)) {
            shown = false;
            break;
        }
    }
    if (!shown)
        EndGroupSelection();
    return shown;
}
