// A project file of four members, its save killed (SIGKILL) at every moment that matters:
// a real Vantora job, whose save replaces the project file of the job before, killed
// before each of its renames, links and removals in turn (strace's fault injection on
// the job process) and at 40 random moments of its save (its file operations slowed by
// strace), and the workspace's plain Save in a child process killed at random moments.
// After each kill the next reading of the project file (File > Open's, a job's import of
// it, the next job's save) finds exactly the old projects or exactly the new ones, every
// member included, and says so in one line when it completed or undid the save. The same
// on FAT and exFAT file systems, which have no links, where every kind of save works too,
// and a job's saves there killed at random moments; a stick mounted for a user who is not
// root takes that user's saves.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>
#include <memory>
#include <ostream>
#include <random>
#include <string>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "analysis/app/workspace/core/CProjectIndex.h"
#include "analysis/app/workspace/core/CWorkspace.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IFileDialogs.h"
#include "analysis/model/export/CExcelExport.h"
#include "platform/framework/files/FileWriteParts.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/meastool/CMeasListFile.h"
#include "platform/meastool/QMeasCtrlData.h"
#include "tests/analysis/app/NoWindowsHost.h"
#include "tests/common/OtherUser.h"
#include "tests/common/TestSupport.h"
#include "tests/killsave/FatMount.h"
#include "tests/killsave/ProgramStart.h"
#include "tests/killsave/ProjectReading.h"
#include "tests/support/CScriptedPrompt.h"
#include "tests/killsave/KillSaveFiles.h"
#include "tests/killsave/SyncTrace.h"

namespace vt::killedprojectsave {
namespace {

constexpr int kRandomKills = 40;
constexpr int kSaveKills = 40;
const char* const kVantora = VT_BINARY_DIR "/analysis/app/main/vantora";

using vt::killsave::putFile;

// The names, sizes and times of the files of a folder: what a save changes.
QStringList stampsOf(const QString& folder)
{
    QStringList stamps;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        struct stat st {};
        if (::lstat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &st) == 0)
            stamps.append(QStringLiteral("%1 %2 %3 %4").arg(name).arg(qint64(st.st_size)).arg(qint64(st.st_mtim.tv_nsec)).arg(qint64(st.st_ino)));
    }
    return stamps;
}

using vt::killsave::openAsTheWindowDoes;
using vt::killsave::Reading;

class KilledProjectSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QFileInfo::exists(QString::fromLatin1(kVantora))) << "build the vantora target";
        for (const char* folder : {"config/Quellmark", "out", "check", "work"})
            QDir().mkpath(path(QString::fromLatin1(folder)));
        putFile(path(QStringLiteral("config/Quellmark/Vantora.ini")),
                "[Settings]\nm_sTemplateDir=" VT_BINARY_DIR "/templates\nm_nPopupWindow=0\nJobPauseScale=0\n");
        m_save = path(QStringLiteral("out/Pump.vqa"));
        // Job v makes its own project and imports the three of Source<v>.vqa.
        for (int v = 0; v < 2; ++v) {
            const QString source = path(QStringLiteral("Source%1.vqa").arg(v));
            ASSERT_NO_FATAL_FAILURE(vt::killsave::WriteSourceProject(source, v));
            m_jobs[v] = path(QStringLiteral("job%1.ini").arg(v));
            putFile(m_jobs[v], QStringLiteral("[Settings]\nm_sDataFile=%1\nm_sSaveFile=%2\nm_bLaunchExcel=0\n"
                                              "[Report]\nm_nStandard=1\nm_sClient=Client %3\n")
                                   .arg(source, m_save)
                                   .arg(v)
                                   .toUtf8());
            m_projects[v] = QStringList{QStringLiteral("Client %1").arg(v)};
            for (int k = 1; k <= 3; ++k)
                m_projects[v].append(QStringLiteral("Source %1 %2").arg(v).arg(k));
        }
        // A job that imports the project file into one of its own.
        m_check = path(QStringLiteral("check.ini"));
        putFile(m_check, QStringLiteral("[Settings]\nm_sDataFile=%1\nm_sSaveFile=%2\nm_bLaunchExcel=0\n"
                                        "[Report]\nm_nStandard=1\nm_sClient=Check\n")
                             .arg(m_save, path(QStringLiteral("check/Check.vqa")))
                             .toUtf8());
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    void start(QProcess& process, const QString& job, const QStringList& strace = {})
    {
        // As the other user: setpriv, and a runtime folder of that user's.
        const QStringList vantora =
            m_user < 0 ? QStringList{QString::fromLatin1(kVantora)}
                       : QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(m_user),
                                     QStringLiteral("--regid=%1").arg(m_user), QStringLiteral("--clear-groups"),
                                     QStringLiteral("env"), QStringLiteral("XDG_RUNTIME_DIR=") + path(QStringLiteral("run")),
                                     QString::fromLatin1(kVantora)};
        const QStringList args = vantora.mid(1) + QStringList{QStringLiteral("/AUTO:") + job};
        if (strace.isEmpty())
            vt::killsave::StartInFolder(process, m_dir.path(), m_session, vantora.first(), args);
        else
            vt::killsave::StartInFolder(process, m_dir.path(), m_session, QStringLiteral("strace"),
                                        QStringList{QStringLiteral("-f"), QStringLiteral("-qq")} + strace +
                                            QStringList{vantora.first()} + args);
        ASSERT_TRUE(process.waitForStarted(10000));
    }
    // Runs the job to its end; its status, or -1 when it was killed. Standard error in m_errors.
    int run(const QString& job, const QStringList& strace = {})
    {
        QProcess process;
        start(process, job, strace);
        if (!vt::test::waitForEnd(process, 120000)) {
            process.kill();
            process.waitForFinished(5000);
            ADD_FAILURE() << "the job did not end";
        }
        m_errors = QString::fromLocal8Bit(process.readAllStandardError());
        return vt::test::exitCodeOf(process);
    }
    // "old", "new" or "mixed" for the projects a reading found, v the version before the kill.
    QString verdict(const QStringList& projects, int v) const
    {
        if (projects == m_projects[v])
            return QStringLiteral("old");
        if (projects == m_projects[1 - v])
            return QStringLiteral("new");
        return QStringLiteral("mixed");
    }
    // Reads the project file as a job's import does: the check job's own project first.
    Reading importAsAJobDoes()
    {
        for (const QString& name : QDir(path(QStringLiteral("check"))).entryList(QDir::Files))
            QFile::remove(path(QStringLiteral("check/")) + name);
        Reading r;
        EXPECT_EQ(run(m_check), 0) << m_errors.toStdString();
        r.said = m_errors;
        r.projects = openAsTheWindowDoes(path(QStringLiteral("check/Check.vqa"))).projects;
        if (!r.projects.isEmpty() && r.projects.first() == QLatin1String("Check"))
            r.projects.removeFirst();
        return r;
    }
    // Counts a reading after a kill; v the version before it. Returns the version after it.
    int count(const Reading& r, int v, bool recorded)
    {
        const QString found = verdict(r.projects, v);
        ++m_found[found];
        EXPECT_NE(found, QStringLiteral("mixed")) << r.projects.join(QStringLiteral(", ")).toStdString() << "\n"
                                                  << r.said.toStdString();
        // A record left by the kill is completed and said so in one line.
        const bool told = r.said.contains(QStringLiteral("has now been completed")) ||
                          r.said.contains(QStringLiteral("has been undone"));
        EXPECT_EQ(told, recorded) << r.said.toStdString();
        m_told += told ? 1 : 0;
        EXPECT_FALSE(QFileInfo::exists(recordPath())) << "the record stays";
        return found == QLatin1String("new") ? 1 - v : v;
    }
    QString recordPath() const { return m_save + QStringLiteral(".saving"); }
    void report(const char* what, int kills)
    {
        std::printf("%s: %d kills, reopened old %d, new %d, mixed %d, saved over by the next save %d; "
                    "%d readings said they completed or undid the save\n",
                    what, kills, m_found.value(QStringLiteral("old")), m_found.value(QStringLiteral("new")),
                    m_found.value(QStringLiteral("mixed")), m_replaced, m_told);
        std::fflush(stdout);
    }

    // A job's save killed before each of its file operations in turn; what counts the kills.
    void killBeforeEachFileOperation(const char* what = "killed before each file operation of a job's save")
    {
        ASSERT_EQ(run(m_jobs[0]), 0) << m_errors.toStdString();
        ASSERT_EQ(openAsTheWindowDoes(m_save).projects, m_projects[0]);
        // The save's file operations, in the order the job makes them (a trace of a whole run).
        const QString trace = path(QStringLiteral("trace"));
        const QStringList calls{QStringLiteral("rename"), QStringLiteral("renameat"), QStringLiteral("renameat2"),
                                QStringLiteral("link"), QStringLiteral("linkat"), QStringLiteral("unlink"),
                                QStringLiteral("unlinkat")};
        // -y: a name relative to a folder's descriptor is shown with the folder.
        ASSERT_EQ(run(m_jobs[1], {QStringLiteral("-y"), QStringLiteral("-o"), trace, QStringLiteral("-e"),
                                  QStringLiteral("trace=") + calls.join(QLatin1Char(','))}), 0)
            << m_errors.toStdString();
        QFile traced(trace);
        ASSERT_TRUE(traced.open(QIODevice::ReadOnly));
        struct Point {
            QString call;
            int n;
        };
        QList<Point> points;
        QMap<QString, int> seen;
        const QRegularExpression line(QStringLiteral("^\\d+ +(\\w+)\\((.*)$"));
        for (const QByteArray& bytes : traced.readAll().split('\n')) {
            const QRegularExpressionMatch m = line.match(QString::fromLocal8Bit(bytes));
            if (!m.hasMatch() || !calls.contains(m.captured(1)))
                continue;
            const int n = ++seen[m.captured(1)];
            const QString args = vt::killsave::detail::joinedArgs(m.captured(2));
            if (args.contains(QStringLiteral("/out/Pump.vqa")) && !args.contains(QStringLiteral(".xlsx")))
                points.append({m.captured(1), n});
        }
        ASSERT_GE(points.size(), 5) << "the save makes " << points.size() << " file operations";
        int v = 1;
        int kills = 0;
        for (const Point& p : points) {
            SCOPED_TRACE(QStringLiteral("killed before %1 number %2").arg(p.call).arg(p.n).toStdString());
            const int status = run(m_jobs[1 - v], {QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-e"),
                                                    QStringLiteral("trace=") + p.call, QStringLiteral("-e"),
                                                    QStringLiteral("inject=%1:signal=KILL:when=%2").arg(p.call).arg(p.n)});
            EXPECT_EQ(status, -1) << "not killed: " << m_errors.toStdString();
            ++kills;
            const bool recorded = QFileInfo::exists(recordPath());
            // Each reader in turn: File > Open, the import of the project file, the next save.
            // For another user only jobs: this process would read a record that is not its own.
            switch (kills % 4) {
            case 0:
            case 2:
                if (m_user >= 0) {
                    v = count(importAsAJobDoes(), v, recorded);
                    break;
                }
                v = count(openAsTheWindowDoes(m_save), v, recorded);
                break;
            case 1:
                v = count(importAsAJobDoes(), v, recorded);
                break;
            default:
                // The next job's save completes the killed one first and says so, then
                // replaces it with its own.
                EXPECT_EQ(run(m_jobs[0]), 0) << m_errors.toStdString();
                EXPECT_EQ(openAsTheWindowDoes(m_save).projects, m_projects[0]);
                EXPECT_EQ(m_errors.contains(QStringLiteral("has now been completed")), recorded) << m_errors.toStdString();
                m_told += recorded ? 1 : 0;
                ++m_replaced;
                v = 0;
                break;
            }
        }
        report(what, kills);
        EXPECT_EQ(m_found.value(QStringLiteral("mixed")), 0);
        // A run to its end leaves nothing of the killed saves beside the project file.
        ASSERT_EQ(run(m_jobs[0]), 0) << m_errors.toStdString();
        EXPECT_EQ(QDir(path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList({QStringLiteral("Pump.vqa"), QStringLiteral("Pump.vqa.001"), QStringLiteral("Pump.vqa.002"),
                               QStringLiteral("Pump.vqa.003"), QStringLiteral("Pump.vqa.004"), QStringLiteral("Pump.vqa.xlsx")}));
    }

    // A job's save killed at kRandomKills random moments, each reading after it by File > Open.
    void killJobsAtRandomMoments(const char* what = "killed at random moments of a job's save")
    {
        ASSERT_EQ(run(m_jobs[0]), 0) << m_errors.toStdString();
        // Every file operation of the job waits 40 ms: the save takes long enough to be hit.
        const QStringList slow{QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-e"),
                               QStringLiteral("inject=rename,renameat,link,linkat,unlink,unlinkat:delay_enter=40000")};
        // How long the slowed save takes: from its first file beside the project file to the
        // export that follows it.
        const auto stampOf = [this](const QString& name) {
            return stampsOf(path(QStringLiteral("out"))).filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(name) + QStringLiteral(" ")));
        };
        qint64 saveMs = 0;
        {
            const QStringList before = stampsOf(path(QStringLiteral("out")));
            const QStringList workbook = stampOf(QStringLiteral("Pump.vqa.xlsx"));
            QProcess process;
            start(process, m_jobs[1], slow);
            while (!vt::test::waitForEnd(process, 1) && stampsOf(path(QStringLiteral("out"))) == before) {
            }
            QElapsedTimer clock;
            clock.start();
            while (!vt::test::waitForEnd(process, 1) && stampOf(QStringLiteral("Pump.vqa.xlsx")) == workbook) {
            }
            saveMs = clock.elapsed();
            ASSERT_TRUE(vt::test::waitForEnd(process, 60000));
            ASSERT_EQ(vt::test::exitCodeOf(process), 0) << vt::test::describeEnd(process).toStdString();
            std::printf("the slowed save takes %lld ms\n", saveMs);
        }
        std::mt19937 random(20261218u);
        std::uniform_int_distribution<int> after(0, int(saveMs));
        int v = 1;
        for (int k = 0; k < kRandomKills; ++k) {
            const int ms = after(random);
            SCOPED_TRACE(QStringLiteral("kill %1, %2 ms after the save's first file").arg(k).arg(ms).toStdString());
            const QStringList before = stampsOf(path(QStringLiteral("out")));
            QProcess process;
            start(process, m_jobs[1 - v], slow);
            while (!vt::test::waitForEnd(process, 1) && stampsOf(path(QStringLiteral("out"))) == before) {
            }
            process.waitForFinished(ms);
            if (process.state() != QProcess::NotRunning) {
                // The job itself, not strace: strace then ends as the job did.
                const QString children = QString::fromLatin1(
                    [&] {
                        QFile f(QStringLiteral("/proc/%1/task/%1/children").arg(process.processId()));
                        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                    }());
                for (const QString& pid : children.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    ::kill(pid_t(pid.toLongLong()), SIGKILL);
                process.waitForFinished(10000);
            }
            const bool recorded = QFileInfo::exists(recordPath());
            v = count(openAsTheWindowDoes(m_save), v, recorded);
        }
        report(what, kRandomKills);
        EXPECT_EQ(m_found.value(QStringLiteral("mixed")), 0);
        EXPECT_GT(m_told, 0) << "no kill fell between the save's renames";
    }

    // The workspace's plain Save in a child process, killed at random moments.
    void killPlainSaves(const char* what = "killed plain saves")
    {
        ASSERT_EQ(run(m_jobs[0]), 0) << m_errors.toStdString();
        std::mt19937 random(20261219u);
        std::uniform_int_distribution<int> waitMicroseconds(0, 200000);
        int kills = 0;
        for (int k = 0; k < kSaveKills; ++k) {
            SCOPED_TRACE(k);
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(ready[0]);
                // Each step that puts a file in place waits 2 ms: the kills fall there more often.
                FileWrite::Parts::g_commitStep = [] { ::usleep(2000); };
                auto prompt = std::make_shared<CScriptedPrompt>();
                CPromptService::CScopedForm form(prompt);
                vt::test::NoWindowsHost host;
                CWorkspace workspace(host);
                if (workspace.Open(m_save) != CWorkspace::openDone)
                    ::_exit(3);
                const char go = 'g';
                (void)!::write(ready[1], &go, 1);
                for (int round = 1;; ++round) {
                    const QList<CVantoraDoc*> docs = workspace.Projects().Documents();
                    if (round % 2 && docs.size() > 2)
                        workspace.RemoveProject(docs.last());
                    else
                        workspace.CreateProject(docs.first()->m_ReportInfo);
                    for (CVantoraDoc* doc : workspace.Projects().Documents())
                        doc->m_ReportInfo.m_sClient = QStringLiteral("Round %1 of %2").arg(round).arg(workspace.Projects().Documents().size());
                    workspace.SetModified();
                    if (!workspace.Save())
                        ::_exit(4);
                }
            }
            ::close(ready[1]);
            char go = 0;
            const bool started = ::read(ready[0], &go, 1) == 1;
            ::close(ready[0]);
            if (started)
                ::usleep(useconds_t(waitMicroseconds(random)));
            ::kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(started) << status;
            ASSERT_TRUE(WIFSIGNALED(status)) << status;
            ++kills;
            const bool recorded = QFileInfo::exists(recordPath());
            const Reading r = openAsTheWindowDoes(m_save);
            // One save's projects: every client names the same round and the number of projects.
            const QString first = r.projects.value(0);
            const bool one = first.startsWith(QLatin1String("Round")) ? r.projects == QStringList(r.projects.size(), first) &&
                                                                             first.endsWith(QStringLiteral(" of %1").arg(r.projects.size()))
                                                                      : r.projects == m_projects[0];
            ++m_found[one ? QStringLiteral("one save's") : QStringLiteral("mixed")];
            EXPECT_TRUE(one) << r.projects.join(QStringLiteral(", ")).toStdString() << "\n" << r.said.toStdString();
            const bool told = r.said.contains(QStringLiteral("has now been completed"));
            EXPECT_EQ(told, recorded) << r.said.toStdString();
            m_told += told ? 1 : 0;
        }
        std::printf("%s: %d kills, reopened one save's projects %d, mixed %d; %d readings completed a save\n",
                    what, kills, m_found.value(QStringLiteral("one save's")), m_found.value(QStringLiteral("mixed")), m_told);
        EXPECT_EQ(m_found.value(QStringLiteral("mixed")), 0);
    }

    QTemporaryDir m_dir;
    QString m_session = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString m_save, m_check, m_jobs[2], m_errors;
    QStringList m_projects[2];
    QMap<QString, int> m_found;
    int m_told = 0;
    int m_replaced = 0; // kills whose next reading was the next save
    int m_user = -1;    // the user the jobs run as; -1: this process's
};

// Two saves of one project file at one instant, by two programs that opened it: one of
// them pauses in its commit, before its record or holding it, while the other saves.
// Exactly one of them puts its projects in place; the other says why it did not.
TEST_F(KilledProjectSaveTest, TwoSavesAtOneInstantNeverBothPutTheirProjectsInPlace)
{
    ASSERT_EQ(run(m_jobs[0]), 0) << m_errors.toStdString();
    struct Case {
        const char* pause;  // where the paused save waits
        bool pausedSaves;   // whose projects are in place after both
        const char* other;  // what the save that did not put its projects in place says
    };
    const Case cases[] = {
        {"before its commit", false, "another program saved there at the same moment"},
        {"holding its record", true, "another program is saving these files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pause);
        auto prompt = std::make_shared<CScriptedPrompt>();
        CPromptService::CScopedForm form(prompt);
        vt::test::NoWindowsHost host;
        CWorkspace workspace(host);
        CVantoraDoc::SetProjectCounter(0);
        ASSERT_EQ(workspace.Open(m_save), CWorkspace::openDone);
        const QString said = path(QStringLiteral("said"));
        int paused[2], go[2];
        ASSERT_EQ(::pipe(paused), 0);
        ASSERT_EQ(::pipe(go), 0);
        const bool holding = c.pausedSaves;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            static int s_paused, s_go;
            static bool s_holding;
            static QString s_record;
            s_paused = paused[1];
            s_go = go[0];
            s_holding = holding;
            s_record = recordPath();
            static const auto pause = [] {
                static bool once = false;
                if (once)
                    return;
                once = true;
                char byte = 'p';
                (void)!::write(s_paused, &byte, 1);
                (void)!::read(s_go, &byte, 1);
            };
            if (s_holding)
                FileWrite::Parts::g_commitStep = [] {
                    if (QFileInfo::exists(s_record))
                        pause();
                };
            else
                FileWrite::Parts::g_beforeCommit = [] { pause(); };
            auto childPrompt = std::make_shared<CScriptedPrompt>();
            CPromptService::CScopedForm childForm(childPrompt);
            vt::test::NoWindowsHost childHost;
            CWorkspace other(childHost);
            if (other.Open(m_save) != CWorkspace::openDone)
                ::_exit(3);
            for (CVantoraDoc* doc : other.Projects().Documents())
                doc->m_ReportInfo.m_sClient = QStringLiteral("Paused");
            other.SetModified();
            const bool saved = other.Save();
            QFile out(said);
            if (out.open(QIODevice::WriteOnly))
                out.write(childPrompt->Texts().join(QLatin1Char('\n')).toUtf8());
            out.close();
            ::_exit(saved ? 0 : 4);
        }
        ::close(paused[1]);
        ::close(go[0]);
        char byte = 0;
        ASSERT_EQ(::read(paused[0], &byte, 1), 1) << "the other save did not reach its commit";
        for (CVantoraDoc* doc : workspace.Projects().Documents())
            doc->m_ReportInfo.m_sClient = QStringLiteral("Not paused");
        workspace.SetModified();
        const bool saved = workspace.Save();
        (void)!::write(go[1], &byte, 1);
        ::close(go[1]);
        ::close(paused[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        const bool pausedSaved = WEXITSTATUS(status) == 0;
        QFile in(said);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << WEXITSTATUS(status);
        const QString pausedSaid = QString::fromUtf8(in.readAll());
        const QString notPausedSaid = prompt->Texts().join(QLatin1Char('\n'));
        EXPECT_NE(saved, pausedSaved) << pausedSaid.toStdString() << "\n" << notPausedSaid.toStdString();
        EXPECT_EQ(pausedSaved, c.pausedSaves);
        EXPECT_TRUE((c.pausedSaves ? notPausedSaid : pausedSaid).contains(QString::fromLatin1(c.other)))
            << pausedSaid.toStdString() << "\n" << notPausedSaid.toStdString();
        const Reading r = openAsTheWindowDoes(m_save);
        EXPECT_EQ(r.projects, QStringList(m_projects[0].size(), c.pausedSaves ? QStringLiteral("Paused") : QStringLiteral("Not paused")));
        EXPECT_EQ(QDir(path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(QStringLiteral(".~")),
                  QStringList());
        EXPECT_FALSE(QFileInfo::exists(recordPath()));
    }
}

// The project file on a FAT or an exFAT file system: a laboratory carries its projects on a
// stick or a card, which takes no links (neither hard links nor symbolic ones) and no
// rename that refuses to replace; a lock of the folder (flock) holds there.
struct StickFileSystem {
    const char* name;
    vt::killsave::StickKind kind;
};
void PrintTo(const StickFileSystem& fs, std::ostream* out) { *out << fs.name; }

class KilledProjectSaveOnFatTest : public KilledProjectSaveTest, public ::testing::WithParamInterface<StickFileSystem> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(path(QStringLiteral("out")));
        const QString why = m_fat.Mount(path(QStringLiteral("fat.img")), path(QStringLiteral("out")), GetParam().kind);
        if (!why.isEmpty())
            GTEST_SKIP() << "no " << GetParam().name << " file system: " << why.toStdString();
        KilledProjectSaveTest::SetUp();
    }
    // What a test prints, with the file system it ran on.
    std::string on(const char* what) const { return std::string("on ") + GetParam().name + ", " + what; }
    QStringList outFiles() const
    {
        return QDir(path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    vt::killsave::FatMount m_fat; // unmounted before m_dir goes
};

// Save As's dialog, answered with one path.
class ChosenPath : public IFileDialogs {
public:
    explicit ChosenPath(const QString& path) : m_path(path), m_before(SetFileDialogs(this)) {}
    ~ChosenPath() override { SetFileDialogs(m_before); }
    bool GetSaveFileName(const CFileDialogRequest&, QString* pPath) override
    {
        *pPath = m_path;
        return true;
    }
    bool GetOpenFileName(const CFileDialogRequest&, QString*) override { return false; }
    bool BrowseForFolder(const QString&, QString*) override { return false; }

private:
    QString m_path;
    IFileDialogs* m_before;
};

TEST_F(KilledProjectSaveTest, AJobKilledBeforeEachRenameLinkAndRemovalOfItsSaveLeavesTheOldProjectsOrTheNew)
{
    killBeforeEachFileOperation();
}

TEST_F(KilledProjectSaveTest, AJobKilledAtRandomMomentsOfItsSaveLeavesTheOldProjectsOrTheNew)
{
    killJobsAtRandomMoments();
}

// The workspace's plain Save of the project file it opened, as File > Save makes it: each
// round renames every project and removes the last one or adds one, and a child process
// saves round after round until it is killed.
TEST_F(KilledProjectSaveTest, APlainSaveKilledAtRandomMomentsLeavesOneSavesProjects)
{
    killPlainSaves();
}

TEST_P(KilledProjectSaveOnFatTest, AJobsFirstSaveAndItsSaveOverItSaveAsAndSaveWorkAndAFullStickNamesItsCause)
{
    const QStringList saved{QStringLiteral("Pump.vqa"),     QStringLiteral("Pump.vqa.001"), QStringLiteral("Pump.vqa.002"),
                            QStringLiteral("Pump.vqa.003"), QStringLiteral("Pump.vqa.004"), QStringLiteral("Pump.vqa.xlsx")};
    // A job's first save, then one over it.
    for (int v = 0; v < 2; ++v) {
        SCOPED_TRACE(v);
        ASSERT_EQ(run(m_jobs[v]), 0) << m_errors.toStdString();
        EXPECT_EQ(openAsTheWindowDoes(m_save).projects, m_projects[v]);
        EXPECT_EQ(outFiles(), saved);
    }
    auto prompt = std::make_shared<CScriptedPrompt>();
    CPromptService::CScopedForm form(prompt);
    {
        // Save of the opened project file, and Save As under another name.
        vt::test::NoWindowsHost host;
        CWorkspace workspace(host);
        CVantoraDoc::SetProjectCounter(0);
        ASSERT_EQ(workspace.Open(m_save), CWorkspace::openDone);
        workspace.Projects().Documents().first()->m_ReportInfo.m_sClient = QStringLiteral("Saved");
        workspace.SetModified();
        EXPECT_TRUE(workspace.Save()) << prompt->Texts().join(QLatin1Char('\n')).toStdString();
        workspace.Projects().Documents().first()->m_ReportInfo.m_sClient = QStringLiteral("Saved as");
        workspace.SetModified();
        const ChosenPath other(path(QStringLiteral("out/Other.vqa")));
        EXPECT_TRUE(workspace.SaveAs()) << prompt->Texts().join(QLatin1Char('\n')).toStdString();
    }
    QStringList projects = m_projects[1];
    projects[0] = QStringLiteral("Saved");
    EXPECT_EQ(openAsTheWindowDoes(m_save).projects, projects);
    projects[0] = QStringLiteral("Saved as");
    EXPECT_EQ(openAsTheWindowDoes(path(QStringLiteral("out/Other.vqa"))).projects, projects);
    EXPECT_EQ(outFiles().filter(QStringLiteral("Other.vqa")).size(), 5) << outFiles().join(QLatin1Char(' ')).toStdString();

    // A stick that is full: the save fails with that cause, and the projects stay.
    {
        // Until a write fails: exFAT takes a short write with room left after it.
        QFile filler(path(QStringLiteral("out/filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        for (const qsizetype size : {qsizetype(1) << 20, qsizetype(512)}) {
            const QByteArray block(size, 'x');
            while (filler.write(block) > 0) {
            }
        }
    }
    EXPECT_NE(run(m_jobs[0]), 0);
    EXPECT_TRUE(m_errors.contains(QStringLiteral("disk is full"), Qt::CaseInsensitive) ||
                m_errors.contains(QStringLiteral("No space left")))
        << m_errors.toStdString();
    EXPECT_FALSE(m_errors.contains(QStringLiteral("not permitted"))) << m_errors.toStdString();
    QFile::remove(path(QStringLiteral("out/filler")));
    projects[0] = QStringLiteral("Saved");
    EXPECT_EQ(openAsTheWindowDoes(m_save).projects, projects);
    ASSERT_EQ(run(m_jobs[0]), 0) << m_errors.toStdString();
    EXPECT_EQ(openAsTheWindowDoes(m_save).projects, m_projects[0]);
}

TEST_P(KilledProjectSaveOnFatTest, AJobKilledBeforeEachRenameLinkAndRemovalOfItsSaveLeavesTheOldProjectsOrTheNew)
{
    killBeforeEachFileOperation(on("killed before each file operation of a job's save").c_str());
}

TEST_P(KilledProjectSaveOnFatTest, APlainSaveKilledAtRandomMomentsLeavesOneSavesProjects)
{
    killPlainSaves(on("killed plain saves").c_str());
}

TEST_P(KilledProjectSaveOnFatTest, AJobKilledAtRandomMomentsOfItsSaveLeavesTheOldProjectsOrTheNew)
{
    killJobsAtRandomMoments(on("killed at random moments of a job's save").c_str());
}

// A stick mounted for a user who is not root (as a desktop mounts it), where every file is
// that user's: the user's jobs save there, and a save of the user's killed before each of
// its file operations is completed or undone by the user's next job.
TEST_P(KilledProjectSaveOnFatTest, AStickMountedForAUserTakesThatUsersSavesAndTheirRecords)
{
    const QString why = vt::test::NoOtherUser();
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    m_fat.Unmount();
    const QString notMounted = m_fat.Mount(path(QStringLiteral("user.img")), path(QStringLiteral("out")), GetParam().kind,
                                           int(vt::test::kOtherUser));
    ASSERT_EQ(notMounted, QString());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path(QStringLiteral("out"))).constData(), &st), 0);
    ASSERT_EQ(st.st_uid, vt::test::kOtherUser) << "the stick is not the user's";
    // The user's home, jobs and projects; the runtime folder the user's alone.
    m_user = int(vt::test::kOtherUser);
    QDir().mkpath(path(QStringLiteral("fontconfig/cache")));
    QDir().mkpath(path(QStringLiteral("run")));
    ASSERT_EQ(::chmod(QFile::encodeName(path(QStringLiteral("run"))).constData(), 0700), 0);
    QProcess chown;
    chown.start(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("%1:%1").arg(m_user), m_dir.path()});
    ASSERT_TRUE(chown.waitForFinished(60000));
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    killBeforeEachFileOperation(on("a stick of user nobody, killed before each file operation of the user's job").c_str());
}

TEST_P(KilledProjectSaveOnFatTest, AMireldaJobKeepsTheDocumentItFindsAsABackupAndSavesItsOwn)
{
    const QString save = path(QStringLiteral("out/Run.mqd"));
    putFile(path(QStringLiteral("config/Quellmark/Mirelda.ini")), "[Settings]\nm_sInstrumentServer=absent\nJobPauseScale=0\n");
    const QString job = path(QStringLiteral("mirelda.ini"));
    putFile(job, "[MuxSetup]\nm_nType=4\n[Settings]\nm_sSaveFile=" + QFile::encodeName(save) + "\n");
    // A document of measured data sets at the job's path.
    CMeasListFile::Contents measured;
    for (int i = 0; i < 3; ++i) {
        QMeasCtrlData d;
        QSpectrum s;
        s.InsertSpecLine(20, 60.0 + i, 1, QSpectrum::MS_MEASURED);
        d.SetSpecLeq(s, 1);
        measured.dataSets.append(d);
        measured.slotUsed.append(true);
    }
    const QByteArray document = CMeasListFile::ToBytes(CMeasListFile::kindDocument, measured);
    putFile(save, document);
    QProcess process;
    vt::killsave::StartInFolder(process, m_dir.path(), m_session, QStringLiteral(MIRELDA_EXE), {QStringLiteral("/AUTO:") + job});
    ASSERT_TRUE(vt::test::waitForEnd(process, 120000));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    QFile backup(save + QStringLiteral(".bak"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly)) << errors.toStdString();
    EXPECT_EQ(backup.readAll(), document);
    EXPECT_EQ(CMeasListFile::Read(save, CMeasListFile::kindDocument).dataSets.size(), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("not permitted"))) << errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sticks, KilledProjectSaveOnFatTest,
                         ::testing::Values(StickFileSystem{"FAT", vt::killsave::StickKind::fat},
                                           StickFileSystem{"exFAT", vt::killsave::StickKind::exfat}),
                         [](const ::testing::TestParamInfo<StickFileSystem>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vt::killedprojectsave
