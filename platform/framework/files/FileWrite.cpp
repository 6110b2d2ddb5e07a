#include "platform/framework/files/FileWrite.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/FileWriteParts.h"

using namespace FileWrite::Parts;

namespace {

constexpr qint64 kMaxCopySize = qint64(1) << 31;
// Unnamed files a batch keeps open; the ones after them get their names at once.
constexpr size_t kMaxOpenAside = 64;
// ".~" and at most eight hexadecimal digits after a temporary name's base.
constexpr qsizetype kTemporaryTail = 10;

[[noreturn]] void fail(int err, const QString& path) { throw CFileException::FromErrno(err, path, true); }

// A pipe or device opened without waiting: a pipe that no program reads would otherwise
// block the save for ever.
void writeInPlace(const HeldFolder& folder, const QByteArray& native, const QString& path, bool isPipe,
                  const std::function<int(int)>& write)
{
    int fd = -1;
    const int opened = openIn(folder, native, O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOFOLLOW, &fd);
    if (opened == ENXIO && isPipe)
        throw CFileException(CFileException::genericException, path,
                             QStringLiteral("a pipe that no program reads from"));
    if (opened != 0)
        fail(opened, path);
    // Once open, the writes wait for the reader as writes to a pipe do.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    int err = 0;
    try {
        err = write(fd);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0 && err == 0)
        fail(errno, path);
    if (err != 0)
        fail(err, path);
}

} // namespace

namespace FileWrite::Parts {

QByteArray folderOf(const QByteArray& native)
{
    const qsizetype slash = native.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : native.left(slash);
}

namespace {
// The longest name the folder takes.
qsizetype nameMax(const QByteArray& folder)
{
    const long max = ::pathconf(folder.constData(), _PC_NAME_MAX);
    return max > 0 ? qsizetype(max) : qsizetype(NAME_MAX);
}

// The file's name, or, where tail more bytes would be longer than the folder takes, the
// name cut short with a hash of all of it.
QByteArray baseFitting(const QByteArray& native, qsizetype tail)
{
    const QByteArray folder = folderOf(native);
    const QByteArray name = native.mid(native.lastIndexOf('/') + 1);
    const qsizetype max = nameMax(folder);
    if (name.size() + tail <= max)
        return name;
    const QByteArray hash = QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex().left(8);
    return name.left(std::max<qsizetype>(1, max - tail - hash.size() - 1)) + '~' + hash;
}
} // namespace

// Without the cut a long name saved once (straight under its name) and never again.
QByteArray temporaryBase(const QByteArray& native) { return baseFitting(native, kTemporaryTail); }

// The folder whose lock (flock) this thread's commit holds, by device and inode (the held
// folders of one save are not one object): what it does there itself under that lock
// neither waits for it nor skips for it.
struct LockedFolder {
    bool set = false;
    dev_t device = 0;
    ino_t inode = 0;
};
thread_local LockedFolder t_lockedFolder;

// Whether the folder open at dirFd is the one this thread's commit holds locked.
bool lockedByThisThread(int dirFd)
{
    struct stat st {};
    return t_lockedFolder.set && ::fstat(dirFd, &st) == 0 && st.st_dev == t_lockedFolder.device &&
           st.st_ino == t_lockedFolder.inode;
}

bool isTemporaryOf(const char* entry, const QByteArray& name)
{
    if (qstrncmp(entry, name.constData(), size_t(name.size())) != 0 || qstrncmp(entry + name.size(), ".~", 2) != 0)
        return false;
    const char* digits = entry + name.size() + 2;
    int n = 0;
    for (; digits[n]; ++n)
        if (n == 8 || !((digits[n] >= '0' && digits[n] <= '9') || (digits[n] >= 'a' && digits[n] <= 'f')))
            return false;
    return n > 0;
}

void removeLeftovers(const HeldFolder& folder, const QByteArray& native)
{
    const QByteArray name = temporaryBase(native);
    int fd = -1;
    if (reopen(folder, &fd) != 0)
        return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    // A save that holds the folder's lock is naming or placing its files: what looks
    // left over may be its own. The next save removes what is left.
    if (!lockedByThisThread(::dirfd(dir)) && ::flock(::dirfd(dir), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::closedir(dir);
        return;
    }
    struct stat st {};
    // Only this user's own files: another user's name there, a link above all, stays.
    while (const dirent* entry = ::readdir(dir))
        if (isTemporaryOf(entry->d_name, name) && ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            (void)::unlinkat(::dirfd(dir), entry->d_name, 0);
    ::closedir(dir);
}

void removeLeftovers(const QByteArray& native)
{
    try {
        const Place place = placeOf(QFile::decodeName(native));
        removeLeftovers(*place.folder, native);
    } catch (const CFileException&) {
        // another user's link on the way: nothing is removed through it
    }
}

QByteArray temporaryName(const QByteArray& native)
{
    const qsizetype slash = native.lastIndexOf('/');
    return native.left(slash + 1) + temporaryBase(native) + ".~" +
           QByteArray::number(QRandomGenerator::global()->generate(), 16);
}

QString userOf(uid_t uid)
{
    const passwd* user = ::getpwuid(uid);
    return user ? QStringLiteral("%1 (%2)").arg(QString::fromLocal8Bit(user->pw_name)).arg(uid)
                : QString::number(uid);
}

namespace {
constexpr int kMaxLinks = 40;

QByteArray absoluteOf(const QByteArray& native)
{
    if (native.startsWith('/'))
        return native;
    char cwd[PATH_MAX];
    return ::getcwd(cwd, sizeof cwd) ? QByteArray(cwd) + '/' + native : native;
}

// An open file descriptor, closed with it.
struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    void reset(int f = -1)
    {
        if (fd >= 0)
            ::close(fd);
        fd = f;
    }
    int release() { return std::exchange(fd, -1); }
};

// The folder walked one component at a time from "/", each opened relative to the one
// before without following a link: a link of this user's or of root's is read and the walk
// goes on where it leads; another user's throws naming it and its owner, with refusal
// after. What the walk checked is what it holds: a component swapped for a link after its
// look is never gone through. Where a component is not there (or no folder) the folder
// is held with that error number, and its path from there on as given. *pLinks counts the
// links followed.
Held walkTo(const QByteArray& native, const QString& path, const QString& refusal, int* pLinks)
{
    auto held = std::make_shared<HeldFolder>();
    QList<QByteArray> todo = absoluteOf(native).split('/');
    QByteArray done; // no links in it; "" is the root
    Fd cur(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    const auto stop = [&](int err, const QByteArray& at) {
        held->err = err;
        todo.prepend(at);
        held->path = todo.join('/');
        return held;
    };
    if (cur.fd < 0)
        return stop(errno, QByteArray());
    while (!todo.isEmpty()) {
        const QByteArray c = todo.takeFirst();
        if (c.isEmpty() || c == ".")
            continue;
        if (c == "..") {
            const int up = ::openat(cur.fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (up < 0)
                return stop(errno, done + "/..");
            cur.reset(up);
            done = done.left(std::max<qsizetype>(0, done.lastIndexOf('/')));
            continue;
        }
        const QByteArray at = done + '/' + c;
        Fd next(::openat(cur.fd, c.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat st {};
        if (next.fd < 0 || ::fstat(next.fd, &st) != 0)
            return stop(errno, at);
        if (S_ISDIR(st.st_mode)) {
            cur.reset(next.release());
            done = at;
            continue;
        }
        if (!S_ISLNK(st.st_mode))
            return stop(ENOTDIR, at);
        if (st.st_uid != ::geteuid() && st.st_uid != 0)
            throw CFileException(CFileException::accessDenied, path,
                                 QStringLiteral("%1 is a link of user %2; %3").arg(QFile::decodeName(at), userOf(st.st_uid), refusal));
        if (++*pLinks > kMaxLinks)
            fail(ELOOP, path);
        QByteArray to(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlinkat(next.fd, "", to.data(), size_t(to.size()));
        if (n <= 0 || n >= to.size())
            fail(n < 0 ? errno : ENAMETOOLONG, path);
        to.truncate(n);
        todo = to.split('/') + todo;
        if (to.startsWith('/')) {
            done.clear();
            cur.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (cur.fd < 0)
                return stop(errno, QByteArray());
        }
    }
    held->path = done.isEmpty() ? QByteArray("/") : done;
    // Read-only where it may be read: its entries are listed, it is synced and locked.
    const int readable = ::openat(cur.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable >= 0)
        held->fd = readable;
    else {
        held->readErr = errno;
        held->fd = cur.release();
    }
    return held;
}

const QString kSaveRefusal = QStringLiteral("a save does not write through another user's link");

Place placeIn(const QByteArray& native, const QString& path, FolderCache* pCache, const QString& refusal, int* pLinks)
{
    const qsizetype slash = native.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : native.left(slash);
    Place place;
    if (pCache && pCache->held && pCache->given == folder) {
        place.folder = pCache->held;
    } else {
        place.folder = walkTo(folder, path, refusal, pLinks);
        if (pCache) {
            pCache->given = folder;
            pCache->held = place.folder;
        }
    }
    place.name = native.mid(slash + 1);
    return place;
}
} // namespace

HeldFolder::~HeldFolder()
{
    if (fd >= 0)
        ::close(fd);
}

QByteArray Place::path() const { return (folder->path == "/" ? QByteArray() : folder->path) + '/' + name; }

namespace {
QByteArray baseName(const QByteArray& native) { return native.mid(native.lastIndexOf('/') + 1); }
int errOr(int rc) { return rc == 0 ? 0 : errno; }
} // namespace

int openIn(const HeldFolder& folder, const QByteArray& native, int flags, int* pFd, mode_t mode)
{
    if (folder.err != 0)
        return folder.err;
    *pFd = ::openat(folder.fd, baseName(native).constData(), flags | O_CLOEXEC, mode);
    return *pFd >= 0 ? 0 : errno;
}

int lstatIn(const HeldFolder& folder, const QByteArray& native, struct stat* pSt)
{
    if (folder.err != 0)
        return folder.err;
    return errOr(::fstatat(folder.fd, baseName(native).constData(), pSt, AT_SYMLINK_NOFOLLOW));
}

int renameIn(const HeldFolder& folder, const QByteArray& from, const QByteArray& to)
{
    if (folder.err != 0)
        return folder.err;
    return errOr(::renameat(folder.fd, baseName(from).constData(), folder.fd, baseName(to).constData()));
}

int unlinkIn(const HeldFolder& folder, const QByteArray& native)
{
    if (folder.err != 0)
        return folder.err;
    return errOr(::unlinkat(folder.fd, baseName(native).constData(), 0));
}

int linkIn(const HeldFolder& folder, const QByteArray& from, const QByteArray& to)
{
    if (folder.err != 0)
        return folder.err;
    return errOr(::linkat(folder.fd, baseName(from).constData(), folder.fd, baseName(to).constData(), 0));
}

int linkFdIn(int fd, const HeldFolder& folder, const QByteArray& native)
{
    if (folder.err != 0)
        return folder.err;
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
    return errOr(::linkat(AT_FDCWD, proc.constData(), folder.fd, baseName(native).constData(), AT_SYMLINK_FOLLOW));
}

int reopen(const HeldFolder& folder, int* pFd)
{
    if (folder.err != 0)
        return folder.err;
    *pFd = ::openat(folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return *pFd >= 0 ? 0 : errno;
}

Place placeOf(const QString& path, FolderCache* pCache, const QString& refusal)
{
    int links = 0;
    return placeIn(QFile::encodeName(path), path, pCache, refusal.isEmpty() ? kSaveRefusal : refusal, &links);
}

Place targetOf(const QString& path, FolderCache* pCache)
{
    // In a folder that others may add names to, another user's link could lead a save to
    // any file or folder of this user's: every link on the way is checked by its owner,
    // once, and the save then works in the folders the walk holds, whatever the kernel's
    // fs.protected_symlinks says and whatever is swapped on the path meanwhile.
    int links = 0;
    const Place named = placeIn(QFile::encodeName(path), path, pCache, kSaveRefusal, &links);
    // At the file's own name only links of this user's are followed, one by one.
    Place at = named;
    for (;;) {
        struct stat st {};
        if (lstatIn(*at.folder, at.name, &st) != 0)
            return named; // a link to nothing is replaced itself
        if (!S_ISLNK(st.st_mode))
            return at;
        if (st.st_uid != ::geteuid())
            throw CFileException(CFileException::accessDenied, path,
                                 QStringLiteral("%1 is a link of user %2; %3").arg(QFile::decodeName(at.path()), userOf(st.st_uid), kSaveRefusal));
        if (++links > kMaxLinks)
            fail(ELOOP, path);
        QByteArray to(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlinkat(at.folder->fd, at.name.constData(), to.data(), size_t(to.size()));
        if (n <= 0 || n >= to.size())
            return named;
        to.truncate(n);
        // The file it leads to, in that file's folder, that folder's links checked too.
        to = to.startsWith('/') ? to : at.folder->path + '/' + to;
        at.folder = walkTo(folderOf(to), path, kSaveRefusal, &links);
        at.name = to.mid(to.lastIndexOf('/') + 1);
    }
}

int syncFolder(const HeldFolder& folder)
{
    if (folder.err != 0)
        return folder.err;
    if (folder.readErr != 0)
        return folder.readErr;
    return ::fsync(folder.fd) == 0 || errno == EINVAL ? 0 : errno;
}

bool noLinks(int err) { return err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EMLINK; }

int placeNamed(const HeldFolder& folder, const QByteArray& temp, const QByteArray& target, bool* pMoved)
{
    *pMoved = false;
    if (folder.err != 0)
        return folder.err;
    const QByteArray from = baseName(temp), to = baseName(target);
    if (::linkat(folder.fd, from.constData(), folder.fd, to.constData(), 0) == 0)
        return 0;
    if (!noLinks(errno))
        return errno;
    // FAT and exFAT have no links: the whole file is renamed to the name, which the
    // kernel refuses to replace.
    if (::renameat2(folder.fd, from.constData(), folder.fd, to.constData(), RENAME_NOREPLACE) == 0) {
        *pMoved = true;
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // Nor that (FUSE's FAT): a rename while this folder's lock is held and nothing lies
    // there. Every save of ours places its names under that lock; a program of another
    // kind that makes the name between the look and the rename loses its file.
    int dir = -1;
    if (const int err = reopen(folder, &dir))
        return err;
    int err = 0;
    for (int waited = 0; !lockedByThisThread(dir) && ::flock(dir, LOCK_EX | LOCK_NB) != 0; waited += 10) {
        if (errno != EWOULDBLOCK || waited >= 5000) {
            err = errno;
            break;
        }
        ::usleep(10000);
    }
    struct stat st {};
    if (err == 0 && ::fstatat(folder.fd, to.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        err = EEXIST;
    else if (err == 0 && errno != ENOENT)
        err = errno;
    else if (err == 0 && ::renameat(folder.fd, from.constData(), folder.fd, to.constData()) != 0)
        err = errno;
    else if (err == 0)
        *pMoved = true;
    ::close(dir); // and the lock with it
    return err;
}

WrittenHash::WrittenHash() : m_head(int(kHashHead), '\0') {}

void WrittenHash::Add(const char* bytes, qint64 size, qint64 at)
{
    if (!m_inOrder || size <= 0)
        return;
    m_size = std::max(m_size, at + size);
    if (at < kHashHead) {
        const qint64 n = std::min(size, kHashHead - at);
        std::memcpy(m_head.data() + at, bytes, size_t(n));
        bytes += n;
        size -= n;
        at += n;
    }
    if (size == 0)
        return;
    if (at != m_next) {
        m_inOrder = false;
        return;
    }
    m_rest.addData(QByteArrayView(bytes, size));
    m_next += size;
}

bool WrittenHash::Whole(qint64 size) const { return m_inOrder && size == m_size && (size <= kHashHead || m_next == size); }

QByteArray WrittenHash::Result()
{
    m_rest.addData(QByteArrayView(m_head).first(std::min(m_size, kHashHead)));
    return m_rest.result().toHex();
}

namespace {
thread_local HashingWrites* t_hashing = nullptr;
// The written bytes that go to the disk at once, as the file is written.
constexpr qint64 kSendToDisk = qint64(4) << 20;
} // namespace

HashingWrites::HashingWrites(int fd, WrittenHash* hash) : m_fd(fd), m_hash(hash), m_outer(t_hashing)
{
    if (hash)
        t_hashing = this;
}

HashingWrites::~HashingWrites()
{
    if (m_hash)
        t_hashing = m_outer;
}

HashingWrites* HashingWrites::Of(int fd) { return t_hashing && fd == t_hashing->m_fd ? t_hashing : nullptr; }

void HashingWrites::Wrote(const char* bytes, qint64 size, qint64 at)
{
    m_hash->Add(bytes, size, at);
    if (at + size - m_sent >= kSendToDisk) {
        (void)::sync_file_range(m_fd, off_t(m_sent), off_t(at + size - m_sent), SYNC_FILE_RANGE_WRITE);
        m_sent = at + size;
    }
}

} // namespace FileWrite::Parts

QString FileWrite::CommitRecordPath(const QString& path)
{
    const QByteArray native = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    static constexpr char kTail[] = ".saving";
    return QFile::decodeName(native.left(native.lastIndexOf('/') + 1) + baseFitting(native, qsizetype(sizeof kTail - 1)) + kTail);
}

namespace {

bool canLinkUnnamed()
{
    // linkat of /proc/self/fd/N names an unnamed file without privileges.
    static const bool procFds = ::access("/proc/self/fd", X_OK) == 0;
    return procFds;
}

// A file written beside its target, not yet in its place: unnamed while fd is open and
// temp empty, else under temp.
struct Aside {
    QByteArray target;
    Held folder; // target's, where its temporary lies too
    QString path;
    int fd = -1;
    QByteArray temp;
    qint64 size = 0;
    QByteArray hash; // of the bytes as written (WrittenHash), where all were seen

    Aside() = default;
    Aside(Aside&& o) noexcept
        : target(o.target), folder(o.folder), path(o.path), fd(o.fd), temp(o.temp), size(o.size), hash(o.hash)
    {
        o.fd = -1;
        o.temp.clear();
    }
    Aside& operator=(Aside&& o) noexcept
    {
        std::swap(target, o.target);
        std::swap(folder, o.folder);
        std::swap(path, o.path);
        std::swap(fd, o.fd);
        std::swap(temp, o.temp);
        std::swap(size, o.size);
        std::swap(hash, o.hash);
        return *this;
    }
    ~Aside() { discard(); }

    void discard()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        if (!temp.isEmpty())
            (void)unlinkIn(*folder, temp);
        temp.clear();
    }

    // Gives the file its temporary name and closes it; 0 or the error number.
    int name()
    {
        if (temp.isEmpty()) {
            for (int attempt = 0;; ++attempt) {
                const QByteArray candidate = temporaryName(target);
                const int err = linkFdIn(fd, *folder, candidate);
                if (err == 0) {
                    temp = candidate;
                    break;
                }
                if (err != EEXIST || attempt > 100)
                    return err;
            }
        }
        if (fd >= 0) {
            const int closed = ::close(fd);
            fd = -1;
            if (closed != 0)
                return errno;
        }
        return 0;
    }

    // Puts the named file in place; 0 or the error number.
    int rename()
    {
        if (const int err = renameIn(*folder, temp, target))
            return err;
        temp.clear();
        return 0;
    }
};

// err, or ENOSPC where the folder's file system has no free block left: FUSE's FAT answers
// a write to a full stick with EPERM, which read as a denied access.
int causeOf(int err, const HeldFolder& folder)
{
    struct statvfs fs {};
    if (err == EPERM && folder.fd >= 0 && ::fstatvfs(folder.fd, &fs) == 0 && fs.f_blocks > 0 && fs.f_bavail == 0)
        return ENOSPC;
    return err;
}

// Writes the new file beside native with write; with hashed, its bytes are hashed as they
// are written. Throws, leaving nothing behind, when the file cannot be made or write fails.
Aside writeAside(const Place& place, const QString& path, const struct stat* previous,
                 const std::function<int(int)>& write, bool hashed = false)
{
    std::unique_ptr<WrittenHash> hash;
    if (hashed) {
        QString missing;
        if (!Sha256::LibraryLoads(&missing))
            throw CFileException(CFileException::genericException, path, missing);
        hash = std::make_unique<WrittenHash>();
    }
    Aside a;
    a.target = place.path();
    a.folder = place.folder;
    a.path = path;
    const HeldFolder& folder = *place.folder;
    if (canLinkUnnamed() && folder.err == 0)
        a.fd = ::openat(folder.fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    // Where the file system has no unnamed files, a named one.
    for (int attempt = 0; a.fd < 0; ++attempt) {
        a.temp = temporaryName(a.target);
        const int err = openIn(folder, a.temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, &a.fd, 0666);
        if (err != 0) {
            a.fd = -1;
            a.temp.clear();
            if (err != EEXIST || attempt > 100)
                fail(causeOf(err, folder), path);
        }
    }
    if (previous)
        (void)::fchmod(a.fd, previous->st_mode & 07777);
    int err = 0;
    {
        const HashingWrites hashing(a.fd, hash.get());
        err = write(a.fd); // a throw discards a
    }
    if (err != 0)
        fail(causeOf(err, folder), path);
    struct stat st {};
    if (hash && ::fstat(a.fd, &st) == 0 && hash->Whole(qint64(st.st_size))) {
        a.size = qint64(st.st_size);
        a.hash = hash->Result();
    }
    return a;
}

// The bytes of a file written aside on the disk: 0 or the error number. Without it a power
// cut after the rename could leave an empty or short file where the old one was.
int syncAside(const Aside& a)
{
    int fd = a.fd;
    if (fd < 0)
        if (const int err = openIn(*a.folder, a.temp, O_RDONLY | O_NOFOLLOW, &fd))
            return err;
    const int err = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    if (fd != a.fd)
        ::close(fd);
    return err;
}

// Syncs the folders of the files: their new names reach the disk. 0 or the first error number.
int syncFoldersOf(const std::vector<Held>& folders)
{
    std::vector<const HeldFolder*> done;
    int first = 0;
    for (const Held& folder : folders) {
        if (std::find(done.begin(), done.end(), folder.get()) != done.end())
            continue;
        done.push_back(folder.get());
        if (const int err = syncFolder(*folder); err != 0 && first == 0)
            first = err;
    }
    return first;
}

// Puts one file in place: 0 or the error number; nothing is left beside it on failure.
// The file is synced before it takes the name and the folder after.
int putInPlace(Aside& a, bool existed)
{
    if (const int err = syncAside(a))
        return err;
    if (!existed && a.temp.isEmpty()) {
        // A new file takes its name straight away: no moment with a temporary name.
        const int linked = linkFdIn(a.fd, *a.folder, a.target);
        if (linked == 0) {
            const int closed = ::close(a.fd);
            a.fd = -1;
            if (closed != 0) {
                const int err = errno;
                (void)unlinkIn(*a.folder, a.target);
                return err;
            }
            return syncFolder(*a.folder);
        }
        if (linked != EEXIST)
            return linked;
    }
    if (const int err = a.name())
        return err;
    if (const int err = a.rename())
        return err;
    return syncFolder(*a.folder);
}

} // namespace

struct FileWrite::Batch::Pending {
    std::vector<Aside> files;
    size_t open = 0;
    QStringList removed;
    QString record;
    std::function<void()> check;
    std::function<void()> placed;
    FolderCache folders; // the folder path resolved once for all the batch's files
    bool busy = false;   // a write refused for another save's running commit
};

namespace {
thread_local FileWrite::Batch* t_batch = nullptr;
thread_local FileWrite::Batch::Pending* t_pending = nullptr;
} // namespace

FileWrite::Batch::Batch(const QString& record) : m_pending(std::make_unique<Pending>()), m_outer(t_batch)
{
    m_pending->record = record;
    t_batch = this;
    t_pending = m_pending.get();
}

FileWrite::Batch::~Batch()
{
    t_batch = m_outer;
    t_pending = m_outer ? m_outer->m_pending.get() : nullptr;
}

void FileWrite::Batch::Remove(const QString& path) { m_pending->removed.append(path); }

bool FileWrite::Batch::Busy() const { return m_pending->busy; }

void FileWrite::Batch::SetCheck(std::function<void()> check, std::function<void()> placed)
{
    m_pending->check = std::move(check);
    m_pending->placed = std::move(placed);
}

namespace {
// The folder's lock (flock) while it lives. Two checked saves of one file at one instant
// are one after the other: the later one's check sees the earlier one's file. Where the
// file system keeps no locks on a folder the save goes on without one.
class FolderLock {
public:
    explicit FolderLock(const HeldFolder& folder)
    {
        (void)reopen(folder, &m_fd);
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat st {};
        if (m_fd >= 0 && ::fstat(m_fd, &st) == 0)
            t_lockedFolder = LockedFolder{true, st.st_dev, st.st_ino};
    }
    ~FolderLock()
    {
        if (m_fd >= 0) {
            t_lockedFolder = LockedFolder{};
            ::close(m_fd); // and the lock with it
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd = -1;
};
} // namespace

void (*FileWrite::Parts::g_beforeCommit)() = nullptr;

void FileWrite::Batch::Commit()
{
    if (g_beforeCommit)
        g_beforeCommit();
    const QString record = m_pending->record;
    std::vector<Aside> files = std::move(m_pending->files);
    const QStringList removed = std::move(m_pending->removed);
    m_pending->files.clear();
    m_pending->removed.clear();
    m_pending->open = 0;
    // All synced and named first, so that a failure leaves every path as it was; a rename
    // beside the file then does not fail for want of space, and no file goes in place
    // before its bytes are on the disk.
    for (Aside& a : files)
        if (const int err = syncAside(a))
            fail(err, a.path);
    // The files take their temporary names and their places under the folder's lock,
    // which another save's removal of what killed saves left takes too: it never removes
    // a name of this save between its naming and its rename. With a record the lock lasts
    // the whole commit: two commits of one file are one after the other, and the later
    // one's check sees the earlier one's files, never its second names half made.
    std::unique_ptr<FolderLock> lock;
    if (!files.empty())
        lock = std::make_unique<FolderLock>(*files.front().folder);
    for (Aside& a : files)
        if (const int err = a.name())
            fail(err, a.path);
    if (record.isEmpty()) {
        if (m_pending->check)
            m_pending->check();
        std::vector<Held> targets;
        for (Aside& a : files) {
            if (const int err = a.rename())
                fail(err, a.path);
            targets.push_back(a.folder);
        }
        // The new names on the disk before the save counts as done.
        if (const int err = syncFoldersOf(targets))
            fail(err, files.front().path);
        if (m_pending->placed)
            m_pending->placed();
        lock.reset();
        targets.clear();
        for (const QString& path : removed) {
            const Place target = placeOf(path, &m_pending->folders);
            if (const int err = unlinkIn(*target.folder, target.name); err == 0)
                targets.push_back(target.folder);
            else if (err != ENOENT)
                throw CFileException::FromErrno(err, QFile::decodeName(target.path()), false);
        }
        if (const int err = syncFoldersOf(targets))
            fail(err, removed.front());
        return;
    }
    std::vector<CommitFile> commit;
    for (const Aside& a : files)
        commit.push_back({false, a.path, a.target, a.folder, a.temp, a.size, a.hash});
    for (const QString& path : removed)
        commit.push_back({true, path, QFile::encodeName(path), Held(), QByteArray(), 0, QByteArray()});
    // What the commit took in place, or left to its record, is not the batch's to discard.
    const auto handedOver = [&] {
        for (size_t i = 0; i < files.size(); ++i)
            if (commit[i].temp.isEmpty())
                files[i].temp.clear();
    };
    try {
        CommitWithRecord(record, commit, m_pending->check, &m_pending->folders, m_pending->placed);
    } catch (...) {
        handedOver();
        throw;
    }
    handedOver();
}

namespace {
// Writes all of bytes with write(buffer, count, offset), from at on, and hands each part
// written to the file's hashing where it has one: 0 or the error number.
template <typename Write>
int writeWhole(HashingWrites* hash, const char* bytes, qsizetype size, qint64 at, Write write)
{
    while (size > 0) {
        const ssize_t n = write(bytes, size_t(size), at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        if (hash)
            hash->Wrote(bytes, qint64(n), at);
        at += n;
        bytes += n;
        size -= n;
    }
    return 0;
}
} // namespace

int FileWrite::WriteAll(int fd, const char* bytes, qsizetype size)
{
    HashingWrites* hash = HashingWrites::Of(fd);
    const qint64 at = hash && size > 0 ? qint64(::lseek(fd, 0, SEEK_CUR)) : 0;
    if (at < 0) {
        hash->Lose();
        hash = nullptr;
    }
    return writeWhole(hash, bytes, size, at,
                      [fd](const char* b, size_t n, qint64) { return ::write(fd, b, n); });
}

int FileWrite::WriteAt(int fd, const char* bytes, qsizetype size, qint64 at)
{
    return writeWhole(HashingWrites::Of(fd), bytes, size, at,
                      [fd](const char* b, size_t n, qint64 offset) { return ::pwrite(fd, b, n, off_t(offset)); });
}

QString FileWrite::SaveTarget(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    FolderCache folder;
    const QByteArray target = targetOf(absolute, &folder).path();
    // Only a link at the file's name leads elsewhere: the folder's links lead to the same
    // folder, which keeps the name the user gave it.
    return target == placeOf(absolute, &folder).path() ? absolute : QFile::decodeName(target);
}

QString FileWrite::ReadTarget(const QString& path)
{
    try {
        return SaveTarget(path);
    } catch (const CFileException&) {
        return path; // read as the system reads it; a save there refuses it
    }
}

void FileWrite::Replace(const QString& path, const QByteArray& bytes)
{
    ReplaceWith(path, [&bytes](int fd) { return WriteAll(fd, bytes.constData(), bytes.size()); });
}

void FileWrite::ReplaceWith(const QString& path, const std::function<int(int fd)>& write)
{
    // Resolved once: a link of this user's leads to the file replaced, the link stays;
    // another user's link is refused before any file is opened.
    const Place place = targetOf(path, t_pending ? &t_pending->folders : nullptr);
    const QByteArray native = place.path();
    const HeldFolder& folder = *place.folder;
    struct stat st {};
    // Not followed: a link there now leads to nothing or was put there after the look, and
    // is replaced itself.
    const bool exists = lstatIn(folder, native, &st) == 0 && !S_ISLNK(st.st_mode);
    if (exists && S_ISDIR(st.st_mode))
        fail(EISDIR, path);
    if (exists && !S_ISREG(st.st_mode)) {
        writeInPlace(folder, native, path, S_ISFIFO(st.st_mode), write);
        return;
    }
    // A file that may not be written is not replaced either.
    if (exists && ::faccessat(folder.fd, place.name.constData(), W_OK, AT_SYMLINK_NOFOLLOW) != 0)
        fail(errno, path);

    // A record in the way keeps every file as it is: what its commit left beside them
    // is needed to complete or undo it.
    if (t_pending && !t_pending->record.isEmpty()) {
        // Looked for in the folder the batch holds, where it is that of the record.
        const FolderCache& held = t_pending->folders;
        const bool same = held.held && held.given == folderOf(QFile::encodeName(t_pending->record));
        try {
            GuardRecordPath(t_pending->record, same ? held.held.get() : nullptr);
        } catch (const CFileException& e) {
            t_pending->busy = t_pending->busy || e.m_cause == CFileException::sharingViolation;
            throw;
        }
    }
    // What killed saves of this file left goes first, and gives its space back.
    removeLeftovers(folder, native);
    // A record proves each new file by its hash, taken as the bytes are written.
    Aside a = writeAside(place, path, exists ? &st : nullptr, write, t_pending && !t_pending->record.isEmpty());
    if (Batch::Pending* pending = t_pending) {
        // Kept for the batch's Commit; a file written twice keeps its last bytes.
        for (auto it = pending->files.begin(); it != pending->files.end(); ++it)
            if (it->target == native) {
                if (it->fd >= 0)
                    --pending->open;
                pending->files.erase(it);
                break;
            }
        if (a.fd >= 0 && a.temp.isEmpty() && pending->open >= kMaxOpenAside)
            if (const int err = a.name())
                fail(err, path);
        if (a.fd >= 0)
            ++pending->open;
        pending->files.push_back(std::move(a));
        return;
    }
    if (const int err = putInPlace(a, exists))
        fail(err, path);
}

bool FileWrite::Remove(const QString& path)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    throw CFileException::FromErrno(errno, path, false);
}

namespace {
// The bytes of in (the file at from), at most limit of them, a block at a time: no copy
// of the whole file is held.
std::function<int(int)> copyOf(QFile& in, const QString& from, qint64 limit)
{
    return [&in, from, limit](int fd) {
        QByteArray block(64 * 1024, Qt::Uninitialized);
        qint64 copied = 0;
        for (;;) {
            const qint64 got = in.read(block.data(), block.size());
            if (got < 0 || (copied += got) > limit)
                throw CFileException::OfRead(in, from);
            if (got == 0)
                return 0;
            if (const int err = FileWrite::WriteAll(fd, block.constData(), qsizetype(got)))
                return err;
        }
    };
}

void openForCopy(QFile& in, const QString& from, qint64 limit)
{
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || in.size() > limit)
        throw CFileException::OfRead(in, from);
}
} // namespace

void FileWrite::Copy(const QString& from, const QString& to)
{
    QFile in(from);
    openForCopy(in, from, kMaxCopySize);
    ReplaceWith(to, copyOf(in, from, kMaxCopySize));
}

QString FileWrite::CopyToNew(const QString& from, const std::function<QString(int n)>& nameFor)
{
    QFile in(from);
    // Any size: a copy that keeps measurements must not be refused for its size.
    constexpr qint64 anySize = std::numeric_limits<qint64>::max();
    openForCopy(in, from, anySize);
    const QString first = nameFor(0);
    // Not through another user's link on the way either.
    FolderCache folders;
    const Place firstPlace = placeOf(first, &folders);
    removeLeftovers(*firstPlace.folder, firstPlace.path());
    const std::function<int(int)> copy = copyOf(in, from, anySize);
    // On the disk before it has a name: a copy named after a crash is whole.
    Aside a = writeAside(firstPlace, first, nullptr, [&copy](int fd) {
        const int err = copy(fd);
        return err != 0 ? err : (::fsync(fd) == 0 ? 0 : errno);
    });
    for (int n = 0;; ++n) {
        const QString name = n == 0 ? first : nameFor(n);
        const Place place = placeOf(name, &folders);
        const QByteArray target = place.path();
        // The copy lies in the folder the first name's walk holds: a name elsewhere is no
        // place for it.
        if (place.folder != a.folder)
            throw CFileException(CFileException::badPath, name, QStringLiteral("not beside %1").arg(first));
        int err = 0;
        if (a.temp.isEmpty()) {
            err = linkFdIn(a.fd, *a.folder, target);
        } else {
            // Closed first: where there are no links the file itself is renamed.
            if (a.fd >= 0 && ::close(a.fd) != 0)
                err = errno;
            a.fd = -1;
            bool moved = false;
            if (err == 0 && (err = placeNamed(*a.folder, a.temp, target, &moved)) == 0 && moved)
                a.temp.clear();
            if (err != 0 && err != EEXIST)
                fail(err, name);
        }
        if (err == 0) {
            if (a.fd >= 0) {
                const int closed = ::close(a.fd);
                a.fd = -1;
                // A copy that could not be closed may be incomplete: it does not stay.
                if (closed != 0) {
                    err = errno;
                    (void)unlinkIn(*a.folder, target);
                    fail(err, name);
                }
            }
            // The copy's name on the disk too before it counts as kept.
            if ((err = syncFolder(*a.folder)) != 0)
                fail(err, name);
            return name; // the temporary name, where there was one, goes with a
        }
        if (err != EEXIST)
            fail(err, name);
    }
}
