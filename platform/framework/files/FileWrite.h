#pragma once
// Writing and removing files with the system's own reason on failure. A failure throws
// CFileException naming the file, with the cause taken from the system's error number
// (a full disk is diskFull, a read-only folder or file accessDenied, a folder that is
// a file badPath) and the system's own text as its detail.
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace FileWrite {

// Replaces the file at path with bytes, through a temporary file beside it that is
// renamed over it: a failed or killed write leaves the previous file whole. The
// temporary file has no name while it is written (where the file system allows it);
// a named one ("<name>.~<hex>", for a name too long for that its start and a hash of it
// in place of <name>) that a killed save left is removed by the next save of that file. A path that names a device or a pipe is written in place, never replaced;
// a pipe that no program reads fails at once.
void Replace(const QString& path, const QByteArray& bytes);

// Like Replace, with the bytes that write puts into the open file (the temporary file, or
// the device or pipe itself). write returns 0, or the error number of its failed write;
// when it throws, the previous file stays whole as well and the exception goes on.
void ReplaceWith(const QString& path, const std::function<int(int fd)>& write);

// Writes all size bytes to the open file fd in order; 0, or the error number of the
// failed write (ENOSPC for a write that takes nothing).
int WriteAll(int fd, const char* bytes, qsizetype size);

// Removes the file; false when there was none. Throws when it is there and stays.
bool Remove(const QString& path);

// Copies the file at from to to (through Replace). Throws for either file.
void Copy(const QString& from, const QString& to);
// Copies the file at from to the first of nameFor(0), nameFor(1), ... that nothing holds,
// and returns that name. The copy is written unnamed and then linked: a link never
// replaces, so no file already there is lost to it. Throws for either file.
QString CopyToNew(const QString& from, const std::function<QString(int n)>& nameFor);

// Files replaced together or not at all. While a batch lives, every Replace, ReplaceWith
// and Copy of this thread writes its file aside and leaves the file at its path as it
// is; Commit then puts all of them in place, in the order they were written. A batch
// that ends uncommitted, or whose Commit throws, leaves every path as it was. Devices
// and pipes are written in place at once, as ever.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Throws CFileException naming the file that could not be put in place.
    void Commit();

    struct Pending;

private:
    std::unique_ptr<Pending> m_pending;
    Batch* m_outer;
};

} // namespace FileWrite
