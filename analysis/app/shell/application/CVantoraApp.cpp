/*
 * Connects the workspace with the commands, the windows and the program-wide services. Commands
 * arrive through the maps filled in registerCommands, and the file commands go on to m_Workspace,
 * whose results decide about the caption and the recent-file list. Calls for the main window reach
 * m_pFrame only while it is set, so the object also works without windows. Construction installs
 * the object as application context and project shell, and destruction closes the projects before
 * it withdraws.
 */
#include "analysis/app/shell/application/CVantoraApp.h"

#include "analysis/app/commands/AppCommands.h"
#include "analysis/app/shell/application/AppStrings.h"
#include "analysis/app/shell/about/CAboutDlg.h"
#include "analysis/app/shell/frames/CHiddenFrame.h"
#include "analysis/app/workspace/IWorkspaceFrame.h"
#include "analysis/app/shell/about/VersionReader.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/docview/CCmdUI.h"
#include "platform/framework/files/CDialogFolder.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/framework/strings/CStringTable.h"

CVantoraApp::CVantoraApp()
    : m_pFrames(std::make_unique<CHiddenFrameFactory>(this)), m_Workspace(*this, m_pFrames.get())
{
    RegisterAppStrings();
    CVantoraDoc::RegisterStrings();
    m_sCaption = QString::fromLatin1(kAppName);
    registerCommands();
    installServices();
}

CVantoraApp::~CVantoraApp()
{
    // The projects are closed first, while this object is still installed as their context and
    // shell.
    m_Workspace.Projects().CloseAll();
    uninstallServices();
    // The current profile is cleared only when it is this object's own, which is about to be
    // destroyed with the members; otherwise a dangling pointer would remain.
    if (m_pProfile && &CProfile::Current() == m_pProfile.get())
        CProfile::SetCurrent(nullptr);
}

void CVantoraApp::installServices()
{
    // Both setters hand back the previous object, which is kept for uninstallServices.
    m_pPrevContext = SetAppContext(this);
    m_pPrevShell = SetProjectShell(this);
    m_bInstalled = true;
}

void CVantoraApp::uninstallServices()
{
    if (!m_bInstalled)
        return;
    // Put back what was there only when nobody replaced this object in the meantime.
    if (GetAppContext() == this)
        SetAppContext(m_pPrevContext);
    if (GetProjectShell() == this)
        SetProjectShell(m_pPrevShell);
    m_bInstalled = false;
}

void CVantoraApp::registerCommands()
{
    MapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    MapCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    MapCommand(ID_FILE_CLOSE_WORKSPACE, [this] { OnFileClose(); });
    MapCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    MapCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    // The ids are consecutive, one per possible list entry; subtracting the first gives the list
    // index, so ID_FILE_MRU_FILE1 + 2 opens entry 2.
    MapCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + CRecentFileList::kMaxEntries - 1,
                    [this](UINT nID) { OnOpenRecentFile(int(nID - ID_FILE_MRU_FILE1)); });
    MapCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    for (UINT nID : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_TOOLS_DRIFTEL, ID_TOOLS_MIRELDA})
        MapUpdate(nID, [this](CCmdUI* pCmdUI) { OnUpdateProjectCommand(pCmdUI); });
}

IWorkspaceTree* CVantoraApp::GetWorkspaceTree() const { return m_pFrame ? m_pFrame->GetWorkspaceTree() : nullptr; }

void CVantoraApp::ShowTitleCaption(const QString& sTitle)
{
    SetCaption(QString::fromLatin1(kAppName) + QStringLiteral(" - ") + sTitle);
}

void CVantoraApp::SetTreeRootText(const QString& sText)
{
    if (m_pFrame)
        m_pFrame->SetTreeRootText(sText);
}

void CVantoraApp::ClearTree()
{
    if (m_pFrame)
        m_pFrame->ClearTree();
}

void CVantoraApp::OnFileSave() { m_Workspace.Save(); }

void CVantoraApp::OnFileSaveAs() { m_Workspace.SaveAs(); }

bool CVantoraApp::OpenDocumentFile(const QString& sPath) { return m_Workspace.Open(sPath) == CWorkspace::openDone; }

void CVantoraApp::OnOpenRecentFile(int nIndex)
{
    const QString sPath = m_RecentFiles.At(nIndex);
    if (sPath.isEmpty())
        return;
    // Only an entry that cannot be read leaves the list.
    if (m_Workspace.Open(sPath) == CWorkspace::openUnreadable)
        m_RecentFiles.Remove(m_RecentFiles.Entries().indexOf(sPath));
}

void CVantoraApp::OnFileClose()
{
    // The caption stays as it is when Close returns false.
    if (m_Workspace.Close())
        SetCaption(QString::fromLatin1(kAppName));
}

void CVantoraApp::AddToRecentFileList(const QString& sPath)
{
    // Member files take a path too; only the project file enters the list.
    if (!sPath.isEmpty() && sPath == m_Workspace.ProjectPath()) {
        // The same path also goes to CDialogFolder, so member files affect neither the list nor
        // the noted folder.
        m_RecentFiles.Add(sPath);
        CDialogFolder::NoteFile(sPath);
    }
}

CProfile& CVantoraApp::Profile() { return m_pProfile ? *m_pProfile : CProfile::Current(); }

const CProfile& CVantoraApp::Profile() const { return m_pProfile ? *m_pProfile : CProfile::Current(); }

QString CVantoraApp::GetVersionText() const
{
    // The empty path stands for the program itself. A build version "1.0.0" comes out as "1.0 ",
    // with the blank of the short form.
    return VersionReader(QString()).GetVersionString(VersionReader::keyFileVersion, VersionReader::FLAG_SHORT);
}

bool CVantoraApp::RunFreqRangeDlg(int* pLower, int* pUpper, BandScale::Code nFilter)
{
    // Without a frame the result is false and pLower and pUpper are not touched.
    return m_pFrame && m_pFrame->RunFreqRangeDlg(pLower, pUpper, nFilter);
}

bool CVantoraApp::TreeHasFocus() const { return m_pFrame && m_pFrame->TreeHasFocus(); }

bool CVantoraApp::RouteToTree(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    return m_pFrame && m_pFrame->RouteToTree(nID, nCode, pCmdUI);
}

void CVantoraApp::SetCaption(const QString& sCaption)
{
    // Stored before the frame is asked, so GetCaption is right even while no window exists.
    m_sCaption = sCaption;
    if (m_pFrame)
        m_pFrame->SetCaption(sCaption);
}

void CVantoraApp::SetStatusText(const QString& sText)
{
    if (m_pFrame)
        m_pFrame->SetStatusText(sText);
}

void CVantoraApp::OnUpdateProjectCommand(CCmdUI* pCmdUI)
{
    if (pCmdUI)
        pCmdUI->Enable(CVantoraDoc::GetProjectCounter() > 0);
}

void CVantoraApp::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.exec();
}
