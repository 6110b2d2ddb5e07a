/*
 * Writes, copies and removes files through POSIX calls and turns their errno into CFileException.
 * Replace and Copy both go through ReplaceWith, which has a callback fill a temporary file and
 * renames it over the target once the write and the close have succeeded. The callback reports
 * failure by returning an errno value or by throwing, and 0 means success.
 */
#include "platform/framework/FileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/CFileException.h"

namespace {

constexpr qint64 kMaxCopySize = qint64(1) << 31;

[[noreturn]] void fail(int err, const QString& path) { throw CFileException::FromErrno(err, path, true); }

void writeInPlace(const QByteArray& native, const QString& path, const std::function<int(int)>& write)
{
    const int fd = ::open(native.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        fail(errno, path);
    int err = 0;
    try {
        err = write(fd);
    } catch (...) {
        ::close(fd);
        throw;
    }
    // A close can report a write error that was held back until then. It counts only when the
    // callback gave none, so the first cause is the one thrown.
    if (::close(fd) != 0 && err == 0)
        fail(errno, path);
    if (err != 0)
        fail(err, path);
}

} // namespace

int FileWrite::WriteAll(int fd, const char* bytes, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // No progress on a non-empty span would loop for ever, so it is reported as a full disk.
        if (n == 0)
            return ENOSPC;
        // A write may take only part of the span: when 4096 of 10000 bytes were taken, the next
        // round offers the other 5904.
        bytes += n;
        size -= n;
    }
    return 0;
}

void FileWrite::Replace(const QString& path, const QByteArray& bytes)
{
    ReplaceWith(path, [&bytes](int fd) { return WriteAll(fd, bytes.constData(), bytes.size()); });
}

void FileWrite::ReplaceWith(const QString& path, const std::function<int(int fd)>& write)
{
    QString target = path;
    // A link is followed: the file it leads to is replaced, the link stays.
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists())
        target = info.canonicalFilePath();
    const QByteArray native = QFile::encodeName(target);
    struct stat st {};
    const bool exists = ::stat(native.constData(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        fail(EISDIR, path);
    if (exists && !S_ISREG(st.st_mode)) {
        writeInPlace(native, path, write);
        return;
    }
    // A file that may not be written is not replaced either.
    if (exists && ::access(native.constData(), W_OK) != 0)
        fail(errno, path);

    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = native + ".~" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        // O_EXCL refuses a name already in use, so no other file is overwritten. A clash draws a
        // new random name, up to a limit; any other error ends the loop at once.
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt > 100))
            fail(errno, path);
    }
    // The new file takes over the old one's permission bits, which the rename would otherwise
    // replace by 0666 less the umask.
    if (exists)
        (void)::fchmod(fd, st.st_mode & 07777);
    int err = 0;
    try {
        err = write(fd);
    } catch (...) {
        ::close(fd);
        ::unlink(temp.constData());
        throw;
    }
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(temp.constData(), native.constData()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(temp.constData());
        fail(err, path);
    }
}

bool FileWrite::Remove(const QString& path)
{
    // Unlike in ReplaceWith, a link is not followed: the link itself is removed.
    if (::unlink(QFile::encodeName(path).constData()) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    throw CFileException::FromErrno(errno, path, false);
}

void FileWrite::Copy(const QString& from, const QString& to)
{
    QFile in(from);
    // Anything above 2 GiB is refused before the target is touched. The running total below
    // repeats the test for a file that grows while it is read.
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || in.size() > kMaxCopySize)
        throw CFileException::OfRead(in, from);
    // A block at a time: no copy of the whole file is held.
    ReplaceWith(to, [&](int fd) {
        QByteArray block(64 * 1024, Qt::Uninitialized);
        qint64 copied = 0;
        for (;;) {
            const qint64 got = in.read(block.data(), block.size());
            if (got < 0 || (copied += got) > kMaxCopySize)
                throw CFileException::OfRead(in, from);
            if (got == 0)
                return 0;
            if (const int err = WriteAll(fd, block.constData(), qsizetype(got)))
                return err;
        }
    });
}
