/*
 * Follows one drag over the tree from entry to drop. OnDragEnter judges the data once and keeps
 * the verdict in m_bAccept, because OnDragOver gets only a point and has to rely on it. OnDragOver
 * keeps the node under the pointer in m_hItemHilite, and OnDrop makes that node current before it
 * passes the files to the owner. Leaving and dropping both clear this state.
 */
#include "analysis/app/workspace/CTreeDropTarget.h"

#include <QMimeData>
#include <QUrl>

#include "analysis/app/workspace/CMultiTree.h"

QStringList CTreeDropTarget::LocalFiles(const QMimeData* pData)
{
    QStringList files;
    if (!pData || !pData->hasUrls())
        return files;
    // Web addresses and other non-local URLs are skipped, so a mixed drag still delivers its
    // files.
    for (const QUrl& url : pData->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            files.append(url.toLocalFile());
    return files;
}

bool CTreeDropTarget::TakesFiles(const QTreeWidgetItem* pItem)
{
    const TreeNodeKind kind = CMultiTree::KindOf(pItem);
    return kind == NODE_PROJECT || kind == NODE_DATA || kind == NODE_TABLE;
}

Qt::DropAction CTreeDropTarget::OnDragEnter(const QMimeData* pData)
{
    m_bAccept = false;
    m_hItemHilite = nullptr;
    if (m_pTree && !LocalFiles(pData).isEmpty()) {
        m_bAccept = true;
        return Qt::CopyAction;
    }
    return Qt::IgnoreAction;
}

Qt::DropAction CTreeDropTarget::OnDragOver(QPoint point)
{
    if (!m_bAccept || !m_pTree)
        return Qt::IgnoreAction;
    QTreeWidgetItem* item = m_pTree->itemAt(point);
    if (!TakesFiles(item)) {
        m_pTree->SetDropHilite(nullptr);
        m_hItemHilite = nullptr;
        return Qt::IgnoreAction;
    }
    m_pTree->SetDropHilite(item);
    m_hItemHilite = item;
    return Qt::CopyAction;
}

void CTreeDropTarget::OnDragLeave()
{
    if (m_pTree)
        m_pTree->SetDropHilite(nullptr);
    m_hItemHilite = nullptr;
    m_bAccept = false;
}

bool CTreeDropTarget::OnDrop(const QMimeData* pData)
{
    if (m_pTree)
        m_pTree->SetDropHilite(nullptr);
    m_bAccept = false;
    // The target is saved before the member is cleared, so the early return below also leaves no
    // node behind for the next drag.
    QTreeWidgetItem* target = m_hItemHilite;
    m_hItemHilite = nullptr;
    // Only the files this drop brings; nothing is taken from the clipboard instead.
    const QStringList files = LocalFiles(pData);
    if (!m_pTree || files.isEmpty())
        return false;
    // The node has to be current before the owner is called, since the import works on the
    // selected project and node. Without a target the present selection stands.
    if (target)
        m_pTree->setCurrentItem(target);
    if (CMultiTree::IOwner* owner = m_pTree->GetOwner())
        owner->OnDropFiles(files);
    return true;
}
