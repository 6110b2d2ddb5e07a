/*
 * Turns the bytes of a profile file into decay curves in dB for the bands of one channel. Read
 * picks the file and its decoder from the channel's instrument type; the decoder counts the whole
 * rows and hands fill a function that computes one point from a row and a band. fill checks the
 * set-up and the records, then stores the curves band by band. Bad content returns false with a
 * text, while a file that is missing or cannot be read throws.
 */
#include "control/instrument/CReverbProfileFile.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

#include "control/instrument/CReverbParamParser.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/FileBytes.h"

namespace mirelda {

namespace {
constexpr qsizetype kDatHeader = 3;
constexpr qsizetype kDatRow = 52;
constexpr int kDatFirstBand = 17;
constexpr int kDatLastBand = 40;

// Returns false so that a caller can set the text and fail in one statement; error may be null.
bool failReverbProfileFile(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Puts the profiles of the bands first..last (within the set-up's range) into a copy of
// the records; value(row, band) gives a profile point.
template <typename Value>
bool fill(const CMeasSetup& setup, int channel, int first, int last, qsizetype rows,
          QVector<CReverbProfileInfo>& records, QString* error, Value value)
{
    if (channel != 1 && channel != 2)
        return failReverbProfileFile(error, QStringLiteral("channel %1 has no decay profile").arg(channel));
    if (!setup.HasValidBandRange())
        return failReverbProfileFile(error, QStringLiteral("the set-up has no valid band range"));
    if (records.size() < CReverbParamParser::RecordCount(setup))
        return failReverbProfileFile(error, QStringLiteral("too few records"));
    // Work goes on in a copy, which detaches from records at the first out[index], so a failure at
    // a later band leaves the caller's records untouched.
    QVector<CReverbProfileInfo> out = records;
    // Only bands in both ranges are walked, so value is not asked for a band outside a row: a
    // set-up of 13 to 43 with first 17 and last 40 fills 17 to 40. Without a common band nothing
    // changes and the call still succeeds.
    for (int band = std::max(first, setup.GetLowerFreq()); band <= std::min(last, setup.GetUpperFreq()); ++band) {
        const int index = CReverbParamParser::RecordIndex(setup, channel, band);
        if (index < 0 || index >= out.size())
            return failReverbProfileFile(error, QStringLiteral("no record for channel %1, band %2").arg(channel).arg(band));
        CReverbProfileInfo& rec = out[index];
        QVector<float> profile(rows, 0.0f);
        for (qsizetype r = 0; r < rows; ++r)
            profile[r] = value(r, band);
        // The parameters F1 to F10 of the record stay as they are.
        rec.SetRowsPerPoint(1);
        rec.SetProfile(profile);
    }
    records = out;
    return true;
}
} // namespace

bool CReverbProfileFile::DecodeDat(const QByteArray& bytes, const CMeasSetup& setup, int channel,
                                   QVector<CReverbProfileInfo>& records, QString* error)
{
    if (bytes.size() > kMaxFileSize)
        return failReverbProfileFile(error, QStringLiteral("profile file of %1 bytes").arg(bytes.size()));
    // 107 bytes give (107 - 3) / 52 = 2 rows, 54 bytes give none.
    const qsizetype rows = bytes.size() < kDatHeader ? 0 : (bytes.size() - kDatHeader) / kDatRow;
    if (rows == 0)
        return failReverbProfileFile(error, QStringLiteral("profile file without data"));
    const char* data = bytes.constData();
    return fill(setup, channel, kDatFirstBand, kDatLastBand, rows, records, error, [&](qsizetype r, int band) {
        // Band 40 reads bytes 50 and 51 of its row, the last two.
        const qint32 v = qFromLittleEndian<qint16>(data + kDatHeader + r * kDatRow + 4 + 2 * (band - kDatFirstBand));
        // Adding 128 rounds the division by 256 to the nearest: v = 2560 gives 0 dB, v = 0 gives
        // -20 dB. v = -32768 gives -27600, which the limit raises to -20000.
        const qint32 level = ((v * 200 + 128) >> 8) - 2000;
        return float(std::max(level, -20000) * 0.01);
    });
}

bool CReverbProfileFile::DecodeQzv(const QByteArray& bytes, const CMeasSetup& setup, int channel,
                                   QVector<CReverbProfileInfo>& records, QString* error)
{
    if (bytes.size() > kMaxFileSize)
        return failReverbProfileFile(error, QStringLiteral("profile file of %1 bytes").arg(bytes.size()));
    // fill tests this too, but the division below comes first, and an upper band one below the
    // lower would make columns 0.
    if (!setup.HasValidBandRange())
        return failReverbProfileFile(error, QStringLiteral("the set-up has no valid band range"));
    const int lower = setup.GetLowerFreq();
    const qsizetype columns = setup.GetUpperFreq() - lower + 1;
    const qsizetype rows = bytes.size() / (3 * columns);
    if (rows == 0)
        return failReverbProfileFile(error, QStringLiteral("profile file without data"));
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    return fill(setup, channel, lower, setup.GetUpperFreq(), rows, records, error, [&](qsizetype r, int band) {
        const uchar* p = data + 3 * (r * columns + (band - lower));
        // The high four bits of the third byte are dropped. Bytes FF FF 0F give 1048575; bit 19 is
        // set, so 1048576 is taken off and -1 remains, which is -0.0005 dB.
        qint32 v = qint32(p[0]) | (qint32(p[1]) << 8) | (qint32(p[2] & 0x0F) << 16);
        if (v & 0x80000)
            v -= 0x100000; // signed 20 bits
        return float(std::max(v, -200000) * 0.0005);
    });
}

bool CReverbProfileFile::Read(const QString& folder, const CMeasSetup& setup, int channel,
                              QVector<CReverbProfileInfo>& records, QString* error)
{
    const int type = setup.GetInstrumentType(channel);
    if (type != 0 && type != 1 && type != 9)
        return failReverbProfileFile(error, QStringLiteral("instrument type %1 has no profile file").arg(type));
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(type == 0 ? kQzvName : kDatName);
    QFile file(path);
    if (!file.exists())
        throw CFileException(CFileException::fileNotFound, path);
    if (!file.open(QIODevice::ReadOnly))
        throw CFileException(CFileException::accessDenied, path, file.errorString());
    QByteArray bytes;
    switch (FileBytes::ReadAll(file, kMaxFileSize, &bytes)) {
    case FileBytes::Result::tooLarge:
        return failReverbProfileFile(error, QStringLiteral("profile file larger than %1 bytes").arg(kMaxFileSize));
    case FileBytes::Result::readError: throw CFileException(CFileException::hardIO, path, file.errorString());
    case FileBytes::Result::ok: break;
    }
    return type == 0 ? DecodeQzv(bytes, setup, channel, records, error)
                     : DecodeDat(bytes, setup, channel, records, error);
}

} // namespace mirelda
