// The simulated instrument: what a fresh server object answers, the replies of the
// command set, and the profile file it writes.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/instrument/CSimulatedInstrument.h"
#include "platform/meastool/CMeasSetup.h"

namespace {

// Drives the simulated instrument through its text commands and compares the reply strings. Each
// test makes a CSimulatedInstrument, takes a server object from it and sends SetConnection before
// the commands under test, because a server object answers ERROR until it is connected. Settings
// made on the simulator, such as type, band range or tokens, show in the replies of its server
// objects. ask expects SendCommand to return true even when the reply is ERROR: a refused command
// still counts as delivered and answered.
QString ask(IInstrumentServer& server, const QString& command)
{
    QString reply;
    EXPECT_TRUE(server.SendCommand(command, reply)) << command.toStdString();
    return reply;
}

TEST(SimulatedInstrumentTest, NewServerObjectNeedsItsConnection)
{
    auto sim = std::make_shared<CSimulatedInstrument>();
    auto server = sim->CreateServer();
    EXPECT_EQ(ask(*server, "GetStatus"), "ERROR");
    // The command word without a connection name behind it is refused.
    EXPECT_EQ(ask(*server, "SetConnection "), "ERROR");
    EXPECT_EQ(ask(*server, "SetConnection qel360.com1,{115200}"), "OK");
    // E is the answer while nothing has been started, and again once a run has ended.
    EXPECT_EQ(ask(*server, "GetStatus"), "E");
    // Another object of the same server starts unconnected again.
    auto other = sim->CreateServer();
    EXPECT_EQ(ask(*other, "GetStatus"), "ERROR");
}

TEST(SimulatedInstrumentTest, CommandSetReplies)
{
    auto sim = std::make_shared<CSimulatedInstrument>();
    auto server = sim->CreateServer();
    ask(*server, "SetConnection p");
    // The rows run in order on one server object, so a row can depend on those before it. After
    // Start two status queries answer R and the third E: the run is counted in queries, so one
    // more GetStatus row would shift the replies. Stop gives S instead of E.
    const struct {
        const char* command;
        const char* reply;
    } cases[] = {
        {"GetOptions", "1/3 octave,RT,Swept sine"},
        {"GetMemAvail FLASH_VOLUME", "{123456}"},
        {"SetMeasurementMode REV", "OK"},
        {"SetMode environmental", "OK"},
        {"ApplySetup {filename=/d/QelSetup.ini,novalidation}", "ERROR"}, // no such file
        {"ApplySetup /d/QelSetup.ini", "ERROR"},
        {"Start", "OK"},
        {"GetStatus", "R"},
        {"GetStatus", "R"},
        {"GetStatus", "E"},
        {"StartReverb", "OK"},
        {"Stop", "OK"},
        {"GetStatus", "S"},
        {"SetSensitivity 1,45.7", "OK"},
        {"GetSensitivity", "45.7"},
        {"SetSensitivity 1,45,7", "ERROR"},
        {"SetNoise on", "OK"},
        {"Unknown", "ERROR"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ask(*server, c.command), c.reply) << c.command;
}

TEST(SimulatedInstrumentTest, ReportReplyHasTwoSeriesOfTheInstrumentsBands)
{
    auto sim = std::make_shared<CSimulatedInstrument>();
    sim->SetInstrumentType(0);
    sim->SetBandRange(20, 22);
    // Replaces one token: series 2, band 21, the middle of the bands 20 to 22. So M78.0 stands
    // second in the second list.
    sim->SetToken(2, 21, QStringLiteral("M78.0"));
    auto server = sim->CreateServer();
    ask(*server, "SetConnection p");
    // The reply repeats the selector without the quantities, then gives one group for each
    // quantity in the order asked.
    EXPECT_EQ(ask(*server, "GetReportData Global,0,1,{FRQ_LEQ,FRQ_F_MAX}"),
              "{Global,0,1},{{E50.0,E50.5,E51.0},{E60.0,M78.0,E61.0}}");
    EXPECT_EQ(ask(*server, "GetReportInstantData Global,FRQ_F_SPL"), "{Global,FRQ_F_SPL},{{E50.0,E50.5,E51.0}}");
}

TEST(SimulatedInstrumentTest, ProfileFileIsWrittenIntoTheNamedFolder)
{
    QTemporaryDir dir;
    auto sim = std::make_shared<CSimulatedInstrument>();
    sim->SetProfileRows(4);
    auto server = sim->CreateServer();
    ask(*server, "SetConnection p");
    // Nothing here creates this folder; the command has to do it.
    const QString folder = dir.path() + QStringLiteral("/Profile");
    EXPECT_EQ(ask(*server, QStringLiteral("GetCurrentprofile ") + folder + QStringLiteral(",overwrite")), "OK");
    QFile dat(folder + QStringLiteral("/Profile.dat"));
    ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
    // Three bytes come before the rows: 3 + 4 * 52 = 211.
    EXPECT_EQ(dat.size(), 3 + 4 * 52);

    // The change reaches the server object made earlier. The same command now writes Profile.qzv,
    // with nothing before the rows: 4 rows * 28 bands (13 to 40) * 3 bytes = 336.
    sim->SetInstrumentType(0);
    sim->SetBandRange(13, 40);
    EXPECT_EQ(ask(*server, QStringLiteral("GetCurrentprofile ") + folder + QStringLiteral(",overwrite")), "OK");
    EXPECT_EQ(QFile(folder + QStringLiteral("/Profile.qzv")).size(), 4 * 28 * 3);
}

} // namespace

namespace {

TEST(SimulatedInstrumentSetup, AnAppliedSetupFileSetsBandsAndSensitivity)
{
    QTemporaryDir dir;
    CMeasSetup setup;
    setup.SetInstrumentType(0, 1);
    setup.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
    setup.SetLowerFreq(20);
    setup.SetUpperFreq(30);
    setup.SetMeasurementTime(8);
    setup.SetSensMic1(44.5);
    const QString path = dir.filePath(QStringLiteral("QelSetup.ini"));
    ASSERT_TRUE(setup.GenerateSetupFile(path));

    auto sim = std::make_shared<CSimulatedInstrument>();
    sim->SetInstrumentType(0);
    auto server = sim->CreateServer();
    ask(*server, "SetConnection p");
    EXPECT_EQ(ask(*server, QStringLiteral("ApplySetup {filename=%1,novalidation}").arg(path)), "OK");
    EXPECT_EQ(sim->AppliedSetups(), 1);
    EXPECT_EQ(sim->AppliedSetup().lowerBand, 20);
    EXPECT_EQ(sim->AppliedSetup().duration, 8);
    EXPECT_EQ(ask(*server, "GetSensitivity"), "44.5");
    // The report covers the applied bands: 11 values a series.
    const QString report = ask(*server, "GetReportData Global,0,1,{FRQ_LEQ,FRQ_F_MAX}");
    // Section 0 is the selector and section 1 the first series. A leading brace stays in the text
    // but does not matter, since only commas are counted: ten commas, eleven values.
    const QString first = report.section(QStringLiteral("},{"), 1, 1);
    EXPECT_EQ(first.count(QLatin1Char(',')) + 1, 11) << report.toStdString();

    // A damaged file is refused and changes nothing.
    QFile bad(dir.filePath(QStringLiteral("bad.ini")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("[QelSetup]\r\nFormat=1\r\nLowerBand=99\r\n");
    // Closing flushes the text to disk before the simulator reads the path.
    bad.close();
    EXPECT_EQ(ask(*server, QStringLiteral("ApplySetup {filename=%1,novalidation}").arg(bad.fileName())), "ERROR");
    EXPECT_EQ(sim->AppliedSetups(), 1);
}

} // namespace
