// The tree bar itself and the branches the projects build through it.
#include "analysis/app/workspace/CTreeDlg.h"

#include <QMainWindow>
#include <QResizeEvent>
#include <QSignalBlocker>

#include "analysis/app/workspace/CTreeDlgStrings.h"
#include "analysis/app/workspace/core/CWorkspace.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/IViewRegistry.h"
#include "analysis/model/document/ProjectCodes.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/framework/strings/FrameworkStrings.h"

namespace {
// The bar's widget, holding the tree: a bar whose own widget is hidden shrinks to its
// title, so the bar keeps its width while the tree is hidden.
class CTreeHolder : public QWidget {
public:
    explicit CTreeHolder(QWidget* pParent) : QWidget(pParent) {}
    void SetTree(QWidget* pTree) { m_pTree = pTree; }
    QSize sizeHint() const override
    {
        return QSize(CTreeDlg::kDefaultWidth, m_pTree ? m_pTree->sizeHint().height() : 0);
    }
    QSize minimumSizeHint() const override
    {
        // isHidden() is true only after an explicit hide, so a closed or not yet shown bar still
        // reports the tree's minimum. While the tree is hidden the minimum is 0 by 0, and only
        // sizeHint() holds the width.
        return m_pTree && !m_pTree->isHidden() ? m_pTree->minimumSizeHint() : QSize(0, 0);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The holder has no layout, so the tree gets its geometry here on each resize, hidden or
        // not. The pointer is null until SetTree has run.
        if (m_pTree)
            m_pTree->setGeometry(rect());
    }

private:
    QWidget* m_pTree = nullptr;
};
} // namespace

CTreeDlg::CTreeDlg(CWorkspace& workspace, CAppSettings& settings, QWidget* pParent)
    : QDockWidget(pParent), m_workspace(workspace), m_settings(settings)
{
    // The texts must be registered before the first LoadString, which sets the window title just
    // below.
    CTreeDlgStrings::Register();
    setObjectName(QStringLiteral("TreeBar"));
    setWindowTitle(LoadString(CTreeDlgStrings::IDS_MY_WORKSPACE));
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetClosable);
    auto* holder = new CTreeHolder(this);
    m_wndTree = new CMultiTree(holder);
    m_wndTree->SetOwner(this);
    holder->SetTree(m_wndTree);
    setWidget(holder);
    // Shown with the first project.
    m_wndTree->hide();
    connect(m_wndTree, &QTreeWidget::itemExpanded, this, &CTreeDlg::onItemExpansion);
    connect(m_wndTree, &QTreeWidget::itemCollapsed, this, &CTreeDlg::onItemExpansion);
    connect(m_wndTree, &QTreeWidget::currentItemChanged, this, &CTreeDlg::onSelectionChanged);
    mapCommands();
}

CTreeDlg::~CTreeDlg()
{
    // The tree is a child widget and is deleted by the QWidget destructor, after this class's part
    // of the object is gone. Clearing the owner first keeps the tree from calling back into it.
    m_wndTree->SetOwner(nullptr);
}

bool CTreeDlg::Create(QMainWindow* pParent, UINT nID)
{
    if (!pParent)
        return false;
    setProperty("controlId", nID);
    pParent->addDockWidget(Qt::LeftDockWidgetArea, this);
    applyBarWidth();
    m_wndTree->RegisterDropTarget();
    return true;
}

void CTreeDlg::onItemExpansion(QTreeWidgetItem* pItem)
{
    // Expanding and collapsing both end here, as GetDisplayImage reads the node's new state
    // itself. A node that is not current keeps its picture, because folders show 6 only while
    // selected.
    if (pItem && pItem == m_wndTree->currentItem())
        CMultiTree::SetImage(pItem, GetDisplayImage(pItem));
}

void CTreeDlg::onSelectionChanged(QTreeWidgetItem* pCurrent, QTreeWidgetItem* pPrevious)
{
    // A folder shows its open or closed picture only while it is selected.
    const TreeNodeKind kind = CMultiTree::KindOf(pPrevious);
    // The folder that loses the selection goes back to 5 even if it stays expanded. An open
    // Results folder shows 6 while selected, then 5 as soon as one of its windows is selected.
    if (kind == NODE_RESULTS || kind == NODE_DATA || kind == NODE_TABLE)
        CMultiTree::SetImage(pPrevious, 5);
    if (pCurrent)
        CMultiTree::SetImage(pCurrent, GetDisplayImage(pCurrent));
}

void CTreeDlg::AddProject(CVantoraDoc* pDoc)
{
    if (!pDoc)
        return;
    CTreeDlgStrings::Register();
    // A hidden tree means that this is the first project since the constructor or ClearTree, so
    // the root is built anew. Later projects skip this block and join the existing tree.
    if (m_wndTree->isHidden()) {
        m_wndTree->setGeometry(widget()->rect());
        m_wndTree->show();
        applyBarWidth();
        // Blocked until the end of this block, so that clearing the tree and building the root do
        // not run the selection and expansion slots.
        const QSignalBlocker block(m_wndTree);
        m_wndTree->clear();
        QTreeWidgetItem* root = m_wndTree->InsertNode(nullptr, LoadString(CTreeDlgStrings::IDS_MY_WORKSPACE),
                                                      NODE_ROOT, VALUE_ROOT, 0);
        root->setExpanded(true);
    }

    // Node and document refer to each other: the node's value is the document's address, and
    // m_hProjectItem keeps the node's handle, which SelectProject uses.
    QTreeWidgetItem* project = m_wndTree->InsertNode(nullptr, pDoc->m_ReportInfo.m_sCaption, NODE_PROJECT,
                                                     quint64(reinterpret_cast<quintptr>(pDoc)), 1, pDoc);
    QFont bold = project->font(0);
    bold.setBold(true);
    project->setFont(0, bold);
    pDoc->m_hProjectItem = CMultiTree::ToHandle(project);

    QTreeWidgetItem* results = m_wndTree->InsertNode(project, LoadString(CTreeDlgStrings::IDS_RESULTS), NODE_RESULTS,
                                                     VALUE_RESULTS, 5);
    addResultWindows(results, *pDoc);
    QTreeWidgetItem* data = m_wndTree->InsertNode(project, LoadString(CTreeDlgStrings::IDS_MEASUREMENT_DATA),
                                                  NODE_DATA, VALUE_DATA, 5);

    // Every list handle is cleared first, because the loop below sets only those in ShownLists().
    // A list that is not shown then has a null handle instead of one from an earlier branch.
    for (int id = CVantoraDoc::LIST_SURFACE; id <= CVantoraDoc::LIST_MULTIPLOT; ++id)
        *pDoc->GetListItem(id) = nullptr;
    const QList<int> lists = pDoc->ShownLists();
    for (int id : lists)
        *pDoc->GetListItem(id) = AddTableNode(pDoc, CMultiTree::ToHandle(data), id);
    if (lists.isEmpty()) {
        // A project without an environmental correction has no lists to show.
        if (IViewRegistry* views = GetViewRegistry())
            for (int i = 0; i < 2; ++i) {
                views->Beep(500, 500);
                views->Beep(1500, 500);
            }
    }
    project->setExpanded(true);

    const QString untitled = LoadString(AFX_IDS_UNTITLED);
    // The newest project's title goes on the root, with one exception: when the workspace already
    // has a path and the document is still untitled, the root keeps its text.
    if (m_workspace.ProjectPath().isEmpty() || pDoc->GetTitle() != untitled)
        SetRootText(pDoc->GetTitle());
    if (QTreeWidgetItem* root = GetRootItem())
        root->setExpanded(true);
}

void CTreeDlg::addResultWindows(QTreeWidgetItem* pResults, const CVantoraDoc& doc)
{
    using S = CTreeDlgStrings;
    const StandardCode::Code std = doc.m_ReportInfo.m_nStandard;
    const EnvCorrMethod::Code choice = doc.m_ReportInfo.m_nEnvCorrType;
    auto add = [&](UINT nText, UINT nViewId, int nImage) {
        m_wndTree->InsertNode(pResults, LoadString(nText), NODE_VIEW, nViewId, nImage);
    };
    // A multiplot has just these two windows; the correction tables below are for the other
    // projects.
    if (doc.IsMultiplot()) {
        add(S::IDS_RESULT_CHART, CVantoraDoc::VIEW_TESTREPORT, 4);
        add(S::IDS_SETTINGS, CVantoraDoc::VIEW_SETTINGS, 2);
        return;
    }
    add(S::IDS_TEST_REPORT, CVantoraDoc::VIEW_TESTREPORT, 4);
    add(S::IDS_RESULT_TABLE, CVantoraDoc::VIEW_RESULT, 1);
    add(S::IDS_K1_TABLE, CVantoraDoc::VIEW_K1, 1);
    // The two K conditions are independent. Iso3741_2010 with ReferenceSource gets the K1(RSS)
    // table but never the K2 table, which needs another standard and a choice other than
    // FreeField.
    if ((std == StandardCode::Iso3741_2010 && choice == EnvCorrMethod::ReferenceSource)
        || StandardCode::HasReferenceSource(std))
        add(S::IDS_K1RSS_TABLE, CVantoraDoc::VIEW_K1RSS, 1);
    if (choice != EnvCorrMethod::FreeField && std != StandardCode::Iso3741_2010)
        add(S::IDS_K2_TABLE, CVantoraDoc::VIEW_K2, 1);
    // Both branches open the same view, VIEW_DI; the standard decides only which label the node
    // carries.
    if (StandardCode::IsIso3744(std))
        add(S::IDS_DIA_TABLE, CVantoraDoc::VIEW_DI, 1);
    else if (std == StandardCode::Iso3745)
        add(S::IDS_DI_TABLE, CVantoraDoc::VIEW_DI, 1);
}

namespace {
int measurementImage(int nListId)
{
    if (nListId == CVantoraDoc::LIST_REVERB)
        return CTreeDlg::IMAGE_REVERB;
    if (nListId == CVantoraDoc::LIST_BACKGROUND)
        return CTreeDlg::IMAGE_BACKGROUND;
    return CTreeDlg::IMAGE_MEASUREMENT;
}

// Relies on the list ids being contiguous from LIST_SURFACE to LIST_MULTIPLOT, both included, as
// does the loop in AddProject that clears the handles.
bool isListId(int nListId) { return nListId >= CVantoraDoc::LIST_SURFACE && nListId <= CVantoraDoc::LIST_MULTIPLOT; }
} // namespace

HTREEITEM CTreeDlg::AddTableNode(CVantoraDoc* pDoc, HTREEITEM hParent, int nListId)
{
    // Without a document or without that list no node is made, and AddProject stores the null
    // result as the list's handle.
    const CPowerDataList* list = pDoc ? pDoc->GetList(nListId) : nullptr;
    if (!list)
        return nullptr;
    QTreeWidgetItem* table = m_wndTree->InsertNode(CMultiTree::FromHandle(hParent), GetListName(nListId), NODE_TABLE,
                                                   quint64(nListId), 5);
    QList<CMultiTree::NodeText> nodes;
    nodes.reserve(list->GetCount());
    // Each node takes the measurement's list position as its value. RemoveMeasurement and
    // SetMeasurementText find the node by that position, not by its title, so equal titles do no
    // harm.
    for (auto it = list->begin(); it != list->end(); ++it)
        nodes.append({it->m_Spectrum.GetTitle(), it.position()});
    m_wndTree->InsertNodes(table, nodes, NODE_MEASUREMENT, measurementImage(nListId));
    return CMultiTree::ToHandle(table);
}

void CTreeDlg::InsertMeasurement(HTREEITEM hTable, int nTableId, POSITION pos, const QString& sTitle)
{
    QTreeWidgetItem* table = CMultiTree::FromHandle(hTable);
    if (!table || !isListId(nTableId))
        return;
    m_wndTree->InsertNode(table, sTitle, NODE_MEASUREMENT, pos, measurementImage(nTableId));
    // Both the folder and the table are opened, as a collapsed level would hide the new
    // measurement.
    if (table->parent())
        table->parent()->setExpanded(true);
    table->setExpanded(true);
}

void CTreeDlg::InsertMeasurements(HTREEITEM hTable, int nTableId, const QList<Measurement>& measurements)
{
    QTreeWidgetItem* table = CMultiTree::FromHandle(hTable);
    // An empty batch returns before anything is expanded, so it leaves the tree as the user had
    // it.
    if (!table || !isListId(nTableId) || measurements.isEmpty())
        return;
    QList<CMultiTree::NodeText> nodes;
    nodes.reserve(measurements.size());
    for (const Measurement& m : measurements)
        nodes.append({m.sTitle, m.pos});
    m_wndTree->InsertNodes(table, nodes, NODE_MEASUREMENT, measurementImage(nTableId));
    if (table->parent())
        table->parent()->setExpanded(true);
    table->setExpanded(true);
}

void CTreeDlg::RemoveMeasurement(HTREEITEM hTable, POSITION pos)
{
    QTreeWidgetItem* table = CMultiTree::FromHandle(hTable);
    if (!table)
        return;
    for (int i = 0; i < table->childCount(); ++i) {
        QTreeWidgetItem* child = table->child(i);
        // The kind is compared too, since a node's value means different things for different
        // kinds: an address, a list id, a view id or a position.
        if (CMultiTree::ValueOf(child) != pos || CMultiTree::KindOf(child) != NODE_MEASUREMENT)
            continue;
        // The selection moves on before the node goes.
        QTreeWidgetItem* next = i + 1 < table->childCount() ? table->child(i + 1) : table;
        // With three children, removing index 1 selects the former index 2, and removing index 2
        // selects the table itself. Selecting before the delete gives onSelectionChanged a
        // previous node that still exists.
        focusTree();
        SelectItem(next);
        // Deleting a QTreeWidgetItem also takes it out of its parent. That shifts the child
        // indexes, so the loop must end here.
        delete child;
        return;
    }
}

void CTreeDlg::SetMeasurementText(HTREEITEM hTable, POSITION pos, const QString& sText)
{
    QTreeWidgetItem* table = CMultiTree::FromHandle(hTable);
    if (!table)
        return;
    for (int i = 0; i < table->childCount(); ++i) {
        QTreeWidgetItem* child = table->child(i);
        if (CMultiTree::ValueOf(child) == pos && CMultiTree::KindOf(child) == NODE_MEASUREMENT) {
            child->setText(0, sText);
            return;
        }
    }
}

void CTreeDlg::SetRootText(const QString& sText)
{
    if (QTreeWidgetItem* root = GetRootItem())
        root->setText(0, sText);
}

int CTreeDlg::GetBarWidth() const
{
    // While the bar shows docked, its width is the user's.
    if (isVisible() && !isFloating())
        return width();
    return m_nBarWidth;
}

void CTreeDlg::SetBarWidth(int nWidth)
{
    // Widths below 40 count as no usable width: 39 becomes 220, while 40 is kept.
    m_nBarWidth = nWidth >= 40 ? nWidth : kDefaultWidth;
    applyBarWidth();
}

void CTreeDlg::applyBarWidth()
{
    // While the bar floats or has no main window as parent, the width just stays in m_nBarWidth.
    // Create and AddProject call this again, which applies it once the bar is docked.
    if (auto* frame = qobject_cast<QMainWindow*>(parentWidget()); frame && !isFloating())
        frame->resizeDocks({this}, {m_nBarWidth}, Qt::Horizontal);
}

void CTreeDlg::ClearTree()
{
    // Must come before the tree is hidden: it saves the width the user has dragged the docked bar
    // to, and applyBarWidth() restores it at the end.
    m_nBarWidth = GetBarWidth();
    // clear() deletes the current node too; with signals blocked, onSelectionChanged does not run
    // during the teardown.
    const QSignalBlocker block(m_wndTree);
    m_wndTree->ForgetDragNodes();
    m_wndTree->clear();
    m_wndTree->hide();
    // Without its tree the bar would shrink to its title.
    applyBarWidth();
}

void CTreeDlg::SelectItem(QTreeWidgetItem* pItem)
{
    if (!pItem)
        return;
    m_wndTree->setCurrentItem(pItem);
    m_wndTree->scrollToItem(pItem);
}

void CTreeDlg::SelectProject(CVantoraDoc* pDoc)
{
    // The handle stands for a node pointer, so it is turned back into a node only after
    // isOpenProject has accepted the document.
    if (!pDoc || !isOpenProject(pDoc))
        return;
    focusTree();
    SelectItem(CMultiTree::FromHandle(pDoc->m_hProjectItem));
}

void CTreeDlg::focusTree()
{
    m_wndTree->setFocus(Qt::OtherFocusReason);
}
