// The programs' saves traced with strace: every file that takes a name (a document over
// the one before, its backup, a project file and its members and record, an export, a
// profile) has its bytes synced before its rename or link and its folder synced after,
// so that a power cut leaves the old file or the new one, never an empty or short one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include "platform/meastool/CMeasListFile.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/QMeasCtrlData.h"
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

    // Runs program with the job under strace to its end; what the trace tells of its saves.
    vt::killsave::SyncOrder traced(const QString& program, const QString& job)
    {
        const QString trace = path(QStringLiteral("trace"));
        QProcess process;
        vt::killsave::StartInFolder(
            process, m_dir.path(), m_session, m_strace,
            {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-y"), QStringLiteral("-o"), trace,
             QStringLiteral("-e"), QStringLiteral("trace=open,openat,creat,fsync,fdatasync,link,linkat,rename,renameat,renameat2"),
             program, QStringLiteral("/AUTO:") + job});
        EXPECT_TRUE(process.waitForStarted(10000));
        if (!vt::test::waitForEnd(process, 120000)) {
            process.kill();
            process.waitForFinished(5000);
            ADD_FAILURE() << "the program did not end";
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        m_errors = QString::fromLocal8Bit(process.readAllStandardError());
        const vt::killsave::SyncOrder order =
            vt::killsave::CheckSyncOrder(trace, m_dir.path(), {QStringLiteral("out"), QStringLiteral("config")});
        QFile::remove(trace);
        return order;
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

} // namespace
} // namespace vt::syncedreplace
