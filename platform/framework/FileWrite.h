#pragma once
// Writing and removing files with the system's own reason on failure. A failure throws
// CFileException naming the file, with the cause taken from the system's error number
// (a full disk is diskFull, a read-only folder or file accessDenied, a folder that is
// a file badPath) and the system's own text as its detail.
#include <QByteArray>
#include <QString>

namespace FileWrite {

// Replaces the file at path with bytes, through a temporary file beside it that is
// renamed over it: a failed or killed write leaves the previous file whole. A path
// that names a device or a pipe is written in place, never replaced.
void Replace(const QString& path, const QByteArray& bytes);

// Removes the file; false when there was none. Throws when it is there and stays.
bool Remove(const QString& path);

// Copies the file at from to to (through Replace). Throws for either file.
void Copy(const QString& from, const QString& to);

} // namespace FileWrite
