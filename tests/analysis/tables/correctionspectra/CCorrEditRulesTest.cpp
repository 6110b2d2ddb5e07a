// Typing and storing correction values: which keys an edit takes and the text a
// value is stored as, under '.' and ','.
#include <gtest/gtest.h>

#include "analysis/tables/correctionspectra/CCorrEditRules.h"
#include "platform/grid/UGDefines.h"
#include "platform/meastool/ValueRounding.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace ccorr_edit_rules_test {

namespace {

// Table texts are written with '.', and each '.' becomes the separator under test, so one table
// serves both passes: "1.2.3" is tried as "1,2,3" under ','.
QString WithSep(const char* s, QChar sep) { return QString::fromLatin1(s).replace('.', sep); }

TEST(CorrEditRules, KeysThatMayBeTyped)
{
    // selStart and selEnd bound the selection that the key replaces; equal ends are a bare caret.
    // The verdict depends on the text the key would leave: '5' over the selected "3.0" leaves "5"
    // and is taken, while '0' at the end of "25" would leave "250", above 100, and is not.
    struct Case {
        const char* text;
        int selStart, selEnd;
        unsigned int key;
        bool accepted;
        const char* why;
    };
    const Case cases[] = {
        {"", 0, 0, '3', true, "a first digit"},
        {"3.0", 0, 3, '5', true, "replacing the whole text of the cell"},
        {"12.5", 0, 4, '7', true, "replacing a four-character text"},
        {"", 0, 0, '-', true, "a leading minus"},
        {"-", 1, 1, '-', false, "a second minus"},
        {"2", 1, 1, '-', false, "a minus after a digit"},
        {"2", 0, 0, '-', true, "a minus put in front"},
        {"2.5", 3, 3, '1', false, "a second decimal"},
        {"2.5", 3, 3, '.', false, "a second separator"},
        {"25", 2, 2, '0', false, "250 is above 100"},
        {"10", 2, 2, '0', true, "100 itself"},
        {"-99", 3, 3, '9', false, "-999 is below -100"},
        {"-2.5", 4, 4, '1', false, "more than four characters"},
        {"12", 2, 2, '3', false, "123 is above 100"},
        {"3", 1, 1, 'a', false, "a letter"},
        {"3", 1, 1, ' ', false, "a blank"},
        {"3", 1, 1, VK_BACK, true, "backspace"},
        {"", 0, 0, '.', true, "a leading separator"},
    };
    for (QChar sep : {QChar('.'), QChar(',')}) {
        for (const Case& c : cases) {
            // A '.' key in the table means the user's separator, so it turns into ',' in the
            // second pass; the other keys are the same in both.
            const unsigned int key = c.key == '.' ? sep.unicode() : c.key;
            EXPECT_EQ(CCorrEditRules::AcceptKey(WithSep(c.text, sep), c.selStart, c.selEnd, key, sep), c.accepted)
                << c.why << " (" << c.text << " + " << char(key) << ", separator " << char(sep.unicode()) << ")";
        }
        // The other separator is no separator.
        EXPECT_FALSE(CCorrEditRules::AcceptKey(QStringLiteral("2"), 1, 1, sep == '.' ? ',' : '.', sep));
    }
}

TEST(CorrEditRules, StoredTextOfATypedValue)
{
    // An empty stored text means that the typed one gives no value: "1.25" has one decimal too
    // many and "250" lies above 100, while the limits 100 and -100 themselves are stored.
    struct Case {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"3", "3.0"},     {".5", "0.5"},     {"5.", "5.0"},       {"0", "0.0"},    {"00", "0.0"},
        {"0.0", "0.0"},   {"-2.5", "-2.5"},  {"-", ""},           {".", ""},       {"", ""},
        {"-0", "0.0"},    {"1.25", ""},      {"250", ""},         {"100", "100.0"}, {"-100", "-100.0"},
        {"0012", "12.0"}, {"abc", ""},       {"1.2.3", ""},       {" 7 ", "7.0"},  {"2-", ""},
    };
    for (QChar sep : {QChar('.'), QChar(',')}) {
        for (const Case& c : cases)
            EXPECT_EQ(CCorrEditRules::Normalise(WithSep(c.typed, sep), sep), WithSep(c.stored, sep))
                << "'" << c.typed << "' with " << char(sep.unicode());
    }
    // A number with the other separator is not taken for a value.
    EXPECT_EQ(CCorrEditRules::Normalise(QStringLiteral("1.5"), QChar(',')), "");
}

TEST(CorrEditRules, ValuesOfCellTexts)
{
    // Value converts without a range check: "150.0" comes back as 150 although Normalise stores
    // nothing above 100. An empty text, a lone minus or a text with a letter gives NO_VALUE.
    EXPECT_DOUBLE_EQ(CCorrEditRules::Value(QStringLiteral("-2,5"), QChar(',')), -2.5);
    EXPECT_DOUBLE_EQ(CCorrEditRules::Value(QStringLiteral("150.0"), QChar('.')), 150.0);
    EXPECT_EQ(CCorrEditRules::Value(QString(), QChar('.')), NO_VALUE);
    EXPECT_EQ(CCorrEditRules::Value(QStringLiteral("x1"), QChar('.')), NO_VALUE);
    EXPECT_EQ(CCorrEditRules::Value(QStringLiteral("-"), QChar('.')), NO_VALUE);
    EXPECT_EQ(CCorrEditRules::Format(NO_VALUE, QChar('.')), "");
    // -999.9 counts as missing as well, so it gives an empty text just as NO_VALUE does.
    EXPECT_EQ(CCorrEditRules::Format(-999.9, QChar('.')), "");
    EXPECT_EQ(CCorrEditRules::Format(0.25, QChar(',')), "0,3");
    // -0.04 rounds to zero and must lose its minus with it, giving "0.0" and not "-0.0".
    EXPECT_EQ(CCorrEditRules::Format(-0.04, QChar('.')), "0.0");
}

} // namespace

}  // namespace ccorr_edit_rules_test
