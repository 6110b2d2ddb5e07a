#pragma once
// The workspace tree's Copy, Paste and drag inside the tree, through the workspace's
// copy buffers (m_CopyList, m_CopyReportInfo, m_CopyCalc) and the clipboard. Copy fills
// the buffers from the selected node and puts their text on the clipboard. Paste takes
// a file list first (imported like dropped files), then the clipboard text: the control
// program's data sets come from its drag-and-drop file, Vantora's own copies from the
// buffers, into the project of the selected node (never onto the root). A drag copies
// what the dragged node stands for into the target and leaves the buffers as they were.
// The program installs one on the tree bar (CTreeDlg::SetTransfer).
#include <QString>
#include <QStringList>

#include "analysis/app/workspace/CTreeDlg.h"
#include "analysis/app/workspace/CWorkspaceCopy.h"

class CWorkspace;
class CWorkspacePaste;
class IAppContext;
class QMimeData;

class CWorkspaceTransfer : public CTreeDlg::ITransfer {
public:
    // The copy buffers are the workspace's; context: the settings and the data folder.
    CWorkspaceTransfer(CWorkspace& workspace, IAppContext& context);

    bool CanCopy(CTreeDlg& tree) override;
    void Copy(CTreeDlg& tree) override;
    bool CanPaste(CTreeDlg& tree) override;
    // Pastes the clipboard's data.
    void Paste(CTreeDlg& tree) override;
    void DragEnd(CTreeDlg& tree, QTreeWidgetItem* pDragged) override;

    // The steps of Paste, for what the clipboard holds.
    void PasteData(CTreeDlg& tree, const QMimeData* pData);
    void PasteText(CTreeDlg& tree, const QString& sText);
    void PasteFiles(CTreeDlg& tree, const QStringList& entries);
    // From the copy buffers into the selected node's project.
    int PasteProject(CTreeDlg& tree);
    int PasteMeasurements(CTreeDlg& tree);

    // The drag-and-drop file of the control program in the data folder.
    QString DragDropPath() const;
    // The clipboard text of the last Copy.
    const QString& LastCopyText() const { return m_sLastText; }

private:
    using PasteStep = int (CWorkspacePaste::*)(CVantoraDoc*, const TVITEM&) const;
    // Runs one paste step from the buffers into the selected node.
    int paste(CTreeDlg& tree, PasteStep step);
    static CWorkspaceCopy::Node nodeOf(QTreeWidgetItem* pItem);

    CWorkspace& m_workspace;
    IAppContext& m_context;
    QString m_sLastText;
};
