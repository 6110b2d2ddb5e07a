#pragma once
// The tree control of the workspace tree bar. Every node keeps its kind, a value (a view
// id, a list id or a list position) and, on a project node, its project; the bar reads
// them through TVITEM. The control reports focus changes, keys, double-clicks, context
// menus and label edits to its owner, which decides; a label edit only starts when the
// owner allows it. Dragging and dropping are left to a later drop handler.
#include <QString>
#include <QTreeWidget>

#include "analysis/model/IWorkspaceTree.h"

class CVantoraDoc;

// What a node is. Told apart by kind, not by value: list positions may be any number.
enum TreeNodeKind {
    NODE_NONE = 0,
    NODE_ROOT,        // "My Workspace", value 10
    NODE_PROJECT,     // a project, carries its document
    NODE_RESULTS,     // "Results", value 101
    NODE_VIEW,        // a result window, value the view id
    NODE_DATA,        // "Measurement data", value 121
    NODE_TABLE,       // a list's table node, value the list id
    NODE_MEASUREMENT, // one element of a list, value its position
};

// One node as the bar's helpers hand it out; all zero when nothing is selected.
struct TVITEM {
    HTREEITEM hItem = nullptr;
    quint64 lParam = 0;  // the node's value
    int cChildren = 0;   // 1 for a node that may hold children
    int nKind = NODE_NONE;
    QString pszText;
};

class CMultiTree : public QTreeWidget {
    Q_OBJECT
public:
    // The decisions and notifications the control leaves to its owner.
    class IOwner {
    public:
        virtual ~IOwner() = default;
        virtual void OnTreeFocus(bool bGained) = 0;
        // True when the key was handled.
        virtual bool OnKeyDownTree(int nKey, Qt::KeyboardModifiers modifiers) = 0;
        virtual void OnDblClkTree(QTreeWidgetItem* pItem) = 0;
        // May a label edit of the item start?
        virtual bool OnBeginLabelEdit(QTreeWidgetItem* pItem) = 0;
        // An edit ended with sText; true lets the node take the text.
        virtual bool OnEndLabelEdit(QTreeWidgetItem* pItem, const QString& sText) = 0;
        // globalPos (-1, -1) when the keyboard asked for the menu.
        virtual void OnContextMenu(QPoint globalPos) = 0;
    };

    // The longest label text the editor takes.
    static constexpr int kMaxLabel = 127;

    explicit CMultiTree(QWidget* pParent = nullptr);

    void SetOwner(IOwner* pOwner) { m_pOwner = pOwner; }
    IOwner* GetOwner() const { return m_pOwner; }

    // A new node under pParent (the top level for nullptr), appended.
    QTreeWidgetItem* InsertNode(QTreeWidgetItem* pParent, const QString& sText, TreeNodeKind nKind,
                                quint64 nValue, int nImage, CVantoraDoc* pDoc = nullptr);

    static HTREEITEM ToHandle(QTreeWidgetItem* pItem) { return reinterpret_cast<HTREEITEM>(pItem); }
    static QTreeWidgetItem* FromHandle(HTREEITEM hItem) { return reinterpret_cast<QTreeWidgetItem*>(hItem); }

    static TreeNodeKind KindOf(const QTreeWidgetItem* pItem);
    static quint64 ValueOf(const QTreeWidgetItem* pItem);
    static CVantoraDoc* DocumentOf(const QTreeWidgetItem* pItem);
    static int ImageOf(const QTreeWidgetItem* pItem);
    static bool HasChildrenFlag(TreeNodeKind nKind);
    static TVITEM InfoOf(QTreeWidgetItem* pItem);

    // Whether a label editor is open.
    bool IsEditingLabel() const { return state() == QAbstractItemView::EditingState; }
    // The open label editor, or nullptr.
    QWidget* GetEditControl() const;
    QTreeWidgetItem* ItemFromIndex(const QModelIndex& index) const { return itemFromIndex(index); }
    // The picture of a node image (0 root, 1 project and tables, 2 settings, 4 report,
    // 5 and 6 closed and open folder, 7 measurement, 16 reverberation, 19 background).
    static QIcon IconFor(int nImage);
    // Gives the node another image.
    static void SetImage(QTreeWidgetItem* pItem, int nImage);

    // Drops onto the tree: a later drop handler takes them; until then nothing is accepted.
    void RegisterDropTarget();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // After an edit the owner learns where the focus went.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    IOwner* m_pOwner = nullptr;
};
