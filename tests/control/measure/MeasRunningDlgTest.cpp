// Measurement > Start through Mirelda's frame against the simulated instrument: the
// normal run with its repetitions, multiplexer channels, accept and discard, polling
// and Stop, and every failure ending with the stops it needs and nothing stored.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QUuid>

#include "control/views/CMireldaView.h"
#include "control/shell/MireldaCommands.h"
#include "control/shell/ControlStrings.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/instrument/CSocketServer.h"
#include "tests/control/MeasRunFixture.h"

using namespace mirelda;

namespace {

using MeasRunningDlgTest = ct::MeasRunFixture;

const QString kConnectionFailed = QStringLiteral("Connection failed.\nCheck power supply, cabling, baud rate, etc.\n and try again.");

// a before b (both present) in the list.
bool inOrder(const QStringList& list, const QStringList& items)
{
    qsizetype from = 0;
    for (const QString& item : items) {
        from = list.indexOf(item, from);
        if (from < 0)
            return false;
        ++from;
    }
    return true;
}

TEST_F(MeasRunningDlgTest, OneMeasurementIsStoredWithTheNoiseAroundTheMeasurement)
{
    switchNoiseOn();
    EXPECT_EQ(start(), IDOK);
    ASSERT_EQ(doc()->GetCount(), 1);
    const QStringList log = commands();
    EXPECT_TRUE(inOrder(log, {"GetSensitivity", "SetSpeaker on", "SetNoise on", "Start", "GetStatus", "SetNoise off",
                              "SetSpeaker off", "GetReportData Global,0,1,{FRQ_LEQ,FRQ_F_MAX}"}))
        << qPrintable(log.join(" | "));
    // The simulated instrument answers "R" twice: two polls a second apart.
    EXPECT_EQ(periods(CMeasRunningDlg::kTimerEnd), QList<int>({3000, 1000, 1000}));
    EXPECT_EQ(periods(CMeasRunningDlg::kTimerFirstStart), QList<int>({500}));
    // One measurement: no caption count, no multiplexer, no pauses.
    EXPECT_EQ(timers->captions, QStringList({"Measurement running"}));
    EXPECT_TRUE(periods(CMeasRunningDlg::kTimerPause).isEmpty());
    EXPECT_TRUE(boomLines().isEmpty());
    EXPECT_TRUE(muxLines().isEmpty());
    EXPECT_TRUE(windows->calls.isEmpty());
    // The data set: the set-up, the report's spectrum, the display settings.
    const QMeasCtrlData* data = doc()->GetSlot(0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetMeasSetup().GetMeasurementTime(), 2);
    EXPECT_DOUBLE_EQ(data->GetSpecLeq(1).GetSpecLine(30), 30.0 + 10.0 + 15.0);
    EXPECT_DOUBLE_EQ(data->GetSpecMax(1).GetSpecLine(30), 30.0 + 20.0 + 15.0);
    EXPECT_EQ(data->GetDisplayInfo(), app->GetDispLev());
    EXPECT_TRUE(data->GetTime().isValid());
    // The run switched the noise off; the tree is the active pane.
    EXPECT_FALSE(frame()->IsNoiseOn());
    EXPECT_EQ(frame()->GetActiveView(), static_cast<CView*>(frame()->GetLeftView()));
}

TEST_F(MeasRunningDlgTest, ThreeRepetitionsMeasureAtMultiplexerChannelsOneToThree)
{
    doc()->m_pMeasSetup->SetNbrsOfMeas(3);
    doc()->m_pBoomSetup->m_nType = 1;
    useMux();
    EXPECT_EQ(start(), IDOK);
    ASSERT_EQ(doc()->GetCount(), 3);
    EXPECT_EQ(boomLines(), QStringList({"START", "STOP", "START", "STOP", "START", "STOP"}));
    // Each channel is confirmed when its measurement ends.
    EXPECT_EQ(muxLines(), QStringList({"CHANNEL 1", "CHANNEL 1", "CHANNEL 2", "CHANNEL 2", "CHANNEL 3", "CHANNEL 3"}));
    EXPECT_EQ(muxDevice.Channel(), 3);
    EXPECT_FALSE(boomDevice.IsTurning());
    // The multiplexer set-up in the profile follows the channel.
    EXPECT_EQ(profile->GetProfileInt(QStringLiteral("MuxSetup"), QStringLiteral("m_nChannel1"), 0), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(doc()->GetSlot(i)->GetMuxSetup().m_nChannel1, i + 1);
    // Each repetition has a start time of its own, later than the one before:
    // Vantora adds a data set of a time it already holds only once.
    EXPECT_LT(doc()->GetSlot(0)->GetTime(), doc()->GetSlot(1)->GetTime());
    EXPECT_LT(doc()->GetSlot(1)->GetTime(), doc()->GetSlot(2)->GetTime());
    EXPECT_EQ(timers->captions, QStringList({"Measurement running  1/3", "Measurement running  2/3",
                                             "Measurement running  3/3"}));
    // The pauses are timer steps: 2000 ms after the boom, 1000 ms after the channel.
    EXPECT_EQ(periods(CMeasRunningDlg::kTimerPause), QList<int>({2000, 1000, 2000, 1000, 2000, 1000}));
    EXPECT_EQ(count("Start"), 3);
    EXPECT_EQ(count("SetNoise off"), 3);
}

TEST_F(MeasRunningDlgTest, DiscardedDataSetIsNotStoredButCountsAsARepetition)
{
    doc()->m_pMeasSetup->SetNbrsOfMeas(3);
    app->SetDisplayDialog(true);
    app->SetEquipment(QStringList({"Microphone 1"}));
    int shown = 0;
    windows->onTable = [&](QMeasCtrlData& data) {
        ++shown;
        // The user moves the cursor and edits the equipment lines in the window.
        CDispInfo info = data.GetDisplayInfo();
        info.m_nCursor = 20 + shown;
        data.SetDisplayInfo(info);
        data.SetEquipmentArray({QStringLiteral("Microphone %1").arg(shown)});
        windows->tableResult = shown == 2 ? 0 : 1;
    };
    EXPECT_EQ(start(), IDOK);
    EXPECT_EQ(shown, 3);
    // With the accept and discard buttons.
    EXPECT_EQ(windows->calls, QStringList({"table accept", "table accept", "table accept"}));
    ASSERT_EQ(doc()->GetCount(), 2);
    // The settings of the last accepted data set are the next one's.
    EXPECT_EQ(app->GetDispLev().m_nCursor, 23);
    EXPECT_EQ(app->GetEquipment(), QStringList({"Microphone 3"}));
    // The discarded one did not copy its settings back: the third opened with the first's.
    EXPECT_EQ(doc()->GetSlot(1)->GetDisplayInfo().m_nCursor, 23);
}

TEST_F(MeasRunningDlgTest, UnclearStatusKeepsPollingUntilStop)
{
    sim->SetReply(QStringLiteral("GetStatus"), QStringLiteral("?"));
    timers->beforeFire = [&](CMeasRunningDlg& dialog, int id, int period) {
        if (id == CMeasRunningDlg::kTimerEnd && period == CMeasRunningDlg::kPollMs
            && periods(CMeasRunningDlg::kTimerEnd).count(CMeasRunningDlg::kPollMs) == 4) {
            EXPECT_EQ(dialog.GetState(), CMeasRunningDlg::State::Polling);
            sim->ClearReplies();
            dialog.OnStop();
            return false;
        }
        return true;
    };
    EXPECT_EQ(start(), IDOK);
    EXPECT_EQ(periods(CMeasRunningDlg::kTimerEnd), QList<int>({3000, 1000, 1000, 1000, 1000, 200}));
    EXPECT_EQ(doc()->GetCount(), 1);
    EXPECT_TRUE(inOrder(commands(), {"Start", "GetStatus", "Stop", "SetNoise off", "GetStatus", "GetReportData Global,0,1,{FRQ_LEQ,FRQ_F_MAX}"}));
}

TEST_F(MeasRunningDlgTest, InAJobAStatusThatNeverEndsIsStoppedAtItsBoundAsOnEscape)
{
    // Rebuilt as a job's frame: 2 s of measurement plus a margin of 3 s.
    app->m_sAutoFile = dir.filePath(QStringLiteral("job.ini"));
    app->m_FrameTuning.nJobStatusMarginMs = 3000;
    ASSERT_TRUE(app->CreateMainWindow());
    prepareSetup();
    ASSERT_TRUE(connectNow());
    mark();
    sim->SetStatusPolls(1 << 30);
    EXPECT_EQ(start(), IDCANCEL);
    EXPECT_EQ(periods(CMeasRunningDlg::kTimerEnd), QList<int>({3000, 1000, 1000}));
    EXPECT_TRUE(inOrder(commands(), {"Start", "GetStatus", "GetStatus", "GetStatus", "Stop", "SetNoise off"}))
        << qPrintable(commands().join(" | "));
    EXPECT_EQ(count("GetReportData Global,0,1,{FRQ_LEQ,FRQ_F_MAX}"), 0);
    EXPECT_EQ(doc()->GetCount(), 0);
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_TRUE(prompts.Shown().first().m_message.IsError());
    EXPECT_EQ(prompts.Texts().first(), CStringTable::Format(IDS_STATUS_TIMEOUT, QStringLiteral("5")));

    // The averages run one after the other: the bound grows with them.
    timers->sets.clear();
    prompts.Clear();
    doc()->m_pMeasSetup->SetNumbersOfAverages(2);
    EXPECT_EQ(start(), IDCANCEL);
    EXPECT_EQ(periods(CMeasRunningDlg::kTimerEnd), QList<int>({3000, 1000, 1000, 1000, 1000}));
}

TEST_F(MeasRunningDlgTest, StopInTheLastSecondStoresTheShortenedMeasurementAndEndsTheRepetitions)
{
    doc()->m_pMeasSetup->SetNbrsOfMeas(3);
    timers->beforeFire = [&](CMeasRunningDlg& dialog, int id, int period) {
        if (id == CMeasRunningDlg::kTimerEnd && period == 3000) {
            EXPECT_TRUE(dialog.StopButton()->isEnabled());
            dialog.StopButton()->click();
            return false;
        }
        return true;
    };
    EXPECT_EQ(start(), IDOK);
    EXPECT_EQ(doc()->GetCount(), 1);
    EXPECT_EQ(count("Start"), 1);
    EXPECT_EQ(count("Stop"), 1);
    // After Stop the instrument reports "S": one poll after 200 ms, then the report.
    EXPECT_EQ(periods(CMeasRunningDlg::kTimerEnd), QList<int>({3000, 200}));
}

TEST_F(MeasRunningDlgTest, ReverberationRunNeverSwitchesTheNoise)
{
    doc()->m_pMeasSetup->SetMeasurementMode(CMeasSetup::MODE_REVERB);
    doc()->m_pMeasSetup->SetCalcPrimary(QStringLiteral("T20"));
    doc()->m_pMeasSetup->SetCalcSecondary(QStringLiteral("T30"));
    EXPECT_EQ(start(), IDOK);
    EXPECT_EQ(count("SetNoise on") + count("SetNoise off"), 0);
    EXPECT_EQ(count("StartReverb"), 1);
    ASSERT_EQ(doc()->GetCount(), 1);
    EXPECT_EQ(doc()->GetSlot(0)->GetDisplayInfo(), app->GetDispRev());
}

// ---- faults: each ends with what it needs stopped, and the document unchanged

struct FaultCase {
    const char* name;
    std::function<void(ct::MeasRunFixture&)> arrange;
    QStringList instrumentAfterStart; // commands expected after the first "Start" (or at all, without one)
    bool started;                     // the instrument was started
    QStringList boom;                 // lines the boom received during the run
    QStringList messages;
};

class MeasRunFaultTest : public ct::MeasRunFixture, public ::testing::WithParamInterface<int> {};

const QList<FaultCase>& faultCases()
{
    static const QList<FaultCase> cases = {
        {"Escape while measuring",
         [](ct::MeasRunFixture& f) {
             f.timers->beforeFire = [](CMeasRunningDlg& d, int id, int period) {
                 if (id == CMeasRunningDlg::kTimerEnd && period == 3000) {
                     QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                     QApplication::sendEvent(&d, &escape);
                     return false;
                 }
                 return true;
             };
         },
         {"Stop", "SetNoise off", "SetSpeaker off"}, true, {"START", "STOP"}, {}},
        {"failed status request",
         [](ct::MeasRunFixture& f) {
             f.timers->beforeFire = [&f](CMeasRunningDlg&, int id, int period) {
                 if (id == CMeasRunningDlg::kTimerEnd && period == 3000)
                     f.sim->SetReply(QStringLiteral("GetStatus"), QStringLiteral("ERROR"));
                 return true;
             };
         },
         {"GetStatus", "Stop", "SetNoise off"}, true, {"START", "STOP"}, {}},
        {"refused multiplexer dialog",
         [](ct::MeasRunFixture& f) {
             f.useMux();
             f.app->SetDisplayDialog(true);
             f.windows->muxResult = IDCANCEL;
         },
         {}, false, {"START", "STOP"}, {}},
        {"failed multiplexer channel",
         [](ct::MeasRunFixture& f) {
             f.useMux();
             f.muxDevice.SetBehaviour(CSimulatedDevice::Behaviour::Silent);
         },
         {}, false, {"START", "STOP"}, {QStringLiteral("Multiplexer:\n") + kConnectionFailed}},
        {"failed boom start",
         [](ct::MeasRunFixture& f) { f.boomDevice.SetBehaviour(CSimulatedDevice::Behaviour::Garbage); },
         {}, false, {"START"}, {QStringLiteral("Microphone Boom:\n") + kConnectionFailed}},
        {"refused start command",
         [](ct::MeasRunFixture& f) { f.sim->SetReply(QStringLiteral("Start"), QStringLiteral("ERROR")); },
         {"SetNoise off", "SetSpeaker off"}, true, {"START", "STOP"}, {kConnectionFailed}},
        {"corrupt report",
         [](ct::MeasRunFixture& f) {
             f.sim->SetReply(QStringLiteral("GetReportData Global,0,1,{FRQ_LEQ,FRQ_F_MAX}"), QStringLiteral("garbage"));
         },
         {"SetNoise off", "GetReportData Global,0,1,{FRQ_LEQ,FRQ_F_MAX}"}, true, {"START", "STOP"},
         {"Corrupt instrument data."}},
    };
    return cases;
}

TEST_P(MeasRunFaultTest, EndsWithTheStopsItNeedsAndStoresNothing)
{
    const FaultCase& c = faultCases()[GetParam()];
    SCOPED_TRACE(c.name);
    useBoom();
    switchNoiseOn();
    c.arrange(*this);
    doc()->AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE, 1, 60.0));
    doc()->SetModifiedFlag(false);

    EXPECT_EQ(start(), IDCANCEL);
    const QStringList log = commands();
    const qsizetype started = log.indexOf(QStringLiteral("Start"));
    EXPECT_EQ(started >= 0, c.started) << qPrintable(log.join(" | "));
    EXPECT_TRUE(inOrder(log.mid(std::max<qsizetype>(0, started)), c.instrumentAfterStart)) << qPrintable(log.join(" | "));
    EXPECT_EQ(boomLines(), c.boom);
    EXPECT_FALSE(boomDevice.IsTurning());
    EXPECT_EQ(prompts.Texts(), c.messages);
    // Nothing stored, the noise state as it was, no timer left.
    EXPECT_EQ(doc()->GetCount(), 1);
    EXPECT_FALSE(doc()->IsModified());
    EXPECT_TRUE(frame()->IsNoiseOn());
    EXPECT_EQ(frame()->findChild<CMeasRunningDlg*>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Faults, MeasRunFaultTest, ::testing::Range(0, 7));

// A boom or multiplexer that stops answering during a run of three repetitions: what was
// measured is stored, the device is named, and no further repetition starts.
TEST_F(MeasRunningDlgTest, EquipmentThatStopsAnsweringIsReportedAndWhatWasMeasuredIsKept)
{
    const struct {
        const char* name;
        CSimulatedDevice ct::MeasRunFixture::*device;
        int silentAt;   // the device goes silent before this firing of the timer
        int timer;      // ... of this id and period
        int period;
        int result;
        qsizetype stored;
        QStringList boom;
        QStringList mux;
        QString message;
        bool error;
    } cases[] = {
        {"the boom during the first measurement", &ct::MeasRunFixture::boomDevice, 1, CMeasRunningDlg::kTimerEnd, 3000,
         IDOK, 1, {"START", "STOP"}, {"CHANNEL 1", "CHANNEL 1"}, QStringLiteral("Microphone Boom:\n") + kConnectionFailed,
         true},
        {"the multiplexer during the second measurement", &ct::MeasRunFixture::muxDevice, 2, CMeasRunningDlg::kTimerEnd,
         3000, IDOK, 2, {"START", "STOP", "START", "STOP"}, {"CHANNEL 1", "CHANNEL 1", "CHANNEL 2", "CHANNEL 2"},
         QStringLiteral("Multiplexer:\n") + kConnectionFailed, true},
        // Before the second channel change: the first data set stays, the run is cancelled.
        {"the multiplexer between two measurements", &ct::MeasRunFixture::muxDevice, 2, CMeasRunningDlg::kTimerPause,
         CMeasRunningDlg::kBoomPauseMs, IDCANCEL, 1, {"START", "STOP", "START", "STOP"},
         {"CHANNEL 1", "CHANNEL 1", "CHANNEL 2"}, QStringLiteral("Multiplexer:\n") + kConnectionFailed, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(app->CreateMainWindow());
        prepareSetup();
        doc()->m_pMeasSetup->SetNbrsOfMeas(3);
        doc()->m_pBoomSetup->m_nType = 1;
        useMux();
        int firings = 0;
        timers->beforeFire = [&](CMeasRunningDlg&, int id, int period) {
            if (id == c.timer && period == c.period && ++firings == c.silentAt)
                (this->*c.device).SetBehaviour(CSimulatedDevice::Behaviour::Silent);
            return true;
        };
        EXPECT_EQ(start(), c.result);
        timers->beforeFire = nullptr;
        boomDevice.SetBehaviour(CSimulatedDevice::Behaviour::Normal);
        muxDevice.SetBehaviour(CSimulatedDevice::Behaviour::Normal);
        EXPECT_EQ(doc()->GetCount(), c.stored);
        EXPECT_EQ(count("Start"), c.stored);
        EXPECT_EQ(boomLines(), c.boom);
        EXPECT_EQ(muxLines(), c.mux);
        ASSERT_EQ(prompts.Texts(), QStringList({c.message}));
        EXPECT_EQ(prompts.Shown().first().m_message.IsError(), c.error);
        EXPECT_EQ(frame()->findChild<CMeasRunningDlg*>(), nullptr);
    }
}

TEST_F(MeasRunningDlgTest, AutoSavingSavesAfterEveryStoredDataSet)
{
    app->SetAutoSaving(true);
    doc()->m_pMeasSetup->SetNbrsOfMeas(2);
    const QString path = dir.filePath(QStringLiteral("run.mqd"));
    dialogs->answers = {path}; // File Save asks once for the name
    EXPECT_EQ(start(), IDOK);
    EXPECT_EQ(dialogs->calls.size(), 1);
    CMireldaDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path));
    EXPECT_EQ(reread.GetCount(), 2);
    EXPECT_FALSE(doc()->IsModified());
}

} // namespace

namespace {

// The instrument as its own server program ("socket:<name>"), which dies during the
// measurement: the program starts it again, the recovered request finds the
// measurement lost, and the run ends without storing anything and without hanging.
TEST_F(MeasRunningDlgTest, InstrumentServerDyingDuringAMeasurementEndsTheRunWithoutHanging)
{
    const QString name = QStringLiteral("vt-mirelda-run-") + QUuid::createUuid().toString(QUuid::Id128);
    QProcess server;
    server.start(QStringLiteral(MIRELDA_INSTRUMENT_SERVER),
                 {"--name", name, "--status-polls", "3", "--delay", "0"});
    ASSERT_TRUE(server.waitForStarted(5000));
    // Connected to this server, not to one the program would start for want of it: at
    // the socket the server and the program find for the name.
    // A loaded machine may take a while to start it.
    ASSERT_TRUE(ct::waitUntil(
        [&] {
            QLocalSocket probe;
            probe.connectToServer(CSocketServerFactory::SocketPath(name));
            return probe.waitForConnected(100);
        },
        60000));
    app->m_sInstrumentServer = QStringLiteral("socket:") + name;
    app->m_sInstrumentServerProgram = QStringLiteral(MIRELDA_INSTRUMENT_SERVER);
    app->SetServerFactory(nullptr);
    ASSERT_TRUE(app->CreateMainWindow());
    prepareSetup();
    ASSERT_TRUE(connectNow());
    prompts.Clear();

    bool killed = false;
    timers->beforeFire = [&](CMeasRunningDlg&, int id, int period) {
        if (id == CMeasRunningDlg::kTimerEnd && period == 3000) {
            killed = true;
            server.kill();
            server.waitForFinished(5000);
        }
        return true;
    };
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(start(), IDCANCEL);
    EXPECT_TRUE(killed);
    EXPECT_LT(elapsed.elapsed(), 30000);
    EXPECT_EQ(doc()->GetCount(), 0);
    EXPECT_EQ(server.exitStatus(), QProcess::CrashExit);
    // The run never stood still: it asked the (new) server and gave up on the lost report,
    // and says that the server ended.
    EXPECT_EQ(prompts.Texts(), QStringList({QStringLiteral("The measurement ended without a measured data set.\n"
                                                           "The instrument server on %1 ended the connection.")
                                                .arg(CSocketServerFactory::SocketPath(name))}));
    // The killed server left its socket; the one the program started again goes with it.
    QFile::remove(CSocketServerFactory::SocketPath(name));
}

} // namespace
