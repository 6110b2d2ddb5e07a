#pragma once
// Vantora as its user starts it: the one place that makes the application object, the
// main frame and its dialogs, the new-project wizard, the launchers, the copy buffer and
// the workspace's Copy, Paste and drag, the graph windows, the application commands,
// printing and the language, and installs each where the program reaches it. main() runs
// it; tests build the same program offscreen and drive it without the event loop.
#include <QStringList>

#include <memory>

#include "platform/framework/gui/CPlatformNotices.h"

class CAppCommandUi;
class CAppCommands;
class CDesktopFileLauncher;
class CFrameDialogs;
class CGraphWindows;
class CMainFrame;
class CNewProjectWizard;
class CPrintCommands;
class CPrintDestination;
class CPromptForm;
class CProcessLauncher;
class CQtFileDialogs;
class CVantoraApp;
class CWorkspaceShell;
class CWorkspaceTransfer;
class ICopyBuffer;
class IFileLauncher;
class IProgramLauncher;
class QTranslator;

class CVantoraProgram {
public:
    // arguments: the command line without the program. With bUserForms the boxes and
    // file dialogs are the widget ones (never for a job, which asks nobody); without,
    // they stay as the caller installed them (tests).
    explicit CVantoraProgram(const QStringList& arguments, bool bUserForms = true);
    ~CVantoraProgram();
    CVantoraProgram(const CVantoraProgram&) = delete;
    CVantoraProgram& operator=(const CVantoraProgram&) = delete;

    // The whole run: Start, Show, the event loop, Finish; the exit status.
    int Run();

    // Start-up: the application's start, the language, the main frame with everything
    // installed. False when start-up ends the program (registration switches, a frame
    // that cannot be made).
    bool Start();
    // Shows the main window as start-up asks and posts the job.
    void Show();
    // Takes everything down in order; the exit status, nResult unless it is 0 and the
    // shutdown or the job failed.
    int Finish(int nResult);

    // Before Start: another way of starting programs (tests).
    void UseProgramLauncher(IProgramLauncher* pLauncher) { m_pLauncher = pLauncher; }
    // Before Start: another way of opening files in their programs (tests).
    void UseFileLauncher(IFileLauncher* pLauncher) { m_pUsedFileLauncher = pLauncher; }

    bool IsJob() const { return m_bJob; }
    CVantoraApp& App() const { return *m_pApp; }
    // nullptr before Start and after Finish.
    CMainFrame* Frame() const { return m_pFrame.get(); }
    CAppCommands* Commands() const { return m_pCommands.get(); }
    // The tree's Copy, Paste and drag end; nullptr without a frame.
    CWorkspaceTransfer* Transfer() const { return m_pTransfer.get(); }
    // The print host, Print Setup and Multiple Print.
    CPrintCommands* Printing() const { return m_pPrinting.get(); }
    CGraphWindows& GraphWindows() const { return *m_pGraphs; }
    // The German translation, when language "D" found one.
    const QTranslator* Translator() const { return m_pTranslator.get(); }

private:
    void installForms();
    void installLanguage();
    void installWindows();
    void uninstallWindows();
    void uninstall();

    const CPlatformNotices m_notices;
    const QStringList m_arguments;
    const bool m_bJob;
    const bool m_bUserForms;
    bool m_bStarted = false;
    bool m_bInitialised = false; // the application's start-up went through
    bool m_bFinished = false;

    // Declared in the order they are made; they go in reverse.
    std::shared_ptr<CPromptForm> m_pPrevForm;
    bool m_bFormSet = false;
    std::unique_ptr<CQtFileDialogs> m_pDialogs;
    std::unique_ptr<CDesktopFileLauncher> m_pFileLauncher;
    IFileLauncher* m_pUsedFileLauncher = nullptr;
    std::unique_ptr<CProcessLauncher> m_pProcessLauncher;
    IProgramLauncher* m_pLauncher = nullptr;
    std::unique_ptr<CVantoraApp> m_pApp;
    std::unique_ptr<QTranslator> m_pTranslator;
    std::unique_ptr<ICopyBuffer> m_pCopyBuffer;
    std::unique_ptr<CGraphWindows> m_pGraphs;
    std::unique_ptr<CMainFrame> m_pFrame;
    std::unique_ptr<CWorkspaceTransfer> m_pTransfer;
    std::unique_ptr<CWorkspaceShell> m_pWorkspaceShell;
    std::unique_ptr<CFrameDialogs> m_pFrameDialogs;
    std::unique_ptr<CNewProjectWizard> m_pWizard;
    std::unique_ptr<CAppCommandUi> m_pCommandUi;
    std::unique_ptr<CAppCommands> m_pCommands;
    std::unique_ptr<CPrintCommands> m_pPrinting;
    std::unique_ptr<CPrintDestination> m_pDestination;
};
