/*
 * Registers texts under numeric ids and reads them back plain, formatted and in a second language.
 * The table belongs to the whole process and nothing here removes an entry, so each test takes its
 * own offsets above kBase and a language switched on must be switched back before the test ends.
 */
#include <gtest/gtest.h>

#include "platform/framework/strings/CStringTable.h"
#include "platform/framework/strings/FrameworkStrings.h"

namespace {

// Ids far above the programs' own, so the table shared by all tests stays consistent.
constexpr UINT kBase = 990000;

TEST(StringTableTest, RegisteredTextsLoadAndUnknownIdsAreEmpty)
{
    EXPECT_TRUE(CStringTable::Register({{kBase + 1, "Unknown file extension."},
                                        {kBase + 2, "Are you sure you want to delete the project\n'%s'?"}}));
    EXPECT_EQ(LoadString(kBase + 1), QStringLiteral("Unknown file extension."));
    EXPECT_TRUE(CStringTable::Contains(kBase + 2));
    EXPECT_FALSE(CStringTable::Contains(kBase + 99));
    EXPECT_EQ(LoadString(kBase + 99), QString());
    EXPECT_EQ(CStringTable::Format(kBase + 2, QStringLiteral("Pump")),
              QStringLiteral("Are you sure you want to delete the project\n'Pump'?"));
    // No test registers this id: its text has to be in the table already.
    EXPECT_EQ(LoadString(AFX_IDS_UNTITLED), QStringLiteral("Untitled"));
}

TEST(StringTableTest, ConflictingRegistrationKeepsTheFirstText)
{
    EXPECT_TRUE(CStringTable::Register({{kBase + 10, "Remarks:"}}));
    EXPECT_TRUE(CStringTable::Register({{kBase + 10, "Remarks:"}})); // the same again is fine
    // A batch with a conflict is not undone as a whole: the call returns false and +10 stays
    // "Remarks:", yet +11 from the same batch is stored.
    EXPECT_FALSE(CStringTable::Register({{kBase + 10, "Notes:"}, {kBase + 11, "Object:"}}));
    EXPECT_EQ(LoadString(kBase + 10), QStringLiteral("Remarks:"));
    EXPECT_EQ(LoadString(kBase + 11), QStringLiteral("Object:"));
}

TEST(StringTableTest, OtherLanguageFallsBackToEnglish)
{
    CStringTable::Register({{kBase + 20, "Company:"}, {kBase + 21, "Date of test"}});
    CStringTable::Register({{kBase + 20, "Firma:"}}, QStringLiteral("D"));
    CStringTable::SetLanguage(QStringLiteral("D"));
    EXPECT_EQ(LoadString(kBase + 20), QStringLiteral("Firma:"));
    EXPECT_EQ(LoadString(kBase + 21), QStringLiteral("Date of test"));
    // The language is shared state too; left at "D", it would reach later lookups.
    CStringTable::SetLanguage(QStringLiteral("E"));
    EXPECT_EQ(LoadString(kBase + 20), QStringLiteral("Company:"));
}

} // namespace
