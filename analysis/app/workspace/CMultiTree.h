#pragma once
// The tree control of the workspace tree bar. Every node keeps its kind, a value (a view
// id, a list id or a list position) and, on a project node, its project; the bar reads
// them through TVITEM. The control reports focus changes, keys, double-clicks, context
// menus and label edits to its owner, which decides; a label edit only starts when the
// owner allows it. A node dragged inside the tree is handed to the owner at the end of
// the drag, onto the node then selected; the drag scrolls the tree near its edges and
// opens a node the cursor rests on. Files dropped from outside go through the drop
// target to the owner's import.
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QTreeWidget>

#include "analysis/app/workspace/CTreeDropTarget.h"
#include "analysis/model/document/IWorkspaceTree.h"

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
        // A drag inside the tree ended on the node now selected; DragItem() was dragged.
        virtual void OnDragEnd() {}
        // Files dropped onto the node now selected.
        virtual void OnDropFiles(const QStringList& files) { (void)files; }
    };

    // The longest label text the editor takes.
    static constexpr int kMaxLabel = 127;

    explicit CMultiTree(QWidget* pParent = nullptr);

    void SetOwner(IOwner* pOwner) { m_pOwner = pOwner; }
    IOwner* GetOwner() const { return m_pOwner; }

    // A new node under pParent (the top level for nullptr), appended.
    QTreeWidgetItem* InsertNode(QTreeWidgetItem* pParent, const QString& sText, TreeNodeKind nKind,
                                quint64 nValue, int nImage, CVantoraDoc* pDoc = nullptr);
    // Nodes of one kind and image under pParent, appended in one insertion: a list of many
    // measurements tells the views once, not once a node.
    struct NodeText {
        QString sText;
        quint64 nValue = 0;
    };
    void InsertNodes(QTreeWidgetItem* pParent, const QList<NodeText>& nodes, TreeNodeKind nKind, int nImage);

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

    // Files dropped from outside reach the owner through the drop target from now on;
    // pWnd is the window that receives the drops (the tree's own area for nullptr).
    bool RegisterDropTarget(QWidget* pWnd = nullptr);
    CTreeDropTarget& DropTarget() { return m_dropTarget; }

    // --- drag inside the tree ---
    static constexpr int kHoverMs = 1000;    // a node the cursor rests on opens after this
    static constexpr int kScrollMs = 75;     // scroll timer period
    static constexpr int kScrollMargin = 10; // pixels inside the edges that scroll
    static constexpr int kScrollBand = 20;   // every further band of pixels scrolls faster
    // Ticks between two scrolled lines at d pixels beyond the margin: 6 - d / 20, at least 1.
    static int ScrollStep(int d);
    // Tests shorten the periods; a running timer takes the new one at its next start.
    void SetTimerIntervals(int nHoverMs, int nScrollMs);

    // The dragged node may be dragged: not the root, not a correction or directivity table.
    bool CanDrag() const;
    // The drop node takes the dragged one: not the root, not itself; a project, a folder,
    // a table, the test report or the result table.
    bool CanDrop() const;
    // A drop onto the node is allowed (the cursor shows it).
    static bool IsDropAllowedOn(const QTreeWidgetItem* pItem);
    // The steps of a drag, in the tree's area coordinates; the mouse events call them
    // and tests drive them. OnBeginDrag starts only when CanDrag.
    bool OnBeginDrag(QTreeWidgetItem* pItem);
    void DragMove(QPoint point);
    void EndDrag(QPoint point);
    // The two timers' work.
    void OnHoverTimer();
    void OnScrollTimer();

    bool IsDragging() const { return m_bDragging; }
    QTreeWidgetItem* DragItem() const { return m_hItemDrag; }
    QTreeWidgetItem* DropItem() const { return m_hItemDrop; }
    bool IsHoverTimerRunning() const { return m_hoverTimer.isActive(); }
    bool IsScrollTimerRunning() const { return m_scrollTimer.isActive(); }
    unsigned ScrollTicks() const { return m_nScrollTicks; }
    // The node drawn as the target of a drag or drop.
    QTreeWidgetItem* DropHilite() const { return m_pDropHilite; }
    void SetDropHilite(QTreeWidgetItem* pItem);
    // Forgets every node a drag or drop remembers (before the nodes are deleted).
    void ForgetDragNodes();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // After an edit the owner learns where the focus went.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void stopDragTimers();
    QTreeWidgetItem* firstVisible() const;
    int fullyVisibleCount(QTreeWidgetItem* pFirst) const;

    IOwner* m_pOwner = nullptr;
    CTreeDropTarget m_dropTarget;
    QTreeWidgetItem* m_hItemDrag = nullptr;
    QTreeWidgetItem* m_hItemDrop = nullptr;
    QTreeWidgetItem* m_hItemHover = nullptr;
    QTreeWidgetItem* m_pDropHilite = nullptr;
    QTreeWidgetItem* m_pPressItem = nullptr;
    QPoint m_pressPos;
    QPoint m_lastDragPos;
    bool m_bDragging = false;
    QTimer m_hoverTimer;
    QTimer m_scrollTimer;
    unsigned m_nScrollTicks = 0;
};
