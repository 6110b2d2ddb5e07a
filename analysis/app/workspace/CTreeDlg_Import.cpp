// The tree bar as the imports see it: the selected project and node; drops and drags.
#include "analysis/app/import/CImportDispatcher.h"
#include "analysis/app/workspace/CTreeDlg.h"
#include "analysis/app/workspace/CWorkspacePaste.h"
#include "analysis/model/document/CVantoraDoc.h"

int CTreeDlg::ImportFiles(const QStringList& files)
{
    CImportDispatcher dispatcher(m_workspace, m_settings, *this, m_pAssignPrompt);
    return dispatcher.ImportFiles(files);
}

int CTreeDlg::GetSelectedItemValue()
{
    TVITEM item;
    GetSelectedItemInfo(&item);
    switch (item.nKind) {
    case NODE_ROOT:
    case NODE_RESULTS:
    case NODE_VIEW:
    case NODE_DATA:
    case NODE_TABLE: return int(item.lParam);
    default: return 0; // a position or a project is never a list id
    }
}

void CTreeDlg::SetProjectText(CVantoraDoc* pDoc, const QString& sText)
{
    if (pDoc && isOpenProject(pDoc))
        if (QTreeWidgetItem* node = CMultiTree::FromHandle(pDoc->m_hProjectItem))
            node->setText(0, sText);
}

void CTreeDlg::OnDropFiles(const QStringList& files)
{
    ImportFiles(CWorkspacePaste::ExpandPathList(files));
}

void CTreeDlg::OnDragEnd()
{
    if (m_pTransfer)
        m_pTransfer->DragEnd(*this, m_wndTree->DragItem());
}
