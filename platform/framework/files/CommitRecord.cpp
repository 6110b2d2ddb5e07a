// The commit record of files put in place together. Renaming the new files over the old
// ones one by one, a kill between two renames would leave some files new and some old;
// the record makes the next reader finish the commit or undo it. The commit syncs every
// new file, links each old one to a second name, then writes and syncs the record (the
// files' names, the new files' sizes and hashes, the old ones' second names) and holds a
// lock on it while it renames; after the last rename it removes the second names and then
// the record. A record is put in place whole (written aside, then linked, or on FAT,
// which has no links, renamed without replacing), so a kill while it is written leaves
// the old files and no record. On FAT the old files have no second names: a commit there
// can only be completed. A record of the second kind hashes each new file with its head
// last (kHashHead), as the file's bytes were written; one of the first kind, hashed from
// the start, is still read.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include <dirent.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/FileWrite.h"
#include "platform/framework/files/FileWriteParts.h"
#include "platform/framework/files/Sha256.h"

using namespace FileWrite::Parts;

void (*FileWrite::Parts::g_commitStep)() = nullptr;

namespace {

void step()
{
    if (g_commitStep)
        g_commitStep();
}

int renamed(const HeldFolder& folder, const QByteArray& from, const QByteArray& to)
{
    step();
    return renameIn(folder, from, to);
}

constexpr char kMagic1[] = "commit record 1";
constexpr char kMagic2[] = "commit record 2";
constexpr qint64 kMaxRecordSize = qint64(64) << 20;
// How long a reader waits for a commit that still runs (its renames take milliseconds).
constexpr int kLockWaitMs = 5000;

// One file of a record. Names are those of the record's folder (name) and of the folder
// of the file put in place (temp, backup), which differs only where name is a link.
struct Entry {
    bool remove = false;
    QByteArray name;
    QByteArray temp;
    QByteArray backup; // the old file's second name; empty: none
    bool existed = false;
    qint64 size = 0;
    QByteArray hash; // of the new file, hexadecimal SHA-256 (headLast: its head hashed last)
    bool linked = false; // name is a link of this user's that the save followed to target, stored
    // Worked out, not stored.
    QByteArray target, tempPath, backupPath;
    Held folder; // where target, tempPath and backupPath lie: the record's, or the one its link leads to
    bool pending = false; // the new file still waits under temp
    bool headLast = true; // the hash of a record of the second kind
};

struct Record {
    bool undo = false; // an undo was begun: it goes on without further checks
    bool headLast = true; // of the second kind
    std::vector<Entry> entries;
};

QByteArray nameOf(const QByteArray& native) { return native.mid(native.lastIndexOf('/') + 1); }

QByteArray beside(const QByteArray& file, const QByteArray& name) { return folderOf(file) + '/' + name; }

QByteArray encoded(const QByteArray& name) { return name.isEmpty() ? QByteArray("/") : name.toPercentEncoding(); }

QByteArray decoded(const QByteArray& field) { return field == "/" ? QByteArray() : QByteArray::fromPercentEncoding(field); }

QByteArray textOf(const Record& record)
{
    QByteArray text = QByteArray(record.headLast ? kMagic2 : kMagic1) + (record.undo ? " undo\n" : " forward\n");
    for (const Entry& e : record.entries) {
        if (e.remove)
            text += "remove " + encoded(e.name) + ' ' + encoded(e.backup) + '\n';
        else
            text += "put " + encoded(e.name) + ' ' + encoded(e.temp) + ' ' + encoded(e.backup) + ' ' +
                    (e.existed ? '1' : '0') + ' ' + QByteArray::number(e.size) + ' ' + e.hash +
                    (e.linked ? ' ' + encoded(e.target) : QByteArray()) + '\n';
    }
    return text + "end " + Sha256::Of(text).toHex() + '\n';
}

bool isPlainName(const QByteArray& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
}

// The record read from text, its paths worked out beside folder; false, with the reason
// in *pWhy where there is more to say than that it is no record, for anything that is not
// a whole record or names a file it may not. No link is followed: a name that is a link
// is used only where the record names the file the save followed it to, and the link, of
// this user's own, still leads there.
bool parse(const QByteArray& text, const Held& held, const QByteArray& recordName,
           const std::function<bool(const QString&)>& mayPut, Record* pRecord, QString* pWhy)
{
    const qsizetype endAt = text.lastIndexOf("end ");
    if (endAt < 0 || !text.endsWith('\n') || (endAt > 0 && text.at(endAt - 1) != '\n'))
        return false;
    const QByteArray& folder = held->path;
    const QByteArray body = text.left(endAt);
    if (text.mid(endAt + 4).trimmed() != Sha256::Of(body).toHex())
        return false;
    QList<QByteArray> lines = body.split('\n');
    lines.removeLast();
    Record record;
    bool known = false;
    for (const char* magic : {kMagic1, kMagic2})
        for (const char* way : {" forward", " undo"})
            if (!lines.isEmpty() && lines[0] == QByteArray(magic) + way) {
                known = true;
                record.headLast = magic == kMagic2;
            }
    if (!known)
        return false;
    record.undo = lines[0].endsWith(" undo");
    QList<QByteArray> named; // every path the record names: each once
    const auto once = [&](const QByteArray& p) {
        if (p.isEmpty())
            return true;
        if (named.contains(p)) {
            *pWhy = QStringLiteral("it names %1 twice").arg(QFile::decodeName(p));
            return false;
        }
        named.append(p);
        return true;
    };
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].split(' ');
        Entry e;
        e.headLast = record.headLast;
        e.remove = f[0] == "remove";
        if (!(e.remove ? f.size() == 3 : f[0] == "put" && (f.size() == 7 || f.size() == 8)))
            return false;
        e.name = decoded(f[1]);
        if (!isPlainName(e.name) || e.name == recordName || !mayPut(QFile::decodeName(e.name)))
            return false;
        const QByteArray path = folder + '/' + e.name;
        struct stat st {};
        const bool isLink = lstatIn(*held, path, &st) == 0 && S_ISLNK(st.st_mode);
        e.target = path;
        e.folder = held;
        bool ok = true;
        if (e.remove) {
            e.backup = decoded(f[2]);
        } else {
            e.temp = decoded(f[2]);
            e.backup = decoded(f[3]);
            e.existed = f[4] == "1";
            e.size = f[5].toLongLong(&ok);
            e.hash = f[6];
            if (!ok || e.size < 0 || e.hash.size() != 64 || (f[4] != "0" && f[4] != "1"))
                return false;
            if (f.size() == 8 && decoded(f[7]) != path) {
                // The file outside the folder that the save itself reached through a link
                // of this user's, and only while the link leads there still.
                const QByteArray recorded = decoded(f[7]);
                Place now;
                try {
                    if (isLink && st.st_uid == ::geteuid())
                        now = targetOf(QFile::decodeName(path));
                } catch (const CFileException&) {
                }
                if (!recorded.startsWith('/') || !now.folder || now.path() != recorded) {
                    *pWhy = QStringLiteral("it names %1 as the file that %2 leads to, which %2 does not")
                                .arg(QFile::decodeName(recorded), QFile::decodeName(path));
                    return false;
                }
                e.target = recorded;
                e.folder = now.folder;
                e.linked = true;
            }
        }
        if (isLink && !e.linked) {
            *pWhy = QStringLiteral("%1 is a link, and a record is not followed through a link")
                        .arg(QFile::decodeName(path));
            return false;
        }
        if (!e.remove) {
            if (!isPlainName(e.temp) || !isTemporaryOf(e.temp.constData(), temporaryBase(e.target)))
                return false;
            e.tempPath = beside(e.target, e.temp);
        }
        // Second names are temporary names of their file: a record never moves another file.
        if (!e.backup.isEmpty() && !(isPlainName(e.backup) && isTemporaryOf(e.backup.constData(), temporaryBase(e.target))))
            return false;
        if (e.remove && e.backup.isEmpty())
            return false;
        if (!e.backup.isEmpty())
            e.backupPath = beside(e.target, e.backup);
        if (!once(e.target) || !once(e.tempPath) || !once(e.backupPath) || (e.linked && !once(path)))
            return false;
        record.entries.push_back(std::move(e));
    }
    *pRecord = std::move(record);
    return true;
}

// Why the record may not touch its files ("" when it may): each is a regular file or not
// there, never a link or anything else, and what it may remove (temporary names, second
// names, removed files and new ones) is this user's own.
QString filesProblem(const Record& record)
{
    for (const Entry& e : record.entries) {
        const bool mayRemove = e.remove || !e.existed;
        const std::initializer_list<std::pair<QByteArray, bool>> files{{e.target, mayRemove}, {e.tempPath, true}, {e.backupPath, true}};
        for (const auto& [p, removable] : files) {
            struct stat st {};
            if (p.isEmpty() || lstatIn(*e.folder, p, &st) == ENOENT)
                continue;
            const QString name = QFile::decodeName(p);
            if (S_ISLNK(st.st_mode))
                return QStringLiteral("%1 is a link, and a record is not followed through a link").arg(name);
            if (!S_ISREG(st.st_mode))
                return QStringLiteral("%1 is not a regular file").arg(name);
            if (removable && st.st_uid != ::geteuid())
                return QStringLiteral("%1 belongs to user %2").arg(name, userOf(st.st_uid));
        }
    }
    return QString();
}

// The size and hash of the regular file at native (a link is not followed), with headLast
// its first kHashHead bytes hashed last. 0 or the error number: ENOENT when it is not there.
int hashOf(const HeldFolder& folder, const QByteArray& native, bool headLast, qint64* pSize, QByteArray* pHash)
{
    int fd = -1;
    if (const int err = openIn(folder, native, O_RDONLY | O_NOFOLLOW | O_NONBLOCK, &fd))
        return err;
    struct stat st {};
    int err = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
    Sha256 hash;
    QByteArray head;
    qint64 size = 0;
    QByteArray block(64 * 1024, Qt::Uninitialized);
    while (err == 0) {
        const ssize_t n = ::read(fd, block.data(), size_t(block.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            err = errno;
        if (n <= 0)
            break;
        QByteArrayView bytes(block.constData(), n);
        if (headLast && head.size() < kHashHead) {
            const qsizetype taken = std::min<qsizetype>(bytes.size(), kHashHead - head.size());
            head.append(bytes.first(taken));
            bytes = bytes.sliced(taken);
        }
        hash.addData(bytes);
        size += n;
    }
    ::close(fd);
    hash.addData(head);
    *pSize = size;
    *pHash = hash.result().toHex();
    return err;
}

// Whether the file at native holds the new bytes of e.
bool holdsNew(const HeldFolder& folder, const QByteArray& native, const Entry& e)
{
    qint64 size = 0;
    QByteArray hash;
    return hashOf(folder, native, e.headLast, &size, &hash) == 0 && size == e.size && hash == e.hash;
}

bool exists(const HeldFolder& folder, const QByteArray& native)
{
    struct stat st {};
    return lstatIn(folder, native, &st) == 0;
}

// One file under two names; or, where the folder was copied since, two files of the same bytes.
bool sameFile(const HeldFolder& folder, const QByteArray& a, const QByteArray& b)
{
    struct stat sa {}, sb {};
    if (lstatIn(folder, a, &sa) != 0 || lstatIn(folder, b, &sb) != 0)
        return false;
    if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino)
        return true;
    qint64 sizeA = 0, sizeB = 0;
    QByteArray hashA, hashB;
    return sa.st_size == sb.st_size && hashOf(folder, a, false, &sizeA, &hashA) == 0 &&
           hashOf(folder, b, false, &sizeB, &hashB) == 0 &&
           hashA == hashB;
}

// 0, or the error number; a file already gone is no failure.
int unlinkIfThere(const HeldFolder& folder, const QByteArray& native)
{
    if (!exists(folder, native))
        return 0;
    step();
    const int err = unlinkIn(folder, native);
    return err == ENOENT ? 0 : err;
}

void syncFolders(const Record& record, const HeldFolder& folder)
{
    (void)syncFolder(folder);
    QList<const HeldFolder*> done{&folder};
    for (const Entry& e : record.entries)
        if (const HeldFolder* f = e.folder.get(); !done.contains(f)) {
            (void)syncFolder(*f);
            done.append(f);
        }
}

// Writes text as the record at native, synced and locked before it takes the name: a new
// name (EEXIST when something is there) or, with replace, in place of the record there.
// 0 and the locked file in *pFd, or the error number.
int placeRecord(const HeldFolder& folder, const QByteArray& native, const QByteArray& text, bool replace, int* pFd)
{
    if (folder.err != 0)
        return folder.err;
    QByteArray temp;
    // Unnamed while it is written where the system can name it later: a kill leaves nothing.
    static const bool procFds = ::access("/proc/self/fd", X_OK) == 0;
    int fd = replace || !procFds ? -1 : ::openat(folder.fd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = temporaryName(native);
        const int err = openIn(folder, temp, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, &fd, 0600);
        if (err != 0 && (err != EEXIST || attempt > 100))
            return err;
        if (err != 0)
            fd = -1;
    }
    int err = FileWrite::WriteAll(fd, text.constData(), text.size());
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (err == 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        err = errno;
    if (err == 0) {
        step();
        bool moved = false;
        if (replace)
            err = renameIn(folder, temp, native);
        else if (temp.isEmpty())
            err = linkFdIn(fd, folder, native);
        else
            err = placeNamed(folder, temp, native, &moved); // a FAT stick has no links: a rename that never replaces
        if (err == 0 && (replace || moved))
            temp.clear();
    }
    if (!temp.isEmpty())
        (void)unlinkIfThere(folder, temp);
    if (err == 0)
        err = syncFolder(folder);
    if (err != 0) {
        ::close(fd);
        return err;
    }
    *pFd = fd;
    return 0;
}

} // namespace

namespace {
// Whether a commit that still runs holds the record at native (in folder where given).
bool heldByACommit(const HeldFolder* folder, const QByteArray& native)
{
    int fd = -1;
    if (folder ? openIn(*folder, native, O_RDONLY | O_NOFOLLOW | O_NONBLOCK, &fd) != 0
               : (fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)) < 0)
        return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}
} // namespace

void FileWrite::Parts::GuardRecordPath(const QString& record, const HeldFolder* folder)
{
    const QByteArray native = QFile::encodeName(QFileInfo(record).absoluteFilePath());
    struct stat st {};
    // No place for anything there: the files' own writes fail with the cause.
    if (folder ? lstatIn(*folder, native, &st) != 0 : ::lstat(native.constData(), &st) != 0)
        return;
    if (S_ISLNK(st.st_mode))
        throw CFileException(CFileException::genericException, record,
                             QStringLiteral("a link is where the record of this save goes; nothing is written through it"));
    if (S_ISDIR(st.st_mode))
        throw CFileException(CFileException::isFolder, record, QStringLiteral("the record of this save goes there"));
    if (!S_ISREG(st.st_mode))
        throw CFileException(CFileException::notRegularFile, record, QStringLiteral("the record of this save goes there"));
    // Another save's commit that still runs: its temporaries and second names beside the
    // files are not this save's leftovers to remove. Said as such, not as a record to read.
    if (heldByACommit(folder, native))
        throw CFileException(CFileException::sharingViolation, record,
                             QStringLiteral("another program is saving these files at this moment; nothing was replaced"));
    throw CFileException(CFileException::genericException, record,
                         QStringLiteral("the record of another save of these files is there; reading them again "
                                        "completes or undoes that save"));
}

namespace {

// After a commit failed at entry failed: the entries before it back as they were. False
// when one could not be put back.
bool undoFirst(std::vector<Entry>& entries, size_t failed)
{
    bool all = true;
    for (size_t i = failed; i-- > 0;) {
        const Entry& e = entries[i];
        int err = 0;
        if (e.remove)
            err = e.pending ? 0 : renamed(*e.folder, e.backupPath, e.target);
        else if (!e.backup.isEmpty())
            err = renamed(*e.folder, e.backupPath, e.target);
        else if (!e.existed)
            err = unlinkIfThere(*e.folder, e.target);
        else
            err = EEXIST; // the old file has no second name to come back from
        all = all && err == 0;
    }
    return all;
}

FileWrite::Resolution result(FileWrite::Resolution::Outcome outcome, const QString& reason = QString())
{
    FileWrite::Resolution r;
    r.outcome = outcome;
    r.reason = reason;
    return r;
}

QString failure(int err, const QByteArray& native)
{
    return QStringLiteral("%1: %2").arg(QFile::decodeName(native), qt_error_string(err));
}

// Whether every new file is still waiting under its temporary name or already in place;
// else the first that is neither in *pBlocking.
bool canComplete(Record& record, QByteArray* pBlocking)
{
    for (Entry& e : record.entries) {
        if (e.remove)
            continue;
        e.pending = holdsNew(*e.folder, e.tempPath, e);
        if (!e.pending && (exists(*e.folder, e.tempPath) || !holdsNew(*e.folder, e.target, e))) {
            *pBlocking = e.target;
            return false;
        }
    }
    return true;
}

// Whether every old file can be had back: still in place, or under its second name; else
// the first that cannot in *pBlocking.
bool canUndo(const Record& record, QByteArray* pBlocking)
{
    for (const Entry& e : record.entries) {
        const bool isNew = !e.remove && holdsNew(*e.folder, e.target, e);
        const bool there = exists(*e.folder, e.target);
        bool ok = false;
        if (e.remove)
            ok = there || exists(*e.folder, e.backupPath);
        else if (!e.backup.isEmpty())
            ok = exists(*e.folder, e.backupPath) && (isNew || !there || sameFile(*e.folder, e.target, e.backupPath));
        else if (!e.existed)
            ok = isNew || !there;
        else
            ok = there && !isNew; // the old file never left its place
        if (!ok) {
            *pBlocking = e.target;
            return false;
        }
    }
    return true;
}

// 0, or the error number of the first file that could not be put in place or removed.
int complete(const Record& record, QByteArray* pFailed)
{
    for (const Entry& e : record.entries) {
        int err = 0;
        if (e.remove) {
            err = unlinkIfThere(*e.folder, e.target);
            if (err == 0)
                err = unlinkIfThere(*e.folder, e.backupPath);
        } else if (e.pending) {
            err = renamed(*e.folder, e.tempPath, e.target);
        }
        if (err != 0) {
            *pFailed = e.target;
            return err;
        }
    }
    return 0;
}

// Goes on from where an earlier undo stopped: a second name that is gone was put back.
int undo(const Record& record, QByteArray* pFailed)
{
    for (const Entry& e : record.entries) {
        int err = 0;
        if (!e.backup.isEmpty() && exists(*e.folder, e.backupPath)) {
            if (exists(*e.folder, e.target) && (e.remove || sameFile(*e.folder, e.target, e.backupPath)))
                err = unlinkIfThere(*e.folder, e.backupPath);
            else
                err = renamed(*e.folder, e.backupPath, e.target);
        } else if (!e.remove && e.backup.isEmpty() && !e.existed && holdsNew(*e.folder, e.target, e)) {
            err = unlinkIfThere(*e.folder, e.target);
        }
        if (err == 0 && !e.remove)
            err = unlinkIfThere(*e.folder, e.tempPath);
        if (err != 0) {
            *pFailed = e.target;
            return err;
        }
    }
    return 0;
}

// The longest record of the files the folder holds: a line for each name there (the file,
// its temporary and second names, percent-encoded; for a link the file it leads to), and
// room for removed files already gone. A record longer than that is no save's.
qint64 recordLimit(const HeldFolder& folder)
{
    constexpr qint64 kSlack = 16 * 1024;
    constexpr qint64 kLineRest = 128; // keyword, flag, size, hash, spaces
    qint64 limit = kSlack;
    int fd = -1;
    if (reopen(folder, &fd) != 0)
        return limit;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return limit;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const qint64 n = qint64(::strlen(entry->d_name));
        limit += 3 * (3 * n + 2 * 10) + kLineRest;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
            limit += 3 * (PATH_MAX + 2 * NAME_MAX);
        if (limit >= kMaxRecordSize)
            break;
    }
    ::closedir(dir);
    return std::min(limit, kMaxRecordSize);
}

// Why the file at native is no regular file of this user's ("" when it is one). A link of
// the user's own counts as the file it leads to: it is only looked at, never acted on.
QString notOwnFile(const HeldFolder& folder, const QByteArray& native)
{
    struct stat st {};
    if (const int err = lstatIn(folder, native, &st))
        return err == ENOENT ? QStringLiteral("is not there") : QStringLiteral("cannot be looked at (%1)").arg(qt_error_string(err));
    if (S_ISLNK(st.st_mode)) {
        if (st.st_uid != ::geteuid())
            return QStringLiteral("is a link of user %1").arg(userOf(st.st_uid));
        if (::fstatat(folder.fd, nameOf(native).constData(), &st, 0) != 0)
            return QStringLiteral("is a link that leads to no file");
    }
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("is not a regular file");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("belongs to user %1").arg(userOf(st.st_uid));
    return QString();
}

// What completing or undoing the record leaves, for the caller's check; names the record
// does not hold are those beside it in folder, which it leaves as they are.
FileWrite::CommitOutcome outcomeOf(const Record& record, bool undo, const Held& held)
{
    FileWrite::CommitOutcome o;
    o.undo = undo;
    const QByteArray folder = held->path;
    auto at = std::make_shared<QMap<QString, QByteArray>>(); // where a name's bytes lie afterwards
    auto in = std::make_shared<QMap<QString, Held>>();       // and its folder
    for (const Entry& e : record.entries) {
        const QString name = QFile::decodeName(e.name);
        QByteArray from;
        if (undo)
            from = !e.backup.isEmpty() && exists(*e.folder, e.backupPath) ? e.backupPath : e.remove || e.existed ? e.target : QByteArray();
        else
            from = e.remove ? QByteArray() : e.pending ? e.tempPath : e.target;
        (from.isEmpty() ? o.removed : o.put).append(name);
        at->insert(name, from);
        in->insert(name, e.folder);
    }
    o.bytesAfter = [at, in](const QString& name, qint64 limit, QByteArray* bytes) {
        const QByteArray from = at->value(name);
        if (from.isEmpty())
            return false;
        int fd = -1;
        if (openIn(*in->value(name), from, O_RDONLY | O_NOFOLLOW | O_NONBLOCK, &fd) != 0)
            return false;
        struct stat st {};
        bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= limit;
        QByteArray read;
        QByteArray block(64 * 1024, Qt::Uninitialized);
        while (ok) {
            const ssize_t n = ::read(fd, block.data(), size_t(block.size()));
            if (n < 0 && errno == EINTR)
                continue;
            ok = n >= 0 && read.size() + n <= limit;
            if (n <= 0)
                break;
            read.append(block.constData(), n);
        }
        ::close(fd);
        if (ok)
            *bytes = read;
        return ok;
    };
    o.notThere = [at, in, held, folder](const QString& name) {
        const auto it = at->constFind(name);
        if (it != at->constEnd() && it->isEmpty())
            return QStringLiteral("is not there");
        if (it != at->constEnd())
            return notOwnFile(*in->value(name), *it);
        return notOwnFile(*held, folder + '/' + QFile::encodeName(name));
    };
    return o;
}

// The record at native, read through fd, which holds its lock.
FileWrite::Resolution resolveLocked(const Held& held, const QByteArray& native, int& fd,
                                    const std::function<bool(const QString&)>& mayPut, const FileWrite::CommitCheck& check)
{
    using R = FileWrite::Resolution;
    const HeldFolder& folder = *held;
    // A record is known by its hashes: without the library it is left as it is.
    if (QString missing; !Sha256::LibraryLoads(&missing))
        return result(R::unusable, missing);
    // Refused by its size before a byte is read: a huge record would hold the reader.
    const qint64 limit = recordLimit(folder);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return result(R::unusable, qt_error_string(errno));
    if (qint64(st.st_size) > limit)
        return result(R::unusable, QStringLiteral("it is %1 bytes long, longer than a record of a save of the "
                                                  "files beside it can be (%2 bytes)")
                                       .arg(qint64(st.st_size))
                                       .arg(limit));
    QByteArray text;
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(fd, block.data(), size_t(block.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return result(R::unusable, qt_error_string(errno));
        if (n == 0)
            break;
        text.append(block.constData(), n);
        if (text.size() > limit)
            return result(R::unusable, QStringLiteral("it grew longer than a record of a save of the files beside it "
                                                      "can be while it was read"));
    }
    Record record;
    QString why;
    if (!parse(text, held, nameOf(native), mayPut, &record, &why))
        return result(R::unusable, why.isEmpty() ? QStringLiteral("it is no record of a save that this program can read") : why);
    // A record is obeyed only as far as the files themselves show it to be this save's.
    if (const QString problem = filesProblem(record); !problem.isEmpty())
        return result(R::unusable, problem);
    QByteArray notNew, notOld;
    const bool completing = !record.undo && canComplete(record, &notNew);
    if (!completing && !record.undo && !canUndo(record, &notOld)) {
        // Neither all new nor all old: another writer changed the files since. Which of
        // theirs is the newer cannot be told, so nothing is touched, the record included.
        return result(R::unusable, QStringLiteral("its files were changed since by another program: %1 is not the "
                                                  "file that save wrote, and %2 not the one it replaced")
                                       .arg(QFile::decodeName(notNew), QFile::decodeName(notOld)));
    }
    // Decided before a file is touched: the caller's check sees every file the record leaves.
    if (check)
        if (const QString problem = check(outcomeOf(record, !completing, held)); !problem.isEmpty())
            return result(R::unusable, problem);

    QByteArray failed;
    if (completing) {
        if (const int err = complete(record, &failed))
            return result(R::unusable, QStringLiteral("the save could not be completed: ") + failure(err, failed));
        syncFolders(record, folder);
        for (const Entry& e : record.entries)
            if (!e.remove && !e.backup.isEmpty())
                (void)unlinkIfThere(*e.folder, e.backupPath);
        (void)unlinkIfThere(folder, native);
        (void)syncFolder(folder);
        return result(R::completed);
    }
    // Undone: every old file back.
    if (!record.undo) {
        // Marked first: an undo that is killed goes on at the next reading.
        record.undo = true;
        int marked = -1;
        if (const int err = placeRecord(folder, native, textOf(record), true, &marked))
            return result(R::unusable, QStringLiteral("the save could not be undone: ") + failure(err, native));
        ::close(fd);
        fd = marked;
    }
    if (const int err = undo(record, &failed))
        return result(R::unusable, QStringLiteral("the save could not be undone: ") + failure(err, failed));
    syncFolders(record, folder);
    (void)unlinkIfThere(folder, native);
    (void)syncFolder(folder);
    return result(R::undone);
}

} // namespace

void FileWrite::Parts::CommitWithRecord(const QString& record, std::vector<CommitFile>& files,
                                        const std::function<void()>& check, FolderCache* folders,
                                        const std::function<void()>& placed)
{
    const QString absolute = QFileInfo(record).absoluteFilePath();
    const QByteArray given = folderOf(QFile::encodeName(absolute));
    // On the path without links, as the files' targets: the record, the removed files and
    // the clean-up never go through another user's link.
    FolderCache own;
    FolderCache* cache = folders ? folders : &own;
    const Place place = placeOf(absolute, cache);
    const QByteArray native = place.path();
    const HeldFolder& folder = *place.folder;
    GuardRecordPath(record, &folder);
    if (QString missing; !Sha256::LibraryLoads(&missing))
        throw CFileException(CFileException::genericException, record, missing);
    removeLeftovers(folder, native);

    Record rec;
    std::vector<size_t> fileOf; // the entry's index in files
    // Second names made so far: they go again when the commit does not begin.
    const auto dropBackups = [&rec] {
        for (const Entry& e : rec.entries)
            if (!e.remove && !e.backup.isEmpty())
                (void)unlinkIfThere(*e.folder, e.backupPath);
    };
    try {
        for (size_t i = 0; i < files.size(); ++i) {
            const CommitFile& f = files[i];
            const QByteArray path = QFile::encodeName(QFileInfo(f.path).absoluteFilePath());
            if (folderOf(path) != given)
                throw CFileException(CFileException::badPath, f.path,
                                     QStringLiteral("not beside the record %1 of its save").arg(record));
            Entry e;
            e.remove = f.remove;
            e.name = nameOf(path);
            const Place placed = placeOf(f.path, cache);
            e.target = e.remove ? placed.path() : f.target;
            e.folder = e.remove ? placed.folder : f.folder;
            e.linked = !e.remove && e.target != placed.path();
            struct stat st {};
            const int looked = lstatIn(*e.folder, e.target, &st);
            const bool there = looked == 0;
            if (!there && looked != ENOENT)
                throw CFileException::FromErrno(looked, f.path, true);
            if (e.remove) {
                if (!there)
                    continue; // nothing to remove
                // A folder is not removed, as unlink would not.
                if (S_ISDIR(st.st_mode))
                    throw CFileException::FromErrno(EISDIR, f.path, false);
                e.backupPath = temporaryName(e.target);
                e.backup = nameOf(e.backupPath);
            } else {
                e.temp = nameOf(f.temp);
                e.tempPath = f.temp;
                // Hashed as it was written; read back only where the writes were not all seen.
                e.size = f.size;
                e.hash = f.hash;
                if (e.hash.isEmpty())
                    if (const int err = hashOf(*e.folder, f.temp, true, &e.size, &e.hash))
                        throw CFileException::FromErrno(err, f.path, true);
                e.existed = there;
                // The old file keeps a second name until the commit ends: an undo needs it.
                // A file system without links has none, and such a commit can only be completed.
                for (int attempt = 0; there && e.backup.isEmpty(); ++attempt) {
                    const QByteArray backup = temporaryName(e.target);
                    step();
                    const int err = linkIn(*e.folder, e.target, backup);
                    if (err == 0) {
                        e.backupPath = backup;
                        e.backup = nameOf(backup);
                    } else if (err == EPERM || err == EOPNOTSUPP || err == EXDEV || err == EMLINK || err == ENOSYS) {
                        break;
                    } else if (err != EEXIST || attempt > 100) {
                        throw CFileException::FromErrno(err, f.path, true);
                    }
                }
            }
            rec.entries.push_back(std::move(e));
            fileOf.push_back(i);
        }
    } catch (...) {
        dropBackups();
        throw;
    }

    int fd = -1;
    QByteArray text;
    try {
        text = textOf(rec);
    } catch (...) {
        dropBackups();
        throw;
    }
    int placing = placeRecord(folder, native, text, false, &fd);
    // A record that went between this one's try and the look (another save's commit that
    // ended, or a reader's completion): its place is free again.
    struct stat there {};
    for (int again = 0; placing == EEXIST && again < 3 && lstatIn(folder, native, &there) == ENOENT; ++again)
        placing = placeRecord(folder, native, text, false, &fd);
    if (const int err = placing) {
        dropBackups();
        // Two saves at one instant: the one that holds the record goes on alone.
        if (err == EEXIST && heldByACommit(&folder, native))
            throw CFileException(CFileException::sharingViolation, record,
                                 QStringLiteral("another program is saving these files at this moment; nothing was replaced"));
        if (err == EEXIST)
            GuardRecordPath(record, &folder);
        throw CFileException::FromErrno(err, record, true);
    }
    if (check) {
        try {
            check();
        } catch (...) {
            // The record first: without it nothing completes this commit.
            (void)unlinkIfThere(folder, native);
            (void)syncFolder(folder);
            dropBackups();
            ::close(fd);
            throw;
        }
    }
    // From here on the files are the record's: a kill leaves them to the next reader.
    for (CommitFile& f : files)
        f.temp.clear();
    size_t done = 0;
    int err = 0;
    for (; done < rec.entries.size(); ++done) {
        Entry& e = rec.entries[done];
        if (e.remove) {
            // A file that went meanwhile has nothing to put back.
            err = renamed(*e.folder, e.target, e.backupPath);
            e.pending = err != 0;
            if (err == ENOENT)
                err = 0;
        } else {
            err = renamed(*e.folder, e.tempPath, e.target);
        }
        if (err != 0)
            break;
    }
    if (err != 0) {
        const QString path = files[fileOf[done]].path;
        rec.entries[done].pending = true;
        if (!undoFirst(rec.entries, done)) {
            ::close(fd);
            CFileException e = CFileException::FromErrno(err, path, true);
            e.m_strDetail += QStringLiteral("; %1 stays: reading the files again completes the save").arg(record);
            throw e;
        }
        for (size_t i = done; i < rec.entries.size(); ++i) {
            const Entry& e = rec.entries[i];
            if (!e.remove) {
                (void)unlinkIfThere(*e.folder, e.tempPath);
                if (!e.backup.isEmpty())
                    (void)unlinkIfThere(*e.folder, e.backupPath);
            }
        }
        (void)unlinkIfThere(folder, native);
        ::close(fd);
        throw CFileException::FromErrno(err, path, true);
    }
    syncFolders(rec, folder);
    if (placed)
        placed();
    for (const Entry& e : rec.entries)
        if (!e.backup.isEmpty())
            (void)unlinkIfThere(*e.folder, e.backupPath);
    (void)unlinkIfThere(folder, native);
    (void)syncFolder(folder);
    ::close(fd);
}

FileWrite::Resolution FileWrite::ResolveCommit(const QString& record, const std::function<bool(const QString&)>& mayPut,
                                               const CommitCheck& check)
{
    using R = Resolution;
    QByteArray native = QFile::encodeName(QFileInfo(record).absoluteFilePath());
    struct stat st {};
    // Nothing there, or no place for a record (a folder that is a file or cannot be
    // searched): the reading or the save then fails with its own cause.
    if (::lstat(native.constData(), &st) != 0)
        return result(R::none);
    // Another user's link on the folder path could lead a completion or an undo into any
    // folder of this user's: the record is then left alone. The folder is walked once and
    // held; the record and its files are read and changed only in the folders held.
    Held held;
    try {
        const Place place = placeOf(QFile::decodeName(native), nullptr,
                                    QStringLiteral("a record is not followed through another user's link"));
        held = place.folder;
        native = place.path();
    } catch (const CFileException& e) {
        return result(R::unusable, e.m_strDetail);
    }
    const HeldFolder& folder = *held;
    // A record that another commit or reader puts in place meanwhile is read once more.
    for (int round = 0; round < 3; ++round) {
        if (lstatIn(folder, native, &st) != 0)
            return result(R::none);
        if (S_ISLNK(st.st_mode) || !S_ISREG(st.st_mode))
            return result(R::unusable, QStringLiteral("it is a link or not a regular file; nothing is read through it"));
        if (st.st_uid != ::geteuid())
            return result(R::unusable, QStringLiteral("it belongs to another user"));
        int fd = -1;
        if (const int err = openIn(folder, native, O_RDONLY | O_NOFOLLOW | O_NONBLOCK, &fd)) {
            if (err == ENOENT)
                continue;
            return result(R::unusable, qt_error_string(err));
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) {
            ::close(fd);
            continue;
        }
        // A commit that still runs holds the lock until its record is gone.
        QElapsedTimer waited;
        waited.start();
        bool locked = false;
        while (!(locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0) && errno == EWOULDBLOCK && waited.elapsed() < kLockWaitMs)
            QThread::msleep(20);
        if (!locked) {
            ::close(fd);
            return result(R::busy, QStringLiteral("another program is saving these files"));
        }
        struct stat now {};
        if (lstatIn(folder, native, &now) != 0 || now.st_dev != opened.st_dev || now.st_ino != opened.st_ino) {
            ::close(fd);
            continue;
        }
        const Resolution r = resolveLocked(held, native, fd, mayPut, check);
        ::close(fd);
        return r;
    }
    return result(R::busy, QStringLiteral("other programs are saving these files"));
}
