// The programs as a user starts them, killed (SIGKILL) at random moments of their saves:
// a Vantora job that imports a large Mirelda document and saves its project and export,
// and a Mirelda job that keeps the large document at its path as a backup and saves its
// own. After each kill every file is the one before or the one after, whole, and beside
// them there is at most a temporary file of ours ("<name>.~<hex>"), which the next save
// of that file removes, and the record of a project file's save: after a run to its end,
// nothing but the program's files is left.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <cstdio>
#include <memory>
#include <random>

#include <sys/stat.h>

#include "analysis/app/workspace/core/CProjectIndex.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/meastool/CMeasListFile.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/QMeasCtrlData.h"
#include "tests/common/TestSupport.h"
#include "tests/killsave/ProgramStart.h"
#include "tests/killsave/KillSaveFiles.h"

namespace {

constexpr int kKills = 20;
// Data sets of the documents: saves long enough to be killed in the middle.
constexpr int kDataSets = 2000;

QByteArray fileOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using vt::killsave::putFile;

using vt::killsave::documentOf;

// The files of a folder, names and bytes.
QMap<QString, QByteArray> filesOf(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        files.insert(name, fileOf(QDir(folder).filePath(name)));
    return files;
}

// The names, sizes, times and inodes of the files of a folder: what a save changes.
QStringList stampsOf(const QString& folder)
{
    QStringList stamps;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        struct stat st {};
        if (::stat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &st) == 0)
            stamps.append(QStringLiteral("%1 %2 %3 %4 %5")
                              .arg(name)
                              .arg(qint64(st.st_size))
                              .arg(qint64(st.st_mtim.tv_sec))
                              .arg(qint64(st.st_mtim.tv_nsec))
                              .arg(qint64(st.st_ino)));
    }
    return stamps;
}

// "<name>.~<hex>": what a killed save of name may leave until name is saved again.
bool isOurTemporary(const QString& file, const QStringList& names)
{
    static const QRegularExpression temp(QStringLiteral("^(.*)\\.~[0-9a-f]{1,8}$"));
    const QRegularExpressionMatch m = temp.match(file);
    return m.hasMatch() && names.contains(m.captured(1));
}

class KilledProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* folder : {"config/Quellmark", "out", "work"})
            QDir().mkpath(path(QString::fromLatin1(folder)));
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    void start(QProcess& process, const QString& program, const QString& job)
    {
        vt::killsave::StartInFolder(process, m_dir.path(), m_session, program, {QStringLiteral("/AUTO:") + job});
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    struct Timing {
        qint64 firstChange = -1; // ms from the start until a file in out/ first changed
        qint64 end = -1;         // ms until the program ended
    };
    // Runs the program to its end (at most two minutes) and times its saves.
    Timing runToEnd(const QString& program, const QString& job)
    {
        const QStringList before = stampsOf(path(QStringLiteral("out")));
        Timing timing;
        QElapsedTimer clock;
        clock.start();
        QProcess process;
        start(process, program, job);
        while (!vt::test::waitForEnd(process, 2)) {
            if (timing.firstChange < 0 && stampsOf(path(QStringLiteral("out"))) != before)
                timing.firstChange = clock.elapsed();
            if (clock.elapsed() > 120000) {
                process.kill();
                process.waitForFinished(5000);
                ADD_FAILURE() << "the program did not end";
                return timing;
            }
        }
        timing.end = clock.elapsed();
        std::printf("started %s: exit %d after %lld ms\n", qPrintable(QFileInfo(program).fileName()),
                    process.exitCode(), timing.end);
        if (timing.firstChange < 0)
            timing.firstChange = timing.end;
        m_lastErrors = QString::fromLocal8Bit(process.readAllStandardError());
        return timing;
    }
    // Runs the program and kills it after ms.
    void killAfter(const QString& program, const QString& job, qint64 ms)
    {
        QProcess process;
        start(process, program, job);
        process.waitForFinished(int(std::max<qint64>(1, ms)));
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
    // Runs the program and kills it ms after the first file in out/ changed (or at its end).
    void killAfterChange(const QString& program, const QString& job, qint64 ms)
    {
        const QStringList before = stampsOf(path(QStringLiteral("out")));
        QProcess process;
        start(process, program, job);
        while (!vt::test::waitForEnd(process, 1) && stampsOf(path(QStringLiteral("out"))) == before) {
        }
        process.waitForFinished(int(std::max<qint64>(1, ms)));
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
    // Random moments from from to the end of the run.
    std::vector<qint64> moments(const Timing& timing, qint64 from)
    {
        std::mt19937 random(20261217u);
        std::uniform_int_distribution<qint64> at(from, std::max(timing.end, from + 1));
        std::vector<qint64> out;
        for (int k = 0; k < kKills; ++k)
            out.push_back(at(random));
        return out;
    }

    QTemporaryDir m_dir;
    QString m_session = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString m_lastErrors;
};

TEST_F(KilledProgramTest, AVantoraJobKilledAtRandomMomentsLeavesWholeFilesAndNoneOfItsOwnAfterTheNextRun)
{
    const QString vantora = QStringLiteral(VT_BINARY_DIR "/analysis/app/main/vantora");
    ASSERT_TRUE(QFileInfo::exists(vantora)) << "build the vantora target";
    putFile(path(QStringLiteral("config/Quellmark/Vantora.ini")),
            "[Settings]\nm_sTemplateDir=" VT_BINARY_DIR "/templates\nm_nPopupWindow=0\nJobPauseScale=0\n");
    const QString data = path(QStringLiteral("Hall.mqd"));
    CMeasListFile::Write(data, CMeasListFile::kindDocument, documentOf(kDataSets, 50.0));
    const QString save = path(QStringLiteral("out/Pump.vqa"));
    const QStringList names = {QStringLiteral("Pump.vqa"), QStringLiteral("Pump.vqa.001"), QStringLiteral("Pump.vqa.xlsx")};
    QString jobs[2];
    for (int v = 0; v < 2; ++v) {
        jobs[v] = path(QStringLiteral("job%1.ini").arg(v));
        putFile(jobs[v], QStringLiteral("[Settings]\nm_sDataFile=%1\nm_sSaveFile=%2\nm_bLaunchExcel=0\n"
                                        "[Report]\nm_nStandard=1\nm_sClient=Client %3\n")
                             .arg(data, save)
                             .arg(v)
                             .toUtf8());
    }
    for (int v = 0; v < 2; ++v) {
        runToEnd(vantora, jobs[v]);
        ASSERT_EQ(filesOf(path(QStringLiteral("out"))).keys(), names) << m_lastErrors.toStdString();
    }
    const Timing timing = runToEnd(vantora, jobs[1]);
    std::printf("a Vantora job runs %lld ms, its first file is in place after %lld ms\n", timing.end,
                timing.firstChange);

    int kept[2] = {0, 0}; // kills that left the member of job 0 or 1
    // From a little before the first file is in place: the import takes the time before.
    const std::vector<qint64> at = moments(timing, timing.firstChange / 2);
    for (int k = 0; k < kKills; ++k) {
        SCOPED_TRACE(k);
        killAfter(vantora, jobs[k % 2], at[size_t(k)]);
        SCOPED_TRACE(QStringLiteral("killed after %1 ms").arg(at[size_t(k)]).toStdString());
        const QMap<QString, QByteArray> now = filesOf(path(QStringLiteral("out")));
        // The record of a save killed while it put its files in place, which the next
        // reading completes.
        const QStringList ours = names + QStringList{QStringLiteral("Pump.vqa.saving")};
        for (const QString& name : now.keys())
            EXPECT_TRUE(ours.contains(name) || isOurTemporary(name, ours)) << name.toStdString();
        // Each file was there before the kill and is there after it, whole: the index
        // lists its member, the member opens with the client of one of the jobs and all
        // the imported data sets, the workbook ends with its central directory.
        ASSERT_EQ(CProjectIndex::FromBytes(now.value(names[0]), save).m_aSuffixes, QStringList{QStringLiteral(".001")});
        const std::unique_ptr<CVantoraDoc> member = CVantoraDoc::OpenMember(save + QStringLiteral(".001"));
        ASSERT_TRUE(member);
        const QString client = member->m_ReportInfo.m_sClient;
        EXPECT_TRUE(client == QLatin1String("Client 0") || client == QLatin1String("Client 1")) << client.toStdString();
        ++kept[client.endsWith(QLatin1Char('1')) ? 1 : 0];
        EXPECT_EQ(member->GetList(CVantoraDoc::LIST_SURFACE)->GetCount(), kDataSets + 1);
        const QByteArray workbook = now.value(names[2]);
        EXPECT_TRUE(workbook.startsWith("PK\x03\x04") && workbook.right(22).startsWith("PK\x05\x06"))
            << workbook.size() << " bytes";
    }
    std::printf("after the kills the member was the one of job 0 %d times, of job 1 %d times\n", kept[0], kept[1]);
    // A run to its end saves every file again: none of ours is left beside them.
    runToEnd(vantora, jobs[0]);
    EXPECT_EQ(filesOf(path(QStringLiteral("out"))).keys(), names) << m_lastErrors.toStdString();
    EXPECT_TRUE(CVantoraDoc::OpenMember(save + QStringLiteral(".001")) != nullptr);
}

TEST_F(KilledProgramTest, AMireldaJobKilledAtRandomMomentsLeavesWholeFilesAndNoneOfItsOwnAfterTheNextRun)
{
    const QString mirelda = QStringLiteral(MIRELDA_EXE);
    // No instrument: the job keeps the document found at its path, saves its own and ends.
    putFile(path(QStringLiteral("config/Quellmark/Mirelda.ini")),
            "[Settings]\nm_sInstrumentServer=absent\nJobPauseScale=10\n");
    const QString save = path(QStringLiteral("out/Run.mqd"));
    const QString job = path(QStringLiteral("Job.ini"));
    putFile(job, "[MuxSetup]\nm_nType=4\n[Settings]\nm_sSaveFile=" + QFile::encodeName(save) + "\n");
    const QByteArray measured = CMeasListFile::ToBytes(CMeasListFile::kindDocument, documentOf(2 * kDataSets, 40.0));
    const QByteArray empty = CMeasListFile::ToBytes(CMeasListFile::kindDocument, CMeasListFile::Contents());

    // Each run finds the measured document at its path.
    const auto measuredInPlace = [&] { putFile(save, measured); };
    measuredInPlace();
    const Timing timing = runToEnd(mirelda, job);
    ASSERT_EQ(fileOf(save), empty) << m_lastErrors.toStdString();
    const auto isBackup = [](const QString& name) {
        return name.startsWith(QLatin1String("Run.mqd.")) && name.endsWith(QLatin1String(".bak"));
    };

    std::printf("a Mirelda job runs %lld ms, its first file is in place after %lld ms\n", timing.end,
                timing.firstChange);
    int saved[2] = {0, 0}; // kills before and after the document was saved
    // The job keeps the backup and saves soon after its start.
    const std::vector<qint64> at = moments(timing, 0);
    for (int k = 0; k < kKills; ++k) {
        SCOPED_TRACE(k);
        measuredInPlace();
        // Every other kill follows the backup by up to 50 ms: the document's save is next.
        if (k % 2)
            killAfterChange(mirelda, job, at[size_t(k)] % 50);
        else
            killAfter(mirelda, job, at[size_t(k)]);
        const QMap<QString, QByteArray> now = filesOf(path(QStringLiteral("out")));
        ASSERT_TRUE(now.contains(QStringLiteral("Run.mqd")));
        EXPECT_TRUE(now.value(QStringLiteral("Run.mqd")) == measured || now.value(QStringLiteral("Run.mqd")) == empty)
            << "killed after " << at[size_t(k)] << " ms: " << now.value(QStringLiteral("Run.mqd")).size() << " bytes";
        ++saved[now.value(QStringLiteral("Run.mqd")) == empty ? 1 : 0];
        QStringList names = {QStringLiteral("Run.mqd")};
        for (const QString& name : now.keys())
            if (isBackup(name))
                names.append(name);
        for (auto it = now.begin(); it != now.end(); ++it) {
            if (it.key() == QLatin1String("Run.mqd") || isOurTemporary(it.key(), names))
                continue;
            ASSERT_TRUE(names.contains(it.key())) << it.key().toStdString();
            // A backup is the measured document, whole.
            EXPECT_EQ(it.value(), measured) << it.key().toStdString() << " killed after " << at[size_t(k)] << " ms";
        }
    }
    std::printf("after the kills the document was the measured one %d times, the saved one %d times\n", saved[0],
                saved[1]);
    // A run to its end saves the document again: none of ours is left beside it and its
    // backups.
    measuredInPlace();
    runToEnd(mirelda, job);
    for (const QString& name : QDir(path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden | QDir::System))
        EXPECT_TRUE(name == QLatin1String("Run.mqd") || isBackup(name))
            << name.toStdString();
    EXPECT_EQ(fileOf(save), empty) << m_lastErrors.toStdString();
}

} // namespace
