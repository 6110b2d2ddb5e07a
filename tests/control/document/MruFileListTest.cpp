// The recent-file list.
#include <gtest/gtest.h>

#include "control/document/CMruFileList.h"
#include "platform/framework/CProfile.h"

namespace {

// Drives one list through adding, writing to a profile, removing and reading back into a second
// list, so that the order in memory and the stored order are checked against each other.
TEST(MruFileListTest, NewestFirstEachOnceAtMostFourAndBackFromTheProfile)
{
    CMruFileList list;
    for (const char* p : {"/a.mqd", "/b.mqd", "/c.mqd", "/d.mqd", "/e.mqd", "/b.mqd"})
        list.Add(QString::fromLatin1(p));
    EXPECT_EQ(list.Entries(), QStringList({"/b.mqd", "/e.mqd", "/d.mqd", "/c.mqd"}));
    CProfile profile{QString(), QString()};
    ASSERT_TRUE(list.WriteList(profile));
    EXPECT_EQ(profile.GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File1")),
              QStringLiteral("/b.mqd"));
    list.Remove(0);
    // Index 7 lies past the three remaining entries and must change nothing.
    list.Remove(7);
    ASSERT_TRUE(list.WriteList(profile));
    CMruFileList back;
    back.ReadList(profile);
    EXPECT_EQ(back.Entries(), QStringList({"/e.mqd", "/d.mqd", "/c.mqd"}));
}

} // namespace
