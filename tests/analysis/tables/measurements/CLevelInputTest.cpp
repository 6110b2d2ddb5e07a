// The text rules of typed levels and corrections.
#include <gtest/gtest.h>

#include "analysis/tables/measurements/CLevelInput.h"
#include "platform/meastool/ValueRounding.h"

// Runs tables of short texts through the static functions of CLevelInput and compares the results,
// without a grid or an editor. Normalize judges a whole text and either completes it or refuses
// it, while AcceptsKey judges one key from the text before and after it and is more lenient, since
// an unfinished number must be able to grow. LeadingNumber, ToNumber and IsValueKey cover reading
// a number and recognising a key. The decimal separator is passed in each time, so the results do
// not depend on the locale.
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
    // Digits count as well as the value: "065.5" is taken as written, but "0065" is refused
    // although it is worth 65. "65.35" is refused for its second decimal alone. The kind decides
    // what a zero means: "0" becomes an empty text as a level and "0.0" as a correction.
    const Case cases[] = {
        // Levels: completed, signed, zeros and empty texts are no value.
        {"65", L, p, true, "65.0"},      {"65.", L, p, true, "65.0"},    {".5", L, p, true, "0.5"},
        {"-.5", L, p, true, "-0.5"},     {"199.9", L, p, true, "199.9"}, {"-199.9", L, p, true, "-199.9"},
        {"065.5", L, p, true, "065.5"},  {"0", L, p, true, ""},          {"00", L, p, true, ""},
        {"0.0", L, p, true, ""},         {"-0", L, p, true, ""},         {"", L, p, true, ""},
        {"-", L, p, true, ""},           {".", L, p, true, ""},
        // Levels the table does not take.
        {"200", L, p, false, ""},        {"-250", L, p, false, ""},      {"199.95", L, p, false, ""},
        {"65.35", L, p, false, ""},      {"0065", L, p, false, ""},      {"1.2.3", L, p, false, ""},
        {"6a", L, p, false, ""},         {"-1999", L, p, false, ""},
        // A sign anywhere goes in front.
        {"1-2", L, p, true, "-12.0"},    {"65-", L, p, true, "-65.0"},   {"--1", L, p, true, "-1.0"},
        {"1,5", L, p, false, ""},        {" 65", L, p, false, ""},
        // Corrections: a zero stays 0.0.
        {"0", C, p, true, "0.0"},        {"-0", C, p, true, "0.0"},      {"00.0", C, p, true, "0.0"},
        {"5", C, p, true, "5.0"},        {"-2.5", C, p, true, "-2.5"},   {"99.9", C, p, true, "99.9"},
        {"-99.9", C, p, true, "-99.9"},  {"100", C, p, false, ""},       {"12.34", C, p, false, ""},
        {"100.0", C, p, false, ""},      {"-100", C, p, false, ""},
        {"", C, p, true, ""},
        // The comma as separator.
        {"2,5", L, c, true, "2,5"},      {",5", C, c, true, "0,5"},      {"2.5", L, c, false, ""},
        {"0,0", L, c, true, ""},         {"0", C, c, true, "0,0"},
    };
    for (const Case& k : cases) {
        // The marker makes it visible that a refusal leaves the output untouched; an empty start
        // value could not be told from a level that was normalized to no value.
        QString out = QStringLiteral("unchanged");
        const bool ok = CLevelInput::Normalize(QString::fromLatin1(k.text), k.decimal, k.kind, &out);
        EXPECT_EQ(ok, k.ok) << "'" << k.text << "' kind " << k.kind;
        EXPECT_EQ(out, k.ok ? QString::fromLatin1(k.stored) : QStringLiteral("unchanged")) << k.text;
    }
}

// Each case gives the text before the key and the text the key would leave, because the key alone
// does not decide: '-' is taken after "1", but '5' is refused after "1-".
TEST(LevelInputTest, KeysTakenWhileTyping)
{
    struct Case {
        const char* text; // before the key
        const char* next; // what the key leaves
        unsigned int key;
        CLevelInput::Kind kind;
        bool taken;
    };
    const auto L = CLevelInput::Level, C = CLevelInput::Correction;
    // The length limits differ by kind: a level may reach six characters, as in "-25000", but a
    // correction of six, such as "100000" or "-99.99", is refused. "65.34" is within the length
    // for a level and fails on its second decimal.
    const Case cases[] = {
        // Negative levels are not limited while typing; the commit empties what is too large.
        {"-25", "-250", '0', L, true},       {"-199.", "-199.9", '9', L, true},
        {"-199.9", "-199.99", '9', L, false}, {"-2500", "-25000", '0', L, true}, // six characters
        {"-25000", "-250000", '0', L, false},
        // Nor are values beyond the limits: "250" is emptied on leaving, never kept as 25.
        {"19", "199", '9', L, true},         {"25", "250", '0', L, true},    {"199", "1999", '9', L, true},
        {"65.3", "65.34", '4', L, false},    {"65.", "65..", '.', L, false},
        {"65", "65a", 'a', L, false},        {"1", "1-", '-', L, true},      // a sign anywhere
        {"1-", "1-5", '5', L, false},        {"1-", "1", 8, L, true},        // Backspace still works
        {"10", "100", '0', C, true},         {"100", "100.", '.', C, true},  // 100.0 while typing
        {"100.", "100.0", '0', C, true},     {"100", "1000", '0', C, true},
        {"15", "150", '0', C, true},         {"1000", "10000", '0', C, true},
        {"10000", "100000", '0', C, false},  {"-99.9", "-99.99", '9', C, false}, // six characters
        {"-9.99", "-9.999", '9', C, false},  {"-99.", "-99.9", '9', C, true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CLevelInput::AcceptsKey(QString::fromLatin1(k.text), QString::fromLatin1(k.next), k.key, QChar('.'),
                                          k.kind),
                  k.taken)
            << k.text << " -> " << k.next << " kind " << k.kind;
    // Reading stops at the first character that cannot continue the number, so "6-5" gives 6.0. A
    // lone sign gives 0.0 and not NO_VALUE.
    EXPECT_EQ(CLevelInput::LeadingNumber("-250", QChar('.')), -250.0);
    EXPECT_EQ(CLevelInput::LeadingNumber("6-5", QChar('.')), 6.0);
    EXPECT_EQ(CLevelInput::LeadingNumber("-", QChar('.')), 0.0);
    EXPECT_EQ(CLevelInput::LeadingNumber(",5", QChar(',')), 0.5);
}

TEST(LevelInputTest, NumbersOfNormalizedTexts)
{
    EXPECT_EQ(CLevelInput::ToNumber("-0,5", QChar(',')), -0.5);
    EXPECT_EQ(CLevelInput::ToNumber("199.9", QChar('.')), 199.9);
    // An empty text must give NO_VALUE, as 0.0 would be a real number.
    EXPECT_EQ(CLevelInput::ToNumber("", QChar('.')), NO_VALUE);
    EXPECT_TRUE(CLevelInput::IsValueKey('-', QChar('.')));
    // Code 8 is Backspace; it has to count as a value key or typing could not be corrected.
    EXPECT_TRUE(CLevelInput::IsValueKey(8, QChar('.')));
    // Only the separator passed in counts, so the comma is no value key while the point is the
    // separator.
    EXPECT_FALSE(CLevelInput::IsValueKey(',', QChar('.')));
    EXPECT_FALSE(CLevelInput::IsValueKey('e', QChar('.')));
}
