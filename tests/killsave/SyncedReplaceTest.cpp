// The programs' saves traced with strace: every file that takes a name (a document over
// the one before, its backup and its rescue document, a project file and its members and
// record, an export, a profile, the instrument's set-up file and decay profile, the
// instruments' measurement files, Mirelda's text export) has its bytes synced before its
// rename or link and its folder synced after, so that a power cut leaves the old file or
// the new one, never an empty or short one.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>
#include <functional>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

#include "control/document/CTextExport.h"
#include "platform/instrument/CSocketServer.h"
#include "platform/meastool/CMeasListFile.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/QMeasCtrlData.h"
#include "tests/common/FaultyFolders.h"
#include "tests/common/TestSupport.h"
#include "tests/killsave/ProgramStart.h"
#include "tests/killsave/SyncTrace.h"
#include "tests/killsave/KillSaveFiles.h"

namespace vt::syncedreplace {
namespace {

using vt::killsave::putFile;

// A Mirelda document of one measured surface data set.
QByteArray measuredDocument()
{
    return CMeasListFile::ToBytes(CMeasListFile::kindDocument, vt::killsave::documentOf(1, 50.0));
}

std::string text(const QStringList& list) { return list.join(QLatin1Char('\n')).toStdString(); }

// The names in the order they first took them, a rescue document's time as "<time>".
QStringList firstNames(QStringList named)
{
    static const QRegularExpression time(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d"));
    for (QString& name : named)
        name.replace(time, QStringLiteral("<time>"));
    named.removeDuplicates();
    return named;
}

class SyncedReplaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (m_strace.isEmpty())
            GTEST_SKIP() << "strace is not installed (scripts/install-deps installs it)";
        for (const char* folder : {"config/Quellmark", "out", "work"})
            QDir().mkpath(path(QString::fromLatin1(folder)));
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    static QStringList traceArgs(const QString& trace)
    {
        return {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-y"), QStringLiteral("-o"), trace,
                QStringLiteral("-e"), QStringLiteral("trace=open,openat,creat,fsync,fdatasync,link,linkat,rename,renameat,renameat2")};
    }
    // What the trace tells of the saves under the test's folders.
    vt::killsave::SyncOrder orderIn(const QString& trace) const
    {
        const vt::killsave::SyncOrder order = vt::killsave::CheckSyncOrder(
            trace, m_dir.path(), {QStringLiteral("out"), QStringLiteral("config"), QStringLiteral("data")});
        QFile::remove(trace);
        return order;
    }

    // Runs program with the job (or the arguments) under strace to its end; what the trace
    // tells of its saves.
    vt::killsave::SyncOrder traced(const QString& program, const QString& job, const QStringList& arguments = {})
    {
        const QString trace = path(QStringLiteral("trace"));
        QProcess process;
        vt::killsave::StartInFolder(process, m_dir.path(), m_session, m_strace,
                                    traceArgs(trace) + QStringList{program}
                                        + (arguments.isEmpty() ? QStringList{QStringLiteral("/AUTO:") + job} : arguments));
        EXPECT_TRUE(process.waitForStarted(10000));
        if (!vt::test::waitForEnd(process, 120000)) {
            process.kill();
            process.waitForFinished(5000);
            ADD_FAILURE() << "the program did not end";
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        m_errors = QString::fromLocal8Bit(process.readAllStandardError());
        return orderIn(trace);
    }

    // Runs write in a child process of this one under strace; what the trace tells.
    vt::killsave::SyncOrder tracedHere(const std::function<void()>& write)
    {
        const QString trace = path(QStringLiteral("trace"));
        const pid_t child = ::fork();
        if (child == 0) {
            // Not a step before strace has attached: every call of write is in its trace.
            QElapsedTimer waited;
            waited.start();
            while (!traced() && waited.elapsed() < 120000)
                ::usleep(1000);
            write();
            ::_exit(0);
        }
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(m_strace, traceArgs(trace) + QStringList{QStringLiteral("-p"), QString::number(child)});
        EXPECT_TRUE(process.waitForStarted(10000));
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_TRUE(vt::test::waitForEnd(process, 120000));
        return orderIn(trace);
    }
    static bool traced()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return true;
        const QByteArray all = status.readAll();
        const qsizetype at = all.indexOf("TracerPid:");
        return at >= 0 && all.mid(at + 10, all.indexOf('\n', at) - at - 10).trimmed() != "0";
    }

    QTemporaryDir m_dir;
    QString m_session = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString m_strace, m_errors;
};

TEST_F(SyncedReplaceTest, MireldasDocumentAndItsBackupAreSyncedBeforeTheyTakeTheirNamesAndTheirFolderAfter)
{
    putFile(path(QStringLiteral("config/Quellmark/Mirelda.ini")), "[Settings]\nm_sInstrumentServer=absent\nJobPauseScale=0\n");
    const QString save = path(QStringLiteral("out/Run.mqd"));
    const QString job = path(QStringLiteral("Job.ini"));
    putFile(job, "[MuxSetup]\nm_nType=4\n[Settings]\nm_sSaveFile=" + QFile::encodeName(save) + "\n");
    // A measured document at the job's path: the job keeps it as a backup and saves its own over it.
    putFile(save, measuredDocument());
    const vt::killsave::SyncOrder order = traced(QStringLiteral(MIRELDA_EXE), job);
    EXPECT_EQ(text(order.faults), "") << m_errors.toStdString();
    // The backup first, then the document; the profile at the end.
    QStringList named = order.named;
    named.removeDuplicates();
    EXPECT_EQ(text(named), "out/Run.mqd.bak\nout/Run.mqd\nconfig/Quellmark/Mirelda.ini") << m_errors.toStdString();
}

TEST_F(SyncedReplaceTest, VantorasProjectFileItsMembersRecordAndExportAreSyncedBeforeTheyTakeTheirNamesAndTheirFolderAfter)
{
    const QString vantora = QStringLiteral(VT_BINARY_DIR "/analysis/app/main/vantora");
    putFile(path(QStringLiteral("config/Quellmark/Vantora.ini")),
            "[Settings]\nm_sTemplateDir=" VT_BINARY_DIR "/templates\nm_nPopupWindow=0\nJobPauseScale=0\n");
    const QString hall = path(QStringLiteral("Hall.mqd"));
    putFile(hall, measuredDocument());
    const QString job = path(QStringLiteral("job.ini"));
    putFile(job, QStringLiteral("[Settings]\nm_sDataFile=%1\nm_sSaveFile=%2\nm_bLaunchExcel=0\n[Report]\nm_nStandard=1\n")
                     .arg(hall, path(QStringLiteral("out/Pump.vqa")))
                     .toUtf8());
    // The first save makes the files, the second replaces them.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const vt::killsave::SyncOrder order = traced(vantora, job);
        EXPECT_EQ(text(order.faults), "") << m_errors.toStdString();
        QStringList named = order.named;
        named.sort();
        named.removeDuplicates();
        EXPECT_EQ(text(named), "config/Quellmark/Vantora.ini\nout/Pump.vqa\nout/Pump.vqa.001\nout/Pump.vqa.saving\nout/Pump.vqa.xlsx")
            << m_errors.toStdString();
    }
}

// A Mirelda job on its simulated instrument writes the instrument's set-up file; a job
// whose document does not fit its disk keeps the measured data set in a rescue document.
TEST_F(SyncedReplaceTest, MireldasSetUpFileAndRescueDocumentAreSyncedBeforeTheyTakeTheirNamesAndTheirFolderAfter)
{
    vt::test::FaultyFolders faulty;
    const struct {
        const char* name;
        QString save;
        QString named;
    } cases[] = {
        {"a measurement", path(QStringLiteral("out/Run.mqd")),
         QStringLiteral("config/Quellmark/Mirelda.ini\ndata/Vantora/QelSetup.ini\nout/Run.mqd")},
        // Room for the empty document, not for the measured one.
        {"a document that does not fit its disk", faulty.FullDisk(QStringLiteral("Run.mqd")),
         QStringLiteral("config/Quellmark/Mirelda.ini\ndata/Vantora/QelSetup.ini\ndata/Vantora/Run <time>.mqd")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!faulty.Mounted() && c.save.startsWith(QLatin1String("/dev/"))) {
            std::printf("%s: not traced, no small disk may be mounted here\n", c.name);
            continue;
        }
        faulty.Free(4096);
        putFile(path(QStringLiteral("config/Quellmark/Mirelda.ini")), "[Settings]\nJobPauseScale=0\n");
        const QString job = path(QStringLiteral("Job.ini"));
        putFile(job, "[MeasSetup]\nm_nMeasurementTime=1\n[MuxSetup]\nm_nType=4\n[Settings]\nm_sSaveFile="
                         + QFile::encodeName(c.save) + "\n");
        const vt::killsave::SyncOrder order = traced(QStringLiteral(MIRELDA_EXE), job);
        EXPECT_EQ(text(order.faults), "") << m_errors.toStdString();
        QStringList named = firstNames(order.named);
        named.sort();
        EXPECT_EQ(text(named), c.named.toStdString()) << m_errors.toStdString();
    }
}

// The instrument server program writes the decay profile that Mirelda fetches into the
// folder a request names: Profile.dat for its instrument, the laboratory's type 9.
// Profile.qzv, by the same write for an instrument of type 0, is not traced by its name:
// the program takes no other type, neither on its command line nor by a request.
TEST_F(SyncedReplaceTest, TheInstrumentServersDecayProfileIsSyncedBeforeItTakesItsName)
{
    const QString program = QStringLiteral(VT_BINARY_DIR "/control/main/mirelda-instrument-server");
    ASSERT_TRUE(QFileInfo::exists(program)) << "build the instrument_server target";
    const QString trace = path(QStringLiteral("trace"));
    const QString name = QStringLiteral("sync-") + m_session.left(12);
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedChannels);
    server.start(m_strace, traceArgs(trace) + QStringList{program, QStringLiteral("--name"), name, QStringLiteral("--exit-when-idle"),
                                                          QStringLiteral("--delay"), QStringLiteral("0")});
    ASSERT_TRUE(server.waitForStarted(10000));
    const QString folder = path(QStringLiteral("out/Profile"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        CSocketServerFactory::Options options;
        options.name = name;
        CSocketServerFactory factory(options);
        // It listens once strace has started it.
        std::unique_ptr<IInstrumentServer> connection;
        for (QElapsedTimer waited; !connection && server.state() != QProcess::NotRunning;) {
            if (!waited.isValid())
                waited.start();
            connection = factory.CreateServer();
            if (!connection && waited.elapsed() > 120000)
                break;
        }
        ASSERT_TRUE(connection) << factory.FailureText().toStdString();
        QString reply;
        // Twice: the second replaces the first.
        ASSERT_TRUE(connection->SendCommand(QStringLiteral("SetConnection p"), reply)) << reply.toStdString();
        for (int k = 0; k < 2; ++k)
            ASSERT_TRUE(connection->SendCommand(QStringLiteral("GetCurrentprofile ") + folder + QStringLiteral(",overwrite"), reply))
                << reply.toStdString();
    }
    ASSERT_TRUE(vt::test::waitForEnd(server, 120000));
    const vt::killsave::SyncOrder order = orderIn(trace);
    EXPECT_EQ(text(order.faults), "");
    EXPECT_EQ(text(order.named), "out/Profile/Profile.dat\nout/Profile/Profile.dat");
}

// The instruments' measurement files (levels .qzk, reverberation .qzr), as the examples'
// writer makes them from its command line, beside a job file, a project and a Mirelda
// document.
TEST_F(SyncedReplaceTest, TheInstrumentsMeasurementFilesAreSyncedBeforeTheyTakeTheirNames)
{
    const QString examplegen = QStringLiteral(VT_BINARY_DIR "/tools/examplegen/examplegen");
    ASSERT_TRUE(QFileInfo::exists(examplegen)) << "build the examplegen target";
    const vt::killsave::SyncOrder order = traced(examplegen, QString(), {path(QStringLiteral("out/examples"))});
    EXPECT_EQ(text(order.faults), "") << m_errors.toStdString();
    EXPECT_EQ(order.named.filter(QRegularExpression(QStringLiteral("^out/examples/measurements/.*\\.qz[kr]$"))).size(), 11)
        << text(order.named);
}

// Mirelda's text export is reached only from its window (File > Export); traced here is the
// call the window makes, over an export that was there.
TEST_F(SyncedReplaceTest, MireldasTextExportIsSyncedBeforeItTakesItsName)
{
    const QString exported = path(QStringLiteral("out/Run.txt"));
    putFile(exported, "an export before\n");
    const QList<QMeasCtrlData> dataSets = vt::killsave::documentOf(3, 50.0).dataSets;
    const vt::killsave::SyncOrder order = tracedHere([&] {
        QString error;
        if (!mirelda::CTextExport::Export(dataSets, exported, &error))
            ::_exit(3);
    });
    EXPECT_EQ(text(order.faults), "");
    EXPECT_EQ(text(firstNames(order.named)), "out/Run.txt");
}

} // namespace
} // namespace vt::syncedreplace
