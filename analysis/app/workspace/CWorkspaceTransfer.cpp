/*
 * Moves measurements and project descriptions between tree nodes through the workspace's copy
 * buffers, with a text form on the clipboard. Copying fills the buffers first and derives the text
 * from them. Pasting narrows the clipboard down step by step, from its data to a file list or a
 * text, and the kind of text then picks between importing files and reading the buffers. For the
 * workspace's own copies the text therefore only selects the step, and the data are whatever the
 * buffers hold at that moment. A drag uses the same fill and paste steps without the clipboard.
 */
#include "analysis/app/workspace/CWorkspaceTransfer.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>

#include "analysis/app/import/CImportContext.h"
#include "analysis/app/workspace/CTreeDropTarget.h"
#include "analysis/app/workspace/CWorkspacePaste.h"
#include "analysis/app/workspace/core/CWorkspace.h"
#include "analysis/app/import/ImportStrings.h"
#include "analysis/app/workspace/TransferStrings.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/CMeasListFile.h"

namespace {

bool isCorrectionView(const TVITEM& item)
{
    // The range test needs the view codes from VIEW_K1 to VIEW_K1RSS to stay in one block; a code
    // added between them counts as a correction view too.
    return item.nKind == NODE_VIEW && item.lParam >= CVantoraDoc::VIEW_K1 && item.lParam <= CVantoraDoc::VIEW_K1RSS;
}

bool isResultWindow(const TVITEM& item)
{
    return item.nKind == NODE_VIEW
        && (item.lParam == CVantoraDoc::VIEW_TESTREPORT || item.lParam == CVantoraDoc::VIEW_RESULT);
}

void showInformation(UINT nID) { AfxMessageBox(LoadString(nID), MB_OK | MB_ICONINFORMATION); }

} // namespace

CWorkspaceTransfer::CWorkspaceTransfer(CWorkspace& workspace, IAppContext& context)
    : m_workspace(workspace), m_context(context)
{
    // Both string tables are needed, since the messages shown here come from the import's ids as
    // well as from the transfer's own.
    ImportStrings::Register();
    TransferStrings::Register();
}

CWorkspaceCopy::Node CWorkspaceTransfer::nodeOf(QTreeWidgetItem* pItem)
{
    const TVITEM info = CMultiTree::InfoOf(pItem);
    CWorkspaceCopy::Node node;
    node.nKind = info.nKind;
    node.nValue = info.lParam;
    // Only a measurement carries the value of its parent node; other kinds pass 0.
    node.nParent = info.nKind == NODE_MEASUREMENT && pItem ? CMultiTree::ValueOf(pItem->parent()) : 0;
    node.sText = info.pszText;
    return node;
}

QString CWorkspaceTransfer::DragDropPath() const
{
    // The start data folder wins; CAppFolders::DataDir() serves only when that is empty.
    const QString sDataDir = m_context.StartDataDir();
    const QString dir = sDataDir.isEmpty() ? CAppFolders::DataDir() : sDataDir;
    return CMeasListFile::DragDropPathIn(dir);
}

// ---- Copy -------------------------------------------------------------------------------

bool CWorkspaceTransfer::CanCopy(CTreeDlg& tree)
{
    TVITEM item;
    tree.GetSelectedItemInfo(&item);
    return item.hItem && item.nKind != NODE_ROOT && !isCorrectionView(item) && !tree.GetTree()->IsEditingLabel()
        && CVantoraDoc::GetProjectCounter() >= 1;
}

void CWorkspaceTransfer::Copy(CTreeDlg& tree)
{
    if (!CanCopy(tree))
        return;
    const CVantoraDoc* doc = tree.GetDocument();
    TVITEM item;
    tree.GetSelectedItemInfo(&item);
    // CanCopy counts the open projects but does not ask the tree for its document, so null is
    // still handled here.
    if (!doc)
        return;
    const CWorkspaceCopy::Part part = CWorkspaceCopy::Fill(*doc, nodeOf(CMultiTree::FromHandle(item.hItem)),
                                                           m_workspace.m_CopyList, m_workspace.m_CopyReportInfo, m_workspace.m_CopyCalc);
    // Leaving here keeps the clipboard and m_sLastText as the previous copy set them.
    if (part == CWorkspaceCopy::copyNothing)
        return;
    // For measurements alone the two null pointers keep the report fields and the calculation out
    // of the text, although their buffers exist.
    const bool project = part == CWorkspaceCopy::copyProject;
    m_sLastText = CWorkspaceCopy::Text(m_workspace.m_CopyList, project ? &m_workspace.m_CopyReportInfo : nullptr,
                                       project ? &m_workspace.m_CopyCalc : nullptr);
    if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setText(m_sLastText);
}

// ---- Paste ------------------------------------------------------------------------------

bool CWorkspaceTransfer::CanPaste(CTreeDlg& tree)
{
    TVITEM item;
    tree.GetSelectedItemInfo(&item);
    if (isCorrectionView(item))
        return false;
    // Accepted before the child test at the end, which would refuse a result window that has no
    // child nodes.
    if (isResultWindow(item))
        return true;
    if (!item.hItem || tree.GetTree()->IsEditingLabel() || CVantoraDoc::GetProjectCounter() < 1)
        return false;
    return item.nKind != NODE_ROOT && item.cChildren != 0;
}

void CWorkspaceTransfer::Paste(CTreeDlg& tree)
{
    const QClipboard* clipboard = QApplication::clipboard();
    PasteData(tree, clipboard ? clipboard->mimeData() : nullptr);
}

void CWorkspaceTransfer::PasteData(CTreeDlg& tree, const QMimeData* pData)
{
    // Files are tested before text because a file list often carries its paths as text too, and
    // those would go to Classify instead of the import.
    if (pData && pData->hasUrls()) {
        PasteFiles(tree, CTreeDropTarget::LocalFiles(pData));
        return;
    }
    if (!pData || !pData->hasText()) {
        showInformation(ImportStrings::IDS_INVALID_FORMAT);
        return;
    }
    PasteText(tree, pData->text());
}

void CWorkspaceTransfer::PasteFiles(CTreeDlg& tree, const QStringList& entries)
{
    tree.ImportFiles(CWorkspacePaste::ExpandPathList(entries));
}

void CWorkspaceTransfer::PasteText(CTreeDlg& tree, const QString& sText)
{
    switch (CWorkspacePaste::Classify(sText)) {
    case CWorkspacePaste::textCtrlData: {
        // The text only signals that data are there; the measurements are imported from the file
        // at this path.
        const QString path = DragDropPath();
        // Mirelda removes the file when it ends; its text on the clipboard outlives it.
        if (!QFileInfo(path).isFile()) {
            showInformation(TransferStrings::IDS_COPY_GONE);
            return;
        }
        tree.ImportFiles({path});
        return;
    }
    // The two steps are independent: the result of the first is not looked at, so the measurements
    // are pasted even when it returns -1.
    case CWorkspacePaste::textProjectAndMeasurements:
        PasteProject(tree);
        PasteMeasurements(tree);
        return;
    case CWorkspacePaste::textMeasurements: PasteMeasurements(tree); return;
    case CWorkspacePaste::textProject: PasteProject(tree); return;
    // The one case that reaches the message below the switch; the others return.
    case CWorkspacePaste::textInvalid: break;
    }
    showInformation(ImportStrings::IDS_INVALID_FORMAT);
}

int CWorkspaceTransfer::paste(CTreeDlg& tree, PasteStep step)
{
    // The paster keeps references to this context and to the buffers, so the context is declared
    // before it and must live until the step has run.
    const CImportContext context(m_context.GetSettings(), tree, nullptr);
    TVITEM target;
    // The target is read anew for each step, so whatever is selected at the call decides where the
    // data go.
    tree.GetSelectedItemInfo(&target);
    const CWorkspacePaste paster(context, m_workspace.m_CopyList, m_workspace.m_CopyReportInfo, m_workspace.m_CopyCalc);
    return (paster.*step)(tree.GetDocument(), target);
}

int CWorkspaceTransfer::PasteProject(CTreeDlg& tree) { return paste(tree, &CWorkspacePaste::PasteProject); }

int CWorkspaceTransfer::PasteMeasurements(CTreeDlg& tree) { return paste(tree, &CWorkspacePaste::PasteMeasurements); }

// ---- drag inside the tree ---------------------------------------------------------------

void CWorkspaceTransfer::DragEnd(CTreeDlg& tree, QTreeWidgetItem* pDragged)
{
    // The source is the dragged node's project, while the paste steps write to the selected node.
    // The drop target must therefore be selected before this call: with a node of project A
    // dragged and one of B selected, Fill reads A and the paste changes B.
    const CVantoraDoc* source = pDragged ? tree.GetDocument(CMultiTree::ToHandle(pDragged)) : nullptr;
    if (!source)
        return;
    // The drag lends the buffers; a copy made before it is pasted as before afterwards.
    const CPowerDataList savedList = m_workspace.m_CopyList;
    const CReportInfo savedInfo = m_workspace.m_CopyReportInfo;
    const CCalc savedCalc = m_workspace.m_CopyCalc;
    const CWorkspaceCopy::Part part =
        CWorkspaceCopy::Fill(*source, nodeOf(pDragged), m_workspace.m_CopyList, m_workspace.m_CopyReportInfo, m_workspace.m_CopyCalc);
    // A project runs both steps, its description first; any other part that holds something runs
    // only the second.
    if (part == CWorkspaceCopy::copyProject)
        PasteProject(tree);
    if (part != CWorkspaceCopy::copyNothing)
        PasteMeasurements(tree);
    // Reached for copyNothing as well. A return added between Fill and this point would leave the
    // dragged data in the buffers for the next paste.
    m_workspace.m_CopyList = savedList;
    m_workspace.m_CopyReportInfo = savedInfo;
    m_workspace.m_CopyCalc = savedCalc;
}
