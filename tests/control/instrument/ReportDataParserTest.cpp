// Report-data replies: the token grammar, the band ranges, and refused replies.
#include <gtest/gtest.h>

#include "control/instrument/CReportDataParser.h"
#include "tests/common/TestSupport.h"

using namespace mirelda;

// A namespace of its own: the test files of one executable compile in batches.
namespace report_data_parser_test {

namespace {

// The type goes onto both channels, so one set-up serves parses for channel 1 and channel 2 alike.
// With type 0 the replies carry one token per band from lower to upper, so setup(0, 20, 22) goes
// with three tokens a series.
CMeasSetup setup(int type, int lower, int upper, int mode = CMeasSetup::MODE_SURFACE)
{
    CMeasSetup s;
    s.SetInstrumentType(type, 1);
    s.SetInstrumentType(type, 2);
    s.SetLowerFreq(lower);
    s.SetUpperFreq(upper);
    s.SetMeasurementMode(mode);
    return s;
}

// Both series share one outer pair of braces: E1,E2 and M3,M4 become
// {Global,0,1},{{E1,E2},{M3,M4}}. Tokens go in unchecked, which lets the refusal cases build short
// or malformed series with the same helper.
QString reply(const QStringList& first, const QStringList& second)
{
    return QStringLiteral("{Global,0,1},{{") + first.join(',') + QStringLiteral("},{") + second.join(',')
           + QStringLiteral("}}");
}

// Token i carries 40 + i and a half, so a level read back tells which token it came from: index 5
// gives E45.5.
QStringList tokens(int n, const QString& prefix = QStringLiteral("E"))
{
    QStringList t;
    for (int i = 0; i < n; ++i)
        t.append(prefix + QString::number(40 + i) + QStringLiteral(".5"));
    return t;
}

TEST(ReportDataParserTest, TokenFlagsGiveLevelAndStatus)
{
    // E gives status 1, M gives 2, and A or U gives 4 with level -999 even when a number follows.
    // The other flags here give 8, but with a number below 0.1 they count as no value: X0.05 ends
    // as -999 with status 4, while ?0.1 sits on the bound and is kept. Flags are read in either
    // case, and a closing brace left on the token is tolerated.
    const struct {
        const char* token;
        double level;
        int status;
    } cases[] = {
        {"E45.2", 45.2, 1},   {"e45.2", 45.2, 1},  {"M78.0", 78.0, 2},  {"m78", 78.0, 2},
        {"A12.0", -999.0, 4}, {"a", -999.0, 4},    {"U", -999.0, 4},    {"u5.0", -999.0, 4},
        {"X0.05", -999.0, 4}, {"X12.3", 12.3, 8},  {"?0.1", 0.1, 8},    {"E-2.0", -2.0, 1},
        {"E1.5e1", 15.0, 1},  {"E+3", 3.0, 1},     {"E45.2}", 45.2, 1},
    };
    // With lower equal to upper, a series is exactly the one token under test.
    const CMeasSetup s = setup(0, 30, 30);
    for (const auto& c : cases) {
        QMeasCtrlData data;
        QString error;
        ASSERT_TRUE(CReportDataParser::Parse(s, 1, reply({c.token}, {c.token}), data, &error))
            << c.token << ": " << error.toStdString();
        for (const QSpectrum& spectrum : {data.GetSpecLeq(1), data.GetSpecMax(1)}) {
            EXPECT_DOUBLE_EQ(spectrum.GetSpecLine(30), c.level) << c.token;
            EXPECT_EQ(spectrum.GetMeasStatus(30), c.status) << c.token;
            EXPECT_EQ(spectrum.GetAvrCnt(30), 1) << c.token;
        }
    }
}

TEST(ReportDataParserTest, LevelSeriesGoToLeqAndMaxOfTheChannel)
{
    QMeasCtrlData data;
    ASSERT_TRUE(CReportDataParser::Parse(setup(0, 20, 22), 2, reply({"E45.2", "E46.0", "A"}, {"M78.0", "E50.0", "E51.0"}), data));
    // Token order is band order from the lower limit, so the three tokens stand for bands 20, 21
    // and 22.
    const QSpectrum leq = data.GetSpecLeq(2), max = data.GetSpecMax(2);
    EXPECT_EQ(leq.GetType(), QSpectrum::TYPE_LEVEL);
    EXPECT_DOUBLE_EQ(leq.GetSpecLine(20), 45.2);
    // The bare A is a valid token, yet it leaves band 22 without a value.
    EXPECT_FALSE(leq.HasValue(22));
    EXPECT_EQ(max.GetMeasStatus(20), QSpectrum::MS_OVERLOAD);
    EXPECT_DOUBLE_EQ(max.GetSpecLine(22), 51.0);
    EXPECT_FALSE(leq.HasValue(19));
    // The parse was for channel 2, so channel 1 must stay empty.
    EXPECT_TRUE(data.GetSpecLeq(1).IsEmpty());
}

TEST(ReportDataParserTest, ReverberationSeriesGoToPrimaryAndSecondary)
{
    QMeasCtrlData data;
    // The mode in the set-up picks the destination: the same two-series layout now fills the
    // primary and secondary spectra instead of Leq and Max.
    const CMeasSetup s = setup(0, 20, 21, CMeasSetup::MODE_REVERB);
    ASSERT_TRUE(CReportDataParser::Parse(s, 1, reply({"E1.25", "E1.30"}, {"E1.40", "U"}), data));
    EXPECT_EQ(data.GetSpecPrim(1).GetType(), QSpectrum::TYPE_REVERB);
    EXPECT_DOUBLE_EQ(data.GetSpecPrim(1).GetSpecLine(21), 1.30);
    EXPECT_DOUBLE_EQ(data.GetSpecSec(1).GetSpecLine(20), 1.40);
    EXPECT_TRUE(data.GetSpecLeq(1).IsEmpty());
}

TEST(ReportDataParserTest, FlaggedInstrumentsSendBands8To43)
{
    // 36 tokens a series; the set-up keeps 13 to 40. Tokens outside it are dropped even
    // when they carry no number.
    QStringList first = tokens(36), second = tokens(36, QStringLiteral("M"));
    // Index 0 is band 8 and index 35 is band 43, both outside 13 to 40. Inside the range an empty
    // token gets the whole reply refused.
    first[0] = QStringLiteral("junk");
    second[35] = QStringLiteral("");
    for (int type : {1, 9}) {
        QMeasCtrlData data;
        QString error;
        ASSERT_TRUE(CReportDataParser::Parse(setup(type, 13, 40), 1, reply(first, second), data, &error))
            << error.toStdString();
        const QSpectrum leq = data.GetSpecLeq(1);
        EXPECT_DOUBLE_EQ(leq.GetSpecLine(13), 45.5); // token 6 (band 13)
        // Band 40 is index 40 - 8 = 32, hence 40 + 32 + 0.5 = 72.5.
        EXPECT_DOUBLE_EQ(leq.GetSpecLine(40), 72.5);
        // Bands 12 and 41 did arrive, as E44.5 and E73.5, but the set-up's range cuts them off.
        EXPECT_FALSE(leq.HasValue(12));
        EXPECT_FALSE(leq.HasValue(41));
        EXPECT_EQ(leq.GetLowerFreq(), 13);
        EXPECT_EQ(leq.GetUpperFreq(), 40);
        EXPECT_EQ(data.GetSpecMax(1).GetMeasStatus(40), QSpectrum::MS_OVERLOAD);
    }
}

TEST(ReportDataParserTest, BadRepliesAreRefusedAndChangeNothing)
{
    const QStringList three = tokens(3);
    // Each reply is parsed for bands 20 to 22, so three tokens a series are needed. The overlong
    // case is a good reply followed by blanks, so its length is what gets it refused.
    const struct {
        QString reply;
        const char* what;
    } cases[] = {
        {QString(), "empty reply"},
        {QStringLiteral("ERROR"), "error text"},
        {QStringLiteral("{Global,0,1},{E40.5,E41.5,E42.5}"), "no series marker"},
        {reply(tokens(2), three), "first series short"},
        {reply(three, tokens(2)), "second series short"},
        {QStringLiteral("{Global,0,1},{{E40.5,E41.5,E42.5}}"), "second series missing"},
        {reply({"E40.5", "E", "E42.5"}, three), "flag without number"},
        {reply({"E40.5", "Exy", "E42.5"}, three), "flag with text"},
        {reply({"E40.5", "", "E42.5"}, three), "empty token"},
        {reply(three, {"M40.5", "Mnan", "M42.5"}), "not a number"},
        {reply(three, {"M40.5", "M1e999", "M42.5"}), "infinite"},
        {reply({"E40.5", "E5000", "E42.5"}, three), "beyond the value bound"},
        {reply({"E40.5", "X", "E42.5"}, three), "other flag without number"},
        {reply({"E40.5", "E41.5x", "E42.5"}, three), "text after the number"},
        {reply(three, three) + QString(CReportDataParser::kMaxReplyLength, QLatin1Char(' ')), "overlong"},
    };
    // Band 30 lies outside the parsed range 20 to 22. A parser that stored the first series before
    // checking the second would replace this spectrum and lose the 33.0.
    QMeasCtrlData before;
    QSpectrum kept;
    kept.InsertSpecLine(30, 33.0, 1, 1);
    before.SetSpecLeq(kept, 1);
    for (const auto& c : cases) {
        QMeasCtrlData data = before;
        QString error;
        EXPECT_FALSE(CReportDataParser::Parse(setup(0, 20, 22), 1, c.reply, data, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_DOUBLE_EQ(data.GetSpecLeq(1).GetSpecLine(30), 33.0) << c.what;
        EXPECT_TRUE(data.GetSpecMax(1).IsEmpty()) << c.what;
    }
}

TEST(ReportDataParserTest, SetUpAndChannelMustBeUsable)
{
    QMeasCtrlData data;
    const QString good = reply(tokens(3), tokens(3));
    // The same reply is accepted here first, so the refusals below come from the changed channel
    // or range and not from its text.
    EXPECT_TRUE(CReportDataParser::Parse(setup(0, 20, 22), 1, good, data));
    EXPECT_FALSE(CReportDataParser::Parse(setup(0, 20, 22), 3, good, data));
    EXPECT_FALSE(CReportDataParser::Parse(setup(0, 22, 20), 1, good, data));
    EXPECT_FALSE(CReportDataParser::Parse(setup(0, 20, 60), 1, good, data));
}

TEST(ReportDataParserTest, NumbersAreReadWithAPointUnderACommaLocale)
{
    // The guard must be in place before the parse. A conversion that follows the locale would stop
    // at the point and lose the .25.
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    QMeasCtrlData data;
    ASSERT_TRUE(CReportDataParser::Parse(setup(0, 30, 30), 1, reply({"E45.25"}, {"E50.75"}), data));
    EXPECT_DOUBLE_EQ(data.GetSpecLeq(1).GetSpecLine(30), 45.25);
    EXPECT_DOUBLE_EQ(data.GetSpecMax(1).GetSpecLine(30), 50.75);
}

} // namespace

}  // namespace report_data_parser_test
