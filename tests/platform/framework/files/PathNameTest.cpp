/*
 * Checks the splitting of paths written with slashes, backslashes or both, and the finding of
 * files whose names are spelled in another case. The splitting works on text alone, so its paths
 * need not exist. The lookups run on a small tree that the fixture makes anew for each test in a
 * temporary folder, and an empty string is their answer for "not found".
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/framework/files/CPathName.h"

namespace {

TEST(PathNameTest, SplitsAtBothSeparators)
{
    // The extension is what follows the last dot of the name alone: Pump.vqa.001 gives 001, and
    // the dot in C:\dir.d\noext gives none. A path ending in a separator has an empty name.
    const struct {
        const char* path;
        const char* name;
        const char* folder;
        const char* ext;
    } cases[] = {
        {"C:\\data\\a/b.qzk", "b.qzk", "C:\\data\\a", "qzk"},
        {"b.qzk", "b.qzk", "", "qzk"},
        {"/home/lab/Pump.vqa.001", "Pump.vqa.001", "/home/lab", "001"},
        {"\\\\server\\share\\f.sdf", "f.sdf", "\\\\server\\share", "sdf"},
        {"C:\\dir.d\\noext", "noext", "C:\\dir.d", ""},
        {"/x/y/", "", "/x/y", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(CPathName::FileName(path), QString::fromLatin1(c.name)) << c.path;
        EXPECT_EQ(CPathName::Folder(path), QString::fromLatin1(c.folder)) << c.path;
        EXPECT_EQ(CPathName::Extension(path), QString::fromLatin1(c.ext)) << c.path;
    }
    EXPECT_EQ(CPathName::Normalized("C:\\data\\a/b.qzk"), QStringLiteral("C:/data/a/b.qzk"));
}

class PathLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Template/Sub")));
        touch(QStringLiteral("Template/ISO3744.xlsx"));
        touch(QStringLiteral("Template/Sub/Both.txt"));
        // Differs from Both.txt by case alone, so the tree holds two files here only on a file
        // system that tells case apart.
        touch(QStringLiteral("Template/Sub/BOTH.TXT"));
    }
    void touch(const QString& rel)
    {
        QFile f(dir.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
};

TEST_F(PathLookupTest, FindsAFileWithoutRegardToCase)
{
    const QString folder = dir.filePath(QStringLiteral("Template"));
    EXPECT_EQ(CPathName::FindInFolder(folder, QStringLiteral("iso3744.XLSX")), folder + QStringLiteral("/ISO3744.xlsx"));
    EXPECT_EQ(CPathName::FindInFolder(folder, QStringLiteral("ISO3745.xlsx")), QString());
    // The second argument is one name in the folder, not a path below it.
    EXPECT_EQ(CPathName::FindInFolder(folder, QStringLiteral("sub/both.txt")), QString());
    // The exact spelling wins over other spellings of the same name.
    const QString sub = folder + QStringLiteral("/Sub");
    EXPECT_EQ(CPathName::FindInFolder(sub, QStringLiteral("Both.txt")), sub + QStringLiteral("/Both.txt"));
    EXPECT_EQ(CPathName::FindInFolder(sub, QStringLiteral("BOTH.TXT")), sub + QStringLiteral("/BOTH.TXT"));
    // Neither file has this exact spelling, so either is accepted.
    EXPECT_FALSE(CPathName::FindInFolder(sub, QStringLiteral("both.Txt")).isEmpty());
}

TEST_F(PathLookupTest, ResolvesEveryComponent)
{
    // Upper-casing takes in the temporary folder's own path too, so each component above Template
    // must be matched as well.
    QString upper = dir.filePath(QStringLiteral("template/SUB")).toUpper() + QStringLiteral("\\both.txt");
    upper.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString resolved = CPathName::Resolve(upper);
    EXPECT_TRUE(resolved == dir.filePath(QStringLiteral("Template/Sub/Both.txt"))
                || resolved == dir.filePath(QStringLiteral("Template/Sub/BOTH.TXT")))
        << resolved.toStdString();
    // TEMPLATE can be matched but missing cannot; the answer is empty then, not the part found so
    // far.
    EXPECT_EQ(CPathName::Resolve(dir.filePath(QStringLiteral("TEMPLATE/missing/x"))), QString());
    EXPECT_EQ(CPathName::Resolve(QString()), QString());
}

} // namespace
