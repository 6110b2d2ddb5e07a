// The recent-file list both programs' File menus show.
#include <gtest/gtest.h>

#include "platform/framework/profile/CProfile.h"
#include "platform/framework/profile/CRecentFileList.h"

namespace {

// The second /b.mqd moves the entry to the front instead of repeating it. /a.mqd drops out when
// /e.mqd comes as the fifth.
TEST(RecentFileListTest, NewestFirstEachOnceAtMostFourAndBackFromTheProfile)
{
    CRecentFileList list;
    for (const char* p : {"/a.mqd", "/b.mqd", "/c.mqd", "/d.mqd", "/e.mqd", "/b.mqd"})
        list.Add(QString::fromLatin1(p));
    EXPECT_EQ(list.Entries(), QStringList({"/b.mqd", "/e.mqd", "/d.mqd", "/c.mqd"}));
    CProfile profile{QString(), QString()};
    ASSERT_TRUE(list.WriteList(profile));
    EXPECT_EQ(profile.GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File1")),
              QStringLiteral("/b.mqd"));
    list.Remove(0);
    // Three entries are left, so index 7 does not exist and the call changes nothing.
    list.Remove(7);
    // Writing the shorter list must also clear File4, or the old /c.mqd there would come back as a
    // duplicate.
    ASSERT_TRUE(list.WriteList(profile));
    EXPECT_TRUE(profile.GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File4")).isEmpty());
    CRecentFileList back;
    back.ReadList(profile);
    EXPECT_EQ(back.Entries(), QStringList({"/e.mqd", "/d.mqd", "/c.mqd"}));
}

TEST(RecentFileListTest, AnotherSpellingOfAnEntryMovesItInsteadOfAddingIt)
{
    CRecentFileList list;
    list.Add(QStringLiteral("/lab/pump.vqa"));
    list.Add(QStringLiteral("/lab/fan.vqa"));
    // "/lab/./pump.vqa" names the same file as the first entry. It takes that entry's place at the
    // front, in the new spelling.
    list.Add(QStringLiteral("/lab/./pump.vqa"));
    EXPECT_EQ(list.Entries(), QStringList({"/lab/./pump.vqa", "/lab/fan.vqa"}));
    // An empty path is not added.
    list.Add(QString());
    EXPECT_EQ(list.Entries().size(), 2);
}

} // namespace
