#pragma once
// The workspace tree bar: a dock on the left of the main frame that shows every open
// project as a branch (its result windows, its measurement lists and each measurement)
// and runs the commands on the selected node: open, graph, delete, rename, import,
// export and frequency range. The project documents build their branches through it
// (IWorkspaceTree). Copy, Paste and the end of a drag inside the tree go to the transfer
// handler that the program installs; files dropped from outside go to the import.
#include <QDockWidget>
#include <QPoint>
#include <QStringList>

#include <memory>

#include "analysis/app/workspace/CMultiTree.h"
#include "analysis/app/import/IImportSelection.h"
#include "analysis/model/document/IWorkspaceTree.h"
#include "platform/framework/docview/CCmdTarget.h"

struct CAppSettings;
class CVantoraDoc;
class CWorkspace;
class IMeasAssignPrompt;
class IWorkspaceShell;
class QMainWindow;
class QMenu;

class CTreeDlg : public QDockWidget,
                 public CCmdTarget,
                 public IWorkspaceTree,
                 public IImportSelection,
                 public CMultiTree::IOwner {
    Q_OBJECT
public:
    // Copy and Paste of the workspace and the end of a drag inside the tree.
    class ITransfer {
    public:
        virtual ~ITransfer() = default;
        virtual bool CanCopy(CTreeDlg& tree) = 0;
        virtual void Copy(CTreeDlg& tree) = 0;
        virtual bool CanPaste(CTreeDlg& tree) = 0;
        virtual void Paste(CTreeDlg& tree) = 0;
        // pDragged was dragged onto the node now selected.
        virtual void DragEnd(CTreeDlg& tree, QTreeWidgetItem* pDragged) { (void)tree, (void)pDragged; }
    };

    // Node values of the folders and the root.
    static constexpr quint64 VALUE_ROOT = 10;
    static constexpr quint64 VALUE_RESULTS = 101;
    static constexpr quint64 VALUE_DATA = 121;
    // Images of the measurement nodes.
    static constexpr int IMAGE_MEASUREMENT = 7;
    static constexpr int IMAGE_REVERB = 16;
    static constexpr int IMAGE_BACKGROUND = 19;

    // The tree of the workspace's projects; its imports read with the settings.
    CTreeDlg(CWorkspace& workspace, CAppSettings& settings, QWidget* pParent = nullptr);
    ~CTreeDlg() override;

    // Docks the bar on the left of the frame with the control id (32771); the tree stays
    // hidden until the first project is added.
    bool Create(QMainWindow* pParent, UINT nID);
    // Commands of the context menu go here (the main frame's routing).
    void SetCommandTarget(CCmdTarget* pTarget) { m_pCommandTarget = pTarget; }
    void SetTransfer(ITransfer* pTransfer) { m_pTransfer = pTransfer; }
    ITransfer* GetTransfer() const { return m_pTransfer; }
    // The Measurement Assignment dialog of the imports; without one its questions count
    // as cancelled.
    void SetAssignPrompt(IMeasAssignPrompt* pPrompt) { m_pAssignPrompt = pPrompt; }
    // The import's file dialog and the project windows, which the program's shell gives.
    void SetShell(IWorkspaceShell* pShell) { m_pShell = pShell; }
    IWorkspaceShell* GetShell() const { return m_pShell; }

    CMultiTree* GetTree() const { return m_wndTree; }

    // --- nodes (CTreeDlg_Nodes.cpp) ---
    // The selected node, or all zero.
    TVITEM* GetSelectedItemInfo(TVITEM* pItem) const;
    // The open project the node belongs to (the selected node for nullptr), or nullptr.
    CVantoraDoc* GetDocument(HTREEITEM hItem = nullptr) const;
    // The node is the "Average" head of its list.
    bool IsListHead(TVITEM item) const;
    QTreeWidgetItem* GetRootItem() const;
    // The displayed image: a selected folder shows 6 while expanded, else 5.
    static int GetDisplayImage(const QTreeWidgetItem* pItem);
    // The list's name ("Surface data" ...); "" for another id.
    static QString GetListName(int nListId);

    // --- the branches ---
    void AddProject(CVantoraDoc* pDoc) override;
    HTREEITEM AddTableNode(CVantoraDoc* pDoc, HTREEITEM hParent, int nListId);
    void InsertMeasurement(HTREEITEM hTable, int nTableId, POSITION pos, const QString& sTitle) override;
    void InsertMeasurements(HTREEITEM hTable, int nTableId, const QList<Measurement>& measurements) override;
    void RemoveMeasurement(HTREEITEM hTable, POSITION pos) override;
    void SetMeasurementText(HTREEITEM hTable, POSITION pos, const QString& sText) override;
    void SetRootText(const QString& sText);
    // Deletes every node and hides the tree until the next project.
    void ClearTree();

    // The width the bar opens at with the tree: the user's last one, else 220 pixels.
    static constexpr int kDefaultWidth = 220;
    int GetBarWidth() const;
    void SetBarWidth(int nWidth);
    // Gives the tree the focus and selects the project's node.
    void SelectProject(CVantoraDoc* pDoc);
    void SelectItem(QTreeWidgetItem* pItem);

    // Hands the paths to the import dispatcher, into the project of the selected node;
    // 0, or -1 when no project is selected at the end.
    int ImportFiles(const QStringList& files);

    // --- IImportSelection ---
    CVantoraDoc* GetSelectedProject() override { return GetDocument(); }
    // The list id of a selected table node, the id of a folder or window; 0 for a
    // project, a measurement or no node.
    int GetSelectedItemValue() override;
    void SetProjectText(CVantoraDoc* pDoc, const QString& sText) override;

    // --- commands (CTreeDlg_Commands.cpp, CTreeDlg_Edit.cpp) ---
    void OnDeleteMeasurement();
    void OnProperties();
    void OnOpen();
    void OnRename();
    void OnImport();
    void OnFrequencyRange();
    void OnExport();
    void OnExportAll();
    void OnEditCopy();
    void OnEditPaste();

    void OnUpdateDeleteMeasurement(CCmdUI* pCmdUI);
    void OnUpdateProperties(CCmdUI* pCmdUI);
    void OnUpdateOpen(CCmdUI* pCmdUI);
    void OnUpdateRename(CCmdUI* pCmdUI);
    void OnUpdateImport(CCmdUI* pCmdUI);
    void OnUpdateFrequencyRange(CCmdUI* pCmdUI);
    void OnUpdateExport(CCmdUI* pCmdUI);

    // --- CMultiTree::IOwner (CTreeDlg_Keys.cpp, CTreeDlg_Edit.cpp) ---
    void OnTreeFocus(bool bGained) override;
    bool OnKeyDownTree(int nKey, Qt::KeyboardModifiers modifiers) override;
    void OnDblClkTree(QTreeWidgetItem* pItem) override;
    bool OnBeginLabelEdit(QTreeWidgetItem* pItem) override;
    bool OnEndLabelEdit(QTreeWidgetItem* pItem, const QString& sText) override;
    void OnContextMenu(QPoint globalPos) override;
    // The end of a drag inside the tree (the target selected): the transfer copies what
    // the dragged node stands for into the target's project.
    void OnDragEnd() override;
    // Dropped files and folders, folders expanded, into the project now selected.
    void OnDropFiles(const QStringList& files) override;

    // The tree's context menu with the commands' states, as it is shown.
    std::unique_ptr<QMenu> BuildContextMenu();

    // The tree or its label editor has the keyboard focus.
    bool m_bTreeHasFocus = false;

protected:
    // Runs the menu with its right edge at the point.
    virtual void TrackPopupMenu(QMenu* pMenu, QPoint point);

private:
    void mapCommands();
    void onItemExpansion(QTreeWidgetItem* pItem);
    void onSelectionChanged(QTreeWidgetItem* pCurrent, QTreeWidgetItem* pPrevious);
    void addResultWindows(QTreeWidgetItem* pResults, const CVantoraDoc& doc);
    void deleteProject(CVantoraDoc* pDoc, QTreeWidgetItem* pItem);
    void deleteMeasurement(CVantoraDoc* pDoc, QTreeWidgetItem* pItem);
    // A project that is open and whose node is the given one.
    bool isOpenProject(const CVantoraDoc* pDoc) const;
    // The measurement may be deleted or renamed: not a list's head outside a multiplot.
    bool isChangeableMeasurement(const TVITEM& item, const CVantoraDoc* pDoc) const;
    void focusTree();
    // Gives the docked bar its width when the tree comes back.
    void applyBarWidth();

    CWorkspace& m_workspace;
    CAppSettings& m_settings;
    CMultiTree* m_wndTree = nullptr;
    int m_nBarWidth = kDefaultWidth;
    CCmdTarget* m_pCommandTarget = nullptr;
    ITransfer* m_pTransfer = nullptr;
    IMeasAssignPrompt* m_pAssignPrompt = nullptr;
    IWorkspaceShell* m_pShell = nullptr;
};
