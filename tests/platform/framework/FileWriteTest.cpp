// Writes that fail name their file and their real cause: a full disk, a read-only
// folder, a folder that is a file, a folder in place of the file. The previous file
// stays whole, and a device is written in place, never replaced by a file.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "platform/framework/CArchive.h"
#include "platform/framework/CArchiveException.h"
#include "platform/framework/CFileException.h"
#include "platform/framework/FileWrite.h"
#include "tests/common/FaultyFolders.h"

namespace {

// The exception of a write that must fail.
CFileException failedWrite(const QString& path, const QByteArray& bytes = QByteArray(1000, 'n'))
{
    // Only CFileException is caught here. Any other type leaves the function and GoogleTest
    // reports the test as failed.
    try {
        FileWrite::Replace(path, bytes);
    } catch (const CFileException& e) {
        return e;
    }
    // ADD_FAILURE does not return, so it can be used in a function with a result. The caller then
    // gets a default exception and its own checks still run.
    ADD_FAILURE() << "the write of " << path.toStdString() << " succeeded";
    return CFileException();
}

TEST(FileWrite, FailuresNameTheFileAndTheirCause)
{
    vt::test::FaultyFolders places;
    QTemporaryDir dir;
    // Two cases share badPath, and only the system's text tells a file used as a folder from a
    // folder that does not exist.
    const struct {
        const char* what;
        QString path;
        int cause;
        const char* text; // in the message, besides the path
    } cases[] = {
        {"full disk", places.FullDisk(QStringLiteral("Pump.vqa")), CFileException::diskFull, "not enough space"},
        {"read-only folder", places.ReadOnly(QStringLiteral("Pump.vqa")), CFileException::accessDenied, "denied"},
        {"folder that is a file", places.UnderAFile(QStringLiteral("Pump.vqa")), CFileException::badPath, "Not a directory"},
        {"missing folder", dir.filePath(QStringLiteral("none/Pump.vqa")), CFileException::badPath, "No such file"},
        {"a folder in its place", dir.path(), CFileException::isFolder, "is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty path marks a case that cannot be set up on this machine. It is skipped alone
        // and the others still run.
        if (c.path.isEmpty()) {
            std::printf("no read-only folder for root without a mount: case \"%s\" not run\n", c.what);
            continue;
        }
        // Twice: the second try on a full disk is told the same way.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const CFileException e = failedWrite(c.path);
            EXPECT_EQ(e.m_cause, c.cause);
            EXPECT_EQ(e.m_strFileName, c.path);
            const QString text = e.GetErrorMessage();
            EXPECT_TRUE(text.contains(c.path)) << text.toStdString();
            EXPECT_TRUE(text.contains(QLatin1String(c.text))) << text.toStdString();
            // "Unknown error" is the C library's wording for an error number it does not know, so
            // finding it would mean the real cause was lost on the way.
            EXPECT_FALSE(text.contains(QLatin1String("Unknown error"))) << text.toStdString();
        }
    }
}

TEST(FileWrite, AFullDiskLeavesThePreviousFileWholeAndNoTemporary)
{
    vt::test::FaultyFolders places;
    if (!places.Mounted())
        GTEST_SKIP() << "needs a small disk of its own (root)";
    const QString path = places.FullDisk(QStringLiteral("Pump.vqa"));
    // The order matters: room is made for the first 8000 bytes, then the disk is filled again so
    // that the 30000 bytes cannot fit.
    places.Free(16 * 1024);
    FileWrite::Replace(path, QByteArray(8000, 'a'));
    places.Fill();
    const CFileException e = failedWrite(path, QByteArray(30000, 'b'));
    EXPECT_EQ(e.m_cause, CFileException::diskFull);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(8000, 'a'));
    // Hidden files are counted too, so a leftover temporary with a leading dot would make this
    // three.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(FileWrite, ADeviceIsWrittenInPlaceNotReplaced)
{
    // On Linux every write to /dev/full fails with "no space left". Code that wrote a temporary
    // beside it and renamed that over it would not meet this error, and would leave a regular file
    // in place of the device.
    const CFileException e = failedWrite(QStringLiteral("/dev/full"));
    EXPECT_EQ(e.m_cause, CFileException::diskFull);
    struct stat st {};
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "/dev/full is still the device";
}

TEST(FileWrite, ReplaceKeepsTheFilesPermissionsAndRemoveTellsAbsenceFromFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    FileWrite::Replace(path, "one");
    // Set to 0640 by hand, so that the second Replace has a mode to carry over and not just the
    // default of a new file.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    FileWrite::Replace(path, "two");
    // Qt also reports what the current user may do, in the digit 0x0700. The mask 0x7077 drops it
    // and keeps owner, group and others, which leaves 0x6040 here.
    EXPECT_EQ(QFile::permissions(path) & QFileDevice::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("two"));

    // True means the file was there and is gone, false that there was none. A failure is neither
    // and comes as an exception, as for the folder below.
    EXPECT_TRUE(FileWrite::Remove(path));
    EXPECT_FALSE(FileWrite::Remove(path));
    try {
        FileWrite::Remove(dir.path());
        ADD_FAILURE() << "a folder was removed as a file";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_strFileName, dir.path());
        EXPECT_NE(e.m_cause, CFileException::none);
    }
}

// A refused version keeps the class in the name field and the text names the file too.
TEST(ArchiveException, ARefusedVersionNamesTheClassAndTheFile)
{
    CArchive ar(QByteArray(4, '\0'), QStringLiteral("/data/Pump.vqa"));
    try {
        ar.ThrowArchive(CArchiveException::badSchema, QStringLiteral("CVantoraApp"));
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_strFileName, QStringLiteral("CVantoraApp"));
        EXPECT_EQ(e.GetErrorMessage(),
                  QStringLiteral("/data/Pump.vqa contains an incorrect version of the object CVantoraApp."));
        // NamingFile hands back a changed exception and leaves the caught one as it was. Only the
        // path in the message is new; the class stays in the name field.
        const CArchiveException moved = e.NamingFile(QStringLiteral("/other/Pump.vqa"));
        EXPECT_EQ(moved.m_strFileName, QStringLiteral("CVantoraApp"));
        EXPECT_TRUE(moved.GetErrorMessage().startsWith(QStringLiteral("/other/Pump.vqa ")));
    }
}

} // namespace

TEST(FileWrite, CopyReplacesTheTargetWithTheWholeSourceAndNamesAMissingSource)
{
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("Pump.vqa.002"));
    const QString to = dir.filePath(QStringLiteral("Copy.vqa.002"));
    // An empty file, exactly 64 KB, and 300001 bytes, which is four times 64 KB and 37857 more, so
    // a copy in blocks has to deal with an uneven end.
    for (const qsizetype size : {qsizetype(0), qsizetype(65536), qsizetype(300001)}) {
        QByteArray bytes(size, 0);
        // i * 31 alone repeats every 256 bytes, so swapped blocks would go unnoticed. Adding i /
        // 4096 shifts the pattern by one every 4 KB: offset 0 holds 0 and offset 4096 holds 1.
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char(i * 31 + i / 4096);
        FileWrite::Replace(from, bytes);
        // The target gets 15 old bytes before each round, so the copy of the empty source must
        // really empty it.
        FileWrite::Replace(to, "older and other");
        FileWrite::Copy(from, to);
        QFile copy(to);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), bytes) << size;
    }
    const QString missing = dir.filePath(QStringLiteral("none.001"));
    try {
        FileWrite::Copy(missing, to);
        ADD_FAILURE() << "copied a missing file";
    } catch (const CFileException& e) {
        // The exception must name the source, not the target, which exists.
        EXPECT_EQ(e.m_strFileName, missing);
    }
    // The target still has the size from the last round, so the failed copy did not touch it.
    EXPECT_EQ(QFileInfo(to).size(), 300001);
    // Only source and target remain: neither the three copies nor the failed one left a temporary.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}
