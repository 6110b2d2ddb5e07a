// The simulated instrument with a room: levels that add up to the source's sound power,
// the background alone in background mode, the noise generator, reverberation times,
// and timed measurements.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cmath>

#include "platform/instrument/CSimulatedInstrument.h"
#include "platform/meastool/CInstrumentSetupFile.h"
#include "platform/meastool/CMeasSetup.h"
#include "tests/common/WaitUntil.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace simulated_room_test {

namespace {

const QString kPort = QStringLiteral("sim.com1,{115200,channel=1}");
const QString kReport = QStringLiteral("GetReportData Global,0,1,{FRQ_LEQ,FRQ_F_MAX}");

class SimulatedRoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim->SetInstrumentType(2); // sends the band range 13..40
        ask(QStringLiteral("SetConnection ") + kPort);
    }
    QString ask(const QString& command)
    {
        QString reply;
        EXPECT_TRUE(sim->Call(command, reply, connected)) << qPrintable(command);
        return reply;
    }
    // Band -> level of one series of the last report (bands from firstBand on).
    QVector<double> report(int series, int firstBand = 13)
    {
        const QString reply = ask(kReport);
        const qsizetype first = reply.indexOf(QStringLiteral("},{{")) + 4;
        const qsizetype second = reply.indexOf(QStringLiteral("},{"), first) + 3;
        const QString text = series == 1 ? reply.mid(first, second - 3 - first) : reply.mid(second).chopped(2);
        QVector<double> levels(44, -999.0);
        const QStringList tokens = text.split(QLatin1Char(','));
        for (int i = 0; i < tokens.size(); ++i)
            levels[firstBand + i] = tokens[i].startsWith(QLatin1Char('E')) ? tokens[i].mid(1).toDouble() : -999.0;
        return levels;
    }
    // Asks for the status until it is no longer "R", for at most boundMs; the status then.
    QString statusAfterRunning(int boundMs = 10000)
    {
        QString status;
        vt::test::waitUntil([&] { return (status = ask(QStringLiteral("GetStatus"))) != QStringLiteral("R"); }, boundMs);
        return status;
    }
    QVector<double> measure()
    {
        ask(QStringLiteral("Start"));
        while (ask(QStringLiteral("GetStatus")) == QStringLiteral("R")) {
        }
        return report(1);
    }

    std::shared_ptr<CSimulatedInstrument> sim = std::make_shared<CSimulatedInstrument>();
    bool connected = false;
};

double energeticMean(const QVector<QVector<double>>& takes, int band)
{
    double sum = 0.0;
    for (const auto& take : takes)
        sum += std::pow(10.0, take[band] / 10.0);
    return 10.0 * std::log10(sum / takes.size());
}

TEST_F(SimulatedRoomTest, TheTenHemispherePositionsAverageToTheSourcesSurfaceLevel)
{
    CSimulatedRoom room;
    room.m_dRepetitionSpread = 0.0;
    room.m_aBackground.fill(-50.0); // far below the source
    sim->SetRoom(room);
    // The positions of ISO 3744 on the hemisphere of 1 m radius, whose area the room's
    // surface is.
    ASSERT_EQ(room.m_nPositions, 10);
    for (const CSimulatedRoom::Point& p : CSimulatedRoom::kHemisphere) {
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 1.0, 0.01);
        EXPECT_GT(p.z, 0.0);
    }
    EXPECT_NEAR(room.m_dSurfaceArea, 2.0 * M_PI, 1e-6);
    QVector<QVector<double>> takes;
    for (int p = 0; p < room.m_nPositions; ++p)
        takes.append(measure());
    EXPECT_EQ(sim->Takes(), 10);
    for (int band : {13, 20, 30, 40}) {
        SCOPED_TRACE(band);
        // Positions differ, the tenth take at position 10 ...
        double lowest = 999.0, highest = -999.0;
        for (const auto& take : takes) {
            lowest = std::min(lowest, take[band]);
            highest = std::max(highest, take[band]);
        }
        EXPECT_GT(highest - lowest, 0.3);
        // ... well inside the 10 dB a hemisphere's positions may span in ISO 3744.
        EXPECT_LT(highest - lowest, 4.0);
        EXPECT_NEAR(takes[9][band], room.SurfaceLevel(band) + room.PositionOffset(9, band), 0.06);
        // ... and their energetic mean is the surface level: LW - 10 lg S + K2.
        EXPECT_NEAR(energeticMean(takes, band), room.SurfaceLevel(band), 0.06);
        const double lw = room.SurfaceLevel(band) + 10.0 * std::log10(room.m_dSurfaceArea) - room.K2(band);
        EXPECT_NEAR(lw, room.m_aSourcePower[band], 1e-9);
    }
    // The tenth take is not the first position again.
    EXPECT_NE(takes[9], takes[0]);
    // The maximum lies above the Leq.
    const QVector<double> max = report(2);
    EXPECT_GT(max[30], takes.last()[30] + 2.9);
    // An eleventh take starts the round again at position 1.
    EXPECT_NEAR(measure()[30], takes[0][30], 0.06);
}

TEST_F(SimulatedRoomTest, WhatTheMicrophoneHearsFollowsSourceAndNoise)
{
    CSimulatedRoom room;
    room.m_dRepetitionSpread = 0.0;
    room.m_dPositionSpread = 0.0;
    sim->SetRoom(room);
    struct Case {
        const char* name;
        bool source;
        QStringList noise; // commands before the start
        int band;
        double expected;
    };
    const double noise80 = 80.0;
    const Case cases[] = {
        {"source and background", true, {}, 30, CSimulatedRoom::AddLevels(room.SurfaceLevel(30), room.m_aBackground[30])},
        {"background alone", false, {}, 20, room.m_aBackground[20]},
        {"pink noise in every band", false, {"setnoisecharacteristics {level=80}", "SetNoise on"}, 20,
         CSimulatedRoom::AddLevels(room.m_aBackground[20], noise80)},
        {"noise tuned to 1 kHz: band 30", false,
         {"setnoisecharacteristics {type=pinknoiseterz,frequency=1000.0,level=80}", "SetNoise on"}, 30,
         CSimulatedRoom::AddLevels(room.m_aBackground[30], noise80)},
        {"noise tuned to 1 kHz: band 31 untouched", false,
         {"setnoisecharacteristics {type=pinknoiseterz,frequency=1000.0,level=80}", "SetNoise on"}, 31,
         room.m_aBackground[31]},
        {"noise switched off again", false, {"SetNoise on", "SetNoise off"}, 25, room.m_aBackground[25]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ask(QStringLiteral("setnoisecharacteristics {level=80}"));
        ask(QStringLiteral("SetNoise off"));
        sim->SetSourceOn(c.source);
        for (const QString& command : c.noise)
            ask(command);
        EXPECT_NEAR(measure()[c.band], c.expected, 0.06);
    }
}

TEST_F(SimulatedRoomTest, ReverberationStartMeasuresTheRoomsReverberationTimes)
{
    CSimulatedRoom room;
    sim->SetRoom(room);
    ask(QStringLiteral("StartReverb"));
    const QVector<double> t20 = report(1);
    const QVector<double> t30 = report(2);
    for (int band : {13, 25, 40}) {
        EXPECT_NEAR(t20[band], room.m_aReverbTime[band], 0.15 * room.m_aReverbTime[band]);
        EXPECT_NEAR(t30[band], room.m_aReverbTime[band], 0.15 * room.m_aReverbTime[band]);
    }
    // A reverberation measurement is not a microphone position.
    EXPECT_EQ(sim->Takes(), 0);
}

TEST_F(SimulatedRoomTest, TimedStatusRunsForTheMeasurementTime)
{
    sim->SetRoom(CSimulatedRoom());
    sim->SetRealTimeStatus(true);
    sim->SetMeasurement(1, 1);
    QElapsedTimer timer;
    timer.start();
    ask(QStringLiteral("Start"));
    EXPECT_EQ(ask(QStringLiteral("GetStatus")), "R");
    EXPECT_EQ(statusAfterRunning(), "E");
    // Not before its second was up.
    EXPECT_GE(timer.elapsed(), 1000);
    // Stop ends it at once.
    ask(QStringLiteral("Start"));
    ask(QStringLiteral("Stop"));
    EXPECT_EQ(ask(QStringLiteral("GetStatus")), "S");
}

TEST_F(SimulatedRoomTest, NoReportBeforeTheFirstMeasurement)
{
    sim->SetRoom(CSimulatedRoom());
    EXPECT_EQ(ask(kReport), "ERROR");
}

} // namespace

namespace {

TEST_F(SimulatedRoomTest, SetUpFileSetsBandsDurationAndWhetherTheSourceRuns)
{
    CSimulatedRoom room;
    room.m_dRepetitionSpread = 0.0;
    room.m_dPositionSpread = 0.0;
    sim->SetRoom(room);
    sim->SetRealTimeStatus(true);
    QTemporaryDir dir;
    CMeasSetup setup;
    setup.SetInstrumentType(2, 1);
    setup.SetMeasurementMode(CMeasSetup::MODE_BACKGROUND);
    setup.SetLowerFreq(20);
    setup.SetUpperFreq(30);
    setup.SetMeasurementTime(1);
    const QString path = dir.filePath(QStringLiteral("QelSetup.ini"));
    QString error;
    ASSERT_TRUE(CInstrumentSetupFile::Write(setup, 1, path, &error)) << qPrintable(error);
    EXPECT_EQ(ask(QStringLiteral("ApplySetup {filename=") + path + QStringLiteral(",novalidation}")), "OK");

    ask(QStringLiteral("Start"));
    EXPECT_EQ(ask(QStringLiteral("GetStatus")), "R");
    EXPECT_EQ(statusAfterRunning(), "E");
    const QString reply = ask(kReport);
    // Bands 20 to 30: eleven tokens a series; the machine is off in background mode.
    const QString first = reply.section(QStringLiteral("},{{"), 1).section(QStringLiteral("},{"), 0, 0);
    EXPECT_EQ(first.split(QLatin1Char(',')).size(), 11) << qPrintable(reply);
    EXPECT_NEAR(first.split(QLatin1Char(',')).first().mid(1).toDouble(), room.m_aBackground[20], 0.06);

    // A surface set-up runs the machine again; a file that cannot be read is refused.
    setup.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
    ASSERT_TRUE(CInstrumentSetupFile::Write(setup, 1, path, &error)) << qPrintable(error);
    EXPECT_EQ(ask(QStringLiteral("ApplySetup {filename=") + path + QStringLiteral(",novalidation}")), "OK");
    ask(QStringLiteral("Start"));
    ask(QStringLiteral("Stop"));
    EXPECT_NEAR(report(1, 20)[30], CSimulatedRoom::AddLevels(room.SurfaceLevel(30), room.m_aBackground[30]), 0.06);
    EXPECT_EQ(ask(QStringLiteral("ApplySetup {filename=") + dir.filePath("missing.ini") + QStringLiteral(",novalidation}")),
              "ERROR");
}

} // namespace

}  // namespace simulated_room_test
