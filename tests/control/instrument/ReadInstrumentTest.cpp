// The instrument reader against simulated instruments: connecting, the connection
// rules, the command set, report data and reverberation profiles.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <new>

#include "control/instrument/CReadInstrument.h"
#include "control/instrument/CReverbParamParser.h"
#include "tests/common/TestSupport.h"
#include "tests/control/ControlTestData.h"
#include "tests/control/RoutingFactory.h"

using namespace mirelda;

namespace {

// Runs the reader against two simulated instruments behind one factory and checks what it returns
// and which commands each connection receives. A test usually changes the shared set-up first and
// then calls connected(), which builds the reader on first use, connects and clears both logs, so
// that later log checks see only the operation under test. Replies are scripted for single
// commands to produce failures and odd answers, and the messages shown to the user are read back
// from the scripted prompts.
const QString kPort1 = QStringLiteral("qel360.com1,{115200,dtr/dsr,channel=1}");
const QString kPort2 = QStringLiteral("qel360.com2,{115200,dtr/dsr,channel=2}");
// The text sent for kPort1: the reader adds retries and timeout inside the braces, behind the
// port's own settings.
const QString kConnect1 = QStringLiteral("SetConnection qel360.com1,{115200,dtr/dsr,channel=1,retries=3,timeout=5}");
const QString kConnect2 = QStringLiteral("SetConnection qel360.com2,{115200,dtr/dsr,channel=2,retries=3,timeout=5}");

class ReadInstrumentTest : public ::testing::Test {
protected:
    // Both channels get an instrument and a port, but only channel 1 is active. Tests that need
    // both instruments call SetActivateChannel(0) before they connect.
    void SetUp() override
    {
        setup.SetInstrumentType(9, 1);
        setup.SetInstrumentType(9, 2);
        setup.SetPortInstrument(kPort1, 1);
        setup.SetPortInstrument(kPort2, 2);
        setup.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
        setup.SetActivateChannel(1);
        setup.SetLowerFreq(13);
        setup.SetUpperFreq(40);
    }

    // Built on first use and not in SetUp, because building it already contacts the server: a test
    // that needs creationFails or another set-up has to set it before the first call.
    CReadInstrument& reader()
    {
        if (!m_reader) {
            m_reader = std::make_unique<CReadInstrument>(&setup, factory, dir.path());
            m_reader->SetPauseMs(0);
            m_reader->SetRequestTimeoutMs(5000);
        }
        return *m_reader;
    }
    // Connected with the set-up as it is; the logs start empty.
    CReadInstrument& connected()
    {
        // ASSERT_EQ works only in functions that return void, so a failed connect is noted here
        // and the test goes on.
        EXPECT_EQ(reader().Connect(), 0);
        clearLogs();
        return reader();
    }
    void clearLogs()
    {
        one().ClearLog();
        two().ClearLog();
    }
    CSimulatedInstrument& one() { return *factory->one; }
    CSimulatedInstrument& two() { return *factory->two; }

    QTemporaryDir dir;
    ct::ScriptedPrompts prompts;
    std::shared_ptr<ct::RoutingFactory> factory = std::make_shared<ct::RoutingFactory>();
    CMeasSetup setup;
    // Declared last and so destroyed first, while the set-up it points to, the factory, the
    // prompts and the folder still exist.
    std::unique_ptr<CReadInstrument> m_reader;
};

// ---- connecting ------------------------------------------------------------------

TEST_F(ReadInstrumentTest, ConnectSendsThePortOnceAndAgainOnlyWhenItChanged)
{
    EXPECT_EQ(reader().Connect(), 0);
    // The version query comes from the probe when the reader is built, the connection text from
    // Connect. That is why later connects of the same reader show no version query.
    EXPECT_EQ(ct::commands(one()), QStringList({"getserverversion", kConnect1}));
    clearLogs();
    EXPECT_EQ(reader().Connect(), 0);
    EXPECT_TRUE(one().Log().isEmpty());

    // Both channels: a change on one of them builds both connections again.
    setup.SetActivateChannel(0);
    // Connects both channels with their first ports, so that the rebuild logged below comes from
    // the new port alone and not from the change of active channels.
    EXPECT_EQ(reader().Connect(), 0);
    setup.SetPortInstrument(QStringLiteral("qel360.com4,{115200,dtr/dsr,channel=2}"), 2);
    clearLogs();
    EXPECT_EQ(reader().Connect(), 0);
    EXPECT_EQ(ct::commands(one()), QStringList({kConnect1}));
    EXPECT_EQ(ct::commands(two()),
              QStringList({"SetConnection qel360.com4,{115200,dtr/dsr,channel=2,retries=3,timeout=5}"}));
}

TEST_F(ReadInstrumentTest, OnlyAnExactOkConnects)
{
    // Lower-case "ok" counts as a refusal. It gives -2, which differs from the -1 of a connection
    // that could not be created, and commands after it fail with -1.
    one().SetReply(kConnect1, QStringLiteral("ok"));
    EXPECT_EQ(reader().Connect(), -2);
    EXPECT_EQ(reader().m_nStatus, -2);
    EXPECT_EQ(reader().StartMeasurement(), -1);
    // A refused text is not kept as the last connection. The later Connect sends it again and
    // keeps it once it has been accepted.
    EXPECT_TRUE(reader().m_sLastConnection1.isEmpty());

    one().ClearReplies();
    clearLogs();
    EXPECT_EQ(reader().Connect(), 0); // a refused connect is built again
    EXPECT_EQ(ct::commands(one()), QStringList({kConnect1}));
    EXPECT_EQ(reader().m_sLastConnection1, kConnect1);
}

TEST_F(ReadInstrumentTest, CommandsBeforeConnectFail)
{
    QString status;
    EXPECT_EQ(reader().GetStatus(status), -1);
    // The 7.0 is a marker: a failed query must leave the caller's value as it was.
    double free = 7.0;
    EXPECT_EQ(reader().GetMemAvail(&free), -1);
    EXPECT_DOUBLE_EQ(free, 7.0);
    EXPECT_EQ(reader().StartMeasurement(), -1);
}

TEST_F(ReadInstrumentTest, ServerThatCannotStartIsReported)
{
    factory->creationFails = true;
    // Building the reader is enough to bring up the message; no Connect is needed.
    reader();
    EXPECT_EQ(prompts.Texts(), QStringList({"Error starting Pellwick"}));
}

// A connection that cannot be created (no memory, no thread for its worker) is said
// once and fails its operation: at the probe and at a connect the reader stays
// unusable, an autodetection empties its result.
TEST_F(ReadInstrumentTest, AConnectionThatCannotBeCreatedIsSaidAndFailsItsOperation)
{
    const struct {
        const char* what;
        int nMade;      // connections made before the first that fails
        bool bUnusable; // the reader is of no further use
    } cases[] = {{"probe", 0, true}, {"connect", 1, true}, {"autodetect", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.Clear();
        clearLogs();
        // The creating function holds this counter by reference, so it is declared before the
        // reader and outlives it. With a limit of 0 the probe's own connection throws; with 1 the
        // probe passes and the connection for the connect or the autodetection throws.
        int made = 0;
        // Each case gets a reader of its own, since a failed creation can leave one unusable for
        // good.
        auto r = std::make_unique<CReadInstrument>(
            &setup, factory, dir.path(), CReadInstrument::Probe::Now,
            [&made, limit = c.nMade](std::shared_ptr<IInstrumentServerFactory> f) {
                if (made++ >= limit)
                    throw std::bad_alloc();
                return std::make_shared<CQelInstrument>(QString(), std::move(f));
            });
        r->SetPauseMs(0);
        if (c.bUnusable) {
            EXPECT_EQ(r->Connect(), -1);
            EXPECT_EQ(r->Connect(), -1) << "and every later connect";
            EXPECT_EQ(r->m_nStatus, -1);
            QString status;
            EXPECT_EQ(r->GetStatus(status), -1);
            EXPECT_EQ(r->StartMeasurement(), -1);
        } else {
            // A failed creation empties the text, while a detection that runs but finds nothing
            // leaves it alone, as VersionAndAutodetection shows.
            QString port = QStringLiteral("kept");
            EXPECT_EQ(r->AutoDetect(port), -1);
            EXPECT_TRUE(port.isEmpty());
        }
        // There is one message even in the cases where Connect was called twice.
        EXPECT_EQ(prompts.Texts(), QStringList({CReadInstrument::kCreateFailed}));
        // The version query proves that the probe got its connection; with a limit of 0 there was
        // none to send it.
        EXPECT_EQ(ct::commands(one()), c.nMade == 0 ? QStringList() : QStringList({"getserverversion"}));
    }
}

// ---- recovery through the reader ---------------------------------------------------

TEST_F(ReadInstrumentTest, FailedCallIsRecoveredWithTheConnectedPort)
{
    connected();
    // A single failed call is repaired unseen by the caller: the connection text is sent again and
    // the command repeated, hence the two Starts around kConnect1.
    one().FailNextCalls(1);
    EXPECT_EQ(reader().StartMeasurement(), 0);
    EXPECT_EQ(ct::commands(one()), QStringList({"Start", kConnect1, "Start"}));
}

TEST_F(ReadInstrumentTest, ServerThatKeepsFailingFailsTheOperation)
{
    connected();
    // Now the repeated command fails as well, so the failure reaches the caller as -1.
    one().SetFailAlways(true);
    EXPECT_EQ(reader().StartMeasurement(), -1);
    EXPECT_EQ(reader().StopMeasurement(), -1);
    QString status;
    EXPECT_EQ(reader().GetStatus(status), -1);
}

// ---- rules and replies of the command set ------------------------------------------

TEST_F(ReadInstrumentTest, TwoInstrumentsAnswerTogether)
{
    setup.SetActivateChannel(0);
    connected();
    one().SetReply(QStringLiteral("GetStatus"), QStringLiteral("R"));
    // Two different states cannot be given as one, so R and E become "?". Below, "Running"
    // shortens to R and agrees with the other instrument.
    two().SetReply(QStringLiteral("GetStatus"), QStringLiteral("E"));
    QString status;
    EXPECT_EQ(reader().GetStatus(status), 0);
    EXPECT_EQ(status, "?");
    two().SetReply(QStringLiteral("GetStatus"), QStringLiteral("Running"));
    EXPECT_EQ(reader().GetStatus(status), 0);
    EXPECT_EQ(status, "R");

    one().SetMemAvail(QStringLiteral("{12345}"));
    // The number is found between stray braces and trailing text. Of 12345 and 9999.5 the smaller
    // is returned, as the fuller instrument sets the limit.
    two().SetMemAvail(QStringLiteral("{{9999.5 bytes"));
    double free = 0.0;
    EXPECT_EQ(reader().GetMemAvail(&free), 0);
    EXPECT_DOUBLE_EQ(free, 9999.5);
    // One reply without a number fails the query, although the other instrument still answers
    // 12345.
    two().SetMemAvail(QStringLiteral("{none}"));
    EXPECT_EQ(reader().GetMemAvail(&free), -1);

    one().SetOptions(QStringLiteral("1/3 octave, RT"));
    // Only options that both instruments have are reported, so RT on one side alone drops out. The
    // second pair shows that "RT" matches "Reverberation" and "Swept" matches "Swept sine".
    two().SetOptions(QStringLiteral("1/3 octave"));
    QString options;
    EXPECT_EQ(reader().GetOptions(options), 0);
    EXPECT_EQ(options, "Filter,");
    two().SetOptions(QStringLiteral("1/3 octave, Reverberation, Swept sine"));
    one().SetOptions(QStringLiteral("1/3 octave, RT, Swept"));
    EXPECT_EQ(reader().GetOptions(options), 0);
    EXPECT_EQ(options, "Filter,Reverberation,SweptSine,");
}

TEST_F(ReadInstrumentTest, DualChannelAnalyserIsServedOnConnectionOne)
{
    // Both channels the two inputs of one analyser, on one port.
    setup.SetInstrumentType(CMeasSetup::INSTR_QEL586, 1);
    setup.SetInstrumentType(CMeasSetup::INSTR_QEL586, 2);
    setup.SetPortInstrument(QStringLiteral("qel586.com1,{115200,dtr/dsr,channel=1}"), 1);
    setup.SetPortInstrument(QStringLiteral("qel586.com1,{115200,dtr/dsr,channel=2}"), 2);
    // The checks below make sense only when the set-up takes both channels for one analyser, so
    // the test stops here otherwise.
    ASSERT_TRUE(setup.IsQel586Dual());
    setup.SetActivateChannel(0);
    connected();
    EXPECT_EQ(reader().StartMeasurement(), 0);
    EXPECT_EQ(ct::commands(one()), QStringList({"Start"}));
    // A second Start would reach the same analyser again, so connection two must stay silent.
    EXPECT_TRUE(two().Log().isEmpty());
    // Report data still comes from both.
    QMeasCtrlData data;
    EXPECT_EQ(reader().GetReportData(&data), 0);
    EXPECT_EQ(ct::commands(two()), QStringList({"GetReportData Global,0,1,{FRQ_LEQ,FRQ_F_MAX}"}));
}

TEST_F(ReadInstrumentTest, ModeTextsFollowTheInstrumentType)
{
    // Type and mode choose the text together: type 0 takes SetMode with a long name, while types 9
    // and 1 take SetMeasurementMode with a short one.
    const struct {
        int type;
        int mode;
        const char* text;
    } cases[] = {
        {0, CMeasSetup::MODE_REVERB, "SetMode buildingacoustics"},
        {0, CMeasSetup::MODE_SURFACE, "SetMode environmental"},
        {9, CMeasSetup::MODE_REVERB, "SetMeasurementMode REV"},
        {1, CMeasSetup::MODE_REVERB_MIM, "SetMeasurementMode LEVTIME"},
    };
    connected();
    for (const auto& c : cases) {
        // Changed without a new Connect: the reader looks at the set-up when the command is built,
        // not when it connects.
        setup.SetInstrumentType(c.type, 1);
        setup.SetMeasurementMode(c.mode);
        clearLogs();
        EXPECT_EQ(reader().SetMode(), 0) << c.text;
        EXPECT_EQ(one().Log(), QStringList({c.text})) << c.text; // without error queries
    }
}

TEST_F(ReadInstrumentTest, ApplySetupGivesEachConnectionItsFile)
{
    setup.SetActivateChannel(0);
    connected();
    QStringList generated;
    // Records the path and still writes a real set-up file, so the rest of ApplySetup runs as
    // usual.
    reader().SetSetupFileGenerator([&](const CMeasSetup& s, const QString& path) {
        generated.append(path);
        return s.GenerateSetupFile(path);
    });
    EXPECT_EQ(reader().ApplySetup(), 0);
    // The generator is called once for the two connections; the path of QelSetup2.ini is not
    // passed to it.
    EXPECT_EQ(generated, QStringList({dir.path() + QStringLiteral("/QelSetup.ini")}));
    EXPECT_EQ(ct::commands(one()), QStringList({"SetMeasurementMode LEVTIME",
                                                QStringLiteral("ApplySetup {filename=%1/QelSetup.ini,novalidation}").arg(dir.path()),
                                                "setbamode"}));
    EXPECT_TRUE(ct::commands(two()).contains(
        QStringLiteral("ApplySetup {filename=%1/QelSetup2.ini,novalidation}").arg(dir.path())));

    // When no file can be generated, ApplySetup must not be sent, or the instrument would be told
    // to load an old or absent file.
    reader().SetSetupFileGenerator([](const CMeasSetup&, const QString&) { return false; });
    clearLogs();
    EXPECT_EQ(reader().ApplySetup(), -1);
    EXPECT_FALSE(ct::commands(one()).join(' ').contains("ApplySetup"));
}

TEST_F(ReadInstrumentTest, NoiseGoesToTheNoiseChannelsWithTheSpeakerAround)
{
    // With description 0 the channel takes noise commands; with 5, further down, it does not.
    setup.SetDescription(0, 1);
    connected();
    // The speaker goes on before the noise starts and off after it has stopped. The command word
    // is recognised in either case of "ON" but sent as given, and the characteristics in between
    // switch nothing.
    EXPECT_EQ(reader().SendNoiseCommand(QStringLiteral("SetNoise ON")), 0);
    EXPECT_EQ(reader().SendNoiseCommand(QStringLiteral("setnoisecharacteristics {type=pinknoiseterz,frequency=1000.0,level=80}")), 0);
    EXPECT_EQ(reader().SendNoiseCommand(QStringLiteral("SetNoise off")), 0);
    EXPECT_EQ(ct::commands(one()),
              QStringList({"SetSpeaker on", "SetNoise ON",
                           "setnoisecharacteristics {type=pinknoiseterz,frequency=1000.0,level=80}", "SetNoise off",
                           "SetSpeaker off"}));

    // A channel that is neither the noise channel nor in a reverberation set-up takes none.
    setup.SetDescription(5, 1);
    clearLogs();
    // Leaving the command out is no failure, so the result is 0 and only the log tells the
    // difference.
    EXPECT_EQ(reader().SendNoiseCommand(QStringLiteral("SetNoise on")), 0);
    EXPECT_TRUE(one().Log().isEmpty());

    // Channel 2 without an instrument of its own: its noise goes to connection 1.
    setup.SetActivateChannel(2);
    setup.SetDescription(0, 2);
    setup.SetInstrumentType(CMeasSetup::INSTR_MANUAL, 2);
    clearLogs();
    EXPECT_EQ(reader().SendNoiseCommand(QStringLiteral("SetNoise on")), 0);
    EXPECT_EQ(ct::commands(one()), QStringList({"SetSpeaker on", "SetNoise on"}));

    // If the speaker cannot be switched on, the noise is not started and the call fails.
    one().SetReply(QStringLiteral("SetSpeaker on"), QStringLiteral("ERROR"));
    clearLogs();
    EXPECT_EQ(reader().SendNoiseCommand(QStringLiteral("SetNoise on")), -1);
    EXPECT_EQ(ct::commands(one()), QStringList({"SetSpeaker on"}));
}

TEST_F(ReadInstrumentTest, SensitivitiesUseAPointWhateverTheLocale)
{
    // In this locale 45.7 could be written as "45,7", and a comma already separates the arguments
    // of SetSensitivity.
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    setup.SetActivateChannel(0);
    connected();
    EXPECT_EQ(reader().SetSensitivity(1, 45.7), 0);
    // One decimal is sent, so 3.04 becomes "3.0". Channel 2 is input 1 on its own connection,
    // hence the 1 in both commands.
    EXPECT_EQ(reader().SetSensitivity(2, 3.04), 0);
    EXPECT_EQ(ct::commands(one()), QStringList({"SetSensitivity 1,45.7"}));
    EXPECT_EQ(ct::commands(two()), QStringList({"SetSensitivity 1,3.0"}));
    EXPECT_EQ(reader().SetSensitivity(1, std::nan("")), -1);

    two().SetReply(QStringLiteral("GetSensitivity"), QStringLiteral("47.25"));
    EXPECT_EQ(reader().ReadSensitivities(), 0);
    EXPECT_DOUBLE_EQ(setup.GetSensMic1(), 45.7);
    EXPECT_DOUBLE_EQ(setup.GetSensMic2(), 47.25);
    // An unreadable reply fails the call and leaves the 47.25 read before in the set-up.
    two().SetReply(QStringLiteral("GetSensitivity"), QStringLiteral("n/a"));
    EXPECT_EQ(reader().ReadSensitivities(), -1);
    EXPECT_DOUBLE_EQ(setup.GetSensMic2(), 47.25);
}

TEST_F(ReadInstrumentTest, LiveSpectraOfOneOrTwoInstruments)
{
    setup.SetActivateChannel(0);
    connected();
    // Band 8 comes first in the live text. The simulator's 40 + 0.5 * 8 gives E44.0 on connection
    // one, while the token replaces that value on connection two, which tells the two texts apart.
    two().SetToken(1, 8, QStringLiteral("M99.0"));
    QString t1, t2;
    EXPECT_EQ(reader().GetInstantData(0, t1, t2), 0);
    EXPECT_TRUE(t1.startsWith("{Global,FRQ_F_SPL},{{E44.0,")) << t1.toStdString();
    EXPECT_TRUE(t2.startsWith("{Global,FRQ_F_SPL},{{M99.0,"));
    // When one channel alone is asked for, its spectrum is put into both texts.
    EXPECT_EQ(reader().GetInstantData(2, t1, t2), 0);
    EXPECT_EQ(t1, t2);
    EXPECT_TRUE(t1.startsWith("{Global,FRQ_F_SPL},{{M99.0,"));
    one().SetReply(QStringLiteral("GetReportInstantData Global,FRQ_F_SPL"), QStringLiteral("CANCELED"));
    EXPECT_EQ(reader().GetInstantData(1, t1, t2), -1);
}

TEST_F(ReadInstrumentTest, VersionAndAutodetection)
{
    setup.SetActivateChannel(0);
    connected();
    two().SetVersion(QStringLiteral("SIM-586 V3.10"));
    QString version;
    EXPECT_EQ(reader().GetVersion(version, 2), 0);
    EXPECT_EQ(version, "SIM-586 V3.10");

    QString port;
    EXPECT_EQ(reader().AutoDetect(port), 0);
    EXPECT_EQ(port, "qel360.com3,{115200,dtr/dsr,channel=1}");
    EXPECT_TRUE(ct::commands(one()).contains("autodetectserial {com1,com2,com3,com4,com5,com6,com7,com8,com9,com10}"));
    one().SetAutodetectResult(QStringLiteral("ERROR"));
    port = QStringLiteral("kept");
    EXPECT_EQ(reader().AutoDetect(port), -1);
    EXPECT_EQ(port, "kept");
    ASSERT_EQ(prompts.Texts().size(), 1);
    EXPECT_TRUE(prompts.Texts()[0].startsWith("No Quellmark instrument detected."));
}

// ---- report data ------------------------------------------------------------------

TEST_F(ReadInstrumentTest, ReportDataOfBothChannels)
{
    setup.SetActivateChannel(0);
    connected();
    // The second series is the maximum spectrum. The M mark sets the overload status of the band
    // but keeps its level of 88.5.
    two().SetToken(2, 30, QStringLiteral("M88.5"));
    QMeasCtrlData data;
    ASSERT_EQ(reader().GetReportData(&data), 0);
    EXPECT_DOUBLE_EQ(data.GetSpecLeq(1).GetSpecLine(30), 55.0); // the simulator's 40 + 0.5 band
    EXPECT_DOUBLE_EQ(data.GetSpecMax(1).GetSpecLine(30), 65.0);
    EXPECT_EQ(data.GetSpecMax(2).GetMeasStatus(30), QSpectrum::MS_OVERLOAD);
    EXPECT_DOUBLE_EQ(data.GetSpecMax(2).GetSpecLine(30), 88.5);
    // Band 41 lies just above the upper limit of 40 set in SetUp and must stay without a value.
    EXPECT_FALSE(data.GetSpecLeq(1).HasValue(41));
    EXPECT_TRUE(prompts.Texts().isEmpty());
}

TEST_F(ReadInstrumentTest, ReverberationReportAsksForTheSetUpsQuantities)
{
    setup.SetMeasurementMode(CMeasSetup::MODE_REVERB);
    // Set before the request, because the command is built from them: T20 and T30 become FRQ_T20
    // and FRQ_T30, the primary quantity first.
    setup.SetCalcPrimary(QStringLiteral("T20"));
    setup.SetCalcSecondary(QStringLiteral("T30"));
    connected();
    QMeasCtrlData data;
    ASSERT_EQ(reader().GetReportData(&data), 0);
    EXPECT_EQ(ct::commands(one()), QStringList({"GetReportData Reverb,0,1,{FRQ_T20,FRQ_T30}"}));
    EXPECT_EQ(data.GetSpecPrim(1).GetType(), QSpectrum::TYPE_REVERB);
    EXPECT_TRUE(data.GetSpecPrim(1).HasValue(20));
    EXPECT_TRUE(data.GetSpecSec(1).HasValue(20));
}

TEST_F(ReadInstrumentTest, CorruptReportIsReportedAndLeavesTheDataSet)
{
    setup.SetActivateChannel(0);
    connected();
    QMeasCtrlData data = ct::dataSet(CMeasSetup::MODE_SURFACE, 0);
    const double before = data.GetSpecLeq(1).GetSpecLine(30);
    // A single series with two values, although the command asks for two quantities over the whole
    // band range.
    two().SetReply(QStringLiteral("GetReportData Global,0,1,{FRQ_LEQ,FRQ_F_MAX}"), QStringLiteral("{Global,0,1},{{E1,E2}}"));
    EXPECT_EQ(reader().GetReportData(&data), -1);
    EXPECT_EQ(prompts.Texts(), QStringList({"Corrupt instrument data."}));
    EXPECT_DOUBLE_EQ(data.GetSpecLeq(1).GetSpecLine(30), before); // channel 1 was fine, but not kept alone
    EXPECT_FALSE(reader().LastParseError().isEmpty());

    two().SetReply(QStringLiteral("GetReportData Global,0,1,{FRQ_LEQ,FRQ_F_MAX}"), QStringLiteral("ERROR"));
    prompts.Clear();
    EXPECT_EQ(reader().GetReportData(&data), -1);
    EXPECT_TRUE(prompts.Texts().isEmpty()); // a failed command has no message
}

// ---- reverberation profiles ---------------------------------------------------------

class ReverbProfilesTest : public ReadInstrumentTest {
protected:
    // The base set-up runs first, and its mode, channel and band limits are then replaced. The
    // instruments get 12 and 7 profile rows, so the size of a stored profile tells which of them
    // it came from.
    void SetUp() override
    {
        ReadInstrumentTest::SetUp();
        setup.SetMeasurementMode(CMeasSetup::MODE_REVERB);
        setup.SetCalcPrimary(QStringLiteral("T20"));
        setup.SetCalcSecondary(QStringLiteral("T30"));
        setup.SetActivateChannel(0);
        setup.SetLowerFreq(20);
        setup.SetUpperFreq(40);
        one().SetProfileRows(12);
        two().SetProfileRows(7);
    }
    // Bands 20 to 40 make 21 records a channel: channel 1 takes records 0 to 20 and channel 2
    // takes 21 to 41. Band 40 of channel 1 is therefore record 20.
    QVector<CReverbProfileInfo> records = QVector<CReverbProfileInfo>(42);
};

TEST_F(ReverbProfilesTest, ParametersAndProfilesOfBothChannels)
{
    connected();
    ASSERT_EQ(reader().GetReverbProfiles(&records), 0);
    // value() gives an empty text when the log is too short, so a missing command fails the
    // comparison instead of ending the run.
    EXPECT_EQ(ct::commands(one()).value(0), "GetReverbParameters {FRQ_RT(1),FRQ_RT(2)}");
    EXPECT_EQ(ct::commands(one()).value(1), QStringLiteral("GetCurrentprofile %1/Profile,overwrite").arg(dir.path()));
    EXPECT_EQ(ct::commands(two()).value(1), QStringLiteral("GetCurrentprofile %1/Profile2,overwrite").arg(dir.path()));

    const CReverbProfileInfo& ch1b20 = records[0];
    // Parameter 3 comes from the first requested series and parameter 4 from the second, both for
    // band 20.
    EXPECT_FLOAT_EQ(ch1b20.GetParam(3), float(CSimulatedInstrument::ReverbValue(1, 20, 4)));
    EXPECT_FLOAT_EQ(ch1b20.GetParam(4), float(CSimulatedInstrument::ReverbValue(2, 20, 4)));
    EXPECT_FLOAT_EQ(ch1b20.GetParam(7), 21.0f);
    // Point 3 is read next, so the test stops here if the profile has another size.
    ASSERT_EQ(ch1b20.GetProfileSize(), 12);
    EXPECT_FLOAT_EQ(ch1b20.GetProfilePoint(3), float(CSimulatedInstrument::ProfileLevel(3, 20)));
    const CReverbProfileInfo& ch2b20 = records[21];
    EXPECT_EQ(ch2b20.GetProfileSize(), 7);
    EXPECT_EQ(ch2b20.GetRowsPerPoint(), 1);
    EXPECT_EQ(records[20].GetProfileSize(), 12); // channel 1, band 40

    // The files and folders are gone after a successful fetch.
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("Profile"))).exists());
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("Profile2"))).exists());
    EXPECT_TRUE(prompts.Texts().isEmpty());
}

TEST_F(ReverbProfilesTest, RequestNamesTheIndexesOfBothQuantities)
{
    // The reverse of SetUp. The index belongs to the quantity and not to its place: T30 is 2 and
    // T20 is 1, so the request now names 2 first.
    setup.SetCalcPrimary(QStringLiteral("T30"));
    setup.SetCalcSecondary(QStringLiteral("T20"));
    setup.SetActivateChannel(1);
    connected();
    // With one active channel, 21 records are enough.
    QVector<CReverbProfileInfo> single(21);
    ASSERT_EQ(reader().GetReverbProfiles(&single), 0);
    EXPECT_EQ(ct::commands(one()).value(0), "GetReverbParameters {FRQ_RT(2),FRQ_RT(1)}");
}

TEST_F(ReverbProfilesTest, MissingProfileFileIsReportedAndChangesNothing)
{
    connected();
    // The scripted reply takes the place of the simulator's own handling: it says OK, but no
    // profile file is written for channel 2.
    two().SetReply(QStringLiteral("GetCurrentprofile %1/Profile2,overwrite").arg(dir.path()), QStringLiteral("OK"));
    // A marker in channel 2's first record, to show that parameters fetched before the failure are
    // not stored either.
    records[21].SetParam(3, 9.0f);
    EXPECT_EQ(reader().GetReverbProfiles(&records), -1);
    // Two messages are expected, first the missing file and then the failed operation; the test
    // stops here if there are fewer, as both are read by index.
    ASSERT_EQ(prompts.Texts().size(), 2);
    EXPECT_TRUE(prompts.Texts()[0].contains("Profile.dat was not found"));
    EXPECT_EQ(prompts.Texts()[1], "Corrupt reverb profile data.");
    EXPECT_FLOAT_EQ(records[21].GetParam(3), 9.0f);
    // Channel 1's profile did arrive, but it is not stored alone: the records change only when the
    // whole fetch succeeds.
    EXPECT_EQ(records[0].GetProfileSize(), 0);
    // The fetched file stays for the next request to overwrite.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Profile/Profile.dat"))));
}

TEST_F(ReverbProfilesTest, CorruptParametersAndTooFewRecordsAreRefused)
{
    connected();
    // Every group of the second series with a count that is no number. (A series that
    // ends early is no fault: it just ends.)
    one().SetReverbGroups(2, QStringList(36, QStringLiteral("1,E1,E2,E3,E4,E5,x,7")));
    EXPECT_EQ(reader().GetReverbProfiles(&records), -1);
    EXPECT_EQ(prompts.Texts(), QStringList({"Corrupt instrument data."}));
    // The parameters are checked before a profile is requested, so corrupt ones end the fetch
    // early.
    EXPECT_FALSE(ct::commands(one()).join(' ').contains("GetCurrentprofile"));

    one().SetReverbGroups(2, {});
    prompts.Clear();
    // Two channels with 21 bands each need 42 records. With 21, storing channel 2 would run past
    // the end, so the fetch is refused.
    QVector<CReverbProfileInfo> tooFew(21);
    EXPECT_EQ(reader().GetReverbProfiles(&tooFew), -1);
    EXPECT_EQ(prompts.Texts(), QStringList({"Corrupt instrument data."}));
}

} // namespace
