// Editing of the remarks, keys, Paste and the context menu of the result table.
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/reports/CFormGridSupport.h"
#include "analysis/reports/results/CResultTabGrid.h"
#include "platform/grid/CUGEdit.h"

void CResultTabGrid::OnKeyDown(unsigned int* vcKey, int)
{
    if (vcKey)
        applyKey(vcKey);
}

void CResultTabGrid::applyKey(unsigned int* vcKey)
{
    // The frame column and row are 2 pixels wide: the keys never go there.
    FormGrid::ApplyFieldKey(*this, vcKey, kEdgeCol - 1, kEdgeRow - 1);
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
    if (!PasteClipboard())
        return 1;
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
