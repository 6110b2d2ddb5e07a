/*
 * Builds the running program around one application object and takes it down again. Start installs
 * the prompts and launchers, initialises the application, then adds the language and the windows;
 * Finish goes back through these and works out the exit status. Many parts are reached through
 * global setters, so each must be withdrawn there before its object is deleted. The flags for
 * started, initialised and finished let Run, a caller's own Finish and the destructor meet without
 * doing the work twice.
 */
#include "analysis/app/shell/application/CVantoraProgram.h"

#include <QApplication>

#include "analysis/app/shell/commands/CAppCommandUi.h"
#include "analysis/app/shell/commands/CAppCommands.h"
#include "analysis/app/shell/commands/CPrintCommands.h"
#include "analysis/app/shell/desktop/CDesktopFileLauncher.h"
#include "analysis/app/shell/frames/CFrameDialogs.h"
#include "analysis/app/shell/frames/CMainFrame.h"
#include "analysis/app/shell/frames/CWorkspaceShell.h"
#include "analysis/reports/printing/CPrintDestination.h"
#include "analysis/app/wizard/CNewProjectWizard.h"
#include "analysis/app/shell/desktop/CProcessLauncher.h"
#include "analysis/app/shell/desktop/CQtFileDialogs.h"
#include "analysis/app/shell/application/CVantoraApp.h"
#include "analysis/app/workspace/CTreeDlg.h"
#include "analysis/app/shell/application/CVantoraCommandLine.h"
#include "analysis/app/workspace/CWorkspaceTransfer.h"
#include "analysis/model/appcontext/IFileDialogs.h"
#include "analysis/model/appcontext/IFileLauncher.h"
#include "analysis/tables/ICopyBuffer.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CTranslation.h"
#include "platform/framework/gui/CWidgetPrompt.h"
#include "platform/meastool/IGraphWindows.h"
#include "platform/meastool/gui/CGraphWindows.h"

namespace {
// The tables' copy list is the application's.
class CAppCopyBuffer : public ICopyBuffer {
public:
    explicit CAppCopyBuffer(CVantoraApp& app) : m_app(app) {}
    // Looked up in the workspace at each call, so the tables work on the application's own list
    // and no second copy exists.
    CPowerDataList& GetCopyList() override { return m_app.Workspace().m_CopyList; }

private:
    CVantoraApp& m_app;
};
} // namespace

// m_bJob is worked out here, before the application exists, because installForms needs it first.
// m_bUserForms reads it, so m_bJob must stay declared before it in the class.
CVantoraProgram::CVantoraProgram(const QStringList& arguments, bool bUserForms)
    : m_arguments(arguments), m_bJob(!CVantoraCommandLine(arguments).m_sAutoFile.isEmpty()),
      m_bUserForms(bUserForms && !m_bJob)
{
}

// Covers a caller that started the program and never called Finish; the settings are then still
// stored. After a Finish, uninstall finds its owned pointers empty.
CVantoraProgram::~CVantoraProgram()
{
    if (m_bStarted && !m_bFinished)
        Finish(0);
    uninstall();
}

int CVantoraProgram::Run()
{
    int nResult = 0;
    if (Start()) {
        Show();
        nResult = QApplication::exec();
    } else if (m_bInitialised) {
        nResult = 1; // the main frame could not be made
    }
    // Start-up that ends the program (the registration switches) ends it with the
    // shutdown's status.
    return Finish(nResult);
}

// Works once; a second call returns false. m_bStarted is set before anything is made, so a
// start-up that fails halfway is still taken down by Finish.
bool CVantoraProgram::Start()
{
    if (m_bStarted)
        return false;
    m_bStarted = true;
    // Comes before InitInstance, which may already have to report an unreadable profile.
    installForms();
    m_pApp = std::make_unique<CVantoraApp>();
    if (!m_pApp->InitInstance(m_arguments))
        return false;
    m_bInitialised = true;
    // The language is known only after InitInstance has read it, and the translation must be in
    // place before the windows make their texts.
    installLanguage();
    installWindows();
    return m_pFrame != nullptr;
}

void CVantoraProgram::installForms()
{
    // A job asks nobody: its boxes go to standard error and its file dialogs count as
    // cancelled.
    if (m_bUserForms) {
        m_pPrevForm = CPromptService::SetForm(std::make_shared<CWidgetPrompt>());
        m_bFormSet = true;
        m_pDialogs = std::make_unique<CQtFileDialogs>();
        SetFileDialogs(m_pDialogs.get());
    }
    // A launcher given through UseFileLauncher is used but not owned; m_pFileLauncher stays empty
    // then.
    if (!m_pUsedFileLauncher) {
        m_pFileLauncher = std::make_unique<CDesktopFileLauncher>();
        m_pUsedFileLauncher = m_pFileLauncher.get();
    }
    SetFileLauncher(m_pUsedFileLauncher);
    if (!m_pLauncher) {
        m_pProcessLauncher = std::make_unique<CProcessLauncher>();
        m_pLauncher = m_pProcessLauncher.get();
    }
}

void CVantoraProgram::installLanguage()
{
    // The German texts, when there is a translation beside the program; else English.
    if (m_pApp->StartLanguage() != QLatin1String("D"))
        return;
    m_pTranslator = CTranslation::Install(QStringLiteral("VantoraGer.qm"),
                                          {QCoreApplication::applicationDirPath(), m_pApp->StartAppDir()});
}

// Leaves m_pFrame null when the frame cannot be created, which makes Start return false; the later
// parts all hang on the frame or the commands and are not made then.
void CVantoraProgram::installWindows()
{
    CVantoraApp& app = *m_pApp;
    m_pCopyBuffer = std::make_unique<CAppCopyBuffer>(app);
    SetCopyBuffer(m_pCopyBuffer.get());

    auto frame = std::make_unique<CMainFrame>(app);
    if (!frame->Create())
        return;
    m_pFrame = std::move(frame);
    // The tree's Copy, Paste and drag end; its drop target registers with the tree bar.
    m_pTransfer = std::make_unique<CWorkspaceTransfer>(app.Workspace(), app);
    m_pFrame->m_wndTreeBar->SetTransfer(m_pTransfer.get());
    // What the tree reaches of the shell: the import's file dialog, the project windows.
    m_pWorkspaceShell = std::make_unique<CWorkspaceShell>();
    m_pFrame->m_wndTreeBar->SetShell(m_pWorkspaceShell.get());
    m_pFrameDialogs = std::make_unique<CFrameDialogs>(m_pFrame.get());
    m_pFrame->SetDialogs(m_pFrameDialogs.get());
    m_pWizard = std::make_unique<CNewProjectWizard>(m_pFrame.get());
    app.SetNewProjectWizard(m_pWizard.get());

    m_pGraphs = std::make_unique<CGraphWindows>(m_pFrame.get());
    SetGraphWindows(m_pGraphs.get());

    m_pCommandUi = std::make_unique<CAppCommandUi>(m_pFrame.get());
    m_pCommands = std::make_unique<CAppCommands>(app, *m_pCommandUi, *m_pLauncher);
    m_pCommands->Register();

    m_pPrinting = std::make_unique<CPrintCommands>(app);
    m_pPrinting->Install();
    // The program's printer choice and print dialogs; one installed before (tests) stays.
    m_pDestination = std::make_unique<CPrintDestination>();
    // SetPrintDestination hands back the one it replaced. If there was one, it is put back before
    // the new object is deleted, so the global never keeps a deleted pointer.
    if (CPrintDestination* pBefore = SetPrintDestination(m_pDestination.get())) {
        SetPrintDestination(pBefore);
        m_pDestination.reset();
    }
}

void CVantoraProgram::Show()
{
    if (!m_pFrame)
        return;
    m_pFrame->ShowAtStartup();
    if (m_pApp->HasAutoJob())
        m_pFrame->PostAutoJob();
}

// A status other than 0 is kept over the shutdown's: 0 with a failed profile save gives 1, while 3
// stays 3. A failed job overrides both with 1.
int CVantoraProgram::Finish(int nResult)
{
    if (m_bFinished)
        return nResult;
    m_bFinished = true;
    bool bJobFailed = false;
    if (m_pApp) {
        m_pApp->SetNewProjectWizard(nullptr);
        if (m_pFrame)
            m_pFrame->SetDialogs(nullptr);
        uninstallWindows();
        // Runs after the windows are gone but while the application still exists, since it writes
        // the settings and recent files.
        const int nExit = m_pApp->ExitInstance();
        if (nResult == 0)
            nResult = nExit;
        // Read now, because uninstall deletes the application.
        bJobFailed = m_pApp->HasJobFailed();
    }
    uninstall();
    // The prompt service is asked last, so an error told during the shutdown also fails the job.
    if (m_bJob && (bJobFailed || CPromptService::JobFailed()))
        nResult = 1;
    return nResult;
}

// Runs from Finish and again from uninstall, so each step copes with parts already gone. A global
// is cleared only if it still holds this program's object; one that somebody else installed stays.
void CVantoraProgram::uninstallWindows()
{
    // What the windows reach goes first, then the windows, before the application.
    if (m_pGraphs && GetGraphWindows() == m_pGraphs.get())
        SetGraphWindows(nullptr);
    if (m_pCopyBuffer && GetCopyBuffer() == m_pCopyBuffer.get())
        SetCopyBuffer(nullptr);
    if (m_pDestination && GetPrintDestination() == m_pDestination.get())
        SetPrintDestination(nullptr);
    m_pDestination.reset();
    if (m_pPrinting)
        m_pPrinting->Uninstall();
    m_pPrinting.reset();
    // The application's command map holds handlers that capture the CAppCommands object, so they
    // are unmapped before it is deleted.
    if (m_pApp && m_pCommands)
        m_pCommands->Unregister();
    m_pCommands.reset();
    m_pCommandUi.reset();
    m_pGraphs.reset();
    if (m_pApp)
        m_pApp->SetNewProjectWizard(nullptr);
    m_pWizard.reset();
    m_pFrameDialogs.reset();
    // The tree bar holds plain pointers to the transfer and the shell, which are deleted after the
    // frame; they are cleared first so that the closing frame cannot use them.
    if (m_pFrame && m_pFrame->m_wndTreeBar) {
        m_pFrame->m_wndTreeBar->SetTransfer(nullptr);
        m_pFrame->m_wndTreeBar->SetShell(nullptr);
    }
    m_pFrame.reset();
    m_pTransfer.reset();
    m_pWorkspaceShell.reset();
    m_pCopyBuffer.reset();
}

void CVantoraProgram::uninstall()
{
    uninstallWindows();
    m_pTranslator.reset();
    m_pApp.reset();
    if (m_pUsedFileLauncher && GetFileLauncher() == m_pUsedFileLauncher)
        SetFileLauncher(nullptr);
    if (m_pDialogs && GetFileDialogs() == m_pDialogs.get())
        SetFileDialogs(nullptr);
    m_pFileLauncher.reset();
    m_pDialogs.reset();
    // The flag is needed because the earlier form may itself be null, and null must be restored
    // too.
    if (m_bFormSet) {
        CPromptService::SetForm(m_pPrevForm);
        m_pPrevForm.reset();
        m_bFormSet = false;
    }
}
