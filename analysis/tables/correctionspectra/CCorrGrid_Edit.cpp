// Editing in the correction spectra grid: typed values, the write-back of the cell
// left, keys, the channel list and the Init button.
#include "analysis/tables/correctionspectra/CCorrGrid.h"

#include <QMenu>

#include <utility>

#include "analysis/tables/CGridSelection.h"
#include "analysis/tables/CValueCellRules.h"
#include "analysis/tables/correctionspectra/CInitCorrDlg.h"
#include "platform/grid/CUGEdit.h"
#include "platform/meastool/ValueRounding.h"
#include "platform/grid/CUGMultiSelect.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"

// The flag only tells WriteBack that there is something to look at. It stays set when the edit is
// cancelled afterwards, and WriteBack then shows the held value again.
int CCorrGrid::OnEditVerify(int, long, CUGEdit*, unsigned int*)
{
    // Every key goes in: the write-back reads the whole text, so that no dropped key
    // turns what was typed into another number (2 5 0 into 25.0).
    m_bEdited = true;
    return 1;
}

// Records the finished text without judging it; WriteBack reads and, if need be, refuses it when
// the cell is left or CommitEdit runs.
int CCorrGrid::OnEditFinish(int col, long row, CUGEdit*, const QString& string, int cancelFlag)
{
    // A cancelled edit records no text, which is how WriteBack tells it from a finished one.
    if (cancelFlag)
        return 1;
    // Pasted text reaches the cell without a key: it is written back all the same.
    m_bEdited = true;
    // The old record is dropped first, so that finishing a title edit cannot leave a text behind
    // for a value cell.
    m_Typed = {};
    if (IsSpecCol(col) && IsValueRow(row))
        m_Typed = {col, row, string};
    return 1;
}

int CCorrGrid::OnEditContinue(int, long, int* newcol, long* newrow)
{
    // The step to the next cell goes through MoveCurrent, so that the selection moves along with
    // the current cell.
    MoveCurrent(*newcol, *newrow);
    return 0;
}

// Only the cell being left matters here; the new one needs no preparation.
void CCorrGrid::OnCellChange(int oldcol, int, long oldrow, long)
{
    WriteBack(oldcol, oldrow);
}

// Turns the last edit of a cell into its stored state. A title is copied to its label, a value
// cell gets the value read from m_Typed or its held value back, and channel and button cells are
// merely redrawn.
void CCorrGrid::WriteBack(int col, long row)
{
    if (!m_bEdited)
        return;
    // Cleared before any work or message, so that a further call during the write-back returns at
    // once.
    m_bEdited = false;
    if (!IsSpecCol(col))
        return;
    if (row == kTitleRow) {
        QuickSetLabelText(col, row, QuickGetText(col, row));
    } else if (IsValueRow(row)) {
        // Only a finished edit gives a value; a cancelled one shows the value held again.
        const bool typedHere = m_Typed.col == col && m_Typed.row == row;
        // The exchange empties the record, so a text is used once only. typedHere has to be worked
        // out before it, since it compares the record's column and row.
        const QString text = std::exchange(m_Typed, {}).text;
        const CValueCellRules& rules = CValueCellRules::UserCorrection();
        const ValueLimits::TypedValue typed = rules.Read(text);
        // The held value is put back before the message appears, so a refused text such as "abc"
        // neither empties the cell nor stays visible in it.
        if (!typedHere || typed.Refused()) {
            SetValueText(col, row, HeldText(col, row));
            RedrawCell(col, row);
            if (typedHere)
                AfxMessageBox(rules.Refusal(text, typed), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // An empty text stores no value; 0 is a correction of 0.0.
        SetValueText(col, row, CCorrSetupData::ValueText(
                                   typed.kind == ValueLimits::TypedValue::Value ? typed.value : NO_VALUE, m_cDecimal));
    }
    RedrawCell(col, row);
}

// Closes an open editor with the text it holds and then writes the current cell back. If closing
// has already led to a write-back, m_bEdited is clear and the second call does nothing.
void CCorrGrid::CommitEdit()
{
    if (IsEditing())
        EditCtrlFinished(GetEditCtrl()->GetWindowText(), 0, 0, 0, 0);
    WriteBack(GetCurrentCol(), GetCurrentRow());
}

void CCorrGrid::MoveCurrent(int col, long row)
{
    // Staying on the same cell returns early and so leaves an existing selection alone.
    if (col == GetCurrentCol() && row == GetCurrentRow())
        return;
    // The old selection is cleared and a new block begun at the target before the move, so that
    // only the new cell is selected afterwards.
    ClearSelections();
    GetMultiSelect()->StartBlock(col, row);
    GotoCell(col, row);
}

// Opens the editor on titles and values; channel and button cells respond to the single click
// instead.
void CCorrGrid::OnDClicked(int col, long row, QRect*, QPoint*, int)
{
    if (row == kChannelRow || row == kButtonRow || !IsSpecCol(col) || row >= kLastRow)
        return;
    // Marked as edited even before a key is typed, so that leaving the cell runs WriteBack and
    // brings back the rounded display.
    if (startEdit() == UG_SUCCESS)
        m_bEdited = true;
}

int CCorrGrid::startEdit(int key)
{
    const int col = GetCurrentCol();
    const long row = GetCurrentRow();
    // Titles have no separate held text, so their editor starts directly from the cell.
    if (!IsSpecCol(col) || !IsValueRow(row))
        return StartEdit(key);
    // 1.25 shown as 1.3 is edited as 1.25: an edit left as it came keeps the value.
    const QString shown = QuickGetText(col, row);
    // The held text stands in the cell only while StartEdit runs. The shown text is saved before
    // and put back after, whatever the result, so the cell itself goes on showing 1.3.
    QuickSetText(col, row, HeldText(col, row));
    const int result = StartEdit(key);
    QuickSetText(col, row, shown);
    return result;
}

void CCorrGrid::OnCharDown(unsigned int* vcKey, int)
{
    // Tab and Escape must not open an editor; Tab is a movement key in OnKeyDown.
    if (!vcKey || *vcKey == VK_TAB || *vcKey == VK_ESCAPE)
        return;
    const long row = GetCurrentRow();
    if (row == kChannelRow || row == kButtonRow || !IsSpecCol(GetCurrentCol()) || row >= kLastRow)
        return;
    // The key that opens the editor is handed on, so that the first character typed is not lost.
    startEdit(int(*vcKey));
}

// Handles the keys whose movement differs from the grid's own. A key dealt with here is set to 0;
// the early returns leave it unchanged for the grid.
void CCorrGrid::OnKeyDown(unsigned int* vcKey, int)
{
    if (!vcKey)
        return;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const int col = GetCurrentCol();
    const long row = GetCurrentRow();
    int toCol = col;
    long toRow = row;
    switch (*vcKey) {
    case VK_TAB:
        // Tab wraps within the row: from column 10 to column 0, and with Shift from 0 back to 10.
        // The closing column 11 is never a target.
        toCol = shift ? (col <= 0 ? kLastSpecCol : col - 1) : (col >= kLastSpecCol ? 0 : col + 1);
        break;
    case VK_END:
        // A plain End is taken over only in the last spectrum column, where it goes to the closing
        // row; Home does the like in column 0, going to row 0.
        if (ctrl || col != kLastSpecCol)
            return;
        toRow = kLastRow;
        break;
    case VK_HOME:
        if (ctrl || col != 0)
            return;
        toRow = 0;
        break;
    case VK_LEFT:
        if (!ctrl)
            return;
        toCol = 0;
        break;
    case VK_UP:
        if (!ctrl)
            return;
        toRow = 0;
        break;
    case VK_DOWN:
        if (!ctrl)
            return;
        toRow = kLastRow;
        break;
    case VK_RIGHT:
        // With Ctrl the key jumps to column 10. Without it, it is taken over only from column 10
        // on: the target is then the current cell, so nothing moves and the closing column is not
        // entered from there.
        if (ctrl)
            toCol = kLastSpecCol;
        else if (col < kLastSpecCol)
            return;
        break;
    case VK_DELETE:
        // Delete opens an edit with a backspace instead of emptying the cell directly, so the
        // change takes the same route through WriteBack and can still be cancelled.
        if (IsSpecCol(col) && (row == kTitleRow || IsValueRow(row)) && !IsEditing())
            startEdit(VK_BACK);
        *vcKey = 0;
        return;
    default:
        return;
    }
    *vcKey = 0;
    MoveCurrent(toCol, toRow);
}

void CCorrGrid::OnTH_LClicked(int, long, int, QRect*, QPoint*, int) {}

void CCorrGrid::OnCB_LClicked(int, QRect*, QPoint*, int)
{
    CGridSelection::SelectAll(*this);
    RedrawAll();
}

void CCorrGrid::OnLClicked(int col, long row, int updn, QRect*, QPoint*, int)
{
    // A click is reported with updn set and unset; acting on one of them alone opens the list or
    // dialog once.
    if (!updn || !IsSpecCol(col))
        return;
    if (row == kChannelRow)
        ShowChannelList(col);
    else if (row == kButtonRow)
        OnCellTypeNotify(m_nButtonIdx, col, row, CCorrButtonType::UGCT_BUTTONCLICK, 0);
}

// Returns as soon as the menu is shown, and the choice arrives later in the action's handler. The
// menu deletes itself on closing, so the returned pointer must not be kept beyond that.
QMenu* CCorrGrid::ShowChannelList(int col)
{
    if (!IsSpecCol(col))
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString current = QuickGetText(col, kChannelRow);
    for (const QString& choice : CCorrSetupData::ChannelChoices()) {
        QAction* action = menu->addAction(choice);
        action->setCheckable(true);
        action->setChecked(choice == current);
        // Column and choice are captured by value because the loop has ended when the handler
        // runs. The text goes straight into the cell, where GetSetupData reads it, so no
        // write-back is needed.
        connect(action, &QAction::triggered, this, [this, col, choice] {
            QuickSetText(col, kChannelRow, choice);
            RedrawCell(col, kChannelRow);
        });
    }
    QRect rect;
    GetCellRect(col, kChannelRow, &rect);
    menu->popup(viewport()->mapToGlobal(rect.bottomLeft()));
    return menu;
}

int CCorrGrid::OnCellTypeNotify(long ID, int col, long row, long msg, long param)
{
    if (ID == m_nButtonIdx)
        return OnInitButton(col, row, msg, param) ? 1 : 0;
    return 1;
}

bool CCorrGrid::OnInitButton(int col, long, long msg, long)
{
    // Other button messages and columns without a spectrum are reported as handled and open no
    // dialog.
    if (msg != CCorrButtonType::UGCT_BUTTONCLICK || !IsSpecCol(col))
        return true;
    auto* dlg = new CInitCorrDlg(this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    // open() does not wait for an answer, so the result is taken in this handler, while the dialog
    // and its m_sValue still exist. Cancel changes no value.
    connect(dlg, &QDialog::finished, this, [this, dlg, col](int result) {
        if (result == QDialog::Accepted)
            ApplyInitValue(col, dlg->m_sValue);
        RedrawAll();
    });
    dlg->open();
    return true;
}

// Overwrites all 24 bands, held and shown alike; an empty value empties them.
void CCorrGrid::ApplyInitValue(int col, const QString& value)
{
    for (long row = kFirstValueRow; row <= kLastValueRow; ++row)
        SetValueText(col, row, value);
}
