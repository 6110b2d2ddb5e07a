// What a node is: its project, the selection, the heads of the lists.
#include "analysis/app/workspace/CTreeDlg.h"
#include "analysis/app/workspace/CTreeDlgStrings.h"
#include "analysis/app/workspace/core/CWorkspace.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/strings/CStringTable.h"

// Describes the current node; a hidden tree counts as having no selection, which turns off the
// commands that depend on a node. Returns its argument, or null when given null.
TVITEM* CTreeDlg::GetSelectedItemInfo(TVITEM* pItem) const
{
    if (!pItem)
        return nullptr;
    *pItem = CMultiTree::InfoOf(m_wndTree->isHidden() ? nullptr : m_wndTree->currentItem());
    return pItem;
}

bool CTreeDlg::isOpenProject(const CVantoraDoc* pDoc) const
{
    return pDoc && m_workspace.Projects().Contains(pDoc);
}

// A null handle means the current node. The search climbs from the node to the nearest project, so
// views, tables and measurements answer with the project they belong to, and a node outside a
// project gives null. A hidden tree gives null even for an explicit handle.
CVantoraDoc* CTreeDlg::GetDocument(HTREEITEM hItem) const
{
    QTreeWidgetItem* item = hItem ? CMultiTree::FromHandle(hItem) : m_wndTree->currentItem();
    if (!item || m_wndTree->isHidden())
        return nullptr;
    for (; item; item = item->parent()) {
        if (CMultiTree::KindOf(item) == NODE_PROJECT) {
            CVantoraDoc* doc = CMultiTree::DocumentOf(item);
            // A node left behind by a project that was closed another way names nothing.
            return isOpenProject(doc) ? doc : nullptr;
        }
    }
    return nullptr;
}

QTreeWidgetItem* CTreeDlg::GetRootItem() const { return m_wndTree->topLevelItem(0); }

// True when the node sits directly under a table and its position is the first of that table's
// list. In an ordinary project that first entry is the average rather than a measurement, which is
// why rename and delete pass it over.
bool CTreeDlg::IsListHead(TVITEM item) const
{
    QTreeWidgetItem* node = CMultiTree::FromHandle(item.hItem);
    CVantoraDoc* doc = node ? GetDocument(item.hItem) : nullptr;
    if (!doc)
        return false;
    if (item.cChildren == 1 && node != CMultiTree::FromHandle(doc->m_hProjectItem))
        return false;
    QTreeWidgetItem* parent = node->parent();
    if (!parent || CMultiTree::KindOf(parent) != NODE_TABLE)
        return false;
    const CPowerDataList* list = doc->GetList(int(CMultiTree::ValueOf(parent)));
    // The empty test comes first so that the head position is asked only of a list that has one.
    return list && !list->IsEmpty() && item.lParam == list->GetHeadPosition();
}

// The first curve of a multiplot document is an ordinary one, so there the head may be renamed and
// deleted as well. A true result also guarantees that the node has a parent, which
// deleteMeasurement counts on.
bool CTreeDlg::isChangeableMeasurement(const TVITEM& item, const CVantoraDoc* pDoc) const
{
    QTreeWidgetItem* node = CMultiTree::FromHandle(item.hItem);
    if (!pDoc || item.nKind != NODE_MEASUREMENT || !node || !node->parent())
        return false;
    return pDoc->IsMultiplot() || !IsListHead(item);
}

int CTreeDlg::GetDisplayImage(const QTreeWidgetItem* pItem)
{
    const TreeNodeKind kind = CMultiTree::KindOf(pItem);
    // Only these three kinds switch between two images; other nodes keep their stored one. Image 6
    // needs an expanded node, and a node that is neither selected nor current gets 5 even when
    // expanded.
    if (kind != NODE_RESULTS && kind != NODE_DATA && kind != NODE_TABLE)
        return CMultiTree::ImageOf(pItem);
    if (!pItem->isSelected() && pItem->treeWidget() && pItem->treeWidget()->currentItem() != pItem)
        return 5;
    return pItem->isExpanded() ? 6 : 5;
}

// Also gives CWorkspaceCopy::Fill the prefix for a copied list head. An unknown id yields an empty
// name.
QString CTreeDlg::GetListName(int nListId)
{
    using S = CTreeDlgStrings;
    S::Register();
    switch (nListId) {
    case CVantoraDoc::LIST_SURFACE: return LoadString(S::IDS_SURFACE_DATA);
    case CVantoraDoc::LIST_RSS: return LoadString(S::IDS_REFERENCE_SOURCE);
    case CVantoraDoc::LIST_REVERB: return LoadString(S::IDS_REVERBERATION);
    case CVantoraDoc::LIST_BACKGROUND: return LoadString(S::IDS_BACKGROUND_NOISE);
    case CVantoraDoc::LIST_WORKSTATION: return LoadString(S::IDS_WORKSTATION);
    case CVantoraDoc::LIST_MULTIPLOT: return LoadString(S::IDS_MULTIPLOT);
    default: return QString();
    }
}
