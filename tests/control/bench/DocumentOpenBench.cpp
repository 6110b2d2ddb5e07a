// File > Open in Mirelda of a document of N data sets (the benchmark's argument) that the
// programs' writer made: from the command to the tree and form views showing it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "control/document/CMireldaDoc.h"
#include "control/shell/CMainFrame.h"
#include "control/shell/CMireldaApp.h"
#include "platform/framework/CAppFolders.h"
#include "platform/framework/CPromptService.h"
#include "platform/framework/CScriptedPrompt.h"
#include "platform/instrument/CSimulatedInstrument.h"
#include "platform/meastool/CMeasToolWindows.h"
#include "tests/support/CScriptedMeasToolWindows.h"
#include "tests/platform/meastool/bench/CtrlDataSets.h"

static void BM_OpenDocument(benchmark::State& state)
{
    QTemporaryDir dir;
    CAppFolders::SetRoot(dir.path());
    auto prompt = std::make_shared<CScriptedPrompt>();
    CPromptService::CScopedForm prompts(prompt);
    CMeasToolWindows::CScopedForm windows(std::make_shared<CScriptedMeasToolWindows>());
    const int nSets = int(state.range(0));
    const QString path = dir.filePath(QStringLiteral("Pump.mqd"));
    vt::bench::WriteMireldaDocument(path, nSets);
    {
        CMireldaApp app;
        app.m_sDataDir = CAppFolders::DataDir();
        app.SetServerFactory(CSimulatedInstrument::Laboratory(0));
        app.m_bDisplayDialog = 0;
        app.m_bAutoSaving = 0;
        if (!app.CreateMainWindow()) {
            state.SkipWithError("no main window");
            return;
        }
        app.GetMainFrame()->show();
        QApplication::processEvents();
        for (auto _ : state) {
            if (!app.OpenDocumentFile(path))
                state.SkipWithError("the document did not open");
            QApplication::processEvents();
        }
        if (app.GetDocument()->GetCount() != nSets || !prompt->Shown().isEmpty())
            state.SkipWithError("not every data set was read");
    }
    CAppFolders::SetRoot(QString());
}
BENCHMARK(BM_OpenDocument)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
