// Deleting and renaming the selected project or measurement.
#include "analysis/app/workspace/CTreeDlg.h"
#include "analysis/app/workspace/CTreeDlgStrings.h"
#include "analysis/app/workspace/core/CWorkspace.h"
#include "analysis/app/workspace/IWorkspaceShell.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"

// Serves the menu command and the Delete key, which skips the update handler, so the node is
// tested here in full. Kinds other than a project or a changeable measurement are ignored without
// a question.
void CTreeDlg::OnDeleteMeasurement()
{
    CVantoraDoc* doc = GetDocument();
    TVITEM item;
    GetSelectedItemInfo(&item);
    QTreeWidgetItem* node = CMultiTree::FromHandle(item.hItem);
    if (!doc || !node)
        return;
    if (item.nKind == NODE_PROJECT)
        deleteProject(doc, node);
    else if (isChangeableMeasurement(item, doc))
        deleteMeasurement(doc, node);
}

// Asks first; any answer but Yes leaves the project as it was. After Yes the order matters: the
// tree lets go of the node, the document lets go of its handles, the windows close, and the
// workspace removes the document last because the steps before still use pDoc.
void CTreeDlg::deleteProject(CVantoraDoc* pDoc, QTreeWidgetItem* pItem)
{
    using S = CTreeDlgStrings;
    S::Register();
    const QString text = CStringTable::Format(S::IDS_DELETE_PROJECT_QUESTION, pItem->text(0));
    if (CPromptService::MessageBox(text, LoadString(S::IDS_DELETE_PROJECT_CAPTION), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        focusTree();
        return;
    }
    focusTree();
    // Moves the selection to the root while the node still exists, so that the tree's current item
    // is not the one about to be deleted.
    SelectItem(GetRootItem());
    // Has to come before the delete, or the tree could keep drag pointers to nodes that are gone.
    m_wndTree->ForgetDragNodes();
    delete pItem;
    // Deleting the node also deleted its children, so the project handle and the list handles now
    // dangle. They are cleared before the windows close, since code run from there may look them
    // up. The loop relies on the list ids being consecutive from LIST_SURFACE to LIST_MULTIPLOT.
    pDoc->m_hProjectItem = nullptr;
    for (int id = CVantoraDoc::LIST_SURFACE; id <= CVantoraDoc::LIST_MULTIPLOT; ++id)
        *pDoc->GetListItem(id) = nullptr;
    // The windows go before their project.
    if (m_pShell)
        m_pShell->CloseWindowsOf(*pDoc);
    m_workspace.RemoveProject(pDoc);
}

// Expects a node that passed isChangeableMeasurement, which guarantees the parent read below.
void CTreeDlg::deleteMeasurement(CVantoraDoc* pDoc, QTreeWidgetItem* pItem)
{
    using S = CTreeDlgStrings;
    S::Register();
    const QString text = CStringTable::Format(S::IDS_DELETE_MEAS_QUESTION, pItem->text(0));
    if (CPromptService::MessageBox(text, LoadString(S::IDS_DELETE_MEAS_CAPTION), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        focusTree();
        return;
    }
    // List id and position are read before the removal, because pItem is gone afterwards. A
    // non-zero result from RemoveMeasurement skips the recalculation.
    const int nListId = int(CMultiTree::ValueOf(pItem->parent()));
    const POSITION pos = CMultiTree::ValueOf(pItem);
    // Removes the node too (RemoveMeasurement of this bar).
    if (pDoc->RemoveMeasurement(nListId, pos) == 0)
        pDoc->Recalc(CVantoraDoc::HINT_ALL);
}

// Opens the label editor only when OnBeginLabelEdit agrees, so F2 on a list head or a table does
// nothing.
void CTreeDlg::OnRename()
{
    QTreeWidgetItem* item = m_wndTree->currentItem();
    if (item && OnBeginLabelEdit(item))
        m_wndTree->editItem(item, 0);
}

bool CTreeDlg::OnBeginLabelEdit(QTreeWidgetItem* pItem)
{
    m_bTreeHasFocus = true;
    const TVITEM item = CMultiTree::InfoOf(pItem);
    const CVantoraDoc* doc = GetDocument(item.hItem);
    if (!doc || !item.hItem)
        return false;
    if (item.nKind == NODE_PROJECT)
        return true;
    return isChangeableMeasurement(item, doc);
}

// True accepts the new label, false refuses it; an empty text is refused. The list head is not
// tested for again here, so an edit has to have started through OnBeginLabelEdit.
bool CTreeDlg::OnEndLabelEdit(QTreeWidgetItem* pItem, const QString& sText)
{
    m_bTreeHasFocus = true;
    const TVITEM item = CMultiTree::InfoOf(pItem);
    CVantoraDoc* doc = GetDocument(item.hItem);
    if (sText.isEmpty() || !doc || !item.hItem)
        return false;
    if (item.nKind == NODE_PROJECT) {
        focusTree();
        SelectItem(pItem);
        // Project name and report caption are set together so that the tree and the report show
        // the same text.
        doc->m_sProjectName = sText;
        doc->m_ReportInfo.m_sCaption = sText;
        doc->Recalc(CVantoraDoc::HINT_ALL);
        return true;
    }
    if (item.nKind != NODE_MEASUREMENT || !pItem->parent())
        return false;
    const int nListId = int(CMultiTree::ValueOf(pItem->parent()));
    CPowerDataList* list = doc->GetList(nListId);
    QPowerData* element = list ? list->Find(item.lParam) : nullptr;
    if (!element)
        return false;
    // The change is made on a copy and written back whole, so the refusal for an excluded
    // measurement leaves the list untouched.
    QPowerData copy = *element;
    // An excluded measurement keeps its name.
    if (copy.m_Spectrum.GetStatus() == QSpectrum::STATUS_EXCLUDED)
        return false;
    copy.m_Spectrum.SetTitle(sText);
    *element = copy;
    // Only the list concerned is named here, while a renamed project recalculates with HINT_ALL.
    doc->Recalc(nListId);
    return true;
}
