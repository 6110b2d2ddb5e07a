#pragma once
// Nodes of the workspace tree found by their texts.
#include <QStringList>
#include <QTreeWidgetItem>

#include "analysis/app/workspace/CMultiTree.h"
#include "analysis/model/document/CVantoraDoc.h"

namespace vt::apptest {

inline QTreeWidgetItem* treeNode(HTREEITEM h) { return CMultiTree::FromHandle(h); }

// The child of pParent with the text, or nullptr.
inline QTreeWidgetItem* childNode(QTreeWidgetItem* pParent, const QString& sText)
{
    for (int i = 0; pParent && i < pParent->childCount(); ++i)
        if (pParent->child(i)->text(0) == sText)
            return pParent->child(i);
    return nullptr;
}

// A node by its path of texts under a project's node.
inline QTreeWidgetItem* projectNode(const CVantoraDoc& doc, const QStringList& path)
{
    QTreeWidgetItem* item = treeNode(doc.m_hProjectItem);
    for (const QString& text : path)
        item = childNode(item, text);
    return item;
}

} // namespace vt::apptest
