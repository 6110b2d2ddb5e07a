// Editing of the remarks, keys, Paste and the context menu of the result table.
#include <QApplication>
#include <QContextMenuEvent>

#include "analysis/model/CVantoraDoc.h"
#include "analysis/reports/CResultTabGrid.h"
#include "platform/grid/CUGEdit.h"
#include "platform/grid/CUGMultiSelect.h"

void CResultTabGrid::OnDClicked(int, long, QRect*, QPoint*, int) { StartEdit(); }

void CResultTabGrid::OnCharDown(unsigned int* vcKey, int)
{
    if (!vcKey || *vcKey == VK_TAB || *vcKey == VK_ESCAPE)
        return;
    StartEdit(int(*vcKey));
}

void CResultTabGrid::OnKeyDown(unsigned int* vcKey, int)
{
    if (vcKey)
        applyKey(vcKey);
}

void CResultTabGrid::applyKey(unsigned int* vcKey)
{
    const int cur = GetCurrentCol();
    const long curRow = GetCurrentRow();
    // The field that holds the current cell.
    int c0 = cur, c1 = cur;
    long r0 = curRow, r1 = curRow;
    GetJoinRange(&c0, &r0, &c1, &r1);
    // The frame column and row are 2 pixels wide: the keys never go there.
    const int lastCol = kEdgeCol - 1;
    const long lastRow = kEdgeRow - 1;
    const bool bCtrl = GetKeyState(VK_CONTROL) < 0;
    const bool bShift = GetKeyState(VK_SHIFT) < 0;

    int col = cur;
    long row = curRow;
    switch (*vcKey) {
    case VK_TAB:
        // To the next field of the row, from the last one back to column 0.
        col = bShift ? (c0 > 0 ? c0 - 1 : lastCol) : (c1 < lastCol ? c1 + 1 : 0);
        *vcKey = 0;
        break;
    case VK_END:
        if (cur == lastCol)
            row = lastRow;
        break;
    case VK_HOME:
        if (cur == 0)
            row = 0;
        break;
    case VK_LEFT:
        if (bCtrl) {
            col = 0;
            *vcKey = 0;
        }
        break;
    case VK_UP:
        if (bCtrl) {
            row = 0;
            *vcKey = 0;
        }
        break;
    case VK_RIGHT:
        if (bCtrl) {
            col = lastCol;
            *vcKey = 0;
        } else if (c1 >= lastCol) {
            *vcKey = 0;
        }
        break;
    case VK_DOWN:
        if (bCtrl) {
            row = lastRow;
            *vcKey = 0;
        } else if (r1 >= lastRow) {
            *vcKey = 0;
        }
        break;
    case VK_DELETE: {
        CUGCell cell;
        GetCellIndirect(cur, curRow, &cell);
        *vcKey = 0;
        if (!cell.GetReadOnly()) {
            unsigned int back = VK_BACK;
            OnCharDown(&back, 0);
        }
        return;
    }
    default: return;
    }
    if (col == cur && row == curRow)
        return;
    ClearSelections();
    int startCol = col;
    long startRow = row;
    GetModel().GetJoinStartCell(&startCol, &startRow);
    GetMultiSelect()->StartBlock(startCol, startRow);
    GotoCell(col, row);
}

int CResultTabGrid::OnMenuStart(int, long, int)
{
    // The view opens its menu at the cursor when the position is (0, 0).
    if (QWidget* parent = parentWidget())
        QApplication::postEvent(parent, new QContextMenuEvent(QContextMenuEvent::Other, QPoint(0, 0), QPoint(0, 0)));
    return 1;
}

void CResultTabGrid::OnKillFocus(int, QWidget* pNewWnd)
{
    if (IsEditing()) {
        const QWidget* parent = pNewWnd ? pNewWnd->parentWidget() : nullptr;
        // An emptied remarks field is an edit too: it ends with its text, whatever it is.
        if (parent != viewport() && parent != this)
            EditCtrlFinished(GetEditCtrl()->GetWindowText(), 0, 0, 0, 0);
    }
    commitRemarks();
}

int CResultTabGrid::OnEditFinish(int col, long row, CUGEdit*, const QString& string, int cancelFlag)
{
    if (cancelFlag || !IsEditableField(col, row))
        return 1;
    if (CVantoraDoc* doc = GetDocument(); doc && doc->m_ReportInfo.m_sRemarks != string) {
        doc->m_ReportInfo.m_sRemarks = string;
        SetProjectModified();
    }
    return 1;
}

void CResultTabGrid::commitRemarks()
{
    CVantoraDoc* doc = GetDocument();
    if (!doc)
        return;
    const QString before = doc->m_ReportInfo.m_sRemarks;
    StoreFields();
    if (doc->m_ReportInfo.m_sRemarks != before)
        SetProjectModified();
}

int CResultTabGrid::Paste()
{
    if (!IsEditableField(GetCurrentCol(), GetCurrentRow()))
        return 1;
    QString sText;
    if (CopyFromClipBoard(&sText) != UG_SUCCESS)
        return 1;
    PasteText(sText);
    commitRemarks();
    return 0;
}

int CResultTabGrid::PasteText(const QString& sText)
{
    // The form's one editable field takes the whole text, tabs and line breaks included;
    // nothing is written into the hidden cells under a joined field.
    const int col = GetCurrentCol();
    const long row = GetCurrentRow();
    if (!IsEditableField(col, row))
        return 1;
    QuickSetText(col, row, sText);
    ClearSelections();
    SelectRange(col, row, col, row);
    RedrawAll();
    return 0;
}
