// The text rules of the comparison table's value cells: the key filter, the commit and
// pasted lines, for levels and reverberation times, under both decimal separators.
#include <gtest/gtest.h>

#include "analysis/reports/comparison/CMultiplotInput.h"
#include "platform/meastool/ValueRounding.h"

namespace {

// The case tables are written with '.', and this turns them into what a user of the other
// separator types: 12.5 becomes 12,5.
QString withSep(const char* text, QChar sep) { return QString::fromLatin1(text).replace('.', sep); }

} // namespace

// Normalize either returns true and writes the completed text, or returns false and leaves the
// output alone. A zero in any spelling is accepted and gives an empty text, the same as an empty
// input.
TEST(ComparisonInputTest, CommitCompletesTheTextOrRefusesIt)
{
    const struct {
        int graphType;
        const char* text;
        bool ok;
        // Read only for accepted texts; the refused cases leave it empty.
        const char* stored; // '.' the separator
    } cases[] = {
        {0, "12", true, "12.0"},       {0, ".5", true, "0.5"},     {0, "7.", true, "7.0"},
        {0, "199.9", true, "199.9"},   {0, "200", false, ""},      {0, "12.34", false, ""},
        {0, "0", true, ""},            {0, "000.0", true, ""},     {0, "", true, ""},
        {0, "-5", false, ""},          {0, "1.2.3", false, ""},    {0, "123456", false, ""},
        {1, "2", true, "2.00"},        {1, ".5", true, "0.5"},     {1, "2.", true, "2.00"},
        {1, "59.99", true, "59.99"},   {1, "60", false, ""},       {1, "1.234", false, ""},
        {1, "0.00", true, ""},         {1, "-1", false, ""},       {2, "12", true, "12.0"}, // other types: levels
    };
    for (QChar sep : {QChar('.'), QChar(',')}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("type %1 '%2' sep %3").arg(c.graphType).arg(c.text).arg(sep).toStdString());
            // A marker that no accepted case produces, so a refusal that touched the output would
            // show, even if it only emptied it.
            QString out = QStringLiteral("unchanged");
            EXPECT_EQ(CMultiplotInput::Normalize(c.graphType, withSep(c.text, sep), sep, &out), c.ok);
            if (c.ok)
                EXPECT_EQ(out, withSep(c.stored, sep));
            else
                EXPECT_EQ(out, "unchanged");
        }
        EXPECT_EQ(CMultiplotInput::ToNumber(withSep("12.5", sep), sep), 12.5);
        // An empty text reads as NO_VALUE and not as the number 0.
        EXPECT_EQ(CMultiplotInput::ToNumber(QString(), sep), NO_VALUE);
    }
}

// The filter judges the text that would result from the key, not the key alone: 9 is refused after
// 199 because 1999 is out of range, though it is a digit.
TEST(ComparisonInputTest, KeyFilterLeavesOnlyTextsTheCommitTakes)
{
    // The texts below are written with this separator directly, so they do not pass through
    // withSep.
    const QChar sep(',');
    const struct {
        int graphType;
        const char* text;
        // The key replaces the characters from selStart up to selEnd; equal values are a plain
        // caret. With 0 and 4 on 62,3 the key 1 leaves just 1, so the decimal already there does
        // not count against it.
        int selStart, selEnd;
        unsigned key;
        bool accepted;
    } cases[] = {
        {0, "62,3", 0, 4, '1', true},   // the first key replaces the selected value
        {0, "", 0, 0, '-', false},      // no sign
        {0, "12", 2, 2, ',', true},
        {0, "12,", 3, 3, ',', false},   // one separator
        {0, "12,3", 4, 4, '4', false},  // one decimal
        {0, "199", 3, 3, '9', false},   // 1999 is above 199.9
        {0, "19", 2, 2, 'a', false},
        {0, "12,3", 4, 4, 8, true},     // Backspace
        {0, "12", 2, 2, '.', false},    // not the user's separator
        {1, "7", 1, 1, '5', false},     // 75 s is too long
        {1, "1,23", 4, 4, '4', false},  // two decimals
        {1, "1,2", 3, 3, '3', true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 '%2' key %3").arg(c.graphType).arg(c.text).arg(QChar(c.key)).toStdString());
        EXPECT_EQ(CMultiplotInput::AcceptsKey(c.graphType, QString::fromLatin1(c.text), c.selStart, c.selEnd, c.key, sep),
                  c.accepted);
    }
}

// Two outcomes are kept apart: a line that is no number returns false, while an empty line or a
// number outside the range returns true with NO_VALUE. For levels 0.05 and 200 are outside, for
// times 0.009 and 60.
TEST(ComparisonInputTest, PastedLinesGiveValuesOrNoValue)
{
    const struct {
        int graphType;
        const char* line;
        bool ok;
        double value;
    } cases[] = {
        {0, "65.4\r", true, 65.4},   {0, "65,4", true, 65.4},     {0, "  70 dB", true, 70.0},
        {0, "0.05", true, NO_VALUE}, {0, "199.9", true, 199.9},   {0, "200", true, NO_VALUE},
        {0, "-3", true, NO_VALUE},   {0, "", true, NO_VALUE},     {0, "\r", true, NO_VALUE},
        {0, "abc", false, NO_VALUE}, {0, "#1", false, NO_VALUE},  {1, "0.01", true, 0.01},
        {1, "0.009", true, NO_VALUE}, {1, "59.9", true, 59.9},   {1, "60", true, NO_VALUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 '%2'").arg(c.graphType).arg(c.line).toStdString());
        // A refused line has to set this to NO_VALUE as well, since the value is compared for each
        // case.
        double v = 0.0;
        EXPECT_EQ(CMultiplotInput::ParsePasted(c.graphType, QString::fromLatin1(c.line), QChar(','), &v), c.ok);
        EXPECT_DOUBLE_EQ(v, c.value);
    }
    // A comma is never taken for the end of the number under '.'.
    double v = 0.0;
    // The comma counts as a decimal separator even when the user's is '.'; ending the number there
    // would give 50.
    EXPECT_TRUE(CMultiplotInput::ParsePasted(0, QStringLiteral("50,5"), QChar('.'), &v));
    EXPECT_DOUBLE_EQ(v, 50.5);
    // Reading stops at the second separator and the rest is dropped.
    EXPECT_TRUE(CMultiplotInput::ParsePasted(0, QStringLiteral("50.5.1"), QChar('.'), &v));
    EXPECT_DOUBLE_EQ(v, 50.5);
}
