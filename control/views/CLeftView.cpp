// The tree view: building the tree, the groups' bold state, selection, mouse and keys.
#include "control/views/CLeftView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>

#include "control/document/CMireldaDoc.h"
#include "control/shell/ControlStrings.h"
#include "control/shell/MireldaCommands.h"
#include "platform/framework/gui/CComputedTreeItem.h"
#include "platform/framework/docview/CCmdUI.h"
#include "platform/framework/strings/CStringTable.h"

namespace mirelda {

namespace {
struct Group {
    int data;
    int mode;
    UINT textId;
};
constexpr Group kGroups[5] = {
    {31000, CMeasSetup::MODE_SURFACE, IDS_MODE_SURFACE},
    {32000, CMeasSetup::MODE_REFSOURCE, IDS_MODE_REFSOURCE},
    {33000, CMeasSetup::MODE_WORKSTATION, IDS_MODE_WORKSTATION},
    {34000, CMeasSetup::MODE_BACKGROUND, IDS_MODE_BACKGROUND},
    {35000, CMeasSetup::MODE_REVERB, IDS_MEAS_REVERB},
};
} // namespace

CLeftView::CLeftView(QWidget* pParent) : QTreeWidget(pParent)
{
    RegisterControlStrings();
    setObjectName(QStringLiteral("CLeftView"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    setIconSize(QSize(16, 16));
    // One line with a small icon each: bringing the last of many data sets into view
    // then measures no row above it.
    setUniformRowHeights(true);
    setContextMenuPolicy(Qt::DefaultContextMenu);

    connect(this, &QTreeWidget::itemExpanded, this, &CLeftView::updateFolderIcon);
    connect(this, &QTreeWidget::itemCollapsed, this, &CLeftView::updateFolderIcon);
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { emit dataSetSelected(SelectedSlot()); });

    MapCommand(ID_VIEW_MEASDATA, [this] { OnMeasData(); });
    MapCommand(ID_EDIT_DELETE_ITEM, [this] { OnDeleteItem(); });
    MapCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
    // Enabled for a data set, disabled for the root and the groups, as it was when nothing
    // is selected.
    const auto dataSetOnly = [this](CCmdUI* pCmdUI) {
        if (const QTreeWidgetItem* item = currentItem())
            pCmdUI->Enable(ItemData(item) < kRootData);
    };
    MapUpdate(ID_VIEW_MEASDATA, dataSetOnly);
    MapUpdate(ID_EDIT_DELETE_ITEM, dataSetOnly);
}

CLeftView::~CLeftView()
{
    // The tree's own clean-up must not reach the handlers of this half-gone view.
    blockSignals(true);
}

CMireldaDoc* CLeftView::GetDocument() const { return static_cast<CMireldaDoc*>(CView::GetDocument()); }

int CLeftView::ItemData(const QTreeWidgetItem* item) { return item ? item->data(0, kDataRole).toInt() : -1; }

int CLeftView::SelectedSlot() const
{
    const QTreeWidgetItem* item = currentItem();
    const int data = ItemData(item);
    return item && data < kRootData ? data : -1;
}

QTreeWidgetItem* CLeftView::GroupItem(int mode) const
{
    for (int i = 0; i < 5; ++i) {
        if (kGroups[i].mode == mode)
            return m_pGroups[i];
    }
    return nullptr;
}

int CLeftView::GroupIndexOfMode(int mode)
{
    for (int i = 0; i < 4; ++i) {
        if (kGroups[i].mode == mode)
            return i;
    }
    return 4;
}

QString CLeftView::ItemText(int slotNumber, const CMeasSetup& setup)
{
    return ItemText(slotNumber, setup.GetMeasurementMode());
}

QString CLeftView::ItemText(int slotNumber, int mode)
{
    return QStringLiteral("#%1 %2").arg(slotNumber, 2, 10, QLatin1Char('0')).arg(CMireldaDoc::ModeText(mode));
}

// A data set's item works out its text, slot, image and icon when asked for them: a
// document of many data sets makes no strings and values for the items out of sight.
class CLeftView::DataSetItem final : public CComputedTreeItem {
public:
    DataSetItem(int slot, int mode) : m_slot(slot), m_mode(mode) {}

protected:
    QList<int> ComputedRoles() const override
    {
        return {int(Qt::DisplayRole), kDataRole, kImageRole, int(Qt::DecorationRole)};
    }
    QVariant Computed(int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return ItemText(m_slot + 1, m_mode);
        case kDataRole:
            return m_slot;
        case kImageRole:
            return ImageOfMode(m_mode);
        case Qt::DecorationRole:
            if (const auto* view = static_cast<const CLeftView*>(treeWidget()))
                return view->iconOf(ImageOfMode(m_mode));
            return QVariant();
        default:
            return QVariant();
        }
    }

private:
    int m_slot;
    int m_mode;
};

int CLeftView::ImageOfMode(int mode)
{
    switch (mode) {
    case CMeasSetup::MODE_SURFACE:
    case CMeasSetup::MODE_REFSOURCE:
    case CMeasSetup::MODE_WORKSTATION:
        return imageLevel;
    case CMeasSetup::MODE_BACKGROUND:
        return imageBackground;
    case CMeasSetup::MODE_REVERB:
        return imageReverb;
    default:
        return imageMls;
    }
}

QIcon CLeftView::iconOf(int image) const
{
    // The style reads an icon's picture files each time it makes one.
    QStyle* s = style();
    if (m_pIconStyle != s) {
        m_icons.clear();
        m_pIconStyle = s;
    }
    if (const auto found = m_icons.constFind(image); found != m_icons.constEnd())
        return found.value();
    QIcon icon;
    switch (image) {
    case imageFolderOpen: icon = s->standardIcon(QStyle::SP_DirOpenIcon); break;
    case imageLevel: icon = s->standardIcon(QStyle::SP_FileIcon); break;
    case imageBackground: icon = s->standardIcon(QStyle::SP_FileDialogContentsView); break;
    case imageReverb: icon = s->standardIcon(QStyle::SP_MediaVolume); break;
    case imageMls: icon = s->standardIcon(QStyle::SP_MediaSeekForward); break;
    default: icon = s->standardIcon(QStyle::SP_DirClosedIcon); break;
    }
    m_icons.insert(image, icon);
    return icon;
}

void CLeftView::updateFolderIcon(QTreeWidgetItem* item)
{
    if (ItemData(item) < kRootData)
        return;
    const int image = item->isExpanded() ? imageFolderOpen : imageFolder;
    item->setData(0, kImageRole, image);
    item->setIcon(0, iconOf(image));
}

void CLeftView::OnInitialUpdate()
{
    m_hPrevSel = nullptr;
    clear();
    m_aShown.clear();
    const CMireldaDoc* doc = GetDocument();
    m_pRoot = new QTreeWidgetItem(this, QStringList(doc ? doc->GetTitle() : QString()));
    m_pRoot->setData(0, kDataRole, kRootData);
    m_pRoot->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    updateFolderIcon(m_pRoot);
    for (int i = 0; i < 5; ++i) {
        m_pGroups[i] = new QTreeWidgetItem(m_pRoot, QStringList(LoadString(kGroups[i].textId)));
        m_pGroups[i]->setData(0, kDataRole, kGroups[i].data);
        m_pGroups[i]->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        updateFolderIcon(m_pGroups[i]);
    }
    ShowModeBold(doc && doc->m_pMeasSetup ? doc->m_pMeasSetup->GetMeasurementMode() : CMeasSetup::NONE);
    m_pRoot->setExpanded(true);
    CView::OnInitialUpdate();
}

void CLeftView::OnUpdate(CView*, qintptr, CObject*)
{
    CMireldaDoc* doc = GetDocument();
    if (!doc || !m_pRoot)
        return;
    QTreeWidgetItem* last = nullptr;
    // The new items of each group go in at once, not one insertion each.
    QList<QTreeWidgetItem*> added[5];
    for (int slot = m_aShown.size(); slot < doc->GetSlotCount(); ++slot) {
        QMeasCtrlData* data = doc->GetSlot(slot);
        m_aShown.append(data);
        if (!data)
            continue;
        const int mode = data->MeasSetup().GetMeasurementMode();
        last = new DataSetItem(slot, mode);
        added[GroupIndexOfMode(mode)].append(last);
    }
    for (int i = 0; i < 5; ++i)
        if (!added[i].isEmpty())
            m_pGroups[i]->addChildren(added[i]);
    if (last) {
        last->parent()->setExpanded(true);
        setCurrentItem(last);
    }
    m_pRoot->setText(0, doc->GetTitle());
}

int CLeftView::ShowModeBold(int mode)
{
    for (int i = 0; i < 5; ++i) {
        if (!m_pGroups[i])
            continue;
        QFont font = m_pGroups[i]->font(0);
        font.setBold(kGroups[i].mode == mode);
        m_pGroups[i]->setFont(0, font);
    }
    return 0;
}

void CLeftView::mousePressEvent(QMouseEvent* event)
{
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        // Select the item under the cursor for the menu; the previous one comes back when
        // the button is released away from every item.
        m_bRightPressOnItem = item != nullptr;
        if (item) {
            m_hPrevSel = currentItem();
            setCurrentItem(item);
        }
        event->accept();
        return;
    }
    if (item && event->button() == Qt::LeftButton)
        setCurrentItem(item);
    QTreeWidget::mousePressEvent(event);
}

void CLeftView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (item && m_bRightPressOnItem) {
        showContextMenu(item, event->globalPosition().toPoint());
        m_hPrevSel = nullptr;
    } else if (m_hPrevSel) {
        setCurrentItem(m_hPrevSel);
        m_hPrevSel = nullptr;
    }
    m_bRightPressOnItem = false;
}

void CLeftView::contextMenuEvent(QContextMenuEvent* event)
{
    // The mouse's menu comes with the release of the right button; here only the key's.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        event->accept();
        return;
    }
    QTreeWidgetItem* item = currentItem();
    if (!item)
        return;
    const QRect r = visualItemRect(item);
    showContextMenu(item, viewport()->mapToGlobal(r.topRight()));
}

void CLeftView::showContextMenu(QTreeWidgetItem* item, const QPoint& globalPos)
{
    setCurrentItem(item);
    QMenu menu(this);
    const auto add = [&](const QString& text, UINT id) {
        QAction* action = menu.addAction(text, this, [this, id] { ExecuteCommand(id); });
        CCmdUI state(id);
        state.DoUpdate(this);
        action->setEnabled(state.IsEnabled());
    };
    add(QStringLiteral("Meas. &Data"), ID_VIEW_MEASDATA);
    add(QStringLiteral("&Copy"), ID_EDIT_COPY);
    add(QStringLiteral("&Delete item"), ID_EDIT_DELETE_ITEM);
    menu.exec(globalPos);
}

void CLeftView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (QTreeWidgetItem* item = itemAt(event->position().toPoint()))
            setCurrentItem(item);
        OnMeasData();
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}

void CLeftView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete)
        OnDeleteItem();
    QTreeWidget::keyPressEvent(event);
}

} // namespace mirelda
