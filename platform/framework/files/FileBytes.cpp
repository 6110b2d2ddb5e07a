/*
 * Reads an open Qt device either whole into memory, where a size limit applies and failures come
 * back as a Result, or through a callable that fills exact-sized requests and throws on failure.
 */
#include "platform/framework/files/FileBytes.h"

#include <QtGlobal>

#include "platform/framework/archive/CArchiveException.h"
#include "platform/framework/files/CFileException.h"

namespace FileBytes {

Result ReadAll(QIODevice& device, qint64 limit, QByteArray* out)
{
    constexpr qint64 kStep = 64 * 1024;
    QByteArray bytes;
    qint64 expected = 0;
    if (!device.isSequential()) {
        expected = qMax<qint64>(device.size() - device.pos(), 0);
        if (expected > limit)
            return Result::tooLarge;
        bytes.reserve(qsizetype(expected + 1));
    }
    for (;;) {
        // What the size promises and one byte more (to see the end), then steps.
        const qint64 promised = expected - bytes.size();
        // For 10 bytes and a limit of 100 this asks for 11, gets 10, then asks for 1 and gets 0,
        // the end. The second bound lets at most one byte past the limit in, enough to prove
        // tooLarge.
        const qint64 want = qMin<qint64>(promised > 0 ? promised + 1 : (bytes.size() == expected ? 1 : kStep),
                                         limit + 1 - bytes.size());
        const qsizetype at = bytes.size();
        bytes.resize(at + qsizetype(want));
        const qint64 got = device.read(bytes.data() + at, want);
        if (got < 0)
            return Result::readError;
        // A read may be short: the unfilled tail must go before the size is compared or used as
        // the next offset.
        bytes.resize(at + qsizetype(got));
        if (bytes.size() > limit)
            return Result::tooLarge;
        if (got == 0)
            break;
    }
    *out = bytes;
    return Result::ok;
}

Source ExactReader(QFileDevice& device, const QString& path)
{
    // The device is held by reference and must outlive the returned callable; the path is copied.
    return [&device, path](char* to, qsizetype size) {
        while (size > 0) {
            const qint64 got = device.read(to, size);
            if (got < 0)
                throw CFileException::OfRead(device, path);
            if (got == 0)
                throw CArchiveException(CArchiveException::endOfFile, path);
            to += got;
            size -= qsizetype(got);
        }
    };
}

} // namespace FileBytes
