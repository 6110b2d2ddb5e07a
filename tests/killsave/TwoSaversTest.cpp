// Two real Vantora jobs that save one project file, started 0 to 50 ms apart, each of
// them first in half the rounds: never do both end with 0. Where one does, its projects
// are on disk whole and the other ends with 1 naming the other program's save and
// exports nothing beside it; where both end with 1, the projects before them stay. The
// jobs keep their own pauses (scaled down), so the two saves always overlap: each job
// notes the project file as it finds it well before it saves. The same for two Mirelda
// jobs measuring into one document.
#include <gtest/gtest.h>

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

#include "analysis/app/workspace/core/CProjectIndex.h"
#include "analysis/app/workspace/core/CWorkspace.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/export/CExcelExport.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/meastool/CMeasListFile.h"
#include "tests/analysis/app/NoWindowsHost.h"
#include "tests/common/TestSupport.h"
#include "tests/killsave/KillSaveFiles.h"
#include "tests/killsave/ProgramStart.h"
#include "tests/killsave/ProjectReading.h"
#include "tests/support/CScriptedPrompt.h"

namespace vt::twosavers {
namespace {

const char* const kVantora = VT_BINARY_DIR "/analysis/app/main/vantora";
constexpr int kMaxOffsetMs = 50;
constexpr int kBandMs = 10;

using vt::killsave::putFile;

// What the job that did not save says: the other program's save, seen before its commit,
// at its commit, or holding the files.
const char* const kToldChange[] = {
    "was changed on disk since this workspace was opened or saved",
    "another program saved there at the same moment",
    "another program is saving these files at this moment",
};

using vt::killsave::openAsTheWindowDoes;
using vt::killsave::Reading;

class TwoSaversTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QFileInfo::exists(QString::fromLatin1(kVantora))) << "build the vantora target";
        QDir().mkpath(path(QStringLiteral("out")));
        m_save = path(QStringLiteral("out/Pump.vqa"));
        for (int v = 0; v < 2; ++v) {
            // Each job a home of its own: their profiles are not the project's files.
            const QString home = path(QStringLiteral("home%1").arg(v));
            for (const char* folder : {"config/Quellmark", "work"})
                QDir().mkpath(home + QLatin1Char('/') + QString::fromLatin1(folder));
            // A tenth of the job's own pauses: 200 ms from its look at the project file to its save.
            putFile(home + QStringLiteral("/config/Quellmark/Vantora.ini"),
                    "[Settings]\nm_sTemplateDir=" VT_BINARY_DIR "/templates\nm_nPopupWindow=0\nJobPauseScale=0.1\n");
            // Job v makes its own project and imports the three of Source<v>.vqa.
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
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    void start(QProcess& process, int v)
    {
        vt::killsave::StartInFolder(process, path(QStringLiteral("home%1").arg(v)), m_session, QString::fromLatin1(kVantora),
                                    {QStringLiteral("/AUTO:") + m_jobs[v]});
    }
    // The job's status once it ended (at most two minutes), -1 when it did not; its
    // standard error in *pSaid.
    static int finish(QProcess& process, QString* pSaid)
    {
        if (!vt::test::waitForEnd(process, 120000)) {
            process.kill();
            process.waitForFinished(5000);
            ADD_FAILURE() << "the job did not end";
        }
        *pSaid = QString::fromLocal8Bit(process.readAllStandardError());
        return vt::test::exitCodeOf(process);
    }

    // The files of out/ but the workbook: a project file whose index names exactly the
    // members beside it, no temporary and no record left.
    void expectWholeProjectFile() const
    {
        QStringList expected{QStringLiteral("Pump.vqa")};
        try {
            for (const QString& suffix : CProjectIndex::ReadFile(m_save).m_aSuffixes)
                expected.append(QStringLiteral("Pump.vqa") + suffix);
        } catch (const CException& e) {
            ADD_FAILURE() << "the index does not read: " << e.GetErrorMessage().toStdString();
        }
        QStringList found = QDir(path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden | QDir::System);
        found.removeAll(QStringLiteral("Pump.vqa.xls"));
        found.removeAll(QStringLiteral("Pump.vqa.xlsx"));
        expected.sort();
        EXPECT_EQ(found, expected);
    }

    QTemporaryDir m_dir;
    QString m_session = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString m_save, m_jobs[2];
    QStringList m_projects[2];
};

TEST_F(TwoSaversTest, TwoJobsSavingOneProjectFileAtOneInstantNeverBothSucceed)
{
    // The project file that the first round's jobs find.
    int onDisk = 0;
    {
        QProcess first;
        start(first, 0);
        QString said;
        ASSERT_EQ(finish(first, &said), 0) << said.toStdString();
        ASSERT_EQ(openAsTheWindowDoes(m_save).projects, m_projects[0]);
    }
    const int rounds = 2 * (kMaxOffsetMs + 1);
    int oneSaved = 0, noneSaved = 0;
    QMap<QString, int> told;
    constexpr int kBands = kMaxOffsetMs / kBandMs; // the last one up to 50 ms
    int bandRounds[kBands] = {}, bandOne[kBands] = {}, bandNone[kBands] = {};
    for (int round = 0; round < rounds; ++round) {
        const int offset = round / 2;
        const int firstJob = round % 2;
        SCOPED_TRACE(QStringLiteral("round %1: job %2 first, job %3 %4 ms later").arg(round).arg(firstJob).arg(1 - firstJob).arg(offset).toStdString());
        QProcess jobs[2];
        QElapsedTimer clock;
        start(jobs[firstJob], firstJob);
        ASSERT_TRUE(jobs[firstJob].waitForStarted(10000)) << vt::test::describeEnd(jobs[firstJob]).toStdString();
        clock.start();
        // The offset itself is what the round tries, no state waited for.
        const QDeadlineTimer second(offset);
        while (!second.hasExpired())
            QThread::usleep(200);
        start(jobs[1 - firstJob], 1 - firstJob);
        const qint64 measured = clock.elapsed();
        ASSERT_TRUE(jobs[1 - firstJob].waitForStarted(10000)) << vt::test::describeEnd(jobs[1 - firstJob]).toStdString();
        QString said[2];
        int status[2];
        for (int v = 0; v < 2; ++v)
            status[v] = finish(jobs[v], &said[v]);
        const std::string both = "job 0 ended " + vt::test::describeEnd(jobs[0]).toStdString() + ":\n" + said[0].toStdString() +
                                 "\njob 1 ended " + vt::test::describeEnd(jobs[1]).toStdString() + ":\n" + said[1].toStdString();
        const int band = int(std::min<qint64>(measured / kBandMs, kBands - 1));
        ++bandRounds[band];
        ASSERT_TRUE((status[0] == 0 || status[0] == 1) && (status[1] == 0 || status[1] == 1)) << both;
        ASSERT_FALSE(status[0] == 0 && status[1] == 0) << "both jobs saved\n" << both;
        const Reading r = openAsTheWindowDoes(m_save);
        EXPECT_TRUE(r.said.isEmpty()) << r.said.toStdString();
        expectWholeProjectFile();
        if (status[0] == 1 && status[1] == 1) {
            ++noneSaved;
            ++bandNone[band];
            EXPECT_EQ(r.projects, m_projects[onDisk]) << "the projects before the round are gone\n" << both;
            continue;
        }
        ++oneSaved;
        ++bandOne[band];
        const int saver = status[0] == 0 ? 0 : 1;
        EXPECT_EQ(r.projects, m_projects[saver]) << "not the projects of the job that saved\n" << both;
        onDisk = r.projects == m_projects[saver] ? saver : onDisk;
        // The other one names why it did not save, and leaves the saver's workbook alone.
        QString why;
        for (const char* text : kToldChange)
            if (said[1 - saver].contains(QString::fromLatin1(text)))
                why = QString::fromLatin1(text);
        EXPECT_FALSE(why.isEmpty()) << both;
        ++told[why];
        EXPECT_TRUE(said[1 - saver].contains(QStringLiteral("The results were not exported beside"))) << both;
    }
    std::printf("two jobs saving one project file: %d rounds, one saved and one ended with 1 in %d, both ended with 1 in %d;",
                rounds, oneSaved, noneSaved);
    for (int b = 0; b < kBands; ++b)
        std::printf(" %d-%d ms: %d rounds, %d one saved, %d none%s", b * kBandMs,
                    b + 1 < kBands ? (b + 1) * kBandMs - 1 : kMaxOffsetMs, bandRounds[b], bandOne[b], bandNone[b],
                    b + 1 < kBands ? "," : ";");
    for (const char* text : kToldChange)
        std::printf(" \"%s\" %d times", text, told.value(QString::fromLatin1(text)));
    std::printf("\n");
    std::fflush(stdout);
    EXPECT_EQ(oneSaved + noneSaved, rounds);
}

// Two Mirelda jobs of two logins of one user (each its own session folder, so neither
// hands over to the other) that measure into one document, started 0 to 50 ms apart:
// never do both end with 0. The document on disk is whole, and a job that did not save
// it names the other program's save and keeps its data sets in a rescue document.
TEST_F(TwoSaversTest, TwoMireldaJobsSavingOneDocumentAtOneInstantNeverBothSucceed)
{
    const QString mirelda = QStringLiteral(MIRELDA_EXE);
    const QString document = path(QStringLiteral("out/Run.mqd"));
    const QString job = path(QStringLiteral("Measure.ini"));
    putFile(job, "[MeasSetup]\nm_nMeasurementTime=1\n[MuxSetup]\nm_nType=4\n[Settings]\nm_sSaveFile=" + QFile::encodeName(document) +
                     "\n");
    QProcessEnvironment logins[2];
    // Session folders under /tmp: below a long temporary folder a socket's name would not
    // fit, and both jobs would fall back to one place of the user's.
    QTemporaryDir sessions(QStringLiteral("/tmp/ts-XXXXXX"));
    ASSERT_TRUE(sessions.isValid());
    for (int v = 0; v < 2; ++v) {
        const QString home = path(QStringLiteral("home%1").arg(v));
        putFile(home + QStringLiteral("/config/Quellmark/Mirelda.ini"),
                "[Settings]\nm_sInstrumentServer=simulated\nJobPauseScale=0.1\n");
        const QString session = sessions.filePath(QString::number(v));
        ASSERT_TRUE(QDir().mkpath(session));
        ASSERT_TRUE(QFile::setPermissions(session, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        logins[v].insert(QStringLiteral("XDG_RUNTIME_DIR"), session);
    }
    CMeasListFile::Write(document, CMeasListFile::kindDocument, vt::killsave::documentOf(3, 40.0));
    constexpr int kRounds = 30;
    int oneSaved = 0, noneSaved = 0, rescued = 0;
    const char* const toldChange[] = {
        "was changed on disk since this document was opened or saved",
        "another program saved there at the same moment",
        "another program is saving these files at this moment",
    };
    QMap<QString, int> told;
    for (int round = 0; round < kRounds; ++round) {
        const int offset = round / 2 * kMaxOffsetMs / (kRounds / 2 - 1);
        const int firstJob = round % 2;
        SCOPED_TRACE(QStringLiteral("round %1: job %2 first, job %3 %4 ms later").arg(round).arg(firstJob).arg(1 - firstJob).arg(offset).toStdString());
        QProcess jobs[2];
        const auto startJob = [&](int v) {
            vt::killsave::StartInFolder(jobs[v], path(QStringLiteral("home%1").arg(v)), m_session, mirelda,
                                        {QStringLiteral("/AUTO:") + job}, logins[v]);
        };
        startJob(firstJob);
        ASSERT_TRUE(jobs[firstJob].waitForStarted(10000)) << vt::test::describeEnd(jobs[firstJob]).toStdString();
        const QDeadlineTimer second(offset);
        while (!second.hasExpired())
            QThread::usleep(200);
        startJob(1 - firstJob);
        ASSERT_TRUE(jobs[1 - firstJob].waitForStarted(10000)) << vt::test::describeEnd(jobs[1 - firstJob]).toStdString();
        QString said[2];
        int status[2];
        for (int v = 0; v < 2; ++v)
            status[v] = finish(jobs[v], &said[v]);
        const std::string both = "job 0 ended " + vt::test::describeEnd(jobs[0]).toStdString() + ":\n" + said[0].toStdString() +
                                 "\njob 1 ended " + vt::test::describeEnd(jobs[1]).toStdString() + ":\n" + said[1].toStdString();
        ASSERT_TRUE((status[0] == 0 || status[0] == 1) && (status[1] == 0 || status[1] == 1)) << both;
        ASSERT_FALSE(status[0] == 0 && status[1] == 0) << "both jobs saved\n" << both;
        CMeasListFile::Contents found;
        CMeasListFile::Failure failure;
        EXPECT_TRUE(CMeasListFile::Read(document, CMeasListFile::kindDocument, &found, &failure)) << both;
        EXPECT_FALSE(QFileInfo::exists(document + QStringLiteral(".saving")));
        if (status[0] == 1 && status[1] == 1) {
            ++noneSaved;
            continue;
        }
        ++oneSaved;
        const QString& lost = said[status[0] == 0 ? 1 : 0];
        QString why;
        for (const char* text : toldChange)
            if (lost.contains(QString::fromLatin1(text)))
                why = QString::fromLatin1(text);
        EXPECT_FALSE(why.isEmpty()) << both;
        ++told[why];
        // One that lost at its save of what it measured keeps that in a rescue document
        // (one that lost at its first save, before it measured, has nothing to keep).
        const QRegularExpressionMatch rescue =
            QRegularExpression(QStringLiteral("kept in the rescue document (.*\\.mqd)\\.")).match(lost);
        if (rescue.hasMatch()) {
            ++rescued;
            CMeasListFile::Contents kept;
            EXPECT_TRUE(CMeasListFile::Read(rescue.captured(1), CMeasListFile::kindDocument, &kept, &failure)) << both;
            EXPECT_FALSE(kept.dataSets.isEmpty()) << both;
        }
    }
    std::printf("two Mirelda jobs saving one document: %d rounds, one saved and one ended with 1 in %d, both ended with 1 in %d;",
                kRounds, oneSaved, noneSaved);
    for (const char* text : toldChange)
        std::printf(" \"%s\" %d times", text, told.value(QString::fromLatin1(text)));
    std::printf("; %d kept what they measured in a rescue document\n", rescued);
    std::fflush(stdout);
}

} // namespace
} // namespace vt::twosavers
