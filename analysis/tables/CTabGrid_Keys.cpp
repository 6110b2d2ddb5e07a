// Keys, the start and end of in-place editing, focus loss and the deferred redraw.
#include "analysis/tables/CTabGrid.h"

#include "analysis/model/document/CVantoraDoc.h"
#include "platform/grid/CUGEdit.h"
#include "platform/grid/CUGMultiSelect.h"
#include "platform/grid/CUGNavigator.h"

#include <algorithm>

namespace {

// Turns key, edit, focus and scroll events into cell moves, edits and commits. Navigation keys are
// either carried out here or foreseen and left to the grid, so that a group selection ends when
// the block changes. Typing starts an edit in BeginEdit, which records the cell in m_nEditCol and
// m_nEditRow and its text in m_sEditStartText. While m_bEdited is set the entry waits, and
// CommitPendingEdit passes it on through OnCellChange once the editor is closed. Scrolling and
// navigation keys put off the full redraw until a short pause.
int VisibleColumn(const CUGGridModel& grid, int from, int step)
{
    for (int c = from; c >= 0 && c < grid.GetNumberCols(); c += step)
        if (grid.GetColWidth(c) > 0)
            return c;
    return -1;
}

bool IsNavigationKey(unsigned int key)
{
    switch (key) {
    case VK_TAB:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT: return true;
    default: return false;
    }
}

} // namespace

// Stopping the timer first makes the delay count from the latest key, so a held key leads to one
// full redraw after it is released.
void CTabGrid::RestartRedrawTimer()
{
    KillTimer(REDRAW_TIMER);
    SetTimer(REDRAW_TIMER, REDRAW_DELAY);
}

void CTabGrid::OnKeyDown(unsigned int* vcKey, int)
{
    KillTimer(REDRAW_TIMER);
    const unsigned int key = *vcKey;
    if (IsNavigationKey(key)) {
        // A key set to zero is used up; otherwise the grid would move the cell a second time.
        if (HandleNavigationKey(key))
            *vcKey = 0;
        RestartRedrawTimer();
        return;
    }
    if (GetCurrentRow() == 1 || key != VK_DELETE)
        return;
    // Delete removes whole measurements when groups are selected, and otherwise just empties
    // cells.
    if (SyncGroupSelection())
        DeleteMeasurement();
    else
        ClearSelectedCells();
}

// Moves the current cell for a navigation key; true when the grid must not move it as
// well. Every move that changes the selection ends a group selection.
bool CTabGrid::HandleNavigationKey(unsigned int key)
{
    const CUGGridModel& grid = GetModel();
    if (grid.GetNumberCols() == 0 || grid.GetNumberRows() == 0)
        return true;
    const int curCol = GetCurrentCol();
    const long curRow = GetCurrentRow();
    // GetKeyState gives a negative number while the key is held down.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    if (curRow == 1 && key == VK_TAB)
        return true; // the heading row keeps the cell

    // The grid's own moves (heading row, paging, Shift extending the block): only
    // foreseen here, so that the group selection ends when the selection will change.
    const bool own = key != VK_TAB && (curRow == 1 || shift || key == VK_PRIOR || key == VK_NEXT);
    if (own) {
        int col = curCol;
        long row = curRow;
        // With Shift, the block's moving end is the starting point, not the current cell, which
        // stays where the block began.
        if (shift)
            GetMultiSelect()->GetCurrentBlock(nullptr, nullptr, &col, &row);
        const int fromCol = col;
        // Page and Step work on the local col and row, so this is a trial and the real move is
        // left to the grid.
        const bool moves = (key == VK_PRIOR || key == VK_NEXT) ? CUGNavigator::Page(grid, key, 1, &col, &row)
                                                               : CUGNavigator::Step(grid, key, &col, &row);
        if (moves && curRow != 1 && key == VK_RIGHT && col > m_nLastNavCol && col > fromCol)
            return true; // the block does not grow past the last navigable column
        if (moves)
            EndGroupSelection();
        return false;
    }

    const long lastRow = grid.GetNumberRows() - 1;
    int col = curCol;
    long row = curRow;
    switch (key) {
    case VK_TAB:
        if (shift) {
            // Hidden columns have width 0 and are passed over; without a visible one to the left
            // the cell stays.
            const int left = VisibleColumn(grid, curCol - 1, -1);
            col = left < 0 ? curCol : left;
        } else if (curCol >= m_nLastNavCol) {
            col = m_nLastNavCol;
        } else {
            const int right = VisibleColumn(grid, curCol + 1, 1);
            col = right < 0 ? curCol : std::min(right, m_nLastNavCol);
        }
        break;
    case VK_LEFT:
        if (ctrl)
            col = VisibleColumn(grid, 0, 1);
        else
            CUGNavigator::Step(grid, key, &col, &row);
        break;
    case VK_RIGHT:
        if (ctrl) {
            col = m_nLastNavCol;
        } else if (curCol >= m_nLastNavCol) {
            col = m_nLastNavCol;
        } else if (CUGNavigator::Step(grid, key, &col, &row) && col > m_nLastNavCol) {
            // A step that lands beyond the last navigable column is taken back.
            col = curCol;
        }
        break;
    case VK_UP:
    case VK_DOWN:
        if (ctrl) {
            row = key == VK_UP ? 0 : lastRow;
            GetModel().GetJoinStartCell(&col, &row);
        } else {
            CUGNavigator::Step(grid, key, &col, &row);
        }
        break;
    // The first Home goes to column 0, and a second one from there goes to row 0.
    case VK_HOME:
        if (curCol == 0)
            row = 0;
        else
            col = 0;
        break;
    case VK_END:
        if (curCol == grid.GetNumberCols() - 1)
            row = lastRow;
        else
            col = grid.GetNumberCols() - 1;
        break;
    default: return false;
    }
    // VisibleColumn gives -1 when no column is visible.
    if (col < 0)
        col = curCol;
    // A joined area is represented by its start cell: landing on column 6 of a title joined over 4
    // to 7 gives column 4.
    GetModel().GetJoinStartCell(&col, &row);
    // A key that leads nowhere keeps the block and the group selection as they are.
    if (col != curCol || row != curRow) {
        EndGroupSelection();
        ClearSelections();
        GetMultiSelect()->StartBlock(col, row);
        MoveToCell(col, row);
    }
    return true;
}

// Delete without a group selection: every editable cell of the current block that is
// shown; hidden bands and columns keep their values.
void CTabGrid::ClearSelectedCells()
{
    // The current cell is the default, for when no block is reported.
    int startCol = GetCurrentCol(), endCol = startCol;
    long startRow = GetCurrentRow(), endRow = startRow;
    GetMultiSelect()->GetCurrentBlock(&startCol, &startRow, &endCol, &endRow);
    // A block can be drawn upwards or to the left, so its ends are put in order first.
    const int left = std::min(startCol, endCol), right = std::max(startCol, endCol);
    const long top = std::min(startRow, endRow), bottom = std::max(startRow, endRow);
    int cleared = 0;
    for (long row = top; row <= bottom; ++row) {
        if (GetRowHeight(row) == 0)
            continue;
        for (int col = left; col <= right; ++col) {
            if (GetColWidth(col) == 0)
                continue;
            // Of a joined area just the start cell is handled, so it is cleared once and not once
            // per covered cell.
            int joinCol = col;
            long joinRow = row;
            if (GetJoinStartCell(&joinCol, &joinRow) == UG_SUCCESS && (joinCol != col || joinRow != row))
                continue;
            CUGCell cell;
            GetCellIndirect(col, row, &cell);
            if (cell.GetReadOnly())
                continue;
            // False puts off the recalculation, which runs once after the loops and only if a cell
            // was cleared.
            ClearCell(col, row, false);
            ++cleared;
        }
    }
    if (cleared)
        if (CVantoraDoc* doc = GetDoc())
            doc->Recalc(int(GetDlgCtrlID()));
}

// Other characters open the editor and are passed on to it, so the first key typed is not lost.
// Row 1, the headings, takes no entry.
void CTabGrid::OnCharDown(unsigned int* vcKey, int)
{
    const unsigned int key = *vcKey;
    if (key == VK_TAB || key == VK_ESCAPE || GetCurrentRow() == 1)
        return;
    BeginEdit(int(key));
}

void CTabGrid::BeginEdit(int key)
{
    if (IsEditing())
        return;
    // A typed value still waiting for its commit goes first.
    CommitPendingEdit();
    // Set after the commit above, which still needs the previous cell and its start text.
    m_nEditCol = GetCurrentCol();
    m_nEditRow = GetCurrentRow();
    m_sEditStartText = QuickGetText(m_nEditCol, m_nEditRow);
    StartEdit(key);
}

// Texts are compared, not values: typing "63.0" over "63.0" is no change.
bool CTabGrid::EditChangedText() const
{
    return QuickGetText(m_nEditCol, m_nEditRow) != m_sEditStartText;
}

// Waits while the editor is open, because the cell does not hold the typed text yet. The edited
// cell is passed as the old one and the current cell as the new one.
void CTabGrid::CommitPendingEdit()
{
    if (m_bEdited && !IsEditing())
        OnCellChange(m_nEditCol, GetCurrentCol(), m_nEditRow, GetCurrentRow());
}

int CTabGrid::OnEditFinish(int, long, CUGEdit*, const QString&, int cancelFlag)
{
    // A cancelled edit leaves the cell as it was and commits nothing.
    if (cancelFlag)
        m_bEdited = false;
    return 1;
}

int CTabGrid::OnEditContinue(int, long, int* newcol, long* newrow)
{
    // Editing does not continue past the last navigable column.
    int col = std::min(*newcol, m_nLastNavCol);
    long row = *newrow;
    GetModel().GetJoinStartCell(&col, &row);
    ClearSelections();
    GetMultiSelect()->StartBlock(col, row);
    MoveToCell(col, row);
    // Proposed cell and edited cell are the same: commit here.
    CommitPendingEdit();
    return 0;
}

// The editor is closed first, since CommitPendingEdit does nothing while it is open. An empty
// editor in which nothing was typed is not finished, so it cannot blank the cell.
void CTabGrid::OnKillFocus(int, QWidget*)
{
    if (IsEditing()) {
        const QString text = GetEditCtrl()->GetWindowText();
        if (m_bEdited || !text.isEmpty())
            EditCtrlFinished(text, 0, 0, 0, 0);
    }
    CommitPendingEdit();
}

void CTabGrid::OnHScroll(unsigned int nSBCode, unsigned int nPos, QScrollBar* pScrollBar)
{
    KillTimer(REDRAW_TIMER);
    CUGCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
    SetTimer(REDRAW_TIMER, REDRAW_DELAY);
}

void CTabGrid::OnTimer(unsigned int nIDEvent)
{
    if (nIDEvent != REDRAW_TIMER)
        return;
    // Stopped on its first tick, so one pause gives one redraw.
    KillTimer(REDRAW_TIMER);
    RedrawAll();
}
