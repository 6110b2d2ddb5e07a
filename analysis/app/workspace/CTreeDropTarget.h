#pragma once
// The drop target of the workspace tree: files and folders dragged in from outside (a
// file manager, or the control program with its drag-and-drop file) are offered to a
// project, its "Measurement data" or one of its tables; the drop selects that node and
// hands the paths to the tree's owner, which imports them. Only a drop that brings its
// own file list is taken.
#include <QPoint>
#include <QStringList>

#include <qnamespace.h>

class CMultiTree;
class QMimeData;
class QTreeWidgetItem;

class CTreeDropTarget {
public:
    // Serves the tree from now on.
    void Register(CMultiTree* pTree) { m_pTree = pTree; }

    // Copy when the data offer local files and a tree is served, else nothing.
    Qt::DropAction OnDragEnter(const QMimeData* pData);
    // Copy over a node that takes files (highlighted), else nothing.
    Qt::DropAction OnDragOver(QPoint point);
    void OnDragLeave();
    // False, with nothing imported, when the data bring no file list.
    bool OnDrop(const QMimeData* pData);

    // The local files of the data's URL list, in order.
    static QStringList LocalFiles(const QMimeData* pData);
    // The node takes dropped files: a project, "Measurement data" or a table.
    static bool TakesFiles(const QTreeWidgetItem* pItem);

    CMultiTree* m_pTree = nullptr;
    bool m_bAccept = false;
    QTreeWidgetItem* m_hItemHilite = nullptr;
};
