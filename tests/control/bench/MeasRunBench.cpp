// One level measurement with three repetitions through Mirelda's frame against the
// simulated instrument (no call delay, no status polls), timers at zero pauses: from
// Measurement > Start to the third stored data set.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "control/shell/CMainFrame.h"
#include "control/shell/CMireldaApp.h"
#include "control/document/CMireldaDoc.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/prompts/CPromptService.h"
#include "tests/support/CScriptedPrompt.h"
#include "platform/instrument/CSimulatedInstrument.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/CMeasToolWindows.h"
#include "tests/support/CScriptedMeasToolWindows.h"

using namespace mirelda;

static void BM_LevelMeasurementThreeRepetitions(benchmark::State& state)
{
    QTemporaryDir dir;
    CAppFolders::SetRoot(dir.path());
    CPromptService::CScopedForm prompts(std::make_shared<CScriptedPrompt>());
    // The set-up wizard finishes with the set-up as it stands.
    CMeasToolWindows::CScopedForm windows(std::make_shared<CScriptedMeasToolWindows>());
    auto sim = CSimulatedInstrument::Laboratory(0);
    sim->SetRealTimeStatus(false);
    sim->SetStatusPolls(0);
    CMireldaApp app;
    app.SetDataPath(CAppFolders::DataDir());
    app.SetServerFactory(sim);
    app.m_FrameTuning.nReaderPauseMs = 0;
    app.m_FrameTuning.nReconnectPauseMs = 0;
    app.m_FrameTuning.dMeasTimerScale = 0.0;
    app.SetDisplayDialog(false);
    app.SetAutoSaving(false);
    if (!app.CreateMainWindow()) {
        state.SkipWithError("no main window");
        return;
    }
    CMainFrame* frame = app.GetMainFrame();
    CMeasSetup& setup = *app.GetDocument()->m_pMeasSetup;
    setup.SetMeasurementTime(1);
    setup.SetNoiseType(1);
    setup.SetNbrsOfMeas(3);
    frame->OnConfigAssistant();
    if (!frame->IsConnected()) {
        state.SkipWithError("not connected");
        return;
    }
    for (auto _ : state) {
        if (frame->RunMeasurementDialog(false) != 1)
            state.SkipWithError("measurement failed");
    }
    state.counters["data sets"] = app.GetDocument()->GetCount();
    CAppFolders::SetRoot(QString());
}
BENCHMARK(BM_LevelMeasurementThreeRepetitions)->Unit(benchmark::kMillisecond);
