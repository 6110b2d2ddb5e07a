// Writes that fail name their file and their real cause: a full disk, a read-only
// folder, a folder that is a file, a folder in place of the file. The previous file
// stays whole, and a device is written in place, never replaced by a file.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/framework/archive/CArchive.h"
#include "platform/framework/archive/CArchiveException.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/FileWrite.h"
#include "platform/framework/files/FileWriteParts.h"
#include "tests/common/FaultyFolders.h"
#include "tests/common/OtherUser.h"
#include "tests/common/PipeReader.h"

namespace {

// The exception of a write that must fail.
CFileException failedWrite(const QString& path, const QByteArray& bytes = QByteArray(1000, 'n'))
{
    try {
        FileWrite::Replace(path, bytes);
    } catch (const CFileException& e) {
        return e;
    }
    ADD_FAILURE() << "the write of " << path.toStdString() << " succeeded";
    return CFileException();
}

TEST(FileWrite, FailuresNameTheFileAndTheirCause)
{
    vt::test::FaultyFolders places;
    QTemporaryDir dir;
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
    places.Free(16 * 1024);
    FileWrite::Replace(path, QByteArray(8000, 'a'));
    places.Fill();
    const CFileException e = failedWrite(path, QByteArray(30000, 'b'));
    EXPECT_EQ(e.m_cause, CFileException::diskFull);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(8000, 'a'));
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(FileWrite, ADeviceIsWrittenInPlaceNotReplaced)
{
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
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    FileWrite::Replace(path, "two");
    EXPECT_EQ(QFile::permissions(path) & QFileDevice::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("two"));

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
    for (const qsizetype size : {qsizetype(0), qsizetype(65536), qsizetype(300001)}) {
        QByteArray bytes(size, 0);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char(i * 31 + i / 4096);
        FileWrite::Replace(from, bytes);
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
        EXPECT_EQ(e.m_strFileName, missing);
    }
    EXPECT_EQ(QFileInfo(to).size(), 300001);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

namespace {

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool hasUnnamedFiles(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY, 0600);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

// The outcome of a write given a few seconds: its message, "" for success, or "hangs".
std::string writeWithin(const QString& path, const QByteArray& bytes, int seconds = 10)
{
    auto result = std::async(std::launch::async, [=]() -> std::string {
        try {
            FileWrite::Replace(path, bytes);
        } catch (const CFileException& e) {
            return e.GetErrorMessage().toStdString();
        }
        return std::string();
    });
    if (result.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready)
        return result.get();
    // Free the write that waits for a reader, then report it.
    const int unblock = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    result.wait();
    if (unblock >= 0)
        ::close(unblock);
    return "hangs";
}

} // namespace

// A save never waits for ever: a pipe that nothing reads fails at once naming the pipe,
// a pipe with a reader gets the bytes as a file would, and the full device says so.
TEST(FileWrite, PipesAndDevicesAreWrittenInPlaceWithoutWaiting)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("Pump.vqa"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    const std::string unread = writeWithin(pipe, QByteArray(1000, 'n'));
    EXPECT_NE(unread, "hangs");
    EXPECT_NE(unread.find(pipe.toStdString()), std::string::npos) << unread;
    EXPECT_NE(unread.find("pipe that no program reads"), std::string::npos) << unread;

    // A reader that is there before the save.
    {
        vt::test::PipeReader reader(pipe);
        ASSERT_TRUE(reader.IsOpen());
        const QByteArray large(1 << 20, 'p'); // more than the pipe holds at once
        EXPECT_EQ(writeWithin(pipe, large), "");
        EXPECT_EQ(reader.Bytes(), large);
    }

    const std::string full = writeWithin(QStringLiteral("/dev/full"), QByteArray(1000, 'f'));
    EXPECT_NE(full.find("not enough space"), std::string::npos) << full;

    // Both are still what they were, and nothing else was made beside the pipe.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("Pump.vqa")});
}

// What a killed save left beside a file, its temporary name "<name>.~<hex>", is removed
// by the next save of that file; the like names of other files and other names stay.
// A save leaves no other file while it writes, nor after.
TEST(FileWrite, TheNextSaveRemovesWhatAKilledSaveOfTheFileLeft)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pump.vqa"));
    const QStringList leftovers = {QStringLiteral("Pump.vqa.~1a2b3c4d"), QStringLiteral("Pump.vqa.~0")};
    const QStringList others = {QStringLiteral("Pump.vqa.001.~1a2b3c4d"), QStringLiteral("Pump.vqa.~notes"),
                                QStringLiteral("Pump.vqa.~123456789"), QStringLiteral("Pump.vqa~1a2b"),
                                QStringLiteral("XPump.vqa.~1a2b")};
    for (const QString& name : leftovers + others)
        FileWrite::Replace(dir.filePath(name), "left over");

    QStringList during;
    FileWrite::ReplaceWith(path, [&](int fd) {
        during = filesIn(dir.path());
        return FileWrite::WriteAll(fd, "new", 3);
    });
    EXPECT_EQ(bytesOf(path), QByteArray("new"));
    QStringList expected = others;
    expected.append(QStringLiteral("Pump.vqa"));
    expected.sort();
    EXPECT_EQ(filesIn(dir.path()), expected);
    // While it wrote: the leftovers were gone already, and no name of its own was there
    // (where the file system has unnamed files).
    const bool unnamed = hasUnnamedFiles(dir.path());
    expected.removeOne(QStringLiteral("Pump.vqa"));
    if (unnamed) {
        EXPECT_EQ(during, expected);
    }

    // The same for a file that is there already.
    FileWrite::Replace(dir.filePath(leftovers[0]), "left over");
    FileWrite::ReplaceWith(path, [&](int fd) {
        during = filesIn(dir.path());
        return FileWrite::WriteAll(fd, "newer", 5);
    });
    EXPECT_EQ(bytesOf(path), QByteArray("newer"));
    expected.append(QStringLiteral("Pump.vqa"));
    expected.sort();
    if (unnamed) {
        EXPECT_EQ(during, expected);
    }
    EXPECT_EQ(filesIn(dir.path()), expected);
}

// Two logins save one file at one instant: the one that comes second removes, before it
// writes, what killed saves of the file left. A name the first save gave its file on the
// way to its place is none of those: it stays, and the first save puts its file in place.
TEST(FileWrite, AnotherSavesCleanUpLeavesTheNameOfAFileOnItsWayToItsPlace)
{
    for (const bool recorded : {false, true}) {
        SCOPED_TRACE(recorded ? "with a record" : "without a record");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Run.mqd"));
        FileWrite::Replace(path, "old");
        QStringList named;
        {
            FileWrite::Batch batch(recorded ? FileWrite::CommitRecordPath(path) : QString());
            // Called between the naming of the new file and its rename; the clean-up of
            // another save runs in a thread of its own.
            batch.SetCheck([&] {
                named = filesIn(dir.path());
                std::thread([&] { FileWrite::Parts::removeLeftovers(QFile::encodeName(path)); }).join();
            });
            FileWrite::Replace(path, "new");
            EXPECT_NO_THROW(batch.Commit());
        }
        EXPECT_EQ(named.filter(QStringLiteral("Run.mqd.~")).size(), recorded ? 2 : 1) << named.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(bytesOf(path), QByteArray("new"));
        EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("Run.mqd")});
    }
}

// A batch puts its files in place together: until Commit every path keeps its file, and
// a batch that is dropped, or whose second file cannot be written, changes nothing.
TEST(FileWrite, ACopyToANewNameTakesTheFirstFreeOneAndReplacesNothing)
{
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("Run.mqd"));
    FileWrite::Replace(doc, "measured");
    const auto nameFor = [&doc](int n) { return doc + QStringLiteral(".%1.bak").arg(n); };
    FileWrite::Replace(nameFor(0), "older");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Run.mqd.1.bak")));

    EXPECT_EQ(FileWrite::CopyToNew(doc, nameFor), nameFor(2));
    EXPECT_EQ(bytesOf(nameFor(2)), QByteArray("measured"));
    EXPECT_EQ(bytesOf(nameFor(0)), QByteArray("older"));
    EXPECT_EQ(FileWrite::CopyToNew(doc, nameFor), nameFor(3));
    // Nothing but the copies: no temporary file of the copy stays.
    EXPECT_EQ(filesIn(dir.path()),
              (QStringList{QStringLiteral("Run.mqd"), QStringLiteral("Run.mqd.0.bak"), QStringLiteral("Run.mqd.2.bak"),
                           QStringLiteral("Run.mqd.3.bak")}));
    EXPECT_THROW(FileWrite::CopyToNew(dir.filePath(QStringLiteral("none.mqd")), nameFor), CFileException);
}

TEST(FileWrite, ABatchPutsAllItsFilesInPlaceOrNone)
{
    QTemporaryDir dir;
    const QString index = dir.filePath(QStringLiteral("Pump.vqa"));
    const QString member = dir.filePath(QStringLiteral("Pump.vqa.001"));
    const QString added = dir.filePath(QStringLiteral("Pump.vqa.002"));
    FileWrite::Replace(index, "old index");
    FileWrite::Replace(member, "old member");
    const QStringList before = filesIn(dir.path());

    {
        FileWrite::Batch batch;
        FileWrite::Replace(member, "new member");
        FileWrite::Copy(member, added); // the copy reads the file at its path, the old one
        FileWrite::Replace(index, "new index");
        EXPECT_EQ(bytesOf(member), QByteArray("old member"));
        EXPECT_EQ(bytesOf(index), QByteArray("old index"));
        if (hasUnnamedFiles(dir.path())) {
            EXPECT_EQ(filesIn(dir.path()), before);
        }
    }
    EXPECT_EQ(bytesOf(member), QByteArray("old member"));
    EXPECT_EQ(bytesOf(index), QByteArray("old index"));
    EXPECT_EQ(filesIn(dir.path()), before);

    {
        FileWrite::Batch batch;
        FileWrite::Replace(member, "new member");
        EXPECT_THROW(FileWrite::Replace(dir.filePath(QStringLiteral("none/Pump.vqa.002")), "x"), CFileException);
    }
    EXPECT_EQ(bytesOf(member), QByteArray("old member"));
    EXPECT_EQ(filesIn(dir.path()), before);

    {
        FileWrite::Batch batch;
        FileWrite::Replace(member, "first try");
        FileWrite::Replace(added, "new added");
        FileWrite::Replace(member, "new member"); // the last bytes of a file count
        FileWrite::Replace(index, "new index");
        batch.Commit();
    }
    EXPECT_EQ(bytesOf(member), QByteArray("new member"));
    EXPECT_EQ(bytesOf(added), QByteArray("new added"));
    EXPECT_EQ(bytesOf(index), QByteArray("new index"));
    EXPECT_EQ(filesIn(dir.path()), QStringList({QStringLiteral("Pump.vqa"), QStringLiteral("Pump.vqa.001"),
                                                QStringLiteral("Pump.vqa.002")}));
    // Outside a batch a write is in place at once.
    FileWrite::Replace(index, "after");
    EXPECT_EQ(bytesOf(index), QByteArray("after"));
}

// More files in a batch than it keeps open: all still go in place, or none.
TEST(FileWrite, ABatchOfManyFilesCommitsThemAll)
{
    QTemporaryDir dir;
    {
        FileWrite::Batch batch;
        for (int i = 0; i < 300; ++i)
            FileWrite::Replace(dir.filePath(QStringLiteral("m.%1").arg(i, 3, 10, QLatin1Char('0'))), QByteArray::number(i));
        batch.Commit();
    }
    const QStringList files = filesIn(dir.path());
    ASSERT_EQ(files.size(), 300);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(bytesOf(dir.filePath(files[i])), QByteArray::number(i));
    {
        FileWrite::Batch batch;
        for (int i = 0; i < 300; ++i)
            FileWrite::Replace(dir.filePath(files[i]), "dropped");
    }
    EXPECT_EQ(filesIn(dir.path()), files);
    EXPECT_EQ(bytesOf(dir.filePath(files[299])), QByteArray("299"));
}

// A name up to the longest the folder takes is replaced every time, alone and in a batch,
// and what a killed save of it left goes with the next save: its temporary names are cut
// to fit. Names of two-byte characters are cut inside a character.
TEST(FileWrite, ALongNameIsReplacedEveryTime)
{
    QTemporaryDir dir;
    const long max = ::pathconf(QFile::encodeName(dir.path()).constData(), _PC_NAME_MAX);
    ASSERT_GE(max, 255);
    const QString twoBytes = QString(QChar(0xE9));
    const struct {
        const char* what;
        QString name;
    } cases[] = {
        {"245 bytes", QString(245, QLatin1Char('a'))},
        {"246 bytes", QString(246, QLatin1Char('b'))},
        {"251 bytes", QString(251, QLatin1Char('c'))},
        {"255 bytes", QString(255, QLatin1Char('d'))},
        {"255 bytes of two-byte characters", twoBytes.repeated(127) + QLatin1Char('e')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(QFile::encodeName(c.name).size(), QByteArray(c.what).split(' ')[0].toInt());
        const QString path = dir.filePath(c.name);
        for (int i = 0; i < 3; ++i) {
            FileWrite::Replace(path, QByteArray::number(i));
            EXPECT_EQ(bytesOf(path), QByteArray::number(i));
            FileWrite::Batch batch;
            FileWrite::Replace(path, "batch " + QByteArray::number(i));
            batch.Commit();
            EXPECT_EQ(bytesOf(path), "batch " + QByteArray::number(i));
        }
        EXPECT_EQ(filesIn(dir.path()), QStringList{c.name});
        ASSERT_TRUE(QFile::remove(path));
    }

    // A killed save of the longest name left its cut temporary name; the next save of that
    // name removes it, and the like one of another long name stays.
    const QByteArray name(255, 'f');
    const auto leftoverOf = [](const QByteArray& of) {
        return of.left(255 - 10 - 9) + '~' + QCryptographicHash::hash(of, QCryptographicHash::Sha1).toHex().left(8) +
               ".~1a2b3c4d";
    };
    const QByteArray other = QByteArray(254, 'f') + 'g';
    FileWrite::Replace(dir.filePath(QString::fromLatin1(leftoverOf(name))), "left over");
    FileWrite::Replace(dir.filePath(QString::fromLatin1(leftoverOf(other))), "another's");
    FileWrite::Replace(dir.filePath(QString::fromLatin1(name)), "new");
    QStringList after = filesIn(dir.path());
    after.sort();
    QStringList expected{QString::fromLatin1(leftoverOf(other)), QString::fromLatin1(name)};
    expected.sort();
    EXPECT_EQ(after, expected);
}

// In a folder others may add names to, a save follows only the user's own links: to the
// file they lead to, which is replaced in its own folder. A link of another user, at the
// name or anywhere on the way, is refused with its name and owner, and what it leads to is
// neither written nor replaced, alone or in a batch with a record. SaveTarget, where a
// project's save resolves its file once, gives the same file or the same refusal.
TEST(FileWrite, ASaveFollowsTheUsersOwnLinksAndRefusesAnotherUsersLinkAtItsNameOrOnItsFolderPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The other user reaches the shared folder, not the victim's.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
    const QString shared = dir.filePath(QStringLiteral("shared"));
    const QString own = dir.filePath(QStringLiteral("own"));
    ASSERT_TRUE(QDir().mkdir(shared) && QDir().mkdir(own));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString victim = own + QStringLiteral("/notes.txt");
    const QString other = vt::test::NoOtherUser();
    const struct {
        const char* what;
        bool otherUser;               // needs the other user
        std::function<void()> lay;    // lays the links on the way to save
        const char* followedTo;       // where the new bytes go; nullptr: refused
        const char* save = "shared/Pump.vqa";
    } cases[] = {
        {"the user's own link", false, [&] { ASSERT_TRUE(QFile::link(victim, shared + "/Pump.vqa")); }, "own/notes.txt"},
        {"the user's own link to the user's own link", false,
         [&] {
             ASSERT_TRUE(QFile::link(victim, own + "/hop"));
             ASSERT_TRUE(QFile::link(QStringLiteral("../own/hop"), shared + "/Pump.vqa"));
         },
         "own/notes.txt"},
        {"the user's own link to nothing", false, [&] { ASSERT_TRUE(QFile::link(own + "/none", shared + "/Pump.vqa")); },
         "shared/Pump.vqa"},
        {"another user's link", true, [&] { ASSERT_EQ(vt::test::LinkAsOtherUser(victim, shared + "/Pump.vqa"), QString()); },
         nullptr},
        {"the user's own link to another user's link", true,
         [&] {
             ASSERT_EQ(vt::test::LinkAsOtherUser(victim, shared + "/hop"), QString());
             ASSERT_TRUE(QFile::link(shared + "/hop", shared + "/Pump.vqa"));
         },
         nullptr},
        // Links on the folder path: the user's own followed, another user's refused.
        {"the user's own folder link", false, [&] { ASSERT_TRUE(QFile::link(own, shared + "/mine")); }, "own/Pump.vqa",
         "shared/mine/Pump.vqa"},
        {"the user's own relative folder link that goes up", false,
         [&] {
             ASSERT_TRUE(QDir().mkdir(own + "/sub"));
             ASSERT_TRUE(QFile::link(QStringLiteral("../own/sub/.."), shared + "/up"));
         },
         "own/Pump.vqa", "shared/up/Pump.vqa"},
        {"another user's folder link", true, [&] { ASSERT_EQ(vt::test::LinkAsOtherUser(own, shared + "/proj"), QString()); },
         nullptr, "shared/proj/Pump.vqa"},
        {"the user's own folder link to another user's folder link", true,
         [&] {
             ASSERT_EQ(vt::test::LinkAsOtherUser(own, shared + "/proj"), QString());
             ASSERT_TRUE(QFile::link(QStringLiteral("proj"), shared + "/mine"));
         },
         nullptr, "shared/mine/Pump.vqa"},
        {"the user's own link to a file through another user's folder link", true,
         [&] {
             ASSERT_EQ(vt::test::LinkAsOtherUser(own, shared + "/proj"), QString());
             ASSERT_TRUE(QFile::link(QStringLiteral("proj/notes.txt"), shared + "/Pump.vqa"));
         },
         nullptr},
    };
    for (const bool batched : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (batched ? ", in a batch with a record" : ""));
            if (c.otherUser && !other.isEmpty()) {
                std::printf("case \"%s\" not run: %s\n", c.what, qPrintable(other));
                continue;
            }
            for (const QString& folder : {shared, own})
                for (const QFileInfo& entry :
                     QDir(folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
                    ASSERT_TRUE(entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                                    : QFile::remove(entry.filePath()));
            FileWrite::Replace(victim, "the victim's notes");
            c.lay();
            const QString path = dir.filePath(QString::fromLatin1(c.save));
            // The file a project's save works on, resolved once, as the write resolves it.
            QString target, targetRefusal;
            try {
                target = FileWrite::SaveTarget(path);
            } catch (const CFileException& e) {
                targetRefusal = e.m_strDetail;
            }
            if (c.followedTo) {
                // Where the name is a link that was followed, the file it leads to; else the path as given.
                const QFileInfo followed(dir.filePath(QString::fromLatin1(c.followedTo)));
                const bool byName = QFileInfo(path).isSymLink() && QByteArray(c.followedTo) != c.save;
                EXPECT_EQ(target.toStdString(), byName ? (QFileInfo(followed.path()).canonicalFilePath() + QLatin1Char('/') +
                                                          followed.fileName()).toStdString()
                                                       : path.toStdString());
                EXPECT_EQ(FileWrite::ReadTarget(path), target);
            } else {
                EXPECT_TRUE(targetRefusal.contains(QStringLiteral("is a link of user nobody (65534)"))) << targetRefusal.toStdString();
                EXPECT_EQ(FileWrite::ReadTarget(path), path);
            }
            QString refusal;
            try {
                if (batched) {
                    FileWrite::Batch batch(FileWrite::CommitRecordPath(path));
                    FileWrite::Replace(path + ".001", "member");
                    FileWrite::Replace(path, "index");
                    batch.Commit();
                } else {
                    FileWrite::Replace(path, "index");
                }
            } catch (const CFileException& e) {
                refusal = e.GetErrorMessage() + QLatin1Char(' ') + e.m_strDetail;
            }
            if (c.followedTo) {
                EXPECT_EQ(refusal, QString());
                EXPECT_EQ(bytesOf(dir.filePath(QString::fromLatin1(c.followedTo))), QByteArray("index"));
                if (QByteArray(c.save) == "shared/Pump.vqa") {
                    EXPECT_EQ(QFileInfo(path).isSymLink(), QByteArray(c.followedTo) != "shared/Pump.vqa");
                }
            } else {
                EXPECT_TRUE(refusal.contains(QStringLiteral("is a link of user nobody (65534)"))) << refusal.toStdString();
                EXPECT_EQ(bytesOf(victim), QByteArray("the victim's notes"));
                EXPECT_EQ(QDir(own).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{QStringLiteral("notes.txt")});
                EXPECT_FALSE(QFileInfo::exists(shared + "/Pump.vqa.001"));
            }
            // Nothing of the save is left beside either file.
            EXPECT_EQ(QDir(own).entryList(QDir::Files | QDir::System | QDir::Hidden).filter(QStringLiteral(".~")), QStringList());
            EXPECT_EQ(QDir(shared).entryList(QDir::Files | QDir::System | QDir::Hidden).filter(QStringLiteral(".~")), QStringList());
        }
    }
    // What another user left under the names of a killed save's temporaries stays: the
    // clean-up before a save removes only the user's own files.
    if (!other.isEmpty())
        return;
    const QString path = shared + "/Notes.txt";
    ASSERT_EQ(vt::test::LinkAsOtherUser(victim, path + ".~1a2b"), QString());
    ASSERT_EQ(vt::test::RunAsOtherUser(QStringLiteral("touch"), {path + ".~3c4d"}), QString());
    FileWrite::Replace(path + ".~5e6f", "a killed save's");
    FileWrite::Replace(path, "notes");
    EXPECT_EQ(QDir(shared).entryList({QStringLiteral("Notes.txt*")}, QDir::Files | QDir::System | QDir::Hidden),
              QStringList({QStringLiteral("Notes.txt"), QStringLiteral("Notes.txt.~1a2b"), QStringLiteral("Notes.txt.~3c4d")}));
    EXPECT_EQ(bytesOf(victim), QByteArray("the victim's notes"));
}

namespace {
// A project saved into a folder of another user's on the way (shared/alice/proj, alice
// owning shared/alice), where alice swaps proj for a link to a folder of the saver's at a
// moment the test picks: after the save looked at the path, before one of its writes.
class SwappedFolder {
public:
    explicit SwappedFolder(const QString& root) : m_root(root) {}
    QString alice() const { return m_root + QStringLiteral("/shared/alice"); }
    QString proj() const { return alice() + QStringLiteral("/proj"); }
    QString was() const { return alice() + QStringLiteral("/proj.was"); } // where proj goes at the swap
    QString victim() const { return m_root + QStringLiteral("/own/lab"); }
    static QStringList names() { return {"out.vqa", "out.vqa.001", "out.vqa.002", "out.vqa.003", "out.vqa.saving"}; }

    // proj made again by alice, holding the saver's old project; the victim's folder holds
    // files of the same names.
    void reset()
    {
        // The link first: a removal of the folder through it would empty the victim's.
        if (QFileInfo(proj()).isSymLink()) {
            ASSERT_TRUE(QFile::remove(proj()));
        }
        QDir(proj()).removeRecursively();
        QDir(was()).removeRecursively();
        ASSERT_EQ(vt::test::RunAsOtherUser(QStringLiteral("mkdir"), {QStringLiteral("-m"), QStringLiteral("0777"), proj()}), QString());
        for (const QString& name : names().mid(0, 4))
            FileWrite::Replace(proj() + '/' + name, "old " + name.toUtf8());
        m_swapped = false;
    }
    // alice's swap: proj goes aside, a link of hers to the victim's folder takes its name.
    void swap()
    {
        if (m_swapped)
            return;
        m_swapped = true;
        EXPECT_EQ(vt::test::RunAsOtherUser(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("mv \"$1\" \"$2\" && ln -s \"$3\" \"$1\""),
                                                                 QStringLiteral("sh"), proj(), was(), victim()}),
                  QString());
    }
    bool swapped() const { return m_swapped; }
    // Where the save's files are after a swap: the folder it walked.
    QString saved() const { return m_swapped ? was() : proj(); }

private:
    QString m_root;
    bool m_swapped = false;
};

SwappedFolder* g_swapped = nullptr;
int g_steps = 0, g_swapAt = 0;
void swapAtStep()
{
    if (++g_steps == g_swapAt)
        g_swapped->swap();
}
void swapBeforeCommit() { g_swapped->swap(); }

// Every name of the folder with its bytes.
QMap<QString, QByteArray> contentsOf(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        files.insert(name, bytesOf(folder + '/' + name));
    return files;
}
} // namespace

// A folder of another user's on the path of a save, swapped for a link of hers to a folder
// of the saver's after the save walked the path: at every moment of the save (between its
// files, before its commit, at its check under the folder's lock, before each step of a
// commit through a record, before each step of the reading of a record a killed save left)
// the save's creates, renames, links and removals stay in the folder it walked, and every
// file of the folder the link leads to stays byte for byte.
TEST(FileWrite, AFolderOfAnotherUserSwappedForALinkDuringASaveLeadsNoneOfItsWritesElsewhere)
{
    const QString other = vt::test::NoOtherUser();
    if (!other.isEmpty())
        GTEST_SKIP() << other.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
    SwappedFolder folders(dir.path());
    ASSERT_TRUE(QDir().mkpath(folders.victim()) && QDir().mkpath(dir.filePath(QStringLiteral("shared"))));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("shared"))).constData(), 01777), 0);
    ASSERT_EQ(vt::test::RunAsOtherUser(QStringLiteral("mkdir"), {folders.alice()}), QString());
    for (const QString& name : SwappedFolder::names())
        FileWrite::Replace(folders.victim() + '/' + name, "the victim's " + name.toUtf8());
    const QMap<QString, QByteArray> victim = contentsOf(folders.victim());
    g_swapped = &folders;

    enum Moment { betweenFiles, beforeCommit, atCheck, atStep };
    // The project saved: two members and the index replaced, member 3 removed.
    const auto save = [&](bool record, Moment moment) {
        const QString at = folders.proj();
        FileWrite::Batch batch(record ? FileWrite::CommitRecordPath(at + QStringLiteral("/out.vqa")) : QString());
        if (moment == atCheck)
            batch.SetCheck([&] { folders.swap(); });
        FileWrite::Replace(at + QStringLiteral("/out.vqa.001"), "new 1");
        if (moment == betweenFiles)
            folders.swap();
        FileWrite::Replace(at + QStringLiteral("/out.vqa.002"), "new 2");
        FileWrite::Replace(at + QStringLiteral("/out.vqa"), "new index");
        batch.Remove(at + QStringLiteral("/out.vqa.003"));
        FileWrite::Parts::g_beforeCommit = moment == beforeCommit ? swapBeforeCommit : nullptr;
        FileWrite::Parts::g_commitStep = moment == atStep ? swapAtStep : nullptr;
        g_steps = 0;
        batch.Commit();
    };
    int rounds = 0, failed = 0, kept = 0;
    // One round: the victim's files as they were; a save that went on put its files in the
    // folder it walked; one that failed named the path.
    const auto check = [&](const std::function<void()>& run, const char* what) {
        SCOPED_TRACE(what);
        ++rounds;
        try {
            run();
            EXPECT_EQ(bytesOf(folders.saved() + QStringLiteral("/out.vqa")), QByteArray("new index"));
            EXPECT_FALSE(QFileInfo::exists(folders.saved() + QStringLiteral("/out.vqa.003")));
        } catch (const CFileException& e) {
            ++failed;
            EXPECT_TRUE(e.m_strFileName.startsWith(folders.alice())) << e.m_strFileName.toStdString();
        }
        FileWrite::Parts::g_beforeCommit = nullptr;
        FileWrite::Parts::g_commitStep = nullptr;
        EXPECT_TRUE(folders.swapped()) << "no swap";
        const bool same = contentsOf(folders.victim()) == victim;
        EXPECT_TRUE(same) << "the victim's folder changed";
        kept += same ? 1 : 0;
    };

    const struct {
        const char* what;
        bool record;
        Moment moment;
    } moments[] = {
        {"swapped between the files of a batch", false, betweenFiles},
        {"swapped between the files of a batch with a record", true, betweenFiles},
        {"swapped before the commit names its files", false, beforeCommit},
        {"swapped before the commit through a record", true, beforeCommit},
        {"swapped at the check under the folder's lock", false, atCheck},
    };
    for (const auto& m : moments) {
        folders.reset();
        check([&] { save(m.record, m.moment); }, m.what);
    }

    // Before each step of a commit through its record, in turn.
    folders.reset();
    g_swapAt = 0;
    save(true, atStep);
    const int steps = g_steps;
    ASSERT_GE(steps, 8);
    for (g_swapAt = 1; g_swapAt <= steps; ++g_swapAt) {
        folders.reset();
        check([&] { save(true, atStep); }, "swapped before a step of the commit through its record");
    }

    // A save killed halfway through its commit leaves its record; its reading is swapped
    // before each of its steps in turn.
    const auto killedSave = [&] {
        folders.reset();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_swapAt = 0;
            g_steps = 0;
            FileWrite::Parts::g_commitStep = [] {
                if (++g_steps == 6)
                    ::kill(::getpid(), SIGKILL);
            };
            FileWrite::Batch batch(FileWrite::CommitRecordPath(folders.proj() + QStringLiteral("/out.vqa")));
            FileWrite::Replace(folders.proj() + QStringLiteral("/out.vqa.001"), "new 1");
            FileWrite::Replace(folders.proj() + QStringLiteral("/out.vqa.002"), "new 2");
            FileWrite::Replace(folders.proj() + QStringLiteral("/out.vqa"), "new index");
            batch.Remove(folders.proj() + QStringLiteral("/out.vqa.003"));
            batch.Commit();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed";
        ASSERT_TRUE(QFileInfo::exists(folders.proj() + QStringLiteral("/out.vqa.saving")));
    };
    const auto resolve = [&] {
        const auto mayPut = [](const QString& name) { return name.startsWith(QLatin1String("out.vqa")); };
        const FileWrite::Resolution r = FileWrite::ResolveCommit(folders.proj() + QStringLiteral("/out.vqa.saving"), mayPut);
        if (r.outcome != FileWrite::Resolution::completed)
            throw CFileException(CFileException::genericException, folders.proj() + QStringLiteral("/out.vqa.saving"), r.reason);
    };
    killedSave();
    g_steps = 0;
    g_swapAt = 0;
    FileWrite::Parts::g_commitStep = swapAtStep;
    resolve();
    FileWrite::Parts::g_commitStep = nullptr;
    const int readingSteps = g_steps;
    ASSERT_GE(readingSteps, 3);
    for (g_swapAt = 1; g_swapAt <= readingSteps; ++g_swapAt) {
        killedSave();
        g_steps = 0;
        FileWrite::Parts::g_commitStep = swapAtStep;
        check(resolve, "swapped before a step of the reading of a killed save's record");
    }
    g_swapped = nullptr;
    std::printf("a folder on the path swapped for another user's link during a save: %d rounds, %d saves failed naming the "
                "path, the victim's folder kept byte for byte in %d\n",
                rounds, failed, kept);
}
