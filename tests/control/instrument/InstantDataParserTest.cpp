// Live spectra: flags, overload mark, short and damaged texts.
#include <gtest/gtest.h>

#include <array>

#include "control/instrument/CInstantDataParser.h"

using namespace mirelda;

namespace {

constexpr int kCapacity = 100;

struct Live {
    std::array<double, kCapacity> levels;
    bool overload = false;
    Live() { levels.fill(7.0); } // "earlier values"
    int parse(const QString& text, int bands)
    {
        return CInstantDataParser::Parse(text, bands, levels.data(), kCapacity, &overload);
    }
};

TEST(InstantDataParserTest, FlagsAndOverload)
{
    // In these cases a capital E, A or U leaves the overload flag clear and another first letter
    // sets it, lower case included. U gives -999.0 even with a number behind it, and so does E
    // with 9999.
    const struct {
        const char* token;
        double level;
        bool overload;
    } cases[] = {
        {"E45.0", 45.0, false}, {"A", -999.0, false}, {"U12", -999.0, false}, {"M50.5", 50.5, true},
        {"e45.0", 45.0, true},  {"a12.0", 12.0, true}, {"X30", 30.0, true},   {"E-3.5", -3.5, false},
        {"Ex", -999.0, false},  {"Mjunk", -999.0, true}, {"E9999", -999.0, false},
    };
    for (const auto& c : cases) {
        // A fresh Live gives each case untouched levels and a clear flag, whatever the case before
        // left behind.
        Live live;
        EXPECT_EQ(live.parse(QStringLiteral("{Global,FRQ_F_SPL},{{") + QString::fromLatin1(c.token) + "}}", 1), 1)
            << c.token;
        EXPECT_DOUBLE_EQ(live.levels[0], c.level) << c.token;
        EXPECT_EQ(live.overload, c.overload) << c.token;
    }
}

TEST(InstantDataParserTest, ShortTextKeepsTheLaterBands)
{
    Live live;
    // The A token counts as read, so three tokens give 3 although five bands were asked for.
    EXPECT_EQ(live.parse(QStringLiteral("{Global,FRQ_F_SPL},{{E40.0,E41.0,A}}"), 5), 3);
    EXPECT_DOUBLE_EQ(live.levels[1], 41.0);
    EXPECT_DOUBLE_EQ(live.levels[2], -999.0);
    EXPECT_DOUBLE_EQ(live.levels[3], 7.0);
    EXPECT_DOUBLE_EQ(live.levels[4], 7.0);
    EXPECT_FALSE(live.overload);
}

TEST(InstantDataParserTest, TextsWithoutASeriesReadNothing)
{
    const char* cases[] = {
        "",
        "CANCELED",
        "{Global,FRQ_F_SPL},{E40.0}",
        ",{{E40.0,E41.0}}",        // the series must lie behind the header
        "{Gl},{{E40.0}}",           // ... more than 10 characters in
        "{Global,FRQ_F_SPL},{{}}",
    };
    for (const char* text : cases) {
        Live live;
        EXPECT_EQ(live.parse(QString::fromLatin1(text), 3), 0) << text;
        EXPECT_DOUBLE_EQ(live.levels[0], 7.0) << text;
    }
}

TEST(InstantDataParserTest, CountsAreBounded)
{
    QString text = QStringLiteral("{Global,FRQ_F_SPL},{{");
    for (int i = 0; i < 150; ++i)
        text += QStringLiteral("E50.0,");
    Live live;
    // There are 150 tokens for 150 bands, but going past kCapacity would write beyond the end of
    // levels.
    EXPECT_EQ(live.parse(text, 150), kCapacity);
    EXPECT_EQ(live.parse(text, -4), 0);
    // An overlong text is refused with -1, which sets it apart from the 0 of a text without a
    // series.
    EXPECT_EQ(live.parse(text + QString(CInstantDataParser::kMaxTextLength, QLatin1Char('0')), 3), -1);
}

} // namespace
