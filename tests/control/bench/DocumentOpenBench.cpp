// File > Open in Mirelda of a document of N data sets (the benchmark's argument) that the
// programs' writer made: from the command to the tree and form views showing it, with
// its time against a plain read after each open (times_read), and its processor time
// against that of the read plus a paint of the empty window (times_read_and_paint: what
// any open costs beside the file is the window's paint, measured before the first open;
// processor time, as other programs share the core). BM_OpenDocument's titles
// are all made again on open (the file as another name gave it), BM_OpenSavedDocument's
// are as Mirelda saved them under the file's name. As the floor both are measured
// against, a plain read and parse of the same file that keeps no data set. The documents
// of 50 000 and 100 000 data sets (some 400 and 800 MB) are read once each with
// VT_BENCH_LARGE=1 in the environment.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "control/document/CMireldaDoc.h"
#include "control/shell/CMainFrame.h"
#include "control/shell/CMireldaApp.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/prompts/CPromptService.h"
#include "tests/support/CScriptedPrompt.h"
#include "platform/instrument/CSimulatedInstrument.h"
#include "platform/meastool/CBlockPool.h"
#include "platform/meastool/CMeasToolWindows.h"
#include "tests/support/CScriptedMeasToolWindows.h"
#include "tests/platform/meastool/bench/CtrlDataSets.h"

using namespace mirelda;

// Processor time of this thread.
static qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

static long documentStatusKiB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = key;
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return 0;
}

// The memory the writer of the document took goes back: the document is opened as by a
// program that did not just make it.
static void writeDocument(const QString& path, int nSets)
{
    vt::bench::WriteMireldaDocument(path, nSets);
    CBlockPool::TrimAll();
    malloc_trim(0);
}

// saved: the document as Mirelda saved it under its name, so that the open keeps its
// titles; else as the benchmarks' writer made it, every title made again on open.
static void openDocument(benchmark::State& state, bool saved)
{
    QTemporaryDir dir;
    CAppFolders::SetRoot(dir.path());
    auto prompt = std::make_shared<CScriptedPrompt>();
    CPromptService::CScopedForm prompts(prompt);
    CMeasToolWindows::CScopedForm windows(std::make_shared<CScriptedMeasToolWindows>());
    const int nSets = int(state.range(0));
    const QString path = dir.filePath(QStringLiteral("Pump.mqd"));
    writeDocument(path, nSets);
    {
        CMireldaApp app;
        app.SetDataPath(CAppFolders::DataDir());
        app.SetServerFactory(CSimulatedInstrument::Laboratory(0));
        app.SetDisplayDialog(false);
        app.SetAutoSaving(false);
        if (!app.CreateMainWindow()) {
            state.SkipWithError("no main window");
            return;
        }
        app.GetMainFrame()->show();
        QApplication::processEvents();
        if (saved) {
            if (!app.OpenDocumentFile(path) || !app.GetDocument()->OnSaveDocument(path)) {
                state.SkipWithError("the document was not saved");
                return;
            }
            app.OnFileNew(); // the open starts from an empty document, as the other's
            QApplication::processEvents();
            CBlockPool::TrimAll();
            malloc_trim(0);
        }
        // The empty window painted whole, the mean of some paints.
        constexpr int kPaints = 8;
        const qint64 paintStart = threadCpuNs();
        for (int i = 0; i < kPaints; ++i)
            app.GetMainFrame()->repaint();
        const double paintNs = double(threadCpuNs() - paintStart) / kPaints;
        const long before = documentStatusKiB("VmRSS:");
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
        // Each open is followed by a plain read and parse of the same file
        // (BM_ReadDocumentBytes), untimed: both are measured on the machine as it is
        // at that moment.
        qint64 openNs = 0;
        qint64 readNs = 0;
        qint64 openCpuNs = 0;
        qint64 readCpuNs = 0;
        for (auto _ : state) {
            QElapsedTimer opening;
            opening.start();
            const qint64 openStart = threadCpuNs();
            if (!app.OpenDocumentFile(path))
                state.SkipWithError("the document did not open");
            QApplication::processEvents();
            openCpuNs += threadCpuNs() - openStart;
            openNs += opening.nsecsElapsed();
            state.PauseTiming();
            QElapsedTimer reading;
            reading.start();
            const qint64 readStart = threadCpuNs();
            CMeasListFile::Failure failure;
            CMeasListFile::ReadEach(path, CMeasListFile::kindDocument, [](QMeasCtrlData&) {}, &failure);
            readCpuNs += threadCpuNs() - readStart;
            readNs += reading.nsecsElapsed();
            state.ResumeTiming();
        }
        state.counters["peak_added_MB"] = double(documentStatusKiB("VmHWM:") - before) / 1024.0;
        state.counters["times_read"] = readNs > 0 ? double(openNs) / double(readNs) : 0.0;
        const double iterations = double(state.iterations());
        state.counters["paint_ms"] = paintNs / 1e6;
        state.counters["times_read_and_paint"] =
            iterations > 0 ? double(openCpuNs) / (double(readCpuNs) + paintNs * iterations) : 0.0;
        state.counters["file_MB"] = double(QFileInfo(path).size()) / 1048576.0;
        if (app.GetDocument()->GetCount() != nSets || !prompt->Shown().isEmpty())
            state.SkipWithError("not every data set was read");
    }
    CAppFolders::SetRoot(QString());
}
static void BM_OpenDocument(benchmark::State& state) { openDocument(state, false); }
BENCHMARK(BM_OpenDocument)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_OpenSavedDocument(benchmark::State& state) { openDocument(state, true); }
BENCHMARK(BM_OpenSavedDocument)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bytes of the same document read and parsed, each data set over the last one,
// without building the document's list or its views.
static void BM_ReadDocumentBytes(benchmark::State& state)
{
    QTemporaryDir dir;
    const int nSets = int(state.range(0));
    const QString path = dir.filePath(QStringLiteral("Pump.mqd"));
    writeDocument(path, nSets);
    const long before = documentStatusKiB("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";
    for (auto _ : state) {
        int seen = 0;
        CMeasListFile::Failure failure;
        if (!CMeasListFile::ReadEach(path, CMeasListFile::kindDocument, [&seen](QMeasCtrlData&) { ++seen; },
                                     &failure)
            || seen != nSets)
            state.SkipWithError("not every data set was read");
    }
    state.counters["peak_added_MB"] = double(documentStatusKiB("VmHWM:") - before) / 1024.0;
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1048576.0;
}
BENCHMARK(BM_ReadDocumentBytes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

[[maybe_unused]] static const bool largeDocumentRegistered = [] {
    if (!qEnvironmentVariableIsSet("VT_BENCH_LARGE"))
        return false;
    for (auto* bench : {benchmark::RegisterBenchmark("BM_OpenDocument", BM_OpenDocument),
                        benchmark::RegisterBenchmark("BM_OpenSavedDocument", BM_OpenSavedDocument),
                        benchmark::RegisterBenchmark("BM_ReadDocumentBytes", BM_ReadDocumentBytes)})
        bench->Arg(50000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    return true;
}();
