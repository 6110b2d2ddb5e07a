/*
 * Shows the workspace as a tree and turns mouse, keyboard, focus and drop events into calls on an
 * owner, which takes the decisions. Nodes are built by newNode and carry kind, value, document and
 * image as item data, which the static readers fetch again. A drag inside the tree runs from
 * mousePressEvent through OnBeginDrag and DragMove to EndDrag; meanwhile two timers scroll the
 * tree and open nodes, sharing the drop node and the highlight with DragMove. The remembered nodes
 * are plain pointers, so they must be forgotten before the nodes go. Drags from outside are passed
 * to m_dropTarget instead.
 */
#include "analysis/app/workspace/CMultiTree.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

#include "analysis/app/workspace/CMultiTreeDelegate.h"
#include "platform/framework/gui/CComputedTreeItem.h"
#include "platform/framework/gui/CLazyIcon.h"

namespace {
constexpr int kRoleKind = Qt::UserRole;
constexpr int kRoleValue = Qt::UserRole + 1;
constexpr int kRoleDoc = Qt::UserRole + 2;
constexpr int kRoleImage = Qt::UserRole + 3;

// A node gives its text, kind, value, document, image and icon from members: a project
// of many measurements makes no values for each of their nodes.
class MultiTreeNode final : public CComputedTreeItem {
public:
    MultiTreeNode(const QString& text, TreeNodeKind kind, quint64 value, int image, CVantoraDoc* doc)
        : m_text(text), m_value(value), m_doc(doc), m_kind(kind), m_image(image)
    {
    }

protected:
    QList<int> ComputedRoles() const override
    {
        return {int(Qt::DisplayRole), kRoleKind, kRoleValue, kRoleDoc, kRoleImage, int(Qt::DecorationRole)};
    }
    QVariant Computed(int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return m_text;
        case kRoleKind:
            return int(m_kind);
        case kRoleValue:
            return QVariant::fromValue<qulonglong>(m_value);
        case kRoleDoc:
            // The pointer travels as an integer and DocumentOf casts it back, so both must keep
            // the same type. The node does not own the document.
            return QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(m_doc));
        case kRoleImage:
            return m_image;
        case Qt::DecorationRole:
            return CMultiTree::IconFor(m_image);
        default:
            return QVariant();
        }
    }

private:
    QString m_text;
    quint64 m_value;
    CVantoraDoc* m_doc;
    TreeNodeKind m_kind;
    int m_image;
};
} // namespace

CMultiTree::CMultiTree(QWidget* pParent) : QTreeWidget(pParent)
{
    setObjectName(QStringLiteral("WorkspaceTree"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on the node already selected asks for a label edit; the request passes through
    // edit(), where the owner can refuse it.
    setEditTriggers(QAbstractItemView::SelectedClicked);
    setItemDelegate(new CMultiTreeDelegate(this));
    setFocusPolicy(Qt::StrongFocus);
    // The drag scrolls by whole lines.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The timers are only prepared here; a drag starts and stops them.
    m_hoverTimer.setInterval(kHoverMs);
    m_scrollTimer.setInterval(kScrollMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, &CMultiTree::OnHoverTimer);
    connect(&m_scrollTimer, &QTimer::timeout, this, &CMultiTree::OnScrollTimer);
}

namespace {
QTreeWidgetItem* newNode(const QString& sText, TreeNodeKind nKind, quint64 nValue, int nImage, CVantoraDoc* pDoc)
{
    auto* item = new MultiTreeNode(sText, nKind, nValue, nImage, pDoc);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // Kinds that may hold children show the expander even while empty; the others show it only
    // once they have a child.
    item->setChildIndicatorPolicy(CMultiTree::HasChildrenFlag(nKind) ? QTreeWidgetItem::ShowIndicator
                                                                     : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return item;
}
} // namespace

// Nodes inserted this way carry no document, so DocumentOf gives nullptr for them. The parent, or
// the tree at the top level, takes ownership.
void CMultiTree::InsertNodes(QTreeWidgetItem* pParent, const QList<NodeText>& nodes, TreeNodeKind nKind, int nImage)
{
    QList<QTreeWidgetItem*> items;
    items.reserve(nodes.size());
    for (const NodeText& node : nodes)
        items.append(newNode(node.sText, nKind, node.nValue, nImage, nullptr));
    if (pParent)
        pParent->addChildren(items);
    else
        addTopLevelItems(items);
}

QTreeWidgetItem* CMultiTree::InsertNode(QTreeWidgetItem* pParent, const QString& sText, TreeNodeKind nKind,
                                        quint64 nValue, int nImage, CVantoraDoc* pDoc)
{
    QTreeWidgetItem* item = newNode(sText, nKind, nValue, nImage, pDoc);
    if (pParent)
        pParent->addChild(item);
    else
        addTopLevelItem(item);
    return item;
}

TreeNodeKind CMultiTree::KindOf(const QTreeWidgetItem* pItem)
{
    return pItem ? TreeNodeKind(pItem->data(0, kRoleKind).toInt()) : NODE_NONE;
}

// 0 stands for a missing node but is also a valid list position, so check the kind before relying
// on the value.
quint64 CMultiTree::ValueOf(const QTreeWidgetItem* pItem)
{
    return pItem ? pItem->data(0, kRoleValue).toULongLong() : 0;
}

CVantoraDoc* CMultiTree::DocumentOf(const QTreeWidgetItem* pItem)
{
    return pItem ? reinterpret_cast<CVantoraDoc*>(pItem->data(0, kRoleDoc).value<quintptr>()) : nullptr;
}

int CMultiTree::ImageOf(const QTreeWidgetItem* pItem) { return pItem ? pItem->data(0, kRoleImage).toInt() : -1; }

// Goes by kind, not by the children present. The answer feeds the expander, TVITEM's cChildren and
// IsDropAllowedOn, so adding a kind here also makes its nodes drop targets.
bool CMultiTree::HasChildrenFlag(TreeNodeKind nKind)
{
    return nKind == NODE_ROOT || nKind == NODE_PROJECT || nKind == NODE_RESULTS || nKind == NODE_DATA
        || nKind == NODE_TABLE;
}

TVITEM CMultiTree::InfoOf(QTreeWidgetItem* pItem)
{
    TVITEM info;
    if (!pItem)
        return info;
    info.hItem = ToHandle(pItem);
    info.nKind = KindOf(pItem);
    info.lParam = ValueOf(pItem);
    info.cChildren = HasChildrenFlag(TreeNodeKind(info.nKind)) ? 1 : 0;
    info.pszText = pItem->text(0);
    return info;
}

QIcon CMultiTree::IconFor(int nImage)
{
    // The style reads an icon's picture files each time it makes one: one icon per image
    // for all nodes, made again when the style changes; the larger pictures are read when
    // a larger picture is asked for.
    static QPointer<QStyle> s_style;
    // The cache belongs to one style. QPointer turns null when that style is destroyed, so a new
    // style at the same address still counts as a change and empties the cache.
    static QHash<int, QIcon> s_icons;
    QStyle* style = QApplication::style();
    if (s_style != style) {
        s_icons.clear();
        s_style = style;
    }
    if (const auto found = s_icons.constFind(nImage); found != s_icons.constEnd())
        return found.value();
    QIcon icon;
    switch (nImage) {
    case 0: icon = CLazyIcon::Standard(QStyle::SP_DriveHDIcon, style); break;
    case 1: icon = CLazyIcon::Standard(QStyle::SP_FileDialogDetailedView, style); break;
    case 2: icon = CLazyIcon::Standard(QStyle::SP_FileDialogInfoView, style); break;
    case 4: icon = CLazyIcon::Standard(QStyle::SP_FileDialogContentsView, style); break;
    case 5: icon = CLazyIcon::Standard(QStyle::SP_DirClosedIcon, style); break;
    case 6: icon = CLazyIcon::Standard(QStyle::SP_DirOpenIcon, style); break;
    case 16: icon = CLazyIcon::Standard(QStyle::SP_MediaVolume, style); break;
    case 19: icon = CLazyIcon::Standard(QStyle::SP_MediaVolumeMuted, style); break;
    // Image numbers without a case share the file icon, yet each is cached under its own number.
    default: icon = CLazyIcon::Standard(QStyle::SP_FileIcon, style); break;
    }
    s_icons.insert(nImage, icon);
    return icon;
}

void CMultiTree::SetImage(QTreeWidgetItem* pItem, int nImage)
{
    // An unchanged image returns early, which spares the views a change notification and a
    // repaint.
    if (!pItem || pItem->data(0, kRoleImage) == QVariant(nImage))
        return;
    pItem->setData(0, kRoleImage, nImage);
    pItem->setIcon(0, IconFor(nImage));
}

QWidget* CMultiTree::GetEditControl() const
{
    if (!IsEditingLabel())
        return nullptr;
    // An open editor counts as the index widget of its node; this relies on the edited node being
    // the current one.
    return indexWidget(currentIndex());
}

bool CMultiTree::RegisterDropTarget(QWidget* pWnd)
{
    // The tree never moves its own nodes through the view's drag machinery; its drags
    // are the mouse events below, drops from outside the drop target's.
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // setDragDropMode also sets whether the view accepts drops, so acceptance has to be switched
    // on after it.
    QWidget* window = pWnd ? pWnd : viewport();
    window->setAcceptDrops(true);
    if (window != viewport())
        viewport()->setAcceptDrops(true);
    m_dropTarget.Register(this);
    return true;
}

// ---- drag inside the tree ---------------------------------------------------------------

int CMultiTree::ScrollStep(int d) { return std::max(1, 6 - d / kScrollBand); }

void CMultiTree::SetTimerIntervals(int nHoverMs, int nScrollMs)
{
    m_hoverTimer.setInterval(nHoverMs);
    m_scrollTimer.setInterval(nScrollMs);
}

namespace {
bool isCorrectionViewMultiTree(const QTreeWidgetItem* pItem)
{
    if (CMultiTree::KindOf(pItem) != NODE_VIEW)
        return false;
    const quint64 id = CMultiTree::ValueOf(pItem);
    return id >= 105 && id <= 108;
}
} // namespace

// The root passes this test, since its kind may hold children; CanDrop and DragMove therefore
// exclude it themselves. Among the result windows only views 102 and 103 take a drop.
bool CMultiTree::IsDropAllowedOn(const QTreeWidgetItem* pItem)
{
    if (!pItem || isCorrectionViewMultiTree(pItem))
        return false;
    if (KindOf(pItem) == NODE_VIEW) {
        const quint64 id = ValueOf(pItem);
        return id == 102 || id == 103;
    }
    return HasChildrenFlag(KindOf(pItem));
}

// Judges m_hItemDrag, so that member must be set before the call. The first top-level node is
// refused whatever its kind.
bool CMultiTree::CanDrag() const
{
    return m_hItemDrag && m_hItemDrag != topLevelItem(0) && KindOf(m_hItemDrag) != NODE_ROOT
        && !isCorrectionViewMultiTree(m_hItemDrag);
}

bool CMultiTree::CanDrop() const
{
    return m_hItemDrop && m_hItemDrop != topLevelItem(0) && KindOf(m_hItemDrop) != NODE_ROOT
        && m_hItemDrop != m_hItemDrag && IsDropAllowedOn(m_hItemDrop);
}

void CMultiTree::SetDropHilite(QTreeWidgetItem* pItem)
{
    if (m_pDropHilite == pItem)
        return;
    m_pDropHilite = pItem;
    viewport()->update();
}

// Ends a running drag without telling the owner: with m_bDragging cleared, later moves and the
// button's release are handled as ordinary mouse events. The highlight is cleared directly, so no
// repaint is requested here.
void CMultiTree::ForgetDragNodes()
{
    stopDragTimers();
    // The cursor is reset only if a drag had changed it.
    if (m_bDragging)
        viewport()->unsetCursor();
    m_bDragging = false;
    m_hItemDrag = m_hItemDrop = m_hItemHover = m_pPressItem = nullptr;
    m_pDropHilite = nullptr;
    m_dropTarget.m_hItemHilite = nullptr;
}

bool CMultiTree::OnBeginDrag(QTreeWidgetItem* pItem)
{
    m_hItemDrag = pItem;
    // EndDrag leaves the last drop node in place, so a new drag must clear it, or a release before
    // any move could drop onto the old one.
    m_hItemDrop = nullptr;
    if (!CanDrag())
        return false;
    m_bDragging = true;
    // The scroll timer reads this position and may fire before the first DragMove; the middle of
    // the dragged node is a harmless start unless it lies near an edge.
    m_lastDragPos = pItem ? visualItemRect(pItem).center() : QPoint();
    viewport()->setCursor(Qt::DragCopyCursor);
    m_scrollTimer.start();
    return true;
}

void CMultiTree::DragMove(QPoint point)
{
    if (!m_bDragging)
        return;
    m_lastDragPos = point;
    QTreeWidgetItem* item = itemAt(point);
    if (item) {
        const bool allowed = IsDropAllowedOn(item);
        if (!m_hItemHover)
            m_hItemHover = m_pDropHilite;
        SetDropHilite(item);
        // The node is recorded even if it refuses the drop; the cursor shows the refusal and
        // CanDrop enforces it in EndDrag.
        m_hItemDrop = item;
        if (m_hoverTimer.isActive()) {
            if (item == m_hItemHover)
                m_hoverTimer.stop();
        } else {
            m_hoverTimer.start();
        }
        const bool root = KindOf(item) == NODE_ROOT || item == topLevelItem(0);
        viewport()->setCursor(!root && allowed ? Qt::DragCopyCursor : Qt::ForbiddenCursor);
        return;
    }
    // Off any node nothing can be dropped: m_hItemDrop is cleared below, so a release here ends
    // the drag without a call to the owner.
    viewport()->setCursor(Qt::ForbiddenCursor);
    m_hItemHover = m_hItemDrop;
    SetDropHilite(nullptr);
    m_hItemDrop = nullptr;
    if (m_hoverTimer.isActive()) {
        if (!m_hItemHover)
            m_hoverTimer.stop();
    } else {
        m_hoverTimer.start();
    }
}

void CMultiTree::stopDragTimers()
{
    m_hoverTimer.stop();
    m_scrollTimer.stop();
}

// The point of release is not used: the target is the node that the last DragMove or scroll step
// stored. Cursor, highlight and timers are reset before CanDrop is asked, so a refused drop leaves
// no trace of the drag.
void CMultiTree::EndDrag(QPoint)
{
    if (!m_bDragging)
        return;
    m_bDragging = false;
    viewport()->unsetCursor();
    SetDropHilite(nullptr);
    m_hItemHover = nullptr;
    stopDragTimers();
    setState(QAbstractItemView::NoState);
    if (!CanDrop())
        return;
    m_hItemDrop->setExpanded(true);
    // The owner finds the target as the selected node and the source through DragItem(), so the
    // selection must change before OnDragEnd, and m_hItemDrag stays set after the drag.
    setCurrentItem(m_hItemDrop);
    if (m_pOwner)
        m_pOwner->OnDragEnd();
}

// The timer repeats until it is stopped; expanding a node that is already open changes nothing.
void CMultiTree::OnHoverTimer()
{
    if (m_pDropHilite && m_pDropHilite == m_hItemDrop && m_hItemDrop->childCount() > 0)
        m_hItemDrop->setExpanded(true);
}

// Gives nullptr when the tree is empty.
QTreeWidgetItem* CMultiTree::firstVisible() const { return itemAt(QPoint(0, 0)); }

int CMultiTree::fullyVisibleCount(QTreeWidgetItem* pFirst) const
{
    int n = 0;
    const int height = viewport()->height();
    for (QTreeWidgetItem* item = pFirst; item; item = itemBelow(item)) {
        // bottom() is the last row of pixels inside the item: in an area 60 high, an item ending
        // at 59 counts and one ending at 60 does not.
        if (visualItemRect(item).bottom() >= height)
            break;
        ++n;
    }
    return n;
}

// Scrolls one line when the tick count is a multiple of the step, so a smaller step scrolls
// faster. The count runs on from drag to drag, so the first line may come sooner than a full step.
void CMultiTree::OnScrollTimer()
{
    ++m_nScrollTicks;
    const int y = m_lastDragPos.y();
    const int top = 0;
    const int bottom = viewport()->height();
    // Taken before the scroll bar moves; both branches depend on this being the old first row.
    QTreeWidgetItem* first = firstVisible();
    QScrollBar* bar = verticalScrollBar();
    if (y < top + kScrollMargin) {
        // With y at 5 the distance is 5 and the step 6, one line in 450 ms at the default period.
        // With y at -50, above the tree, the distance is 60 and the step 3, one line in 225 ms.
        // The step is at least 1, so the modulus below never divides by zero.
        const int step = ScrollStep(top + kScrollMargin - y);
        if (m_nScrollTicks % unsigned(step) != 0)
            return;
        bar->setValue(bar->value() - 1);
        if (first) {
            SetDropHilite(first);
            m_hItemDrop = first;
        }
    } else if (y > bottom - kScrollMargin) {
        const int step = ScrollStep(y - (bottom - kScrollMargin));
        if (m_nScrollTicks % unsigned(step) != 0)
            return;
        bar->setValue(bar->value() + 1);
        // Counts from the new first row but walks from the old one, which finds the row that was
        // last before the step. With five rows fitting and row 0 on top, the bar moves to row 1, n
        // is 5, and four steps from row 0 reach row 4. At the end of the list the bar stays put
        // and the walk reaches the last full row.
        const int n = fullyVisibleCount(firstVisible());
        QTreeWidgetItem* item = first;
        for (int i = 0; item && i < n - 1; ++i)
            item = itemBelow(item);
        if (item)
            SetDropHilite(item);
        m_hItemDrop = item;
    }
}

void CMultiTree::mousePressEvent(QMouseEvent* event)
{
    // The base class selects the node first; position and node are then kept for mouseMoveEvent,
    // which decides whether the press becomes a drag.
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_pressPos = event->position().toPoint();
        m_pPressItem = itemAt(m_pressPos);
    }
}

void CMultiTree::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // During a drag the base class sees no moves, so it cannot change the selection under the
    // cursor.
    if (m_bDragging) {
        DragMove(pos);
        event->accept();
        return;
    }
    if ((event->buttons() & Qt::LeftButton) && m_pPressItem && !IsEditingLabel()
        && (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        QTreeWidgetItem* item = m_pPressItem;
        // Cleared before the attempt, so a node that may not be dragged is tried once for each
        // press and not again at every move.
        m_pPressItem = nullptr;
        if (OnBeginDrag(item)) {
            DragMove(pos);
            event->accept();
            return;
        }
    }
    QTreeWidget::mouseMoveEvent(event);
}

void CMultiTree::mouseReleaseEvent(QMouseEvent* event)
{
    // Forgotten on release of any button, so a drag needs a new press on a node.
    m_pPressItem = nullptr;
    if (m_bDragging && event->button() == Qt::LeftButton) {
        EndDrag(event->position().toPoint());
        event->accept();
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

// ---- drops from outside -------------------------------------------------------------------

void CMultiTree::dragEnterEvent(QDragEnterEvent* event)
{
    // The drop target decides. The action is set to copy explicitly, so the source is not told
    // that its files were moved.
    if (m_dropTarget.OnDragEnter(event->mimeData()) == Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CMultiTree::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_dropTarget.OnDragOver(event->position().toPoint()) == Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CMultiTree::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_dropTarget.OnDragLeave();
    event->accept();
}

void CMultiTree::dropEvent(QDropEvent* event)
{
    // OnDrop receives no position; the target learns where the cursor is only from OnDragOver.
    if (m_dropTarget.OnDrop(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

bool CMultiTree::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The view also calls edit() without a trigger to pass events to the delegate; that opens no
    // editor, so the owner is not asked. A yes from the owner does not yet mean an edit, because
    // the base class still checks the trigger against those enabled in the constructor. Without an
    // owner no edit starts.
    if (trigger != QAbstractItemView::NoEditTriggers && !IsEditingLabel()) {
        QTreeWidgetItem* item = itemFromIndex(index);
        if (!item || !m_pOwner || !m_pOwner->OnBeginLabelEdit(item))
            return false;
    }
    return QTreeWidget::edit(index, trigger, event);
}

void CMultiTree::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The base class closes the editor and may hand the focus back, so hasFocus() gives the right
    // answer only after this call.
    QTreeWidget::closeEditor(editor, hint);
    if (m_pOwner)
        m_pOwner->OnTreeFocus(hasFocus());
}

void CMultiTree::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    if (m_pOwner)
        m_pOwner->OnTreeFocus(true);
}

void CMultiTree::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    // A menu over the tree, or the menu bar opened with the keyboard, leaves the focus
    // where it was: its commands are still the tree's.
    const Qt::FocusReason reason = event->reason();
    if (m_pOwner && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason)
        m_pOwner->OnTreeFocus(false);
}

void CMultiTree::keyPressEvent(QKeyEvent* event)
{
    // The owner comes first: a key it handles never reaches the view's own navigation or editing.
    if (m_pOwner && m_pOwner->OnKeyDownTree(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CMultiTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The view's own reaction, such as opening or closing the node, comes before the owner's. A
    // double-click on empty space is not reported.
    QTreeWidget::mouseDoubleClickEvent(event);
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (item && m_pOwner)
        m_pOwner->OnDblClkTree(item);
}

void CMultiTree::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_pOwner) {
        QTreeWidget::contextMenuEvent(event);
        return;
    }
    m_pOwner->OnContextMenu(event->reason() == QContextMenuEvent::Keyboard ? QPoint(-1, -1) : event->globalPos());
    // Accepting keeps the event from travelling on to the parent window, which could open a second
    // menu.
    event->accept();
}
