// The tree bar's commands: their states, open, graphs, import and the project's own
// commands for the selected node.
#include <QFileInfo>

#include "analysis/app/commands/MainFrameCommands.h"
#include "analysis/app/workspace/CTreeDlg.h"
#include "analysis/app/workspace/CTreeDlgStrings.h"
#include "analysis/app/workspace/IWorkspaceShell.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/docview/CCmdUI.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/CMultiLineGraph.h"

// Ties each command id to its handler and to the handler that enables or greys it. Most of these
// commands can also be reached without the greyed state being looked at, as OnKeyDownTree does for
// Delete and F2, so the handlers test their conditions again.
void CTreeDlg::mapCommands()
{
    MapCommand(ID_DELETE_MEASUREMENT, [this] { OnDeleteMeasurement(); });
    MapCommand(ID_PROPERTIES, [this] { OnProperties(); });
    MapCommand(ID_OPEN_WINDOW, [this] { OnOpen(); });
    MapCommand(ID_RENAME, [this] { OnRename(); });
    MapCommand(ID_FILE_IMPORT, [this] { OnImport(); });
    MapCommand(ID_FREQ_RANGE, [this] { OnFrequencyRange(); });
    MapCommand(ID_FILE_EXPORT, [this] { OnExport(); });
    MapCommand(ID_FILE_EXPORT_ALL, [this] { OnExportAll(); });
    MapCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
    MapCommand(ID_EDIT_PASTE, [this] { OnEditPaste(); });

    MapUpdate(ID_DELETE_MEASUREMENT, [this](CCmdUI* ui) { OnUpdateDeleteMeasurement(ui); });
    MapUpdate(ID_PROPERTIES, [this](CCmdUI* ui) { OnUpdateProperties(ui); });
    MapUpdate(ID_OPEN_WINDOW, [this](CCmdUI* ui) { OnUpdateOpen(ui); });
    MapUpdate(ID_RENAME, [this](CCmdUI* ui) { OnUpdateRename(ui); });
    MapUpdate(ID_FILE_IMPORT, [this](CCmdUI* ui) { OnUpdateImport(ui); });
    MapUpdate(ID_FREQ_RANGE, [this](CCmdUI* ui) { OnUpdateFrequencyRange(ui); });
    MapUpdate(ID_FILE_EXPORT, [this](CCmdUI* ui) { OnUpdateExport(ui); });
    // Export and Export All share one state handler, so a change to OnUpdateExport moves both
    // entries.
    MapUpdate(ID_FILE_EXPORT_ALL, [this](CCmdUI* ui) { OnUpdateExport(ui); });
    // m_pTransfer may be null, which leaves Copy and Paste disabled; OnEditCopy and OnEditPaste
    // make the same two tests before they act.
    MapUpdate(ID_EDIT_COPY, [this](CCmdUI* ui) { ui->Enable(m_pTransfer && m_pTransfer->CanCopy(*this)); });
    MapUpdate(ID_EDIT_PASTE, [this](CCmdUI* ui) { ui->Enable(m_pTransfer && m_pTransfer->CanPaste(*this)); });
}

// ---- states ---------------------------------------------------------------------------

void CTreeDlg::OnUpdateDeleteMeasurement(CCmdUI* pCmdUI)
{
    // GetSelectedItemInfo overwrites the whole structure, even with no selection or a hidden tree,
    // so item needs no initial value. The state handlers then read hItem to learn whether there is
    // a node at all.
    TVITEM item;
    GetSelectedItemInfo(&item);
    const CVantoraDoc* doc = GetDocument();
    // Mirrors the two branches of OnDeleteMeasurement: a project node, or a measurement that
    // isChangeableMeasurement lets go. Change both places together, or the menu offers a command
    // that does nothing.
    pCmdUI->Enable(item.hItem && doc && (item.nKind == NODE_PROJECT || isChangeableMeasurement(item, doc)));
}

// Properties stays off for a multiplot document, in step with the early return in OnProperties.
void CTreeDlg::OnUpdateProperties(CCmdUI* pCmdUI)
{
    TVITEM item;
    GetSelectedItemInfo(&item);
    const CVantoraDoc* doc = GetDocument();
    const bool node = item.nKind == NODE_TABLE || item.nKind == NODE_MEASUREMENT || item.nKind == NODE_PROJECT;
    pCmdUI->Enable(item.hItem && node && doc && !doc->IsMultiplot());
}

// A node whose cChildren is 1, the mark of a node with children, cannot be opened; OnDblClkTree
// turns it away by the same test.
void CTreeDlg::OnUpdateOpen(CCmdUI* pCmdUI)
{
    TVITEM item;
    GetSelectedItemInfo(&item);
    pCmdUI->Enable(item.hItem && item.cChildren != 1 && GetDocument());
}

// Allows the same nodes as OnBeginLabelEdit, which decides again when the edit really starts.
void CTreeDlg::OnUpdateRename(CCmdUI* pCmdUI)
{
    TVITEM item;
    GetSelectedItemInfo(&item);
    const CVantoraDoc* doc = GetDocument();
    pCmdUI->Enable(doc && item.hItem && (item.nKind == NODE_PROJECT || isChangeableMeasurement(item, doc)));
}

void CTreeDlg::OnUpdateImport(CCmdUI* pCmdUI)
{
    TVITEM item;
    GetSelectedItemInfo(&item);
    const CVantoraDoc* doc = GetDocument();
    // The same three kinds as CTreeDropTarget::TakesFiles, so the menu offers an import on the
    // nodes that also accept dropped files.
    const bool target = item.nKind == NODE_PROJECT || item.nKind == NODE_DATA || item.nKind == NODE_TABLE;
    pCmdUI->Enable(doc && !doc->IsMultiplot() && CVantoraDoc::GetProjectCounter() >= 1 && item.hItem && target);
}

// Unlike import and export, this one stays available for a multiplot document. Any node below a
// project will do, since GetDocument finds the project by walking up from it.
void CTreeDlg::OnUpdateFrequencyRange(CCmdUI* pCmdUI)
{
    TVITEM item;
    GetSelectedItemInfo(&item);
    pCmdUI->Enable(GetDocument() && CVantoraDoc::GetProjectCounter() >= 1 && item.hItem && item.nKind != NODE_ROOT);
}

// Answers for ID_FILE_EXPORT and ID_FILE_EXPORT_ALL alike; neither is offered for a multiplot
// document.
void CTreeDlg::OnUpdateExport(CCmdUI* pCmdUI)
{
    TVITEM item;
    GetSelectedItemInfo(&item);
    const CVantoraDoc* doc = GetDocument();
    pCmdUI->Enable(doc && !doc->IsMultiplot() && CVantoraDoc::GetProjectCounter() >= 1 && item.hItem
                   && item.nKind != NODE_ROOT);
}

// ---- open and graphs ------------------------------------------------------------------

void CTreeDlg::OnOpen()
{
    // Open is the double click on the current node, so both ways of opening share the checks in
    // OnDblClkTree.
    OnDblClkTree(m_wndTree->currentItem());
    focusTree();
}

// Opens a view node by its own id and a measurement through the table it sits in; other kinds fall
// through without effect. The return on a missing hItem has to stay ahead of pItem->parent(),
// because OnOpen passes a null pItem when the tree has no current node.
void CTreeDlg::OnDblClkTree(QTreeWidgetItem* pItem)
{
    CVantoraDoc* doc = GetDocument(CMultiTree::ToHandle(pItem));
    const TVITEM item = CMultiTree::InfoOf(pItem);
    if (!doc || !item.hItem || item.cChildren == 1)
        return;
    if (item.nKind == NODE_VIEW) {
        // For a view node lParam is the view id, which ShowView takes as it stands.
        doc->ShowView(UINT(item.lParam), 0, true);
        return;
    }
    QTreeWidgetItem* parent = pItem->parent();
    if (item.nKind != NODE_MEASUREMENT || !parent)
        return;
    // The table opens whatever the position; only its being non-zero counts.
    doc->ShowView(UINT(CMultiTree::ValueOf(parent)), 1, true);
}

// Shows one spectrum for a measurement node and the spectra of the whole list for a table node.
// Both need the list id first: a table holds it in its own lParam, while a measurement's lParam is
// a list position and the id comes from its parent.
void CTreeDlg::OnProperties()
{
    CVantoraDoc* doc = GetDocument();
    TVITEM item;
    GetSelectedItemInfo(&item);
    QTreeWidgetItem* node = CMultiTree::FromHandle(item.hItem);
    if (!doc || !node || doc->IsMultiplot())
        return;
    int nListId = 0;
    if (item.nKind == NODE_MEASUREMENT) {
        if (!node->parent())
            return;
        nListId = int(CMultiTree::ValueOf(node->parent()));
    } else if (item.nKind == NODE_TABLE) {
        nListId = int(item.lParam);
    } else {
        return;
    }
    const CPowerDataList* list = doc->GetList(nListId);
    if (!list)
        return;
    // The strings have to be registered before the first LoadString below.
    CTreeDlgStrings::Register();
    const QString title = LoadString(CTreeDlgStrings::IDS_PROJECT) + CStringFormat::Format(QStringLiteral("%1d - "), doc->m_nProjectNo)
                          + GetListName(nListId);
    const int lower = doc->m_ReportInfo.m_nLowerFreq;
    const int upper = doc->m_ReportInfo.m_nUpperFreq;
    if (item.nKind == NODE_MEASUREMENT) {
        const QPowerData* data = list->Find(item.lParam);
        if (data) {
            // The graph gets its own copy of the element, so it does not depend on the entry
            // staying in the list. The last argument is false for the head of the list and true
            // for the other rows.
            const QPowerData copy = *data;
            copy.ShowGraph(title, lower, upper, !IsListHead(item));
        }
    } else {
        // Takes the list as it is, head included, unlike the copy buffers, where appendList drops
        // the head.
        QList<QSpectrum> spectra;
        for (const QPowerData& data : *list)
            spectra.append(data.m_Spectrum);
        CMultiLineGraph::ShowGraph(title, lower, upper, spectra);
    }
    focusTree();
}

// ---- import and the project's commands ------------------------------------------------

void CTreeDlg::OnImport()
{
    CTreeDlgStrings::Register();
    CFileDialogRequest request;
    request.m_sFilter = LoadString(CTreeDlgStrings::IDS_IMPORT_FILTER);
    request.m_sTitle = LoadString(CTreeDlgStrings::IDS_IMPORT_TITLE);
    request.m_bHideReadOnly = true;
    QStringList files;
    // A missing shell, a cancelled dialog and an empty choice all end here with nothing imported.
    if (!m_pShell || !m_pShell->GetOpenFileNames(request, &files) || files.isEmpty())
        return;
    // The dialog yields files, so they go on as they are; OnDropFiles, which may receive folders,
    // expands the paths first.
    ImportFiles(files);
}

// The document is fetched when the command runs, not when its state was shown, because the project
// may have been closed or another node selected in between.
void CTreeDlg::OnFrequencyRange()
{
    if (CVantoraDoc* doc = GetDocument())
        doc->OnFreqRange();
}

void CTreeDlg::OnExport()
{
    if (CVantoraDoc* doc = GetDocument())
        doc->OnFileExport();
}

void CTreeDlg::OnExportAll()
{
    if (CVantoraDoc* doc = GetDocument())
        doc->OnFileExportAll();
}

// CanCopy is asked again because the command can be executed without its update handler having run
// for the present selection.
void CTreeDlg::OnEditCopy()
{
    if (m_pTransfer && m_pTransfer->CanCopy(*this))
        m_pTransfer->Copy(*this);
}

void CTreeDlg::OnEditPaste()
{
    if (m_pTransfer && m_pTransfer->CanPaste(*this))
        m_pTransfer->Paste(*this);
}
