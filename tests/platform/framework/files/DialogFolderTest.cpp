// Where file dialogs start: the folder of the last file opened or saved, else the
// user's documents folder, else the home folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/framework/files/CDialogFolder.h"
#include "tests/common/TestSupport.h"

namespace {

// A home folder of the test's own, with or without its documents folder.
class DialogFolderTest : public ::testing::Test {
protected:
    // An empty path makes CDialogFolder forget the noted file. What it noted lasts from one call
    // to the next outside this fixture, so it is cleared before each test and again after it.
    void SetUp() override { CDialogFolder::NoteFile(QString()); }
    void TearDown() override { CDialogFolder::NoteFile(QString()); }
    QString Home(const QString& name = QString()) const
    {
        // With no name the home path comes back without a trailing slash, because the tests
        // compare whole path strings.
        return name.isEmpty() ? m_home.path() : m_home.path() + QLatin1Char('/') + name;
    }

    // Must stay declared before m_guard, whose initializer reads m_home.path(). Members are
    // destroyed in reverse, so the guard ends while the folder still exists.
    QTemporaryDir m_home;
    vt::test::HomeGuard m_guard{m_home.path()};
};

TEST_F(DialogFolderTest, WithNoFileNotedDialogsStartInTheDocumentsFolderElseAtHome)
{
    // The temporary home starts empty, so home itself is the answer; the same call after mkdir
    // shows that the folders are looked up again each time.
    EXPECT_EQ(CDialogFolder::StartFolder(), Home()) << "no documents folder";
    ASSERT_TRUE(QDir(Home()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(CDialogFolder::StartFolder(), Home(QStringLiteral("Documents")));
    EXPECT_NE(CDialogFolder::StartFolder(), QDir::currentPath());
}

TEST_F(DialogFolderTest, TheLastFileOpenedOrSavedGivesTheFolderWhileItExists)
{
    ASSERT_TRUE(QDir(Home()).mkpath(QStringLiteral("Documents")));
    ASSERT_TRUE(QDir(Home()).mkpath(QStringLiteral("Lab/Pumps")));
    // Neither noted file is created: it is enough that its folder exists.
    CDialogFolder::NoteFile(Home(QStringLiteral("Lab/Pumps/Pump 1.vqa")));
    EXPECT_EQ(CDialogFolder::StartFolder(), Home(QStringLiteral("Lab/Pumps")));
    CDialogFolder::NoteFile(Home(QStringLiteral("Lab/Fan.mqd")));
    EXPECT_EQ(CDialogFolder::StartFolder(), Home(QStringLiteral("Lab"))) << "the last one counts";

    // Documents was made at the start, so losing the noted folder falls back to it and not to the
    // home folder.
    ASSERT_TRUE(QDir(Home(QStringLiteral("Lab"))).removeRecursively());
    EXPECT_EQ(CDialogFolder::StartFolder(), Home(QStringLiteral("Documents"))) << "a folder that is gone";
    CDialogFolder::NoteFile(Home(QStringLiteral("Documents/A.vqa")));
    CDialogFolder::NoteFile(QString());
    EXPECT_EQ(CDialogFolder::StartFolder(), Home(QStringLiteral("Documents"))) << "forgotten";
}

TEST_F(DialogFolderTest, AProposedNameStartsInTheStartFolderUnlessItsPathLeadsSomewhere)
{
    ASSERT_TRUE(QDir(Home()).mkpath(QStringLiteral("Lab")));
    ASSERT_TRUE(QDir(Home()).mkpath(QStringLiteral("Other")));
    CDialogFolder::NoteFile(Home(QStringLiteral("Lab/Pump.vqa")));
    // Lab is the start folder, Other exists and Gone does not. A full path is kept only if its
    // folder exists: Other/Fan.xlsx stays, Gone/Fan.xlsx becomes Lab/Fan.xlsx. A relative
    // sub/Untitled.vqa keeps just its file name.
    const struct {
        QString proposed, expected;
    } cases[] = {
        {QString(), Home(QStringLiteral("Lab"))},
        {QStringLiteral("Untitled.vqa"), Home(QStringLiteral("Lab/Untitled.vqa"))},
        {QStringLiteral("sub/Untitled.vqa"), Home(QStringLiteral("Lab/Untitled.vqa"))},
        {Home(QStringLiteral("Other/Fan.xlsx")), Home(QStringLiteral("Other/Fan.xlsx"))},
        {Home(QStringLiteral("Gone/Fan.xlsx")), Home(QStringLiteral("Lab/Fan.xlsx"))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDialogFolder::StartPath(c.proposed), c.expected) << c.proposed.toStdString();
}

} // namespace
