#pragma once
// Vantora's main window: the menu bar, the toolbar, the status bar, the workspace tree
// bar docked on the left and the project windows as tabs of an MDI area. It owns the
// program-wide option commands (corrections, options, the three calculation switches)
// and recalculates every open project when one changes, routes the workspace commands
// to the tree bar while the tree has the focus and every other command through the
// active view, its project, the frame and the application, runs the unattended job
// posted to it, and ends the program in order when it is closed.
//
// It is the application's IWorkspaceFrame, the views' IMainFrame and the job's host;
// Create installs it as all three and installs the project windows' view registry.
#include <QHash>
#include <QMainWindow>
#include <QString>

#include <memory>

#include "analysis/app/job/IAutoJobHost.h"
#include "analysis/app/workspace/IWorkspaceFrame.h"
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/reports/IMainFrame.h"
#include "platform/framework/docview/CCmdTarget.h"

class CChildFrame;
class CMeasAssignPrompt;
class CTreeDlg;
class CView;
class CViewRegistry;
class CVantoraApp;
class IViewRegistry;
class QAction;
class QDialog;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;

class CMainFrame : public QMainWindow,
                   public CCmdTarget,
                   public IWorkspaceFrame,
                   public IMainFrame,
                   public IAutoJobHost {
    Q_OBJECT
public:
    // The values of the options sheet.
    struct SOptionValues {
        int m_nPopupWindow = 0;
        int m_nReverbImport = 0;
        bool m_bLaunchExcel = false;
        QString m_sTemplateDir;
        QString m_sSkin;
    };
    // The frame's dialogs that are built elsewhere: the options sheet (pop-up window,
    // reverberation import, export template, appearance) and the frequency range.
    class IDialogs {
    public:
        virtual ~IDialogs() = default;
        // True on OK with the user's choices in values.
        virtual bool RunOptions(SOptionValues& values) = 0;
        virtual bool RunFreqRange(int* pLower, int* pUpper, BandScale::Code nFilter) = 0;
    };

    // The profile section of the window layout.
    static constexpr const char* kLayoutSection = "Workspace";
    // The skins the appearance page offers.
    static QStringList Skins();

    explicit CMainFrame(CVantoraApp& app, QWidget* pParent = nullptr);
    ~CMainFrame() override;

    // Builds the bars, the menu, the tree bar and the tabs, sets the check marks and
    // installs the frame; false when a part cannot be made.
    bool Create();
    // Shows the window as start-up asks: normally with the saved layout, or for a job
    // without it, minimised and not activated unless the job says otherwise.
    void ShowAtStartup();
    // Queues the unattended job; it runs once the event loop runs.
    void PostAutoJob();
    void OnAutoJob();

    void SetDialogs(IDialogs* pDialogs) { m_pDialogs = pDialogs; }

    CTreeDlg* m_wndTreeBar = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    QMdiArea* GetMdiArea() const { return m_pMdiArea; }
    CViewRegistry* GetViewRegistry() const { return m_pViews.get(); }
    // The action of a command of the menu, the toolbar or the keys; nullptr for none.
    QAction* GetAction(UINT nID) const { return m_actions.value(nID); }
    QMenu* GetMenu(const QString& sTitle) const;

    // The active project window and its view, or nullptr.
    CChildFrame* GetActiveFrame() const;
    CView* GetActiveView() const;

    // --- commands (CMainFrame_Commands.cpp) ---
    void OnCorrectionsSetup();
    void OnOptions();
    void OnExactRating();
    void OnShiftedRefCurve();
    void OnBgnCorrection();
    void OnUpdateCalcOption(CCmdUI* pCmdUI);
    // F6 and Shift+F6: from the active window into the workspace tree and back.
    void OnNextPane(bool bForward);
    // A skin other than the current one is stored and applied at once.
    void SetSkin(const QString& sSkin);
    static void ApplySkin(const QString& sSkin);

    // The caption: "Vantora - " and the workspace title.
    void OnUpdateFrameTitle();
    // Runs the update handlers of every action.
    void UpdateCommandUI();

    // --- routing (CMainFrame_Routing.cpp) ---
    bool OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    static bool IsTreeCommand(UINT nID);

    // --- IMainFrame ---
    void CheckMenuItem(UINT nID, bool bChecked) override;
    void RecalcAllDocuments(int nHint) override;
    QWidget* GetMenuOwner() const override { return const_cast<CMainFrame*>(this); }

    // --- IWorkspaceFrame ---
    // The caption always names the workspace title, whatever text comes.
    void SetCaption(const QString& sCaption) override;
    void SetStatusText(const QString& sText) override;
    IWorkspaceTree* GetWorkspaceTree() override;
    void SetTreeRootText(const QString& sText) override;
    void ClearTree() override;
    bool RunFreqRangeDlg(int* pLower, int* pUpper, BandScale::Code nFilter) override;
    bool TreeHasFocus() const override;
    bool RouteToTree(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    // --- IAutoJobHost ---
    void SelectProject(CVantoraDoc* pDoc) override;
    // The job imports its files itself, each into the list it names.
    bool ImportFiles(const QStringList& files) override;
    void PostClose() override;

    // --- closing (CMainFrame_Close.cpp) ---
    // The save prompt, the layout, all projects closed; false when the user cancelled.
    bool OnClose();
    // The layout as named values in the profile (bars' areas, sizes, shown), applied
    // through the frame's own calls; false when none was stored or a value was refused.
    void SaveLayout();
    bool RestoreLayout();

protected:
    // Runs a modal dialog; tests replace it.
    virtual int DoModal(QDialog& dlg);
    void closeEvent(QCloseEvent* event) override;

private:
    // CMainFrame_Menu.cpp
    void createActions();
    void createMenus();
    void createToolBar();
    QAction* addAction(UINT nID, const QString& sText, const QKeySequence& key = QKeySequence());
    void onActionTriggered(UINT nID);
    void mapCommands();
    // The menu of the active window: the frame's, or the project windows' one.
    void updateMenuForWindow();
    void setInitialChecks();
    void installServices();
    void uninstallServices();

    CVantoraApp& m_app;
    // The caption the workspace set; empty until it sets one.
    QString m_sCaption;
    QMdiArea* m_pMdiArea = nullptr;
    std::unique_ptr<CViewRegistry> m_pViews;
    std::unique_ptr<CMeasAssignPrompt> m_pAssignPrompt;
    QHash<UINT, QAction*> m_actions;
    QTimer* m_pIdleUpdate = nullptr;
    IDialogs* m_pDialogs = nullptr;
    IMainFrame* m_pPrevMainFrame = nullptr;
    IViewRegistry* m_pPrevViews = nullptr;
    bool m_bInstalled = false;
    bool m_bClosed = false;
};
