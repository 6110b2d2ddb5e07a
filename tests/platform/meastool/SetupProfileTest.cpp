// The set-ups in the profile: round trips under '.' and ',' locales, unreadable values
// taking their defaults, and the set-up rules of the header (dual, dual analyser, job
// defaults, approximate duration).
#include <gtest/gtest.h>

#include <climits>

#include <QTemporaryDir>

#include "platform/framework/archive/CArchive.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/meastool/CBoomSetup.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/CMuxSetup.h"
#include "platform/meastool/QMeasCtrlData.h"
#include "tests/common/TestSupport.h"

namespace {

// Builds the set-up that both round-trip tests store and read back. Its values differ from those a
// new CMeasSetup holds, for example bands 17 to 38 against 13 to 40 and 4 measurements against 1,
// so a member that is skipped on reading shows up as a difference. Both instrument types are 6 and
// the port texts differ only in the channel, which is the combination IsQel586Dual() accepts.
CMeasSetup fullSetup()
{
    CMeasSetup s;
    s.m_nInstrumentType = 6;
    s.m_nInstrumentType2 = 6;
    s.m_Com = 3;
    s.m_Baud = 57600;
    s.m_Com2 = 5;
    s.m_Baud2 = 9600;
    s.m_nMeasurementMode = CMeasSetup::MODE_REVERB;
    s.m_nLowerFreq = 17;
    s.m_nUpperFreq = 38;
    s.m_nMeasurementTime = 12;
    s.m_nNbrsOfMeas = 4;
    s.m_nActivateChannel = 0;
    s.m_nDescription1 = 0;
    s.m_nDescription2 = 1;
    s.m_sCalcPrimary = QStringLiteral("T30");
    s.m_sCalcSecondary = QStringLiteral("T20");
    s.m_nDelay = 2;
    s.m_nNoiseType = 4;
    s.m_nNoiseLevel = 95;
    // The port text holds commas, braces, a slash and an equals sign, so it also checks that such
    // characters inside a value come back unchanged.
    s.m_sPortInstrument1 = QStringLiteral("qel360.com3,{57600,dtr/dsr,channel=1}");
    s.m_sPortInstrument2 = QStringLiteral("qel360.com3,{57600,dtr/dsr,channel=2}");
    // Quotes, spaces and an equals sign are characters an ini file gives a meaning of its own; the
    // name must return with each of them in place.
    s.m_sNameInstrument1 = QStringLiteral("Analyser \"Hall\" = A");
    s.m_sChannelLabel1 = QStringLiteral("A");
    s.m_sChannelLabel2 = QStringLiteral("B");
    // A fractional value is needed to tell the locales apart: a whole number would be written the
    // same under '.' and ','.
    s.m_dSensMic1 = 48.73;
    s.m_dSensMic2 = 0.1;
    return s;
}

// Compares member by member with EXPECT, not ASSERT, so one run reports each member that differs.
// A member added to CMeasSetup has to be added here and in fullSetup(), otherwise the profile
// round trip passes without covering it.
void expectSame(const CMeasSetup& a, const CMeasSetup& b)
{
    EXPECT_EQ(a.m_nInstrumentType, b.m_nInstrumentType);
    EXPECT_EQ(a.m_nInstrumentType2, b.m_nInstrumentType2);
    EXPECT_EQ(a.m_Com, b.m_Com);
    EXPECT_EQ(a.m_Baud, b.m_Baud);
    EXPECT_EQ(a.m_Com2, b.m_Com2);
    EXPECT_EQ(a.m_Baud2, b.m_Baud2);
    EXPECT_EQ(a.m_nMeasurementMode, b.m_nMeasurementMode);
    EXPECT_EQ(a.m_nLowerFreq, b.m_nLowerFreq);
    EXPECT_EQ(a.m_nUpperFreq, b.m_nUpperFreq);
    EXPECT_EQ(a.m_nMeasurementTime, b.m_nMeasurementTime);
    EXPECT_EQ(a.m_nNbrsOfMeas, b.m_nNbrsOfMeas);
    EXPECT_EQ(a.m_nActivateChannel, b.m_nActivateChannel);
    EXPECT_EQ(a.m_nDescription1, b.m_nDescription1);
    EXPECT_EQ(a.m_nDescription2, b.m_nDescription2);
    EXPECT_EQ(a.m_sCalcPrimary, b.m_sCalcPrimary);
    EXPECT_EQ(a.m_sCalcSecondary, b.m_sCalcSecondary);
    EXPECT_EQ(a.m_nDelay, b.m_nDelay);
    EXPECT_EQ(a.m_nNoiseType, b.m_nNoiseType);
    EXPECT_EQ(a.m_nNoiseLevel, b.m_nNoiseLevel);
    EXPECT_EQ(a.m_sPortInstrument1, b.m_sPortInstrument1);
    EXPECT_EQ(a.m_sPortInstrument2, b.m_sPortInstrument2);
    EXPECT_EQ(a.m_sNameInstrument1, b.m_sNameInstrument1);
    EXPECT_EQ(a.m_sChannelLabel1, b.m_sChannelLabel1);
    EXPECT_EQ(a.m_sChannelLabel2, b.m_sChannelLabel2);
    // The sensitivities go through text, so they are compared within a few units in the last place
    // instead of exactly.
    EXPECT_DOUBLE_EQ(a.m_dSensMic1, b.m_dSensMic1);
    EXPECT_DOUBLE_EQ(a.m_dSensMic2, b.m_dSensMic2);
}

// The bool parameter picks the locale: true runs a test under the decimal comma, false under the C
// locale.
class SetupProfileTest : public ::testing::TestWithParam<bool> {
protected:
    // GoogleTest builds a new fixture for each test run, so each run gets its own empty directory,
    // which Qt removes with the fixture.
    QTemporaryDir dir;
    // Gives the same path on each call, which lets a second CProfile open what the first one
    // wrote.
    QString file() const { return dir.filePath(QStringLiteral("Mirelda.ini")); }
};

TEST_P(SetupProfileTest, SetupsSurviveTheProfileFile)
{
    // Declared before the profiles and therefore destroyed after them, so writing and reading both
    // happen under the chosen locale.
    vt::test::LocaleGuard locale(GetParam() ? vt::test::commaLocale() : QLocale::c());
    const CMeasSetup meas = fullSetup();
    CBoomSetup boom;
    boom.m_nType = 1;
    boom.m_nCom = 6;
    boom.m_nMode = CBoomSetup::MODE_SWING;
    boom.m_nTurnTime = 64;
    CMuxSetup mux;
    mux.m_nType = CMuxSetup::TYPE_DIALOG;
    mux.m_nCom = 2;
    mux.m_nChannel1 = 3;
    mux.m_nType2 = 11;
    mux.m_nChannel2 = 9;
    {
        // The writing profile lives only in this block. The values checked below are then read by
        // a different object and have to come from the file, not from what the writer still held
        // in memory.
        CProfile profile(file(), QString());
        meas.WriteRegistry(profile);
        boom.WriteRegistry(profile);
        mux.WriteRegistry(profile);
        // A failed write ends the test here, since the comparisons after it would only repeat the
        // same failure many times.
        ASSERT_TRUE(profile.Flush());
        // Numbers are stored with '.' whatever the locale.
        EXPECT_EQ(profile.GetProfileString("MeasSetup", "m_dSensMic1"), "48.73");
    }
    CProfile profile(file(), QString());
    // The targets are newly constructed, so the values expected below can only have arrived
    // through ReadRegistry.
    CMeasSetup meas2;
    CBoomSetup boom2;
    CMuxSetup mux2;
    meas2.ReadRegistry(profile);
    boom2.ReadRegistry(profile);
    mux2.ReadRegistry(profile);
    expectSame(meas2, meas);
    EXPECT_EQ(boom2.m_nType, 1);
    EXPECT_EQ(boom2.m_nCom, 6);
    EXPECT_EQ(boom2.m_nMode, CBoomSetup::MODE_SWING);
    EXPECT_EQ(boom2.m_nTurnTime, 64);
    EXPECT_EQ(mux2.m_nType, CMuxSetup::TYPE_DIALOG);
    EXPECT_EQ(mux2.m_nCom, 2);
    EXPECT_EQ(mux2.m_nChannel1, 3);
    EXPECT_EQ(mux2.m_nType2, 11);
    EXPECT_EQ(mux2.m_nChannel2, 9);
}

// Sends the set-ups through QMeasCtrlData instead of the profile: the setters put them into the
// data set, Serialize stores it, and a second data set loads the bytes and hands the set-ups out
// again.
TEST_P(SetupProfileTest, SetupSurvivesTheDataSetArchive)
{
    vt::test::LocaleGuard locale(GetParam() ? vt::test::commaLocale() : QLocale::c());
    const CMeasSetup meas = fullSetup();
    CMuxSetup mux;
    mux.m_nType = CMuxSetup::TYPE_DIALOG;
    mux.m_nChannel1 = 3;
    QMeasCtrlData data;
    data.SetMeasSetup(meas);
    data.SetMuxSetup(mux);
    CArchive out(CArchive::store);
    data.Serialize(out);
    // An archive built from bytes loads, while the one built with CArchive::store writes; the same
    // Serialize call serves both directions.
    CArchive in(out.data());
    QMeasCtrlData read;
    read.Serialize(in);
    // Single members are checked instead of calling expectSame(), because the data set does not
    // carry the whole set-up and a full comparison would fail.
    const CMeasSetup back = read.GetMeasSetup();
    const CMuxSetup muxBack = read.GetMuxSetup();
    // The archive holds what the data set carries: all but the second port, the labels.
    EXPECT_EQ(back.m_nMeasurementMode, meas.m_nMeasurementMode);
    EXPECT_EQ(back.m_nLowerFreq, 17);
    EXPECT_EQ(back.m_nUpperFreq, 38);
    EXPECT_EQ(back.m_nNbrsOfMeas, 4);
    EXPECT_EQ(back.m_sPortInstrument2, meas.m_sPortInstrument2);
    EXPECT_DOUBLE_EQ(back.m_dSensMic1, 48.73);
    // A combined check: it holds only if both types came back as 6 and the two port texts still
    // name the same port.
    EXPECT_TRUE(back.IsQel586Dual());
    EXPECT_EQ(muxBack.m_nType, CMuxSetup::TYPE_DIALOG);
    EXPECT_EQ(muxBack.m_nChannel1, 3);
}

// Runs each TEST_P twice. The lambda turns the parameter into the suffix "Point" or "Comma", so a
// failing run names its locale instead of an index.
INSTANTIATE_TEST_SUITE_P(Locales, SetupProfileTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Comma" : "Point"; });

TEST(SetupProfile, UnreadableAndMissingValuesKeepTheDefaults)
{
    QTemporaryDir dir;
    CProfile profile(dir.filePath(QStringLiteral("p.ini")), QString());
    // The text is written straight into the profile because an int member could not hold it. No
    // Flush is needed, as the same profile object is read below.
    profile.WriteProfileString("MeasSetup", "m_nLowerFreq", "twenty");
    profile.WriteProfileString("MeasSetup", "m_dSensMic1", "fifty");
    // A readable value beside unreadable ones: 38 must be taken although the lower band falls back
    // to 13, so one bad entry does not discard its neighbours.
    profile.WriteProfileString("MeasSetup", "m_nUpperFreq", "38");
    // An empty text is not a number either and leaves the channel at 1.
    profile.WriteProfileString("MuxSetup", "m_nChannel1", "");
    profile.WriteProfileString("BoomSetup", "m_nTurnTime", "x32");
    CMeasSetup meas;
    CMuxSetup mux;
    CBoomSetup boom;
    meas.ReadRegistry(profile);
    mux.ReadRegistry(profile);
    boom.ReadRegistry(profile);
    EXPECT_EQ(meas.m_nLowerFreq, 13);
    EXPECT_DOUBLE_EQ(meas.m_dSensMic1, -999.0);
    EXPECT_EQ(meas.m_nUpperFreq, 38);
    // This key was not written at all, which covers the missing value as opposed to the unreadable
    // one.
    EXPECT_EQ(meas.m_nNbrsOfMeas, 1);
    EXPECT_EQ(mux.m_nChannel1, 1);
    EXPECT_EQ(boom.m_nTurnTime, 32);
}

// Stored values beyond what the set-up page offers overflowed the live ranges and the
// running dialog's end timer: they keep the members, as unreadable ones do, and the read
// names each as it was stored.
TEST(SetupProfile, ValuesBeyondTheLimitsKeepTheMembers)
{
    // The rows sit on both sides of each limit. Band 43 is taken and 44 refused, a time of 3600
    // taken and 3601 refused, a delay of 600 taken and 601 refused. Zero is a valid delay but not
    // a valid time, and -999 reads as NONE without being named.
    const struct {
        const char* name;
        const char* lower;
        const char* upper;
        const char* time;
        const char* delay;
        int wantLower, wantUpper, wantTime, wantDelay;
        // The entries ReadRegistry is expected to return, in order. The two bands are judged as a
        // pair: for 20 to 44 both members stay at 13 and 40, and a single entry names both stored
        // values.
        QStringList named;
    } cases[] = {
        {"within", "20", "43", "3600", "600", 20, 43, 3600, 600, {}},
        {"unset times", "0", "0", "-999", "-999", 0, 0, CMeasSetup::NONE, CMeasSetup::NONE, {}},
        {"range from the end of int", "-2147483648", "10", "1", "0", 13, 40, 1, 0,
         {"m_nLowerFreq=-2147483648, m_nUpperFreq=10"}},
        {"one band past the scale", "20", "44", "15", "0", 13, 40, 15, 0, {"m_nLowerFreq=20, m_nUpperFreq=44"}},
        {"lower above upper", "30", "20", "15", "0", 13, 40, 15, 0, {"m_nLowerFreq=30, m_nUpperFreq=20"}},
        {"times near the end of int", "13", "40", "2000000000", "2000000000", 13, 40, CMeasSetup::NONE, CMeasSetup::NONE,
         {"m_nMeasurementTime=2000000000", "m_nDelay=2000000000"}},
        {"no time", "13", "40", "0", "-1", 13, 40, CMeasSetup::NONE, CMeasSetup::NONE,
         {"m_nMeasurementTime=0", "m_nDelay=-1"}},
        {"one past the limits", "13", "40", "3601", "601", 13, 40, CMeasSetup::NONE, CMeasSetup::NONE,
         {"m_nMeasurementTime=3601", "m_nDelay=601"}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a file of its own, so no value stored by an earlier case can be read.
        CProfile profile(dir.filePath(QStringLiteral("%1.ini").arg(QLatin1String(c.name))), QString());
        profile.WriteProfileString("MeasSetup", "m_nLowerFreq", c.lower);
        profile.WriteProfileString("MeasSetup", "m_nUpperFreq", c.upper);
        profile.WriteProfileString("MeasSetup", "m_nMeasurementTime", c.time);
        profile.WriteProfileString("MeasSetup", "m_nDelay", c.delay);
        // A new set-up for each case, so the members that are kept are the constructor's: bands 13
        // and 40, time and delay NONE.
        CMeasSetup meas;
        // This expectation also performs the read, so it has to stay ahead of the member checks.
        EXPECT_EQ(meas.ReadRegistry(profile), c.named);
        EXPECT_EQ(meas.m_nLowerFreq, c.wantLower);
        EXPECT_EQ(meas.m_nUpperFreq, c.wantUpper);
        EXPECT_EQ(meas.m_nMeasurementTime, c.wantTime);
        EXPECT_EQ(meas.m_nDelay, c.wantDelay);
    }
}

// A set-up is dual when the second instrument is set and is neither manual nor a text import. It
// is a dual analyser when, in addition, both types are 6 and both port texts name the same port.
TEST(SetupRules, DualAndDualAnalyser)
{
    const QString port1 = QStringLiteral("qel586.com1,{115200,dtr/dsr,channel=1}");
    const QString port2 = QStringLiteral("qel586.com1,{115200,dtr/dsr,channel=2}");
    const struct {
        const char* name;
        int type1, type2;
        QString p1, p2;
        bool dual, analyser;
    } cases[] = {
        {"two meters", 9, 9, port1, port2, true, false},
        {"second manual", 9, CMeasSetup::INSTR_MANUAL, port1, port2, false, false},
        {"second text import", 9, CMeasSetup::INSTR_TEXTIMPORT, port1, port2, false, false},
        {"second unset", 9, CMeasSetup::NONE, port1, port2, false, false},
        {"analyser on one port", 6, 6, port1, port2, true, true},
        {"analyser, ports differ", 6, 6, port1, QStringLiteral("qel586.com2,{115200,dtr/dsr,channel=2}"), true, false},
        {"analyser and a meter", 6, 9, port1, port2, true, false},
        {"analyser without ports", 6, 6, QString(), QString(), true, false},
        {"analyser alone", 6, CMeasSetup::INSTR_MANUAL, port1, port2, false, false},
    };
    for (const auto& c : cases) {
        CMeasSetup s;
        // The second argument is the number of the instrument, counted from 1.
        s.SetInstrumentType(c.type1, 1);
        s.SetInstrumentType(c.type2, 2);
        s.SetPortInstrument(c.p1, 1);
        s.SetPortInstrument(c.p2, 2);
        EXPECT_EQ(s.IsInstrumentDual(), c.dual) << c.name;
        // Equal ports alone are not enough: two type 9 instruments on com1 are dual but no dual
        // analyser. Two type 6 instruments with empty port texts are not one either, although the
        // texts are equal.
        EXPECT_EQ(s.IsQel586Dual(), c.analyser) << c.name;
    }
}

TEST(SetupRules, ApproximateDurationAndJobDefaults)
{
    // NONE counts as nothing in the sum: 10 and 3 give 13, NONE and 4 give 4, and NONE twice gives
    // 0. Two times INT_MAX is held at kMaxDurationS.
    const struct {
        int time, delay, seconds;
    } durations[] = {{15, CMeasSetup::NONE, 15}, {CMeasSetup::NONE, CMeasSetup::NONE, 0}, {10, 3, 13}, {CMeasSetup::NONE, 4, 4},
                     // Set directly beyond the limits: no overflow, and milliseconds of it fit an int.
                     {INT_MAX, INT_MAX, CMeasSetup::kMaxDurationS}};
    for (const auto& d : durations) {
        CMeasSetup s;
        s.SetMeasurementTime(d.time);
        s.SetDelay(d.delay);
        EXPECT_EQ(s.GetApproxMeasDuration(), d.seconds) << d.time << "/" << d.delay;
    }
    CMeasSetup job;
    // Starts from a new set-up, whose measurement time is NONE, so the 15 expected below comes
    // from this call. Type 9 with a manual second instrument is not dual by the rules tested
    // above.
    job.SetJobDefaults();
    EXPECT_EQ(job.GetInstrumentType(1), 9);
    EXPECT_EQ(job.GetInstrumentType(2), CMeasSetup::INSTR_MANUAL);
    EXPECT_EQ(job.m_Com, 1);
    EXPECT_EQ(job.m_Baud, 115200);
    EXPECT_EQ(job.GetMeasurementMode(), CMeasSetup::MODE_SURFACE);
    EXPECT_EQ(job.GetLowerFreq(), 13);
    EXPECT_EQ(job.GetUpperFreq(), 40);
    EXPECT_EQ(job.GetMeasurementTime(), 15);
    EXPECT_EQ(job.GetNbrsOfMeas(), 1);
    EXPECT_EQ(job.GetActivateChannel(), 1);
    EXPECT_EQ(job.GetDescription(1), 5);
    // The arguments are type, COM number, baud rate and channel. The type selects the leading
    // name, here 1 for qel310 and 9 for qel360.
    EXPECT_EQ(CMeasSetup::PortText(1, 3, 9600, 1), "qel310.com3,{9600,dtr/dsr,channel=1}");
    EXPECT_EQ(CMeasSetup::PortText(9, 1, 115200, 2), "qel360.com1,{115200,dtr/dsr,channel=2}");
}

TEST(SetupRules, BoomIsActivatedByAUnitOfAnActiveChannel)
{
    // A type of 4 stands for no boom on that unit. Active channel 0 means both, 1 the first and 2
    // the second: types 4 and 1 are activated with channel 0 or 2, but not with 1.
    const struct {
        int type1, type2, active;
        bool activated;
    } cases[] = {{4, 4, 0, false}, {1, 4, 1, true}, {1, 4, 2, false}, {4, 1, 2, true}, {4, 1, 1, false}, {4, 1, 0, true}};
    for (const auto& c : cases) {
        CBoomSetup b;
        b.m_nType = c.type1;
        b.m_nType2 = c.type2;
        b.SetActivateChannel(c.active);
        EXPECT_EQ(b.IsActivated(), c.activated) << c.type1 << c.type2 << c.active;
        // The mode text is empty exactly when no boom is activated.
        EXPECT_EQ(b.GetModeText().isEmpty(), !c.activated);
    }
    // Neither channel nor mode is set here, so the text also shows that a new set-up activates its
    // first unit and starts in continuous rotation.
    CBoomSetup b;
    b.m_nType = 1;
    b.m_nTurnTime = 40;
    EXPECT_EQ(b.GetModeText(), "Continuous rotation, 40 s per turn");
}

} // namespace
