// Editing of the test report: in-place edits, keys, paste, copy and the context menu.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "analysis/reports/CFormGridSupport.h"
#include "analysis/reports/testreport/CReportGrid.h"
#include "platform/grid/CUGEdit.h"
#include "platform/grid/CUGMultiSelect.h"

// ---- changes -------------------------------------------------------------------

void CReportGrid::noteChanged(int col, long row)
{
    GetModel().GetJoinStartCell(&col, &row);
    m_changed.insert({col, row});
}

bool CReportGrid::WasChanged(int col, long row) const { return m_changed.contains({col, row}); }

void CReportGrid::OnCellChange(int oldcol, int, long oldrow, long)
{
    // Only a changed field sets off its rules: moving through the form recalculates
    // nothing and leaves the project unmodified.
    if (WasChanged(oldcol, oldrow))
        OnFieldLeft(oldcol, oldrow);
    m_changed.clear();
    m_bEdited = false;
}

void CReportGrid::OnFieldLeft(int col, long row)
{
    if (m_posNoOfRep.Is(col, row) || m_posAuxField.Is(col, row)) {
        StoreFields();
        RecalcProject();
    }
}

// ---- in-place editing ----------------------------------------------------------

int CReportGrid::OnEditVerify(int, long, CUGEdit*, unsigned int*)
{
    m_bEdited = true;
    return 1;
}

int CReportGrid::OnEditFinish(int col, long row, CUGEdit*, const QString& string, int cancelFlag)
{
    if (cancelFlag)
        return 1;
    const QString before = QuickGetText(col, row);
    // As typed: the getters read numbers with the user's or the '.' separator.
    QuickSetText(col, row, string);
    StoreFields();
    if (string != before) {
        noteChanged(col, row);
        SetProjectModified();
    }
    return 1;
}

int CReportGrid::OnEditContinue(int, long, int* newcol, long* newrow)
{
    StoreFields();
    SetProjectModified();
    int col = *newcol;
    long row = *newrow;
    GetModel().GetJoinStartCell(&col, &row);
    ClearSelections();
    GetMultiSelect()->StartBlock(col, row);
    GotoCell(*newcol, *newrow);
    return 0;
}

void CReportGrid::OnKillFocus(int, QWidget* pNewWnd)
{
    if (!IsEditing())
        return;
    if (pNewWnd && (pNewWnd == this || isAncestorOf(pNewWnd)))
        return;
    // Leaving the form ends the edit with its text, whatever it is, and runs the rules
    // of the field as if the current cell had moved away.
    EditCtrlFinished(GetEditCtrl()->GetWindowText(), 0, 0, 0, 0);
    // A refused text clears m_bEdited: the project stays as it was.
    if (m_bEdited)
        SetProjectModified();
    OnCellChange(GetCurrentCol(), 0, GetCurrentRow(), 0);
}

// ---- keys ----------------------------------------------------------------------

void CReportGrid::OnKeyDown(unsigned int* vcKey, int)
{
    if (vcKey)
        applyKey(vcKey);
}

void CReportGrid::applyKey(unsigned int* vcKey)
{
    // The frame column and row are 2 pixels wide: the keys never go there.
    FormGrid::ApplyFieldKey(*this, vcKey, kLastCol, GetNumberRows() - 2);
}

// ---- clipboard -----------------------------------------------------------------

int CReportGrid::PasteText(const QString& sText)
{
    const int c0 = GetCurrentCol();
    const long r0 = GetCurrentRow();
    int col = c0;
    long row = r0;
    int maxCol = c0;
    long maxRow = r0;
    // Pasted text lands only in the editable text fields: the computed values, labels
    // and the band table of the form are never overwritten.
    auto write = [&](const QString& s) {
        if (col < 0 || col >= GetNumberCols() || row < 0 || row >= GetNumberRows())
            return;
        int c = col;
        long r = row;
        GetModel().GetJoinStartCell(&c, &r);
        if (!IsEditableField(c, r))
            return;
        QuickSetText(c, r, s);
        noteChanged(c, r);
        maxCol = std::max(maxCol, col);
        maxRow = std::max(maxRow, row);
    };
    for (qsizetype i = 0; i < sText.size(); ++i) {
        const QChar ch = sText.at(i);
        if (ch == QChar('\t') || ch == QChar('\r') || ch == QChar('\n')) {
            write(QString());
            if (ch == QChar('\t')) {
                ++col;
            } else {
                if (ch == QChar('\r') && i + 1 < sText.size() && sText.at(i + 1) == QChar('\n'))
                    ++i;
                ++row;
                col = c0;
            }
            continue;
        }
        write(sText.mid(i));
        break;
    }
    ClearSelections();
    SelectRange(c0, r0, std::min(maxCol, GetNumberCols() - 1), std::min(maxRow, GetNumberRows() - 1));
    RedrawAll();
    return 0;
}

int CReportGrid::Paste() { return IsEditableField(GetCurrentCol(), GetCurrentRow()) ? PasteAndStore() : 1; }

int CReportGrid::PasteAndStore()
{
    if (!PasteClipboard())
        return 1;
    m_bEdited = true;
    StoreFields();
    SetProjectModified();
    return 0;
}

int CReportGrid::Copy()
{
    int col = GetCurrentCol();
    long row = GetCurrentRow();
    GetModel().GetJoinStartCell(&col, &row);
    if (!m_posGraph.Is(col, row))
        return CopySelected() == UG_SUCCESS ? 0 : 1;
    return CopyPicture();
}

int CReportGrid::CopyPicture()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || !m_picture.HasPicture())
        return 1;
    // The picture as SVG and as an image.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), m_picture.GetPicture());
    data->setImageData(m_picture.RenderImage());
    clipboard->setMimeData(data);
    return 0;
}
