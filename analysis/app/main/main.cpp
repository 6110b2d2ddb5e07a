// Vantora: the application object, its main frame and the event loop. A job
// ("/AUTO:<job file>") runs unattended; its exit status is 1 when it failed.
#include <QApplication>

#include <memory>

#include "analysis/app/CDesktopFileLauncher.h"
#include "analysis/app/CFrameDialogs.h"
#include "analysis/app/CMainFrame.h"
#include "analysis/app/CNewProjectWizard.h"
#include "analysis/app/CQtFileDialogs.h"
#include "analysis/app/CVantoraApp.h"
#include "analysis/app/CVantoraCommandLine.h"
#include "analysis/model/IFileDialogs.h"
#include "analysis/model/IFileLauncher.h"
#include "platform/framework/CPromptService.h"
#include "platform/framework/gui/CWidgetPrompt.h"

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantora"));
    QApplication::setOrganizationName(QStringLiteral("Quellmark"));
    const QStringList arguments = QApplication::arguments().mid(1);
    const bool bJob = !CVantoraCommandLine(arguments).m_sAutoFile.isEmpty();

    // A job asks nobody: its boxes go to standard error and its file dialogs count as
    // cancelled.
    CQtFileDialogs dialogs;
    CDesktopFileLauncher launcher;
    if (!bJob) {
        CPromptService::SetForm(std::make_shared<CWidgetPrompt>());
        SetFileDialogs(&dialogs);
    }
    SetFileLauncher(&launcher);

    int nResult = 0;
    {
        CVantoraApp app;
        if (app.InitInstance(arguments)) {
            CMainFrame frame(app);
            CFrameDialogs frameDialogs(&frame);
            CNewProjectWizard wizard(&frame);
            if (frame.Create()) {
                frame.SetDialogs(&frameDialogs);
                app.SetNewProjectWizard(&wizard);
                frame.ShowAtStartup();
                if (app.HasAutoJob())
                    frame.PostAutoJob();
                nResult = QApplication::exec();
                app.SetNewProjectWizard(nullptr);
                frame.SetDialogs(nullptr);
            } else {
                nResult = 1;
            }
        }
        const int nExit = app.ExitInstance();
        if (nResult == 0)
            nResult = nExit;
    }
    SetFileLauncher(nullptr);
    SetFileDialogs(nullptr);
    if (bJob && CPromptService::JobFailed())
        nResult = 1;
    return nResult;
}
