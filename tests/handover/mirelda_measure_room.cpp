// Measures with Mirelda against the simulated laboratory and saves the document:
//   mirelda_measure_room <document.mqd>
// the ten microphone positions of the source (one run of ten measurements), the background
// with the source switched off, and the room's reverberation time; Measurement > Start
// each time, the document saved with File > Save. Exit status 0 when all was stored.
#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

#include "control/shell/CMainFrame.h"
#include "control/shell/CMireldaApp.h"
#include "control/document/CMireldaDoc.h"
#include "control/shell/IFileDialogs.h"
#include "control/shell/MireldaCommands.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/prompts/CPromptService.h"
#include "tests/support/CScriptedPrompt.h"
#include "platform/instrument/CSimulatedInstrument.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/CMeasToolWindows.h"
#include "tests/support/CScriptedMeasToolWindows.h"

using namespace mirelda;

namespace {

class SavePath : public IFileDialogs {
public:
    explicit SavePath(QString path) : m_path(std::move(path)) {}
    QString GetOpenFileName(QWidget*, const QString&, const QString&) override { return QString(); }
    QString GetSaveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return m_path;
    }

private:
    QString m_path;
};

int fail(const char* what)
{
    std::fprintf(stderr, "mirelda_measure_room: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2)
        return fail("usage: mirelda_measure_room <document.mqd>");
    QTemporaryDir root;
    CAppFolders::SetRoot(root.path());
    auto prompt = std::make_shared<CScriptedPrompt>();
    CPromptService::CScopedForm prompts(prompt);
    // The set-up wizard finishes with the set-up as the program sets it below.
    CMeasToolWindows::CScopedForm windows(std::make_shared<CScriptedMeasToolWindows>());

    auto lab = CSimulatedInstrument::Laboratory(0);
    lab->SetRealTimeStatus(false);
    lab->SetStatusPolls(1);
    CMireldaApp app;
    app.SetDataPath(CAppFolders::DataDir());
    app.SetServerFactory(lab);
    app.SetFileDialogs(std::make_shared<SavePath>(QString::fromLocal8Bit(argv[1])));
    app.m_FrameTuning.nReaderPauseMs = 0;
    app.m_FrameTuning.nReconnectPauseMs = 0;
    app.m_FrameTuning.dMeasTimerScale = 0.0;
    app.SetDisplayDialog(false);
    app.SetAutoSaving(false);
    if (!app.CreateMainWindow())
        return fail("no main window");
    CMainFrame& frame = *app.GetMainFrame();
    CMireldaDoc& doc = *app.GetDocument();
    CMeasSetup& setup = *doc.m_pMeasSetup;
    setup.SetLowerFreq(13);
    setup.SetUpperFreq(43);
    setup.SetMeasurementTime(1);
    setup.SetNoiseType(3); // the machine is the source: no noise generator

    // The ten positions of the running machine.
    setup.SetNbrsOfMeas(10);
    frame.OnSurfaceMode();
    if (!frame.IsConnected())
        return fail("not connected");
    frame.ExecuteCommand(ID_MEASUREMENT_START);

    // The background: the set-up file tells the laboratory to switch the machine off.
    setup.SetNbrsOfMeas(1);
    frame.OnBackgroundMode();
    frame.ExecuteCommand(ID_MEASUREMENT_START);

    // The room's reverberation time.
    setup.SetDescription(3, 1); // a decay measurement
    setup.SetCalcPrimary(QStringLiteral("T20"));
    setup.SetCalcSecondary(QStringLiteral("T30"));
    frame.OnReverbMode();
    frame.ExecuteCommand(ID_MEASUREMENT_START);

    if (doc.GetCount() != 12) {
        for (const QString& t : prompt->Texts())
            std::fprintf(stderr, "message: %s\n", qPrintable(t));
        return fail("not every measurement was stored");
    }
    if (!app.OnFileSave())
        return fail("the document was not saved");
    return 0;
}
