/*
 * Keeps what a node stands for in item data roles and passes user actions to m_pOwner, if one is
 * set. InsertNode writes the roles, the static readers decode them, and InfoOf packs them for the
 * tree bar. A label edit passes through edit, which asks the owner, then through the delegate's
 * editor, and ends in closeEditor, which reports the focus. Without an owner no label edit starts
 * by a trigger, while keys and context menus get Qt's default handling.
 */
#include "analysis/app/CMultiTree.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>

#include "analysis/app/CMultiTreeDelegate.h"

namespace {
// The roles are stored in column 0. An item that lacks them reads as kind 0, which is NODE_NONE.
constexpr int kRoleKind = Qt::UserRole;
constexpr int kRoleValue = Qt::UserRole + 1;
constexpr int kRoleDoc = Qt::UserRole + 2;
constexpr int kRoleImage = Qt::UserRole + 3;
} // namespace

CMultiTree::CMultiTree(QWidget* pParent) : QTreeWidget(pParent)
{
    setObjectName(QStringLiteral("WorkspaceTree"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on the node that is already selected asks for a label edit; edit still lets the
    // owner refuse it.
    setEditTriggers(QAbstractItemView::SelectedClicked);
    setItemDelegate(new CMultiTreeDelegate(this));
    setFocusPolicy(Qt::StrongFocus);
}

QTreeWidgetItem* CMultiTree::InsertNode(QTreeWidgetItem* pParent, const QString& sText, TreeNodeKind nKind,
                                        quint64 nValue, int nImage, CVantoraDoc* pDoc)
{
    auto* item = new QTreeWidgetItem(QStringList{sText});
    item->setData(0, kRoleKind, int(nKind));
    item->setData(0, kRoleValue, QVariant::fromValue<qulonglong>(nValue));
    // The document pointer is stored as a plain number, neither owned nor watched, so what
    // DocumentOf returns may be used only while that document is alive.
    item->setData(0, kRoleDoc, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(pDoc)));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // The expander follows the kind, not the actual children: an empty results node still shows
    // one, a measurement without children does not.
    item->setChildIndicatorPolicy(HasChildrenFlag(nKind) ? QTreeWidgetItem::ShowIndicator
                                                         : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    SetImage(item, nImage);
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

quint64 CMultiTree::ValueOf(const QTreeWidgetItem* pItem)
{
    return pItem ? pItem->data(0, kRoleValue).toULongLong() : 0;
}

CVantoraDoc* CMultiTree::DocumentOf(const QTreeWidgetItem* pItem)
{
    return pItem ? reinterpret_cast<CVantoraDoc*>(pItem->data(0, kRoleDoc).value<quintptr>()) : nullptr;
}

// No node gives -1, because 0 is a real image, that of the root.
int CMultiTree::ImageOf(const QTreeWidgetItem* pItem) { return pItem ? pItem->data(0, kRoleImage).toInt() : -1; }

// InsertNode and InfoOf both ask here, which keeps the expander and cChildren in agreement. A new
// container kind has to be added to this list.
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
    // The handle is the item's address in another type, so it is valid only as long as the item
    // exists.
    info.hItem = ToHandle(pItem);
    info.nKind = KindOf(pItem);
    info.lParam = ValueOf(pItem);
    info.cChildren = HasChildrenFlag(TreeNodeKind(info.nKind)) ? 1 : 0;
    info.pszText = pItem->text(0);
    return info;
}

QIcon CMultiTree::IconFor(int nImage)
{
    QStyle* style = QApplication::style();
    switch (nImage) {
    case 0: return style->standardIcon(QStyle::SP_DriveHDIcon);
    case 1: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case 2: return style->standardIcon(QStyle::SP_FileDialogInfoView);
    case 4: return style->standardIcon(QStyle::SP_FileDialogContentsView);
    case 5: return style->standardIcon(QStyle::SP_DirClosedIcon);
    case 6: return style->standardIcon(QStyle::SP_DirOpenIcon);
    case 16: return style->standardIcon(QStyle::SP_MediaVolume);
    case 19: return style->standardIcon(QStyle::SP_MediaVolumeMuted);
    // Numbers without a case of their own, such as 7 for a measurement, get the plain file icon.
    default: return style->standardIcon(QStyle::SP_FileIcon);
    }
}

void CMultiTree::SetImage(QTreeWidgetItem* pItem, int nImage)
{
    // An unchanged image is left alone, which spares the icon lookup and a needless change
    // notification from the item.
    if (!pItem || pItem->data(0, kRoleImage) == QVariant(nImage))
        return;
    pItem->setData(0, kRoleImage, nImage);
    pItem->setIcon(0, IconFor(nImage));
}

QWidget* CMultiTree::GetEditControl() const
{
    if (!IsEditingLabel())
        return nullptr;
    // Qt returns an open editor through indexWidget; this relies on the edited node being the
    // current one.
    return indexWidget(currentIndex());
}

void CMultiTree::RegisterDropTarget()
{
    // Drops are taken once a drop handler exists; the tree never moves its own nodes.
    setDragDropMode(QAbstractItemView::NoDragDrop);
}

bool CMultiTree::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Qt calls this for mouse and key events too, not just for edit requests. NoEditTriggers
    // merely passes an event along, and with an editor already open there is nothing to ask. In
    // other cases the owner may refuse, and false keeps the editor shut. The base class checks the
    // enabled triggers only afterwards, so the owner can be asked without an edit following and
    // must not count on one.
    if (trigger != QAbstractItemView::NoEditTriggers && !IsEditingLabel()) {
        QTreeWidgetItem* item = itemFromIndex(index);
        if (!item || !m_pOwner || !m_pOwner->OnBeginLabelEdit(item))
            return false;
    }
    return QTreeWidget::edit(index, trigger, event);
}

void CMultiTree::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The base class goes first because it removes the editor and may give the focus back to the
    // tree; hasFocus is meaningful only after that.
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
    // A menu over the tree leaves the focus where it was.
    if (m_pOwner && event->reason() != Qt::PopupFocusReason)
        m_pOwner->OnTreeFocus(false);
}

void CMultiTree::keyPressEvent(QKeyEvent* event)
{
    // The owner sees the key before the tree does, so a key it handles triggers neither navigation
    // nor a label edit.
    if (m_pOwner && m_pOwner->OnKeyDownTree(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CMultiTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    // The item is looked up after the base class has run, since handlers of its signals may have
    // changed the tree. A double-click on empty space finds none and is not reported.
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
    event->accept();
}
