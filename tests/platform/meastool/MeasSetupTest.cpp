// Measurement set-up: channels, kinds of measurement and the reset of an "Average".
#include <gtest/gtest.h>

#include <QTimeZone>

#include "platform/framework/archive/CArchive.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/MeasTime.h"
#include "platform/meastool/MeasToolLanguage.h"

namespace {

TEST(MeasSetupTest, ActivatedChannels)
{
    CMeasSetup s;
    struct Case {
        int active;
        bool one, two;
    };
    // The code for the active channel is not a channel number: 0 stands for both channels, 1 and 2
    // for one of them, and 3 for none. One object serves all cases, so each setting must fully
    // replace the one before.
    for (const Case c : {Case{0, true, true}, Case{1, true, false}, Case{2, false, true},
                         Case{3, false, false}}) {
        s.SetActivateChannel(c.active);
        EXPECT_EQ(s.IsChannelActivated(1), c.one) << c.active;
        EXPECT_EQ(s.IsChannelActivated(2), c.two) << c.active;
        // Channel numbers run from 1 to 2. Asking for channel 0 gives false even while the code 0
        // has both channels active.
        EXPECT_FALSE(s.IsChannelActivated(0));
        EXPECT_FALSE(s.IsChannelActivated(3));
    }
}

TEST(MeasSetupTest, PerChannelValues)
{
    CMeasSetup s;
    s.SetDescription(5, 1);
    s.SetDescription(7, 2);
    s.SetDescription(9, 3); // ignored
    s.SetInstrumentType(9, 1);
    s.SetInstrumentType(4, 2);
    EXPECT_EQ(s.GetDescription(1), 5);
    EXPECT_EQ(s.GetDescription(2), 7);
    // A channel outside 1 and 2 reads as NONE, and the ignored write to channel 3 has not reached
    // the two real channels.
    EXPECT_EQ(s.GetDescription(3), CMeasSetup::NONE);
    EXPECT_EQ(s.GetInstrumentType(1), 9);
    // Types 9 and 4 do not count as two instruments, but 9 and 1 below do. The type 4 is also what
    // a reset leaves in both channels.
    EXPECT_FALSE(s.IsInstrumentDual());
    s.SetInstrumentType(1, 2);
    EXPECT_TRUE(s.IsInstrumentDual());
}

TEST(MeasSetupTest, LevelOrReverberation)
{
    CMeasSetup s;
    // Modes 3 and 4 must be reverberation and not level, so that callers can choose by either
    // question. The second loop covers the level modes.
    for (int mode : {3, 4}) {
        s.SetMeasurementMode(mode);
        EXPECT_TRUE(s.IsReverb()) << mode;
        EXPECT_FALSE(s.IsLevel()) << mode;
    }
    for (int mode : {2, 5, 7, 8, 9}) {
        s.SetMeasurementMode(mode);
        EXPECT_TRUE(s.IsLevel()) << mode;
    }
}

TEST(MeasSetupTest, ResetClearsInstrumentValuesOnly)
{
    CMeasSetup s;
    // Mode and band range describe the measurement and must survive the reset; the values set
    // after them belong to the instrument and must go.
    s.SetMeasurementMode(8);
    s.SetLowerFreq(17);
    s.SetUpperFreq(40);
    s.SetActivateChannel(0);
    s.SetDescription(6, 1);
    s.SetInstrumentType(9, 1);
    s.SetSensMic1(50.1);
    s.SetCalcPrimary(QStringLiteral("T30"));
    s.SetPortInstrument(QStringLiteral("qel360.com1"), 2);
    s.SetNoiseType(3);
    s.SetMeasurementTime(30);
    s.ResetInstrumentValues();
    // The reset does not keep the code 0 for both channels but falls back to channel 1.
    EXPECT_EQ(s.GetActivateChannel(), 1);
    EXPECT_EQ(s.GetDescription(1), CMeasSetup::NONE);
    EXPECT_EQ(s.GetInstrumentType(1), 4);
    EXPECT_EQ(s.GetInstrumentType(2), 4);
    // For the sensitivity, -999.0 marks a value that is not set; integer fields use NONE and texts
    // become empty.
    EXPECT_DOUBLE_EQ(s.GetSensMic1(), -999.0);
    EXPECT_TRUE(s.GetCalcPrimary().isEmpty());
    EXPECT_TRUE(s.GetPortInstrument(2).isEmpty());
    EXPECT_EQ(s.GetNoiseType(), CMeasSetup::NONE);
    EXPECT_EQ(s.GetMeasurementTime(), CMeasSetup::NONE);
    EXPECT_EQ(s.GetMeasurementMode(), 8);
    EXPECT_EQ(s.GetLowerFreq(), 17);
}

TEST(MeasSetupTest, BandRangeCheck)
{
    CMeasSetup s;
    s.SetLowerFreq(13);
    s.SetUpperFreq(43);
    // The argument selects the band scale. Bands 13 to 43 fit scale 0 but not scale 1, so the same
    // setup can be valid for one and invalid for the other.
    EXPECT_TRUE(s.HasValidBandRange(0));
    EXPECT_FALSE(s.HasValidBandRange(1));
    s.SetLowerFreq(44);
    EXPECT_FALSE(s.HasValidBandRange(0));
    // Both bands lie on the scale here, but 40 to 20 runs backwards, which is refused as well.
    s.SetLowerFreq(40);
    s.SetUpperFreq(20);
    EXPECT_FALSE(s.HasValidBandRange(0));
}

TEST(MeasSetupTest, ApproximateDuration)
{
    CMeasSetup s;
    EXPECT_EQ(s.GetApproxMeasDuration(), 0);
    s.SetMeasurementTime(15);
    // The delay is still unset and must count as nothing; adding its marker value would spoil the
    // sum. With a delay of 2 the result is 15 + 2 = 17.
    EXPECT_EQ(s.GetApproxMeasDuration(), 15);
    s.SetDelay(2);
    EXPECT_EQ(s.GetApproxMeasDuration(), 17);
}

// A stored time reads back as the instant it was, in the local date, time, offset and
// daylight time of the zone TZ names: zones of a fixed offset, zones whose offset changed
// once without daylight time and zones with summer time, on both sides of a change and
// before 1970.
TEST(MeasToolTest, StoredTimesReadInTheLocalZone)
{
    const QByteArray tzBefore = qgetenv("TZ");
    // qgetenv returns an empty array both for an unset and for an empty variable, so whether TZ
    // existed is remembered separately for the restore at the end.
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    // The first two instants are one second apart around the start of summer time in Berlin:
    // 01:59:59 is followed by 03:00:00. In New York, 06:30 UTC on 3 November 2041 is 01:30 in the
    // hour that occurs twice. 1980 and 1990 lie on both sides of Kathmandu's change from +5:30 to
    // +5:45.
    const qint64 times[] = {
        QDateTime(QDate(2026, 3, 29), QTime(0, 59, 59), Qt::UTC).toMSecsSinceEpoch(),
        QDateTime(QDate(2026, 3, 29), QTime(1, 0, 0), Qt::UTC).toMSecsSinceEpoch(),
        QDateTime(QDate(2026, 7, 1), QTime(12, 0, 0), Qt::UTC).toMSecsSinceEpoch(),
        QDateTime(QDate(2041, 11, 3), QTime(6, 30, 0), Qt::UTC).toMSecsSinceEpoch(),
        QDateTime(QDate(1965, 6, 1), QTime(8, 0, 0), Qt::UTC).toMSecsSinceEpoch(),
        QDateTime(QDate(1980, 1, 1), QTime(0, 0, 0), Qt::UTC).toMSecsSinceEpoch(),
        QDateTime(QDate(1990, 1, 1), QTime(0, 0, 0), Qt::UTC).toMSecsSinceEpoch(),
        0,
    };
    for (const char* tz : {"UTC", "Etc/UTC", "Etc/GMT-3", "Asia/Kolkata", "Asia/Kathmandu", "America/Phoenix",
                           "Europe/Berlin", "America/New_York"}) {
        qputenv("TZ", tz);
        // Must come after TZ is set, because the system zone is taken from it; the expected values
        // are built with this zone.
        const QTimeZone zone = QTimeZone::systemTimeZone();
        CArchive out(CArchive::store);
        for (const qint64 ms : times)
            WriteTime(out, QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
        // The archive holds the times one after another without keys, so the loop below must read
        // them in the order in which they were written.
        CArchive in(out.data(), QStringLiteral("times.bin"));
        for (const qint64 ms : times) {
            const CTime read = ReadTime(in);
            const QDateTime expected = QDateTime::fromMSecsSinceEpoch(ms, zone);
            EXPECT_EQ(read.toMSecsSinceEpoch(), ms) << tz;
            EXPECT_EQ(read.date(), expected.date()) << tz << ms;
            EXPECT_EQ(read.time(), expected.time()) << tz << ms;
            EXPECT_EQ(read.offsetFromUtc(), expected.offsetFromUtc()) << tz << ms;
            EXPECT_EQ(read.isDaylightTime(), expected.isDaylightTime()) << tz << ms;
            EXPECT_EQ(DateToStr(read, true), DateToStr(expected, true)) << tz << ms;
        }
    }
    // TZ belongs to the whole process. Left changed, it would shift local times in tests that run
    // later.
    if (hadTz)
        qputenv("TZ", tzBefore);
    else
        qunsetenv("TZ");
}

TEST(MeasToolTest, DateTextAndLanguage)
{
    const CTime t(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(DateToStr(t, false), "2024-03-05");
    EXPECT_EQ(DateToStr(t, true), "2024-03-05 14:07:09");
    // A time without a value gives an empty text rather than a date made of zeros.
    EXPECT_TRUE(DateToStr(CTime(), true).isEmpty());

    // The language is kept between calls without an object, so the test ends by switching German
    // off again for the tests that follow.
    SetMeasToolLanguage(QStringLiteral("QelMeasToolGer.DLL"));
    EXPECT_TRUE(IsMeasToolGerman());
    SetMeasToolLanguage(QString());
    EXPECT_FALSE(IsMeasToolGerman());
}

} // namespace
