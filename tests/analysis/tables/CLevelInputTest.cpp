// The text rules of typed levels and corrections.
#include <gtest/gtest.h>

#include "analysis/tables/CLevelInput.h"
#include "platform/meastool/ValueRounding.h"

// Checks how typed levels and corrections become stored text, then how stored text becomes numbers
// and which keys are accepted. The first test feeds one list of cases to Normalize, which returns
// a verdict and writes the stored text through a pointer. The kind matters as much as the text: 0
// as a level is accepted and stored as empty, while 0 as a correction is stored as 0.0.
TEST(LevelInputTest, NormalizeCompletesEmptiesZerosAndRefusesTheRest)
{
    struct Case {
        const char* text;
        CLevelInput::Kind kind;
        QChar decimal;
        bool ok;
        const char* stored;
    };
    const auto L = CLevelInput::Level, C = CLevelInput::Correction;
    const QChar p('.'), c(',');
    const Case cases[] = {
        // Levels: completed, signed, zeros and empty texts are no value.
        {"65", L, p, true, "65.0"},      {"65.", L, p, true, "65.0"},    {".5", L, p, true, "0.5"},
        {"-.5", L, p, true, "-0.5"},     {"199.9", L, p, true, "199.9"}, {"-199.9", L, p, true, "-199.9"},
        {"065.5", L, p, true, "065.5"},  {"0", L, p, true, ""},          {"00", L, p, true, ""},
        {"0.0", L, p, true, ""},         {"-0", L, p, true, ""},         {"", L, p, true, ""},
        {"-", L, p, true, ""},           {".", L, p, true, ""},
        // Levels the table does not take.
        {"200", L, p, false, ""},        {"-250", L, p, false, ""},      {"199.95", L, p, false, ""},
        {"65.35", L, p, false, ""},      {"0065", L, p, false, ""},      {"1-2", L, p, false, ""},
        {"--1", L, p, false, ""},        {"1.2.3", L, p, false, ""},     {"6a", L, p, false, ""},
        {"1,5", L, p, false, ""},        {" 65", L, p, false, ""},
        // Corrections: a zero stays 0.0.
        {"0", C, p, true, "0.0"},        {"-0", C, p, true, "0.0"},      {"00.0", C, p, true, "0.0"},
        {"5", C, p, true, "5.0"},        {"-2.5", C, p, true, "-2.5"},   {"99.9", C, p, true, "99.9"},
        {"-99.9", C, p, true, "-99.9"},  {"100", C, p, false, ""},       {"12.34", C, p, false, ""},
        {"", C, p, true, ""},
        // The comma as separator.
        {"2,5", L, c, true, "2,5"},      {",5", C, c, true, "0,5"},      {"2.5", L, c, false, ""},
        {"0,0", L, c, true, ""},         {"0", C, c, true, "0,0"},
    };
    for (const Case& k : cases) {
        // The marker tells a refusal that leaves the output alone from one that clears it: 1.2.3
        // has to return false with this text still in place, while a lone minus returns true and
        // empties it.
        QString out = QStringLiteral("unchanged");
        const bool ok = CLevelInput::Normalize(QString::fromLatin1(k.text), k.decimal, k.kind, &out);
        EXPECT_EQ(ok, k.ok) << "'" << k.text << "' kind " << k.kind;
        EXPECT_EQ(out, k.ok ? QString::fromLatin1(k.stored) : QStringLiteral("unchanged")) << k.text;
    }
}

TEST(LevelInputTest, NumbersOfNormalizedTexts)
{
    EXPECT_EQ(CLevelInput::ToNumber("-0,5", QChar(',')), -0.5);
    EXPECT_EQ(CLevelInput::ToNumber("199.9", QChar('.')), 199.9);
    // Normalize stores a level of zero as an empty text, so such a level reads back as NO_VALUE
    // and not as 0.
    EXPECT_EQ(CLevelInput::ToNumber("", QChar('.')), NO_VALUE);
    EXPECT_TRUE(CLevelInput::IsValueKey('-', QChar('.')));
    EXPECT_TRUE(CLevelInput::IsValueKey(8, QChar('.')));
    // The key filter follows the separator in use: with the point, a comma is refused here just as
    // Normalize refuses 1,5 above.
    EXPECT_FALSE(CLevelInput::IsValueKey(',', QChar('.')));
    EXPECT_FALSE(CLevelInput::IsValueKey('e', QChar('.')));
}
