// Files committed together through a record: a commit killed before any one of its steps
// (a child process stops itself there), and a reader killed while it completes or undoes
// it, leave every file old or every file new to the next reader, also where the new files
// were deleted meanwhile. What lies at the record's path and is not a record of this user
// is refused, and nothing is written or read through it.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/framework/archive/CCompoundFile.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/FileWrite.h"
#include "platform/framework/files/FileWriteParts.h"

namespace vt::commitrecordtest {
namespace {

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// Steps of a commit or a reading counted in a child process, which kills itself before
// step g_killAt.
int g_steps = 0;
int g_killAt = 0;
void countStep()
{
    if (++g_steps == g_killAt)
        ::kill(::getpid(), SIGKILL);
}

// Runs what in a child process killed before its step killAt; true when it was killed.
bool killedAt(int killAt, const std::function<void()>& what)
{
    const pid_t child = ::fork();
    if (child == 0) {
        g_steps = 0;
        g_killAt = killAt;
        FileWrite::Parts::g_commitStep = countStep;
        try {
            what();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
    return WIFSIGNALED(status);
}

class CommitRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_record = FileWrite::CommitRecordPath(path("Pump.vqa"));
    }
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // The old files: an index and two members.
    void putOld()
    {
        for (const QString& name : QDir(m_dir.path()).entryList({QStringLiteral("Pump.vqa*")}, QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(m_dir.filePath(name));
        FileWrite::Replace(path("Pump.vqa"), "old index");
        FileWrite::Replace(path("Pump.vqa.001"), "old 1");
        FileWrite::Replace(path("Pump.vqa.002"), "old 2");
    }
    // The new ones: member 1 rewritten, 2 removed, 3 added, the index rewritten last.
    void commitNew() const
    {
        FileWrite::Batch batch(m_record);
        batch.Remove(path("Pump.vqa.002"));
        FileWrite::Replace(path("Pump.vqa.001"), "new 1");
        FileWrite::Replace(path("Pump.vqa.003"), "new 3");
        FileWrite::Replace(path("Pump.vqa"), "new index");
        batch.Commit();
    }
    FileWrite::Resolution resolve(const QString& only = QString()) const
    {
        return FileWrite::ResolveCommit(m_record, [&only](const QString& name) {
            return name.startsWith(QLatin1String("Pump.vqa")) && (only.isEmpty() || name != only);
        });
    }
    // "old", "new", or what the files hold.
    QString state() const
    {
        QMap<QString, QByteArray> files;
        for (const char* name : {"Pump.vqa", "Pump.vqa.001", "Pump.vqa.002", "Pump.vqa.003"})
            files.insert(QString::fromLatin1(name), contentOf(path(name)));
        const QMap<QString, QByteArray> oldFiles{{"Pump.vqa", "old index"}, {"Pump.vqa.001", "old 1"},
                                                 {"Pump.vqa.002", "old 2"}, {"Pump.vqa.003", "<none>"}};
        const QMap<QString, QByteArray> newFiles{{"Pump.vqa", "new index"}, {"Pump.vqa.001", "new 1"},
                                                 {"Pump.vqa.002", "<none>"}, {"Pump.vqa.003", "new 3"}};
        if (files == oldFiles)
            return QStringLiteral("old");
        if (files == newFiles)
            return QStringLiteral("new");
        QStringList mixed;
        for (auto it = files.begin(); it != files.end(); ++it)
            mixed.append(it.key() + QLatin1Char('=') + QString::fromLatin1(it.value()));
        return mixed.join(QLatin1Char(' '));
    }
    // Names beside the files but theirs.
    QStringList others() const
    {
        QStringList names = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.removeIf([](const QString& n) { return QRegularExpression(QStringLiteral("^Pump\\.vqa(\\.00[123])?$")).match(n).hasMatch(); });
        return names;
    }
    // Deletes the new files that wait beside their targets.
    void deleteNewFiles() const
    {
        for (const QString& name : others())
            if (name != QFileInfo(m_record).fileName() && contentOf(m_dir.filePath(name)).startsWith("new"))
                QFile::remove(m_dir.filePath(name));
    }

    QTemporaryDir m_dir;
    QString m_record;
};

TEST_F(CommitRecordTest, ACommitKilledBeforeAnyStepIsOldOrNewToTheNextReaderAlsoWhenThatOneIsKilled)
{
    int kills = 0, reads = 0;
    for (int at = 1;; ++at) {
        SCOPED_TRACE(at);
        putOld();
        if (!killedAt(at, [this] { commitNew(); })) {
            EXPECT_EQ(state(), QStringLiteral("new"));
            EXPECT_EQ(others(), QStringList());
            break;
        }
        ++kills;
        const bool recorded = QFileInfo::exists(m_record);
        // The reader killed before each of its own steps in turn, then one that ends.
        for (int readerAt = 1;; ++readerAt) {
            SCOPED_TRACE(readerAt);
            // The state the kill left, again for each reader.
            putOld();
            killedAt(at, [this] { commitNew(); });
            const bool readerKilled = killedAt(readerAt, [this] { resolve(); });
            const FileWrite::Resolution r = resolve();
            ++reads;
            const QString now = state();
            EXPECT_TRUE(now == QLatin1String("old") || now == QLatin1String("new")) << now.toStdString();
            EXPECT_FALSE(QFileInfo::exists(m_record));
            if (!readerKilled) {
                // Unkilled, the first reader did it all: a record is always completed.
                EXPECT_EQ(r.outcome, FileWrite::Resolution::none);
                EXPECT_EQ(now, recorded ? QStringLiteral("new") : QStringLiteral("old"));
                if (recorded) {
                    EXPECT_EQ(others(), QStringList());
                }
                break;
            }
        }
        // The new files deleted after the kill: the old ones come back where any was left.
        putOld();
        killedAt(at, [this] { commitNew(); });
        const QString before = state();
        deleteNewFiles();
        const FileWrite::Resolution r = resolve();
        const QString now = state();
        EXPECT_TRUE(now == QLatin1String("old") || now == QLatin1String("new")) << now.toStdString();
        if (r.outcome == FileWrite::Resolution::undone || r.outcome == FileWrite::Resolution::none) {
            EXPECT_TRUE(now == QLatin1String("old") || before == QLatin1String("new")) << now.toStdString();
        }
        if (r.outcome == FileWrite::Resolution::completed) {
            EXPECT_EQ(now, QStringLiteral("new"));
        }
        EXPECT_NE(r.outcome, FileWrite::Resolution::unusable) << r.reason.toStdString();
    }
    std::printf("a commit killed before each of its %d steps; %d readings, all old or new\n", kills, reads);
    EXPECT_GE(kills, 10);
}

// A project file that is a link of the user's own to another folder: the commit puts the
// file it leads to in place there, and a kill before any step leaves the record that names
// that file; the next reader completes or undoes it there, and the link stays a link.
TEST_F(CommitRecordTest, ACommitThroughTheUsersOwnLinkIsCompletedOrUndoneWhereTheLinkLeads)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString target = elsewhere.filePath(QStringLiteral("Pump.vqa"));
    const auto lay = [&] {
        putOld();
        ASSERT_TRUE(QFile::remove(path("Pump.vqa")));
        FileWrite::Replace(target, "old index");
        ASSERT_TRUE(QFile::link(target, path("Pump.vqa")));
    };
    const auto commit = [this] {
        FileWrite::Batch batch(m_record);
        FileWrite::Replace(path("Pump.vqa.001"), "new 1");
        FileWrite::Replace(path("Pump.vqa"), "new index");
        batch.Commit();
    };
    int recorded = 0;
    for (int at = 1;; ++at) {
        SCOPED_TRACE(at);
        lay();
        const bool killed = killedAt(at, commit);
        const bool hasRecord = QFileInfo::exists(m_record);
        recorded += hasRecord ? 1 : 0;
        if (hasRecord) {
            EXPECT_TRUE(contentOf(m_record).contains(QFile::encodeName(target).toPercentEncoding()));
        }
        const FileWrite::Resolution r = resolve();
        EXPECT_NE(r.outcome, FileWrite::Resolution::unusable) << r.reason.toStdString();
        const QByteArray index = contentOf(target), member = contentOf(path("Pump.vqa.001"));
        EXPECT_TRUE((index == "old index" && member == "old 1") || (index == "new index" && member == "new 1"))
            << index.toStdString() << " " << member.toStdString();
        EXPECT_TRUE(QFileInfo(path("Pump.vqa")).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(m_record));
        // What a recorded commit left beside the file is gone with it (the next save removes the rest).
        if (hasRecord) {
            EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("Pump.vqa")});
        }
        if (!killed)
            break;
    }
    EXPECT_GT(recorded, 0);
}

// A record longer than its lines can be for the files beside it is refused by its size,
// and nothing is touched.
TEST_F(CommitRecordTest, ARecordLongerThanItsFilesCouldNeedIsRefusedBeforeItIsRead)
{
    putOld();
    QByteArray body = "commit record 1 forward\n";
    while (body.size() < 1024 * 1024)
        body += "remove Pump.vqa.002 Pump.vqa.002.~1\n";
    FileWrite::Replace(m_record, body + "end " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n');
    const FileWrite::Resolution r = resolve();
    EXPECT_EQ(r.outcome, FileWrite::Resolution::unusable);
    EXPECT_TRUE(r.reason.contains(QStringLiteral("longer than a record"))) << r.reason.toStdString();
    EXPECT_EQ(state(), QStringLiteral("old"));
    EXPECT_TRUE(QFileInfo::exists(m_record));
}

// A commit killed after it put some new files in place, one of which another program then
// replaced: neither all new nor all old, so the record is left alone with every file, and
// named with the file that is neither.
TEST_F(CommitRecordTest, ARecordWhoseFilesAnotherProgramChangedSinceIsLeftAloneWithThem)
{
    int found = 0;
    for (int at = 1;; ++at) {
        SCOPED_TRACE(at);
        putOld();
        if (!killedAt(at, [this] { commitNew(); }))
            break;
        // Member 1 new already, the index still old: the commit was cut between them.
        if (!QFileInfo::exists(m_record) || contentOf(path("Pump.vqa.001")) != "new 1" || contentOf(path("Pump.vqa")) != "old index")
            continue;
        ++found;
        ASSERT_TRUE(QFile::remove(path("Pump.vqa.001")));
        {
            QFile f(path("Pump.vqa.001"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("another program's 1") > 0);
        }
        QMap<QString, QByteArray> before;
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            before.insert(name, contentOf(m_dir.filePath(name)));
        const FileWrite::Resolution r = resolve();
        EXPECT_EQ(r.outcome, FileWrite::Resolution::unusable);
        EXPECT_TRUE(r.reason.contains(QStringLiteral("changed since by another program")) && r.reason.contains(path("Pump.vqa.001")))
            << r.reason.toStdString();
        QMap<QString, QByteArray> after;
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            after.insert(name, contentOf(m_dir.filePath(name)));
        EXPECT_EQ(after, before);
        // While it lies there no other commit begins.
        EXPECT_THROW(commitNew(), CFileException);
    }
    EXPECT_GE(found, 1);
}

// A record that names a file it may not move is left alone, and so are the files.
TEST_F(CommitRecordTest, ARecordThatNamesAnotherFileMovesNothing)
{
    putOld();
    // Killed before its first rename: the record waits with every new file.
    for (int at = 1; !QFileInfo::exists(m_record); ++at) {
        putOld();
        ASSERT_TRUE(killedAt(at, [this] { commitNew(); }));
    }
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    const FileWrite::Resolution r = resolve(QStringLiteral("Pump.vqa.003"));
    EXPECT_EQ(r.outcome, FileWrite::Resolution::unusable);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), before);
    EXPECT_EQ(state(), QStringLiteral("old"));
    // While it lies there no other commit begins.
    EXPECT_THROW(commitNew(), CFileException);
    EXPECT_EQ(state(), QStringLiteral("old"));
    EXPECT_EQ(resolve().outcome, FileWrite::Resolution::completed);
    EXPECT_EQ(state(), QStringLiteral("new"));
}

// A link, a folder, a pipe or a file that is no record at the record's path: a commit is
// refused before any file moves and writes nothing through it; a reader reads nothing
// through it and leaves it, and the files, as they are.
TEST_F(CommitRecordTest, WhatIsNoRecordOfThisUserAtTheRecordsPathIsRefused)
{
    const QString elsewhere = path("elsewhere");
    const QByteArray native = QFile::encodeName(m_record);
    const struct {
        const char* what;
        std::function<bool()> make;
    } cases[] = {
        {"a link to a file", [&] { return QFile::link(elsewhere, m_record); }},
        {"a link to nothing", [&] { return QFile::link(path("nothing"), m_record); }},
        {"a folder", [&] { return QDir().mkdir(m_record); }},
        {"a pipe", [&] { return ::mkfifo(native.constData(), 0600) == 0; }},
        {"a file that is no record", [&] {
             FileWrite::Replace(m_record, "commit record 1 forward\nput x\nend 00\n");
             return true;
         }},
        {"a record of another user", [&] {
             putOld();
             for (int at = 1; !QFileInfo::exists(m_record); ++at) {
                 putOld();
                 killedAt(at, [this] { commitNew(); });
             }
             return ::geteuid() == 0 && ::chown(native.constData(), 65534, 65534) == 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putOld();
        FileWrite::Replace(elsewhere, "elsewhere");
        if (!c.make()) {
            std::printf("skipped %s (needs root)\n", c.what);
            ::unlink(native.constData());
            continue;
        }
        const QString kept = state();
        const QStringList before = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs |
                                                                QDir::NoDotAndDotDot);
        const FileWrite::Resolution r = resolve();
        EXPECT_EQ(r.outcome, FileWrite::Resolution::unusable);
        EXPECT_FALSE(r.reason.isEmpty());
        try {
            commitNew();
            ADD_FAILURE() << "the commit went on";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_strFileName, m_record);
        }
        EXPECT_EQ(state(), kept);
        EXPECT_EQ(contentOf(elsewhere), QByteArray("elsewhere"));
        EXPECT_FALSE(QFileInfo::exists(path("nothing")));
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot),
                  before);
        if (QFileInfo(m_record).isDir())
            QDir().rmdir(m_record);
        else
            ::unlink(native.constData());
    }
}

// A commit whose file cannot go in place puts back the ones before it: all stay old, and
// no record is left.
TEST_F(CommitRecordTest, ACommitThatFailsOnTheWayPutsEveryFileBack)
{
    putOld();
    try {
        FileWrite::Batch batch(m_record);
        batch.Remove(path("Pump.vqa.002"));
        FileWrite::Replace(path("Pump.vqa.001"), "new 1");
        FileWrite::Replace(path("Pump.vqa.003"), "new 3");
        FileWrite::Replace(path("Pump.vqa"), "new index");
        // The index became a folder meanwhile: its new file cannot take its place.
        ASSERT_TRUE(QFile::remove(path("Pump.vqa")));
        ASSERT_TRUE(QDir().mkdir(path("Pump.vqa")));
        batch.Commit();
        ADD_FAILURE() << "the commit went on";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_strFileName, path("Pump.vqa"));
    }
    EXPECT_EQ(contentOf(path("Pump.vqa.001")), QByteArray("old 1"));
    EXPECT_EQ(contentOf(path("Pump.vqa.002")), QByteArray("old 2"));
    EXPECT_FALSE(QFileInfo::exists(path("Pump.vqa.003")));
    EXPECT_EQ(others(), QStringList());
}

// Bytes that no two places of a file repeat.
QByteArray patterned(qsizetype size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7 + i / 251);
    return bytes;
}

// The record left by a commit of the new files killed before its first rename: every
// new file then waits beside its target, and only its hash in the record shows it to be
// the new one.
bool killedBeforeFirstRename(const QString& record, const std::function<void()>& commit)
{
    for (int at = 1; at < 100; ++at) {
        ::unlink(QFile::encodeName(record).constData());
        if (!killedAt(at, commit))
            return false;
        if (QFileInfo::exists(record))
            return true;
    }
    return false;
}

// The record hashes each new file from its bytes as they are written, also where the
// writer fills in the file's head at the end (as a compound file's header is), and reads
// a file back only where its writes did not all go through the file writer: however it
// was written, a commit killed before its first rename is completed with exactly the
// bytes written.
TEST_F(CommitRecordTest, EachNewFileIsKnownByItsRecordHoweverItWasWritten)
{
    const QByteArray large = patterned(9 * 1024 * 1024 + 77, 3);
    const auto writeAll = [](const QByteArray& bytes) {
        return [bytes](int fd) { return FileWrite::WriteAll(fd, bytes.constData(), bytes.size()); };
    };
    const struct {
        const char* what;
        QByteArray bytes;
        std::function<void(const QString& path, const QByteArray& bytes)> write;
    } cases[] = {
        {"empty", QByteArray(), [&](const QString& p, const QByteArray& b) { FileWrite::ReplaceWith(p, writeAll(b)); }},
        {"shorter than the head", "new 1", [&](const QString& p, const QByteArray& b) { FileWrite::Replace(p, b); }},
        {"in blocks past several sends to the disk", large,
         [](const QString& p, const QByteArray& b) {
             FileWrite::ReplaceWith(p, [&b](int fd) {
                 for (qsizetype at = 0; at < b.size(); at += 100000)
                     if (const int err = FileWrite::WriteAll(fd, b.constData() + at, std::min<qsizetype>(100000, b.size() - at)))
                         return err;
                 return 0;
             });
         }},
        {"its head filled in last", large,
         [](const QString& p, const QByteArray& b) {
             FileWrite::ReplaceWith(p, [&b](int fd) {
                 const QByteArray blank(600, '\0');
                 int err = FileWrite::WriteAll(fd, blank.constData(), blank.size());
                 if (err == 0)
                     err = FileWrite::WriteAt(fd, b.constData() + 600, b.size() - 600, 600);
                 for (const qint64 at : {300, 44, 0})
                     if (err == 0)
                         err = FileWrite::WriteAt(fd, b.constData() + at, 300, at);
                 return err;
             });
         }},
        {"a compound file", CCompoundFile::Build(large), [&](const QString& p, const QByteArray&) { CCompoundFile::WriteFile(p, large); }},
        {"past the head written again", large,
         [](const QString& p, const QByteArray& b) {
             FileWrite::ReplaceWith(p, [&b](int fd) {
                 const QByteArray other = patterned(b.size(), 9);
                 const int err = FileWrite::WriteAll(fd, other.constData(), other.size());
                 return err == 0 ? FileWrite::WriteAt(fd, b.constData(), b.size(), 0) : err;
             });
         }},
        {"not through the file writer", large,
         [](const QString& p, const QByteArray& b) {
             FileWrite::ReplaceWith(p, [&b](int fd) {
                 const int err = FileWrite::WriteAll(fd, b.constData(), 5000);
                 return err == 0 && ::write(fd, b.constData() + 5000, size_t(b.size() - 5000)) != b.size() - 5000 ? EIO : err;
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putOld();
        const auto commit = [&] {
            FileWrite::Batch batch(m_record);
            c.write(path("Pump.vqa.001"), c.bytes);
            FileWrite::Replace(path("Pump.vqa"), "new index");
            batch.Commit();
        };
        ASSERT_TRUE(killedBeforeFirstRename(m_record, commit));
        EXPECT_EQ(resolve().outcome, FileWrite::Resolution::completed);
        EXPECT_TRUE(contentOf(path("Pump.vqa.001")) == c.bytes);
        EXPECT_EQ(contentOf(path("Pump.vqa")), QByteArray("new index"));
        EXPECT_EQ(others(), QStringList());
        // Not killed, the same bytes go in place.
        putOld();
        commit();
        EXPECT_TRUE(contentOf(path("Pump.vqa.001")) == c.bytes);
    }
}

// A record of the first kind, which hashed each file from its start (the records written
// before the files were hashed as written), is still completed or undone.
TEST_F(CommitRecordTest, ARecordOfTheFirstKindIsStillCompletedOrUndone)
{
    const QByteArray member = patterned(20000, 5);
    const auto commit = [&] {
        FileWrite::Batch batch(m_record);
        batch.Remove(path("Pump.vqa.002"));
        FileWrite::Replace(path("Pump.vqa.001"), member);
        FileWrite::Replace(path("Pump.vqa"), "new index");
        batch.Commit();
    };
    // The record written now, told as a record of the first kind told it: its lines of
    // seven fields, each new file's SHA-256 from its first byte, and the record's own.
    const auto firstKind = [this] {
        const QList<QByteArray> lines = contentOf(m_record).split('\n');
        QByteArray body = "commit record 1 forward\n";
        for (const QByteArray& line : lines.mid(1)) {
            QList<QByteArray> f = line.split(' ');
            if (f[0] == "put") {
                ASSERT_EQ(f.size(), 7);
                f[6] = QCryptographicHash::hash(contentOf(m_dir.filePath(QString::fromLatin1(f[2]))), QCryptographicHash::Sha256).toHex();
            }
            if (f[0] == "put" || f[0] == "remove")
                body += f.join(' ') + '\n';
        }
        FileWrite::Replace(m_record, body + "end " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n');
    };
    const auto killed = [&] {
        putOld();
        ASSERT_TRUE(killedBeforeFirstRename(m_record, commit));
        ASSERT_TRUE(contentOf(m_record).startsWith("commit record 2 forward\n"));
    };
    killed();
    firstKind();
    EXPECT_EQ(resolve().outcome, FileWrite::Resolution::completed);
    EXPECT_TRUE(contentOf(path("Pump.vqa.001")) == member);
    EXPECT_EQ(contentOf(path("Pump.vqa")), QByteArray("new index"));
    EXPECT_FALSE(QFileInfo::exists(path("Pump.vqa.002")));
    EXPECT_EQ(others(), QStringList());
    // Its new files gone: the old ones come back.
    killed();
    firstKind();
    deleteNewFiles();
    for (const QString& name : others())
        if (contentOf(m_dir.filePath(name)) == member)
            QFile::remove(m_dir.filePath(name));
    EXPECT_EQ(resolve().outcome, FileWrite::Resolution::undone);
    EXPECT_EQ(state(), QStringLiteral("old"));
    // The hashes of one kind are not taken for the other's: told as the first kind without
    // its hashes from the start, the waiting member is not the record's.
    killed();
    QByteArray text = contentOf(m_record);
    QByteArray body = text.left(text.lastIndexOf("end "));
    body.replace("commit record 2", "commit record 1");
    FileWrite::Replace(m_record, body + "end " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n');
    EXPECT_NE(resolve().outcome, FileWrite::Resolution::completed);
    EXPECT_EQ(contentOf(path("Pump.vqa.001")), QByteArray("old 1"));
}

} // namespace
} // namespace vt::commitrecordtest
