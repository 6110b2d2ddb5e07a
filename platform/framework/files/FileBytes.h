#pragma once
// Reading a whole file with an upper bound. Only what the file holds is allocated, not
// the bound: QIODevice::read(limit) reserves the limit up front, however small the file.
#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>
#include <QString>

#include <functional>

namespace FileBytes {

enum class Result { ok, tooLarge, readError };

// Reads from the device's position to its end into *out. tooLarge as soon as more than
// limit bytes are there (also when the file grows while it is read); *out is then left
// as it was, as on a read error (the device's errorString() says why).
Result ReadAll(QIODevice& device, qint64 limit, QByteArray* out);

// The source of a loading archive over the device from its position (CArchive::Source):
// reads exactly the bytes asked for. A read error throws CFileException for path, a
// device that ends first CArchiveException endOfFile.
using Source = std::function<void(char* to, qsizetype size)>;
Source ExactReader(QFileDevice& device, const QString& path);

} // namespace FileBytes
