// Vantora at the size of a laboratory's work, as its user starts it (CVantoraProgram
// offscreen, the program's default settings): the unattended job importing a Mirelda
// document of N data sets into an ISO 3744 project, saving and exporting it (the job's
// pauses skipped); File > Open of the project file that job saved, with its workspace
// tree, table nodes and the window that opens with a project; File > Save of it; the
// level table of such a project: opening it, a scroll by a screen with its repaint, a
// typed level with its recalculation and repaint, a recalculation after an edit; printing its result table and test
// report; File > Open of a small project beside a crafted commit record of 58 MB. N is the
// benchmark's argument.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QScrollBar>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <fstream>
#include <memory>
#include <string>

#include "analysis/app/job/CAutoJob.h"
#include "analysis/app/job/IAutoJobHost.h"
#include "analysis/app/job/IJobSleeper.h"
#include "analysis/app/commands/AppCommands.h"
#include "analysis/app/shell/frames/CMainFrame.h"
#include "analysis/app/shell/application/CVantoraApp.h"
#include "analysis/app/shell/application/CVantoraProgram.h"
#include "analysis/app/shell/frames/CChildFrame.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IFileDialogs.h"
#include "analysis/reports/ViewCommands.h"
#include "analysis/reports/printing/CPrintDestination.h"
#include "analysis/reports/CGridView.h"
#include "analysis/reports/tableview/CTabView.h"
#include "analysis/tables/CTabGrid.h"
#include "platform/grid/CUGEdit.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/meastool/CBlockPool.h"
#include "tests/support/CScriptedPrompt.h"
#include "tests/platform/meastool/bench/CtrlDataSets.h"

namespace {

long statusKiB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = key;
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return 0;
}

// The peak resident size starts again from the size now.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

class NoDialogs : public IFileDialogs {
public:
    bool GetSaveFileName(const CFileDialogRequest&, QString*) override { return false; }
    bool GetOpenFileName(const CFileDialogRequest&, QString*) override { return false; }
    bool BrowseForFolder(const QString&, QString*) override { return false; }
};

class NoSleep : public IJobSleeper {
public:
    void Sleep(int) override {}
};

// The main frame as the job's host, without the close at the end.
class FrameHost : public IAutoJobHost {
public:
    explicit FrameHost(CMainFrame& frame) : m_frame(frame) {}
    void SelectProject(CVantoraDoc* pDoc) override { m_frame.SelectProject(pDoc); }
    bool ImportFiles(const QStringList& files) override { return m_frame.ImportFiles(files); }
    void PostClose() override {}

private:
    CMainFrame& m_frame;
};

// The folder of the process's programs, with the Mirelda documents and the projects the
// job saved from them, made once for all benchmarks.
const QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The program as its user starts it, in the benchmarks' folder.
class Program {
public:
    Program()
    {
        CAppFolders::SetRoot(folder().path());
        m_form = std::make_unique<CPromptService::CScopedForm>(m_prompt);
        m_prevDialogs = SetFileDialogs(&m_dialogs);
        m_program = std::make_unique<CVantoraProgram>(QStringList{}, false);
        m_bStarted = m_program->Start();
        if (!m_bStarted)
            return;
        App().GetSettings().m_sTemplateDir = QStringLiteral(VT_TEMPLATE_DIR);
        App().GetSettings().m_bLaunchExcel = false;
        m_program->Show();
        QApplication::processEvents();
    }
    ~Program()
    {
        if (m_bStarted)
            m_program->Finish(0);
        m_program.reset();
        SetFileDialogs(m_prevDialogs);
        m_form.reset();
        CAppFolders::SetRoot(QString());
    }
    bool Started() const { return m_bStarted; }
    CVantoraApp& App() const { return m_program->App(); }
    CMainFrame& Frame() const { return *m_program->Frame(); }
    QString Path(const QString& name) const { return folder().filePath(name); }

    QString Document(int nSets)
    {
        const QString path = Path(QStringLiteral("Pump%1.mqd").arg(nSets));
        if (!QFileInfo::exists(path)) {
            vt::bench::WriteMireldaDocument(path, nSets);
            // The writer's memory goes back: the job runs as in a program that did not
            // just make its document.
            CBlockPool::TrimAll();
            malloc_trim(0);
        }
        return path;
    }
    QString Job(int nSets)
    {
        const QString job = Path(QStringLiteral("Job%1.ini").arg(nSets));
        QFile f(job);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("[Settings]\nm_sDataFile=%1\nm_sSaveFile=%2\n"
                                   "[Report]\nm_nStandard=1\nm_nEnvCorrType=2\n")
                        .arg(Document(nSets), SavedPath(nSets))
                        .toUtf8());
        return job;
    }
    QString SavedPath(int nSets) const { return Path(QStringLiteral("Pump%1.vqa").arg(nSets)); }
    // The job: File > New, the import, File > Save into the job's file, the export.
    bool RunJob(int nSets)
    {
        App().SetAutoFile(Job(nSets));
        NoSleep sleeper;
        FrameHost host(Frame());
        CAutoJob job(App(), &host, sleeper, &Frame());
        job.Run();
        QApplication::processEvents();
        return m_prompt->Shown().isEmpty() && QFileInfo::exists(SavedPath(nSets));
    }
    // The project file the job saves, made once.
    QString Project(int nSets)
    {
        if (!QFileInfo::exists(SavedPath(nSets))) {
            RunJob(nSets);
            Close();
        }
        return SavedPath(nSets);
    }
    void Close()
    {
        App().ResetWorkspace();
        QApplication::processEvents();
    }
    qsizetype Measurements() const
    {
        qsizetype n = 0;
        for (const CVantoraDoc* pDoc : App().GetProjects())
            n += pDoc->m_lstSurface.GetCount() - 1;
        return n;
    }
    std::shared_ptr<CScriptedPrompt> m_prompt = std::make_shared<CScriptedPrompt>();

private:
    NoDialogs m_dialogs;
    std::unique_ptr<CPromptService::CScopedForm> m_form;
    IFileDialogs* m_prevDialogs = nullptr;
    std::unique_ptr<CVantoraProgram> m_program;
    bool m_bStarted = false;
};

void BM_JobImportSaveExport(benchmark::State& state)
{
    Program program;
    if (!program.Started())
        return state.SkipWithError("the program did not start");
    const int nSets = int(state.range(0));
    program.Document(nSets);
    const long before = statusKiB("VmRSS:");
    resetPeak();
    for (auto _ : state) {
        const bool ran = program.RunJob(nSets);
        state.PauseTiming();
        const bool all = program.Measurements() == nSets;
        program.Close();
        state.ResumeTiming();
        if (!ran || !all) {
            state.SkipWithError(ran ? "not every data set was imported" : "the job failed");
            break;
        }
    }
    state.counters["peak_MB"] = double(statusKiB("VmHWM:")) / 1024.0;
    state.counters["peak_added_MB"] = double(statusKiB("VmHWM:") - before) / 1024.0;
    state.counters["member_MB"] = double(QFileInfo(program.SavedPath(nSets) + QStringLiteral(".001")).size()) / 1048576.0;
}
BENCHMARK(BM_JobImportSaveExport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenProjectFile(benchmark::State& state)
{
    Program program;
    if (!program.Started())
        return state.SkipWithError("the program did not start");
    const int nSets = int(state.range(0));
    const QString path = program.Project(nSets);
    const long before = statusKiB("VmRSS:");
    resetPeak();
    for (auto _ : state) {
        const bool opened = program.App().OpenDocumentFile(path);
        QApplication::processEvents();
        state.PauseTiming();
        const bool all = program.Measurements() == nSets;
        program.Close();
        state.ResumeTiming();
        if (!opened || !all) {
            state.SkipWithError(opened ? "not every measurement was read" : "the project file did not open");
            break;
        }
    }
    state.counters["peak_added_MB"] = double(statusKiB("VmHWM:") - before) / 1024.0;
    state.counters["member_MB"] = double(QFileInfo(path + QStringLiteral(".001")).size()) / 1048576.0;
}
BENCHMARK(BM_OpenProjectFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// File > Open of a small project (N data sets) beside a commit record of 58 MB, as one
// crafted to hold the reader: the record is refused by its size, named, and the project
// opens as it is.
void BM_OpenBesideAHugeRecord(benchmark::State& state)
{
    Program program;
    if (!program.Started())
        return state.SkipWithError("the program did not start");
    const int nSets = int(state.range(0));
    const QString saved = program.Project(nSets);
    // A folder of its own: the other benchmarks' projects have no record beside them.
    const QString dir = program.Path(QStringLiteral("huge-record"));
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + QFileInfo(saved).fileName();
    for (const QString& name : QDir(QFileInfo(saved).path()).entryList({QFileInfo(saved).fileName() + QLatin1Char('*')}, QDir::Files)) {
        QFile::remove(dir + QLatin1Char('/') + name);
        QFile::copy(QFileInfo(saved).path() + QLatin1Char('/') + name, dir + QLatin1Char('/') + name);
    }
    const QString record = path + QStringLiteral(".saving");
    {
        const QByteArray line = "remove " + QFile::encodeName(QFileInfo(path).fileName()) + ".001 " +
                                QFile::encodeName(QFileInfo(path).fileName()) + ".001.~1\n";
        QByteArray body = "commit record 2 forward\n";
        body.reserve(58 << 20);
        while (body.size() < (58 << 20))
            body += line;
        QFile f(record);
        if (!f.open(QIODevice::WriteOnly) || f.write(body + "end " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n') <= 0)
            return state.SkipWithError("the record could not be written");
    }
    for (auto _ : state) {
        program.m_prompt->Clear();
        const bool opened = program.App().OpenDocumentFile(path);
        QApplication::processEvents();
        state.PauseTiming();
        const bool named = program.m_prompt->Texts().join(QLatin1Char('\n')).contains(QStringLiteral("longer than a record"));
        const bool all = program.Measurements() == nSets;
        program.Close();
        state.ResumeTiming();
        if (!opened || !named || !all) {
            state.SkipWithError(!opened ? "the project file did not open" : !named ? "the record was not refused by its size"
                                                                                    : "not every measurement was read");
            break;
        }
    }
    state.counters["record_MB"] = double(QFileInfo(record).size()) / 1048576.0;
}
BENCHMARK(BM_OpenBesideAHugeRecord)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveProjectFile(benchmark::State& state)
{
    Program program;
    if (!program.Started())
        return state.SkipWithError("the program did not start");
    const int nSets = int(state.range(0));
    if (!program.App().OpenDocumentFile(program.Project(nSets)))
        return state.SkipWithError("the project file did not open");
    QApplication::processEvents();
    const long before = statusKiB("VmRSS:");
    resetPeak();
    for (auto _ : state) {
        program.Frame().ExecuteCommand(ID_FILE_SAVE);
        QApplication::processEvents();
    }
    state.counters["peak_added_MB"] = double(statusKiB("VmHWM:") - before) / 1024.0;
    if (!program.m_prompt->Shown().isEmpty())
        state.SkipWithError("the save reported a failure");
    program.Close();
}
BENCHMARK(BM_SaveProjectFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first project of the opened project file and one of its windows.
CVantoraDoc* openedProject(Program& program, int nSets)
{
    if (!program.App().OpenDocumentFile(program.Project(nSets)) || program.App().GetProjects().isEmpty())
        return nullptr;
    QApplication::processEvents();
    return program.App().GetProjects().first();
}

// nTable 1 for a table, as the tree opens it.
QWidget* showView(Program& program, CVantoraDoc& doc, UINT nViewId, UINT nTable = 0)
{
    doc.ShowView(nViewId, nTable, true);
    QApplication::processEvents();
    CChildFrame* active = program.Frame().GetActiveFrame();
    return active ? dynamic_cast<QWidget*>(active->GetView()) : nullptr;
}

void closeWindows(Program& program)
{
    for (QMdiSubWindow* w : program.Frame().GetMdiArea()->subWindowList())
        delete w;
    QApplication::processEvents();
}

void BM_OpenLevelTable(benchmark::State& state)
{
    Program program;
    CVantoraDoc* doc = program.Started() ? openedProject(program, int(state.range(0))) : nullptr;
    if (!doc)
        return state.SkipWithError("no project");
    const long before = statusKiB("VmRSS:");
    resetPeak();
    for (auto _ : state) {
        const bool shown = dynamic_cast<CTabView*>(showView(program, *doc, CVantoraDoc::LIST_SURFACE, 1));
        state.PauseTiming();
        closeWindows(program);
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("no level table");
            break;
        }
    }
    state.counters["peak_added_MB"] = double(statusKiB("VmHWM:") - before) / 1024.0;
}
BENCHMARK(BM_OpenLevelTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

CTabGrid* levelTable(Program& program, CVantoraDoc& doc)
{
    closeWindows(program);
    auto* view = dynamic_cast<CTabView*>(showView(program, doc, CVantoraDoc::LIST_SURFACE, 1));
    if (!view)
        return nullptr;
    if (QMdiSubWindow* w = program.Frame().GetMdiArea()->activeSubWindow())
        w->showMaximized();
    QApplication::processEvents();
    return view->GetGrid();
}

// One screen further to the right, back to the start at the end, and the repaint.
void BM_ScrollLevelTable(benchmark::State& state)
{
    Program program;
    CVantoraDoc* doc = program.Started() ? openedProject(program, int(state.range(0))) : nullptr;
    CTabGrid* grid = doc ? levelTable(program, *doc) : nullptr;
    if (!grid)
        return state.SkipWithError("no level table");
    QScrollBar* bar = grid->horizontalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        grid->viewport()->repaint();
    }
    state.counters["screen_px"] = grid->viewport()->width();
}
BENCHMARK(BM_ScrollLevelTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A level typed into the first measurement's 1 kHz cell and Enter: stored, recalculated,
// the table repainted.
void BM_TypeLevel(benchmark::State& state)
{
    Program program;
    CVantoraDoc* doc = program.Started() ? openedProject(program, int(state.range(0))) : nullptr;
    CTabGrid* grid = doc ? levelTable(program, *doc) : nullptr;
    if (!grid)
        return state.SkipWithError("no level table");
    constexpr int kCol = 4;
    constexpr long kRow = 30 - 11;
    auto key = [grid](int qtKey, const QString& text) {
        QWidget* target = grid->IsEditing() ? static_cast<QWidget*>(grid->GetEditCtrl()) : grid;
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    };
    int n = 0;
    for (auto _ : state) {
        grid->GotoCell(kCol, kRow);
        grid->OnDClicked(kCol, kRow, nullptr, nullptr, 1);
        if (!grid->IsEditing()) {
            state.SkipWithError("no editor");
            break;
        }
        grid->GetEditCtrl()->SetWindowText(QString());
        const QString value = QString::number(70 + n++ % 10);
        for (QChar c : value)
            key(Qt::Key_0 + (c.unicode() - '0'), QString(c));
        key(Qt::Key_Return, QString());
        grid->viewport()->repaint();
    }
    if (grid->QuickGetText(kCol, kRow) != QStringLiteral("%1.0").arg(70 + (n - 1) % 10))
        state.SkipWithError("the typed level is not in the table");
}
BENCHMARK(BM_TypeLevel)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// With the level table open, a level of the first measurement changed as an edit of
// its cell leaves it (the value stored, its group marked for the view's refresh) and the
// recalculation the edit runs: "Average" heads, the standard's steps, the views' update.
void BM_RecalcAfterEdit(benchmark::State& state)
{
    Program program;
    CVantoraDoc* doc = program.Started() ? openedProject(program, int(state.range(0))) : nullptr;
    CTabGrid* grid = doc ? levelTable(program, *doc) : nullptr;
    if (!grid || doc->m_lstSurface.GetCount() < 2)
        return state.SkipWithError("no level table");
    QSpectrum& first = std::next(doc->m_lstSurface.begin())->m_Spectrum;
    constexpr int kBand1k = 30;
    int n = 0;
    for (auto _ : state) {
        first.InsertData(kBand1k, 70.0 + n++ % 10);
        grid->m_arrChanged.append(1);
        doc->Recalc(CVantoraDoc::LIST_SURFACE);
    }
    if (!HasValue(doc->m_Calc.m_dLWA))
        state.SkipWithError("no sound power after the recalculation");
}
BENCHMARK(BM_RecalcAfterEdit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

class FileDestination : public CPrintDestination {
public:
    bool Choose(QPrinter& printer, bool, int, CPrintRange*, QWidget*) override
    {
        SetUpPdf(printer, m_sPath);
        return true;
    }
    QString m_sPath;
};

// Print of the result table, the test report or the level table to a PDF file, from the
// Print command of its view to the file put in place, the progress window included.
void printView(benchmark::State& state, UINT nViewId, UINT nTable = 0)
{
    Program program;
    CVantoraDoc* doc = program.Started() ? openedProject(program, int(state.range(0))) : nullptr;
    if (!doc)
        return state.SkipWithError("no project");
    FileDestination destination;
    destination.m_sPath = program.Path(QStringLiteral("print.pdf"));
    CPrintDestination* previous = SetPrintDestination(&destination);
    closeWindows(program);
    QWidget* view = showView(program, *doc, nViewId, nTable);
    auto* printing = dynamic_cast<CGridView*>(view);
    if (!printing) {
        SetPrintDestination(previous);
        return state.SkipWithError("no view");
    }
    printing->SetShowPrintDlg(false);
    // The kernel's share: the processor time it spends for the print and the pages of
    // memory it hands out fresh.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    for (auto _ : state)
        printing->ExecuteCommand(ID_FILE_PRINT);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    state.counters["kernel_s"] = seconds(after.ru_stime) - seconds(before.ru_stime);
    state.counters["faults"] = double(after.ru_minflt - before.ru_minflt);
    state.counters["bytes"] = double(QFileInfo(destination.m_sPath).size());
    // VT_BENCH_KEEP_PRINT=folder keeps the printed file there to compare its pages.
    if (const QString keep = qEnvironmentVariable("VT_BENCH_KEEP_PRINT"); !keep.isEmpty()) {
        const QString kept = QDir(keep).filePath(
            QStringLiteral("print-%1-%2-%3.pdf").arg(nViewId).arg(nTable).arg(state.range(0)));
        QFile::remove(kept);
        QFile::copy(destination.m_sPath, kept);
    }
    SetPrintDestination(previous);
}

void BM_PrintResultTable(benchmark::State& state) { printView(state, CVantoraDoc::VIEW_RESULT); }
BENCHMARK(BM_PrintResultTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintTestReport(benchmark::State& state) { printView(state, CVantoraDoc::VIEW_TESTREPORT); }
BENCHMARK(BM_PrintTestReport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintLevelTable(benchmark::State& state) { printView(state, CVantoraDoc::LIST_SURFACE, 1); }
BENCHMARK(BM_PrintLevelTable)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest work a laboratory gives the programs, once each: a job importing 50 000
// and 100 000 data sets, and File > Open and File > Save of the 100 000-measurement
// project it saved (a member of some 400 MB), and its level table opened, scrolled,
// typed into and recalculated after an edit. They take minutes and over a gigabyte of
// disk, so they run only with VT_BENCH_LARGE=1 in the environment.
[[maybe_unused]] const bool largeRegistered = [] {
    if (!qEnvironmentVariableIsSet("VT_BENCH_LARGE"))
        return false;
    benchmark::RegisterBenchmark("BM_JobImportSaveExport", BM_JobImportSaveExport)
        ->Arg(50000)
        ->Arg(100000)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    for (auto* bench : {benchmark::RegisterBenchmark("BM_OpenProjectFile", BM_OpenProjectFile),
                        benchmark::RegisterBenchmark("BM_SaveProjectFile", BM_SaveProjectFile),
                        benchmark::RegisterBenchmark("BM_OpenLevelTable", BM_OpenLevelTable)})
        bench->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_PrintLevelTable", BM_PrintLevelTable)
        ->Arg(100000)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    for (auto* bench : {benchmark::RegisterBenchmark("BM_ScrollLevelTable", BM_ScrollLevelTable),
                        benchmark::RegisterBenchmark("BM_TypeLevel", BM_TypeLevel),
                        benchmark::RegisterBenchmark("BM_RecalcAfterEdit", BM_RecalcAfterEdit)})
        bench->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
    return true;
}();

} // namespace
