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
#include "platform/framework/gui/CLazyIcon.h"
#include "platform/framework/docview/CCmdUI.h"
#include "platform/framework/strings/CStringTable.h"

namespace mirelda {

namespace {
struct Group {
    int data;
    int mode;
    UINT textId;
};
// The place in this table is the group's number and its row in the tree. Reverb has to stay last,
// because GroupIndexOfMode gives 4 for every mode it does not find among the first four.
constexpr Group kGroups[5] = {
    {31000, CMeasSetup::MODE_SURFACE, IDS_MODE_SURFACE},
    {32000, CMeasSetup::MODE_REFSOURCE, IDS_MODE_REFSOURCE},
    {33000, CMeasSetup::MODE_WORKSTATION, IDS_MODE_WORKSTATION},
    {34000, CMeasSetup::MODE_BACKGROUND, IDS_MODE_BACKGROUND},
    {35000, CMeasSetup::MODE_REVERB, IDS_MEAS_REVERB},
};
} // namespace

// The nodes over the document's slots. A node's internal id says where it is: the root,
// a group (its row is the group), or a data set of the group (id - kDataSetId).
class CLeftView::Nodes final : public QAbstractItemModel {
public:
    // One data set's node. The slot counts from 0 in the document; the mode is copied in, so
    // drawing a node does not have to ask the document.
    struct Entry {
        int slot;
        int mode;
    };

    explicit Nodes(CLeftView* view) : QAbstractItemModel(view), m_view(view) {}

    QModelIndex Root() const { return createIndex(0, 0, kRootId); }
    QModelIndex Group(int group) const { return createIndex(group, 0, kGroupId); }
    // Reset has made the root and its groups: until then the tree is empty.
    bool Built() const { return m_bBuilt; }

    // An empty tree for a new document, named rootText.
    void Reset(const QString& rootText)
    {
        // The reset makes the indexes held by the view invalid, the current one included, and
        // closes all nodes. The bold flags are not touched here; OnInitialUpdate sets them
        // afterwards.
        beginResetModel();
        m_bBuilt = true;
        m_rootText = rootText;
        for (int i = 0; i < 5; ++i) {
            m_groupTexts[i] = LoadString(kGroups[i].textId);
            m_entries[i].clear();
        }
        endResetModel();
    }

    // Adds the entries at the end of a group; the node of the last one.
    QModelIndex Append(int group, const QVector<Entry>& entries)
    {
        QVector<Entry>& to = m_entries[group];
        // entries must not be empty, or the announced range would end before it starts. With 3
        // nodes there and 2 to add, first is 3, the announced rows are 3 to 4 and the returned
        // node is row 4. The view has to hear of the range before the list changes.
        const int first = int(to.size());
        beginInsertRows(Group(group), first, first + int(entries.size()) - 1);
        to.append(entries);
        endInsertRows();
        return index(int(to.size()) - 1, 0, Group(group));
    }

    // node must be a data set, as the group is read from its id: 5 - 2 is group 3. The rows after
    // it move up, but each entry keeps its own slot: with slots 0, 1 and 4 in a group, removing
    // the second leaves "#01" and "#05".
    void Remove(const QModelIndex& node)
    {
        const int group = int(node.internalId() - kDataSetId);
        beginRemoveRows(node.parent(), node.row(), node.row());
        m_entries[group].remove(node.row());
        endRemoveRows();
    }

    void SetRootText(const QString& text)
    {
        if (text == m_rootText)
            return;
        m_rootText = text;
        emit dataChanged(Root(), Root(), {Qt::DisplayRole, Qt::EditRole});
    }

    void SetBold(int group, bool bold)
    {
        if (m_bold[group] == bold)
            return;
        m_bold[group] = bold;
        emit dataChanged(Group(group), Group(group), {Qt::FontRole});
    }

    // A folder was opened or closed: its image changes.
    void FolderChanged(const QModelIndex& node)
    {
        if (node.isValid() && node.internalId() < kDataSetId)
            emit dataChanged(node, node, {kImageRole, Qt::DecorationRole});
    }

    // The id put into a node is what parent and data later go by, so a data set's id holds its
    // group: one under Background (row 3) gets 2 + 3 = 5, and parent turns that back into group 3.
    // Rows past the end give an invalid index.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        if (column != 0 || row < 0)
            return {};
        if (!parent.isValid())
            return row == 0 && m_bBuilt ? Root() : QModelIndex();
        if (parent.internalId() == kRootId)
            return row < 5 ? Group(row) : QModelIndex();
        if (parent.internalId() == kGroupId && row < m_entries[parent.row()].size())
            return createIndex(row, 0, kDataSetId + quintptr(parent.row()));
        return {};
    }

    QModelIndex parent(const QModelIndex& child) const override
    {
        if (!child.isValid() || child.internalId() == kRootId)
            return {};
        if (child.internalId() == kGroupId)
            return Root();
        return Group(int(child.internalId() - kDataSetId));
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        if (!parent.isValid())
            return m_bBuilt ? 1 : 0;
        if (parent.internalId() == kRootId)
            return 5;
        if (parent.internalId() == kGroupId)
            return int(m_entries[parent.row()].size());
        return 0;
    }

    int columnCount(const QModelIndex& = QModelIndex()) const override { return 1; }

    // The root and every group show that they open, also while empty.
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? parent.internalId() < kDataSetId : m_bBuilt;
    }

    Qt::ItemFlags flags(const QModelIndex& node) const override
    {
        if (!node.isValid())
            return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    }

    QVariant data(const QModelIndex& node, int role) const override
    {
        if (!node.isValid())
            return {};
        // For a data set the id picks the group's list and the row picks the entry. The label
        // counts from 1, while kDataRole gives the slot from 0.
        if (node.internalId() >= kDataSetId) {
            const Entry& e = m_entries[node.internalId() - kDataSetId][node.row()];
            switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole: return ItemText(e.slot + 1, e.mode);
            case kDataRole: return e.slot;
            case kImageRole: return ImageOfMode(e.mode);
            case Qt::DecorationRole: return m_view->iconOf(ImageOfMode(e.mode));
            default: return {};
            }
        }
        const int group = node.internalId() == kGroupId ? node.row() : -1;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return group < 0 ? m_rootText : m_groupTexts[group];
        case kDataRole: return group < 0 ? kRootData : kGroups[group].data;
        case kImageRole: return folderImage(node);
        case Qt::DecorationRole: return m_view->iconOf(folderImage(node));
        case Qt::FontRole: {
            if (group < 0)
                return {};
            QFont font = m_view->font();
            font.setBold(m_bold[group]);
            return font;
        }
        default: return {};
        }
    }

private:
    static constexpr quintptr kRootId = 0;
    static constexpr quintptr kGroupId = 1;
    static constexpr quintptr kDataSetId = 2;

    // The view, not the model, knows which folders are open. As the picture is not stored,
    // FolderChanged has to tell the view to ask again.
    int folderImage(const QModelIndex& node) const { return m_view->isExpanded(node) ? imageFolderOpen : imageFolder; }

    CLeftView* m_view;
    bool m_bBuilt = false;
    QString m_rootText;
    QString m_groupTexts[5];
    bool m_bold[5] = {};
    QVector<Entry> m_entries[5];
};

CLeftView::CLeftView(QWidget* pParent) : QTreeView(pParent), m_pNodes(new Nodes(this))
{
    RegisterControlStrings();
    setObjectName(QStringLiteral("CLeftView"));
    setModel(m_pNodes);
    setHeaderHidden(true);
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

    connect(this, &QTreeView::expanded, m_pNodes, &Nodes::FolderChanged);
    connect(this, &QTreeView::collapsed, m_pNodes, &Nodes::FolderChanged);
    // setModel has made this selection model, so the connection must come after it. A step onto a
    // folder or to no node is reported too, as slot -1.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { emit dataSetSelected(SelectedSlot()); });

    MapCommand(ID_VIEW_MEASDATA, [this] { OnMeasData(); });
    MapCommand(ID_EDIT_DELETE_ITEM, [this] { OnDeleteItem(); });
    MapCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
    // Enabled for a data set, disabled for the root and the groups, as it was when nothing
    // is selected.
    const auto dataSetOnly = [this](CCmdUI* pCmdUI) {
        if (const QModelIndex node = currentIndex(); node.isValid())
            pCmdUI->Enable(ItemData(node) < kRootData);
    };
    MapUpdate(ID_VIEW_MEASDATA, dataSetOnly);
    MapUpdate(ID_EDIT_DELETE_ITEM, dataSetOnly);
}

CLeftView::~CLeftView()
{
    // The tree's own clean-up must not reach the handlers of this half-gone view.
    blockSignals(true);
    if (QItemSelectionModel* selection = selectionModel())
        selection->blockSignals(true);
}

CMireldaDoc* CLeftView::GetDocument() const { return static_cast<CMireldaDoc*>(CView::GetDocument()); }

int CLeftView::ItemData(const QModelIndex& node) { return node.isValid() ? node.data(kDataRole).toInt() : -1; }

// Slots, root and groups share one range of numbers under kDataRole, and what lies below kRootData
// is a slot. The root, a group or no current node gives -1.
int CLeftView::SelectedSlot() const
{
    const QModelIndex node = currentIndex();
    const int data = ItemData(node);
    return node.isValid() && data < kRootData ? data : -1;
}

QModelIndex CLeftView::RootNode() const { return m_pNodes->Root(); }

QModelIndex CLeftView::GroupNode(int mode) const
{
    for (int i = 0; i < 5; ++i) {
        if (kGroups[i].mode == mode)
            return m_pNodes->Group(i);
    }
    return {};
}

// Searches only the first four groups, so reverb and any unknown mode both end in group 4, and
// OnUpdate finds a group for each data set. GroupNode, by contrast, gives an invalid index for an
// unknown mode.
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
    // The number is filled with zeros to two digits and grows when it needs more: 7 gives "#07",
    // 123 gives "#123".
    return QStringLiteral("#%1 %2").arg(slotNumber, 2, 10, QLatin1Char('0')).arg(CMireldaDoc::ModeText(mode));
}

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
    // The style reads an icon's picture files each time it makes one; the larger ones
    // are read when a larger picture is asked for.
    QStyle* s = style();
    // The cached icons belong to one style, so a change of style empties the cache before the
    // look-up. An image number without a case below, such as imageFolder, gets the closed folder.
    if (m_pIconStyle != s) {
        m_icons.clear();
        m_pIconStyle = s;
    }
    if (const auto found = m_icons.constFind(image); found != m_icons.constEnd())
        return found.value();
    QIcon icon;
    switch (image) {
    case imageFolderOpen: icon = CLazyIcon::Standard(QStyle::SP_DirOpenIcon, s); break;
    case imageLevel: icon = CLazyIcon::Standard(QStyle::SP_FileIcon, s); break;
    case imageBackground: icon = CLazyIcon::Standard(QStyle::SP_FileDialogContentsView, s); break;
    case imageReverb: icon = CLazyIcon::Standard(QStyle::SP_MediaVolume, s); break;
    case imageMls: icon = CLazyIcon::Standard(QStyle::SP_MediaSeekForward, s); break;
    default: icon = CLazyIcon::Standard(QStyle::SP_DirClosedIcon, s); break;
    }
    m_icons.insert(image, icon);
    return icon;
}

void CLeftView::OnInitialUpdate()
{
    // The list of shown slots has to be emptied together with the tree: OnUpdate starts at its
    // size, and leftover entries would keep the first slots of the new document out of the tree.
    m_aShown.clear();
    const CMireldaDoc* doc = GetDocument();
    // The reset also ends the node kept for the right button.
    m_pNodes->Reset(doc ? doc->GetTitle() : QString());
    ShowModeBold(doc && doc->m_pMeasSetup ? doc->m_pMeasSetup->GetMeasurementMode() : CMeasSetup::NONE);
    expand(RootNode());
    CView::OnInitialUpdate();
}

// Adds nodes for the slots that came since the last call; the size of m_aShown is the first slot
// not yet looked at. Slots already passed are not read again, so a later change of their mode does
// not move their nodes.
void CLeftView::OnUpdate(CView*, qintptr, CObject*)
{
    CMireldaDoc* doc = GetDocument();
    if (!doc || !m_pNodes->Built())
        return;
    // The new nodes of each group go in at once, not one insertion each.
    QVector<Nodes::Entry> added[5];
    int lastGroup = -1;
    for (int slot = int(m_aShown.size()); slot < doc->GetSlotCount(); ++slot) {
        QMeasCtrlData* data = doc->GetSlot(slot);
        // Empty slots are noted too, so that the place in m_aShown stays equal to the slot number.
        m_aShown.append(data);
        if (!data)
            continue;
        const int mode = data->MeasSetup().GetMeasurementMode();
        lastGroup = GroupIndexOfMode(mode);
        added[lastGroup].append({slot, mode});
    }
    // The node to select is that of the highest new slot, not of the last group filled. If slots
    // 5, 6 and 7 are Surface, Background and Surface, added[0] holds 5 and 7, added[3] holds 6,
    // lastGroup is 0 and last is the node of slot 7. It stays valid through the later insertions,
    // as these go into other groups.
    QModelIndex last;
    for (int i = 0; i < 5; ++i) {
        if (!added[i].isEmpty()) {
            const QModelIndex node = m_pNodes->Append(i, added[i]);
            if (i == lastGroup)
                last = node;
        }
    }
    if (last.isValid()) {
        expand(last.parent());
        setCurrentIndex(last);
    }
    m_pNodes->SetRootText(doc->GetTitle());
}

void CLeftView::removeNode(const QModelIndex& node) { m_pNodes->Remove(node); }

// A mode that no group has leaves all five plain. The result is 0 in every case.
int CLeftView::ShowModeBold(int mode)
{
    for (int i = 0; i < 5; ++i)
        m_pNodes->SetBold(i, kGroups[i].mode == mode);
    return 0;
}

void CLeftView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex node = indexAt(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        // Select the node under the cursor for the menu; the previous one comes back when
        // the button is released away from every node.
        m_bRightPressOnItem = node.isValid();
        if (node.isValid()) {
            // Kept as a persistent index, so it follows its node when rows move and turns invalid
            // when the node goes.
            m_hPrevSel = currentIndex();
            setCurrentIndex(node);
        }
        // The base class does not see the right press, so it cannot change the selection or start
        // a drag.
        event->accept();
        return;
    }
    if (node.isValid() && event->button() == Qt::LeftButton)
        setCurrentIndex(node);
    QTreeView::mousePressEvent(event);
}

void CLeftView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        QTreeView::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    const QModelIndex node = indexAt(event->position().toPoint());
    // The menu needs both press and release on a node, though not on the same one: showContextMenu
    // selects the one under the release. After a release outside, the earlier node becomes current
    // again; if there was none, the pressed node stays selected.
    if (node.isValid() && m_bRightPressOnItem) {
        showContextMenu(node, event->globalPosition().toPoint());
        m_hPrevSel = QPersistentModelIndex();
    } else if (m_hPrevSel.isValid()) {
        setCurrentIndex(m_hPrevSel);
        m_hPrevSel = QPersistentModelIndex();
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
    const QModelIndex node = currentIndex();
    if (!node.isValid())
        return;
    const QRect r = visualRect(node);
    showContextMenu(node, viewport()->mapToGlobal(r.topRight()));
}

void CLeftView::showContextMenu(const QModelIndex& node, const QPoint& globalPos)
{
    // Comes before the entries are added, since their update function looks at the current node:
    // on a folder, data and delete come out grey.
    setCurrentIndex(node);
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
    // The chosen command runs before exec returns and may remove the node, so node must not be
    // used after this.
    menu.exec(globalPos);
}

void CLeftView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The clicked node becomes current before OnMeasData runs. The base class comes last and
        // opens or closes a folder.
        if (const QModelIndex node = indexAt(event->position().toPoint()); node.isValid())
            setCurrentIndex(node);
        OnMeasData();
    }
    QTreeView::mouseDoubleClickEvent(event);
}

void CLeftView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete)
        OnDeleteItem();
    // Delete goes on to the tree like the other keys, which it needs for moving and for search by
    // typing.
    QTreeView::keyPressEvent(event);
}

} // namespace mirelda
