// The unattended measurement through Mirelda's frame against the simulated instrument
// and multiplexer: the job's set-up, switches and menu, the empty document saved before
// Connect, the pauses as timer steps, the measurement auto-saved and saved again, the
// close and the outcome; a job that names no document, or no job file at all, is
// refused before anything is connected or written; a failed Connect ends it at once; a
// document with data sets already at the job's path is kept under the first unused
// backup name before the first save, never over an older copy, and a copy that cannot
// be written refuses the job with the document left as it was.
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "control/job/CAutoMeasure.h"
#include "control/measure/CMeasTimers.h"
#include "control/shell/ControlStrings.h"
#include "control/shell/MireldaCommands.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/CMeasListFile.h"
#include "tests/control/ControlTestData.h"
#include "tests/common/FaultyFolders.h"
#include "tests/control/MeasRunFixture.h"
#include "tests/control/MireldaFrameFixture.h"

using namespace mirelda;

namespace {

using Outcome = CMireldaApp::JobOutcome;

// One written version of a file: a save replaces the file, so each has its own inode
// while the one before still exists.
struct Version {
    ino_t inode = 0;
    qint64 dataSets = -1;
    bool operator==(const Version&) const = default;
};

Version versionOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    CMeasListFile::Contents contents;
    CMeasListFile::Failure failure;
    if (!CMeasListFile::Read(path, CMeasListFile::kindDocument, &contents, &failure))
        return {st.st_ino, -2};
    return {st.st_ino, contents.dataSets.size()};
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A document of n measured data sets, as Mirelda writes it.
QByteArray documentOf(int n)
{
    CMeasListFile::Contents contents;
    for (int i = 0; i < n; ++i) {
        contents.dataSets.append(ct::dataSet(CMeasSetup::MODE_SURFACE, 1, 60.0 + i));
        contents.slotUsed.append(true);
    }
    return CMeasListFile::ToBytes(CMeasListFile::kindDocument, contents);
}

class AutoMeasureTest : public ct::MireldaFrameFixture {
protected:
    void SetUp() override
    {
        MireldaFrameFixture::SetUp();
        app->m_FrameTuning.dMeasTimerScale = 0.0;
        app->m_FrameTuning.makeJobTimers = [this] {
            auto timers = std::make_unique<CManualMeasTimers>();
            jobTimers = timers.get();
            return timers;
        };
        ASSERT_TRUE(app->CreateMainWindow());
        ASSERT_TRUE(ct::waitUntil([this] { return !frame()->IsProbing(); }));
        app->SetDisplayDialog(true);
        app->SetAutoSaving(false);
        frame()->show();
        // From here: what the job sends.
        sim->ClearLog();
        savePath = dir.filePath(QStringLiteral("Hall B.mqd"));
    }
    void writeJob(const QByteArray& text)
    {
        const QString path = dir.filePath(QStringLiteral("Job.ini"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // Written upper-cased: the job file is found without regard to case.
        app->m_sAutoFile = path.toUpper();
    }
    QByteArray saveLine() const { return "m_sSaveFile=" + QFile::encodeName(savePath) + "\n"; }
    // Fires the job's pause; the pause it set then.
    int firePause()
    {
        EXPECT_TRUE(jobTimers->Fire(CAutoMeasure::kTimerPause));
        return jobTimers->Period(CAutoMeasure::kTimerPause);
    }
    bool checked(UINT nID) const { return frame()->Action(nID)->isChecked(); }

    CManualMeasTimers* jobTimers = nullptr;
    QString savePath;
};

TEST_F(AutoMeasureTest, TheJobSetsUpConnectsMeasuresAndWritesTheDocumentThreeTimes)
{
    writeJob("[MeasSetup]\nm_nInstrumentType=1\nm_Com=3\nm_Baud=9600\nm_nMeasurementTime=1\n"
             "[Equipment]\nNumOfItems=2\nLine01=Microphone 4190\n"
             "[Settings]\n" + saveLine());
    const CMeasSetup& setup = *doc()->m_pMeasSetup;
    frame()->OnAutoMeasure();
    ASSERT_NE(frame()->GetAutoMeasure(), nullptr);

    // Set up as the job says, the empty document written, connected, the first pause.
    EXPECT_EQ(setup.GetPortInstrument(1), QStringLiteral("qel310.com3,{9600,dtr/dsr,channel=1}"));
    EXPECT_EQ(setup.GetPortInstrument(2), QStringLiteral("none.com1,{9600,dtr/dsr,channel=1}"));
    EXPECT_EQ(setup.m_sChannelLabel1, QStringLiteral("A"));
    EXPECT_EQ(setup.m_sChannelLabel2, QStringLiteral("B"));
    EXPECT_EQ(doc()->m_pMuxSetup->m_nType, CMuxSetup::TYPE_DIALOG);
    EXPECT_EQ(app->GetEquipment(), QStringList({"Microphone 4190", " "}));
    EXPECT_FALSE(app->DisplaysDialog());
    EXPECT_TRUE(app->AutoSaves());
    EXPECT_FALSE(checked(ID_DISPLAY_DIALOG));
    EXPECT_TRUE(checked(ID_AUTO_SAVING));
    EXPECT_EQ(doc()->GetPathName(), savePath);
    EXPECT_EQ(doc()->GetTitle(), savePath);
    const Version empty = versionOf(savePath);
    EXPECT_EQ(empty.dataSets, 0);
    EXPECT_TRUE(frame()->IsConnected());
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(" | ").toStdString();
    // The set-up was stored before the equipment was contacted.
    EXPECT_EQ(profile->GetProfileString(QStringLiteral("MeasSetup"), QStringLiteral("m_sPortInstrument1"), QString()),
              setup.GetPortInstrument(1));
    EXPECT_EQ(jobTimers->Period(CAutoMeasure::kTimerPause), CAutoMeasure::kStartPauseMs);
    EXPECT_EQ(doc()->GetCount(), 0);

    // Measurement > Start, stored and auto-saved.
    EXPECT_EQ(firePause(), CAutoMeasure::kSavePauseMs);
    ASSERT_EQ(doc()->GetCount(), 1);
    EXPECT_EQ(doc()->GetSlot(0)->GetEquipmentArray(), QStringList({"Microphone 4190", " "}));
    const Version stored = versionOf(savePath);
    EXPECT_EQ(stored.dataSets, 1);
    EXPECT_NE(stored.inode, empty.inode);
    EXPECT_EQ(muxDevice.Channel(), 1);

    // Saved again, then the close.
    EXPECT_EQ(firePause(), CAutoMeasure::kClosePauseMs);
    const Version last = versionOf(savePath);
    EXPECT_EQ(last.dataSets, 1);
    EXPECT_NE(last.inode, stored.inode);
    EXPECT_EQ(app->GetJobOutcome(), Outcome::Running);
    firePause();
    EXPECT_FALSE(jobTimers->IsSet(CAutoMeasure::kTimerPause));
    EXPECT_FALSE(frame()->isVisible());
    EXPECT_EQ(app->GetJobOutcome(), Outcome::Succeeded);
    EXPECT_EQ(versionOf(savePath), last);
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(" | ").toStdString();
}

TEST_F(AutoMeasureTest, AJobWithoutItsDocumentOrItsFileIsRefusedBeforeAnythingIsConnectedOrWritten)
{
    struct Refusal {
        const char* name;
        const char* job; // nullptr: no job file
        const char* message;
    };
    for (const Refusal& r : {Refusal{"no m_sSaveFile", "[MeasSetup]\nm_nInstrumentType=1\n", "names no document"},
                             Refusal{"blank m_sSaveFile", "[Settings]\nm_sSaveFile=\" \"\n", "names no document"},
                             Refusal{"no job file", nullptr, "does not exist"}}) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(app->CreateMainWindow());
        ASSERT_TRUE(ct::waitUntil([this] { return !frame()->IsProbing(); }));
        frame()->show();
        sim->ClearLog();
        prompts.Clear();
        app->SetJobOutcome(Outcome::None);
        if (r.job)
            writeJob(r.job);
        else
            app->m_sAutoFile = dir.filePath(QStringLiteral("missing.ini"));
        const QString portBefore = doc()->m_pMeasSetup->GetPortInstrument(1);
        frame()->OnAutoMeasure();

        ASSERT_EQ(prompts.Shown().size(), 1);
        EXPECT_TRUE(prompts.Texts().first().contains(QString::fromLatin1(r.message)))
            << prompts.Texts().first().toStdString();
        EXPECT_TRUE(prompts.Shown().first().m_message.IsError());
        EXPECT_FALSE(frame()->IsConnected());
        EXPECT_TRUE(sim->Log().isEmpty()) << sim->Log().join(" | ").toStdString();
        EXPECT_EQ(doc()->m_pMeasSetup->GetPortInstrument(1), portBefore);
        EXPECT_FALSE(profile->GetProfileString(QStringLiteral("MeasSetup"), QStringLiteral("m_nInstrumentType"), QString())
                         .size());
        EXPECT_EQ(doc()->GetPathName(), QString());
        EXPECT_FALSE(QFile::exists(QStringLiteral(" ")));
        EXPECT_FALSE(frame()->isVisible());
        EXPECT_EQ(app->GetJobOutcome(), Outcome::Refused);
    }
}

TEST_F(AutoMeasureTest, AFailedConnectEndsTheJobAtOnceWithTheEmptyDocument)
{
    writeJob("[MuxSetup]\nm_nType=4\n[Settings]\n" + saveLine());
    sim->SetCreationFails(true);
    frame()->OnAutoMeasure();
    EXPECT_FALSE(frame()->IsConnected());
    // No pause: nothing is left to wait for.
    EXPECT_FALSE(jobTimers->IsSet(CAutoMeasure::kTimerPause));
    EXPECT_FALSE(frame()->isVisible());
    EXPECT_EQ(app->GetJobOutcome(), Outcome::Failed);
    EXPECT_EQ(versionOf(savePath).dataSets, 0);
    ASSERT_FALSE(prompts.Shown().isEmpty());
    EXPECT_TRUE(prompts.Shown().last().m_message.IsError());
}

TEST_F(AutoMeasureTest, ADocumentWithDataSetsIsKeptUnderAnUnusedBackupNameBeforeTheFirstSave)
{
    // A folder of its own, made anew for each case.
    const QString folder = dir.filePath(QStringLiteral("runs"));
    savePath = folder + QStringLiteral("/Hall B.mqd");
    const QByteArray measured = documentOf(9);
    const QByteArray older = documentOf(1);
    const QString bak = savePath + QStringLiteral(".bak");
    const QString bak1 = savePath + QStringLiteral(".1.bak");
    const QString bak2 = savePath + QStringLiteral(".2.bak");
    const struct {
        const char* name;
        QByteArray document;                      // at the job's path; null: none
        QList<QPair<QString, QByteArray>> before; // files there before; a null content: a folder
        QString kept;                             // where the document goes; "": nowhere
    } cases[] = {
        {"no document", QByteArray(), {}, QString()},
        {"a document", measured, {}, bak},
        {"a document without data sets leaves the older copy alone", documentOf(0), {{bak, older}}, QString()},
        {"an older copy is never replaced", measured, {{bak, older}}, bak1},
        {"names taken by a copy and a folder", measured, {{bak, older}, {bak1, QByteArray()}}, bak2},
        {"a file that is no document may hold measurements", QByteArray("not a document"), {{bak, older}}, bak1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(app->CreateMainWindow());
        ASSERT_TRUE(ct::waitUntil([this] { return !frame()->IsProbing(); }));
        frame()->show();
        sim->ClearLog();
        sim->SetCreationFails(true);
        prompts.Clear();
        app->SetJobOutcome(Outcome::None);
        ASSERT_TRUE(QDir(folder).removeRecursively() && QDir().mkpath(folder));
        if (!c.document.isNull()) {
            ASSERT_TRUE(writeBytes(savePath, c.document));
        }
        for (const auto& [path, bytes] : c.before) {
            if (bytes.isNull()) {
                ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
            } else {
                ASSERT_TRUE(writeBytes(path, bytes));
            }
        }
        writeJob("[MuxSetup]\nm_nType=4\n[Settings]\n" + saveLine());
        frame()->OnAutoMeasure();

        // The job went on as ever: the empty document before the connect, which failed.
        EXPECT_FALSE(frame()->isVisible());
        EXPECT_EQ(app->GetJobOutcome(), Outcome::Failed);
        EXPECT_EQ(versionOf(savePath).dataSets, 0);
        for (const auto& [path, bytes] : c.before) {
            if (bytes.isNull())
                EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir()) << path.toStdString();
            else
                EXPECT_EQ(readBytes(path), bytes) << path.toStdString();
        }
        QStringList expected = {QFileInfo(savePath).fileName()};
        for (const auto& entry : c.before)
            expected.append(QFileInfo(entry.first).fileName());
        if (!c.kept.isEmpty()) {
            EXPECT_EQ(readBytes(c.kept), c.document);
            expected.append(QFileInfo(c.kept).fileName());
            ASSERT_FALSE(prompts.Shown().isEmpty());
            EXPECT_EQ(prompts.Texts().first(), QStringLiteral("The document %1 was kept as %2.").arg(savePath, c.kept));
            EXPECT_FALSE(prompts.Shown().first().m_message.IsError());
        } else {
            EXPECT_FALSE(prompts.Texts().join(QLatin1Char(' ')).contains(QStringLiteral("was kept as")));
        }
        // Nothing else: no copy under a temporary name.
        QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        entries.sort();
        expected.sort();
        EXPECT_EQ(entries, expected);
    }
}

TEST_F(AutoMeasureTest, ACopyThatCannotBeWrittenRefusesTheJobWithTheDocumentAsItWas)
{
    // A full disk where the test may mount one, else a folder without write permission.
    vt::test::FaultyFolders faulty;
    // Small enough for the small disk.
    const QByteArray measured = documentOf(2);
    if (faulty.Mounted()) {
        savePath = faulty.FullDisk(QStringLiteral("Run.mqd"));
        faulty.Free(2 * measured.size() + 4096);
        ASSERT_TRUE(writeBytes(savePath, measured));
        faulty.Fill();
    } else {
        savePath = faulty.ReadOnly(QStringLiteral("Run.mqd"));
        if (savePath.isEmpty())
            GTEST_SKIP() << "no folder that root may not write";
        const QString folder = QFileInfo(savePath).path();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(writeBytes(savePath, measured));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    }
    writeJob("[MuxSetup]\nm_nType=4\n[Settings]\n" + saveLine());
    frame()->OnAutoMeasure();
    EXPECT_FALSE(frame()->isVisible());
    EXPECT_EQ(app->GetJobOutcome(), Outcome::Refused);
    EXPECT_EQ(readBytes(savePath), measured) << "the document is left as it was";
    EXPECT_EQ(QDir(QFileInfo(savePath).path()).entryList({QStringLiteral("Run.mqd*")}, QDir::AllEntries | QDir::Hidden),
              QStringList({QStringLiteral("Run.mqd")}));
    EXPECT_TRUE(sim->Log().isEmpty()) << "nothing is connected";
    ASSERT_EQ(prompts.Texts().size(), 1);
    EXPECT_TRUE(prompts.Texts().first().contains(savePath + QStringLiteral(".bak"))) << prompts.Texts().first().toStdString();
    EXPECT_TRUE(prompts.Texts().first().contains(QStringLiteral("was not run")));
}

TEST_F(AutoMeasureTest, AMultiplexerLostBetweenRepetitionsKeepsTheFirstDataSetAndFailsTheJob)
{
    // The run's timers fire at once; the multiplexer goes silent while the boom turns
    // for the second repetition, before its channel is changed.
    auto shared = std::make_shared<ct::StepTimers::Shared>();
    int boomPauses = 0;
    shared->beforeFire = [&](CMeasRunningDlg&, int id, int period) {
        if (id == CMeasRunningDlg::kTimerPause && period == CMeasRunningDlg::kBoomPauseMs && ++boomPauses == 2)
            muxDevice.SetBehaviour(CSimulatedDevice::Behaviour::Silent);
        return true;
    };
    app->m_FrameTuning.makeMeasTimers = [shared] { return std::make_unique<ct::StepTimers>(shared); };
    ASSERT_TRUE(app->CreateMainWindow());
    ASSERT_TRUE(ct::waitUntil([this] { return !frame()->IsProbing(); }));
    frame()->show();
    writeJob("[MeasSetup]\nm_nMeasurementTime=1\nm_nNbrsOfMeas=2\n[BoomSetup]\nm_nType=1\n[Settings]\n" + saveLine());
    frame()->OnAutoMeasure();
    ASSERT_TRUE(frame()->IsConnected());
    firePause();
    EXPECT_EQ(boomPauses, 2);
    EXPECT_EQ(doc()->GetCount(), 1);
    firePause();
    firePause();
    EXPECT_EQ(app->GetJobOutcome(), Outcome::Failed);
    EXPECT_EQ(versionOf(savePath).dataSets, 1);
    const QString connectionFailed = LoadString(IDS_CONNECTION_FAILED);
    EXPECT_EQ(prompts.Texts(),
              QStringList({QStringLiteral("Multiplexer:\n") + connectionFailed,
                           CStringTable::Format(2232, QStringLiteral("1"))}));
    EXPECT_TRUE(prompts.Texts().last().contains(QStringLiteral("are kept in the document")));
    ASSERT_EQ(prompts.Shown().size(), 2);
    EXPECT_TRUE(prompts.Shown().last().m_message.IsError());
}

TEST_F(AutoMeasureTest, ADocumentThatCannotBeWrittenConnectsNothing)
{
    savePath = dir.filePath(QStringLiteral("no such folder/Run.mqd"));
    writeJob("[Settings]\n" + saveLine());
    frame()->OnAutoMeasure();
    EXPECT_FALSE(frame()->IsConnected());
    EXPECT_TRUE(sim->Log().isEmpty()) << sim->Log().join(" | ").toStdString();
    EXPECT_EQ(app->GetJobOutcome(), Outcome::Failed);
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_TRUE(prompts.Shown().first().m_message.IsError());
}

TEST_F(AutoMeasureTest, ADocumentThatCannotBeSavedAtTheEndFailsTheJobAndStillEndsTheProgram)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("out")));
    savePath = dir.filePath(QStringLiteral("out/Run.mqd"));
    writeJob("[MeasSetup]\nm_nMeasurementTime=1\n[Settings]\nm_bAutoSaving=0\n" + saveLine());
    frame()->OnAutoMeasure();
    ASSERT_EQ(versionOf(savePath).dataSets, 0);
    // The folder goes while the job runs: the measured data set cannot be saved.
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("out"))).removeRecursively());
    firePause();
    ASSERT_EQ(doc()->GetCount(), 1);
    firePause();
    // The close asks to save, the save fails again, the close is refused: the job still
    // ends the program's loop, with a failure. The loop is the application's own, as in
    // the program: ending it leaves no quit behind for the next test's dialogs.
    QTimer::singleShot(0, qApp, [this] { firePause(); });
    QTimer bound; // it would wait for nobody
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    bound.start(20000);
    EXPECT_EQ(QCoreApplication::exec(), 1);
    EXPECT_EQ(app->GetJobOutcome(), Outcome::Failed);
    EXPECT_FALSE(QFile::exists(savePath));
}

} // namespace
