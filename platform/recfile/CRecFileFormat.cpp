/*
 * Turns a CRecFileData into the bytes of a measurement file and back. A file is a header with
 * magic, form version and body length, then the body, then a CRC-32 of the body. Encode writes the
 * body first and wraps it; Decode tests the wrapping, lets BodyReader parse the body and passes
 * the result to Check. The body carries no field tags, so the writing and reading code must name
 * the same fields in the same order and width; a change to one side needs the same change to the
 * other, and a new form version.
 */
#include "platform/recfile/CRecFileFormat.h"

#include <QSet>
#include <QtEndian>
#include <array>
#include <cstring>

#include "platform/framework/archive/CArchive.h"
#include "platform/recfile/CRecFileException.h"

namespace CRecFileFormat {

namespace {

// Each entry is what eight shift steps make of one byte value, low bit first. For 128 seven shifts
// leave 1, and the eighth gives 0xEDB88320. The table is built at compile time.
constexpr std::array<quint32, 256> makeCrcTable()
{
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        table[i] = c;
    }
    return table;
}

constexpr std::array<quint32, 256> kCrcTable = makeCrcTable();

// --- writing ---

void putTime(CArchive& ar, const qel_time_t& t)
{
    ar << t.year << t.month << t.day << t.hour << t.minute << t.second;
}

// Writes one object with its functions and records. Returns false at the first record whose
// lengths do not fit the object; what is already in ar is then useless, and Encode drops it.
bool putObject(CArchive& ar, const CRecObject& o, QString* detail)
{
    ar << o.m_nObject << o.m_nMeasured << o.m_nFirstBand << o.m_nBands;
    ar.WriteCount(static_cast<DWORD>(o.m_aRtPars.size()));
    for (float p : o.m_aRtPars)
        ar << p;
    ar.WriteCount(static_cast<DWORD>(o.m_aFunctions.size()));
    for (const CRecFunction& f : o.m_aFunctions) {
        ar << f.m_Function.m_nKind << f.m_Function.m_nVariant << f.m_Function.m_nQuantity;
        ar << static_cast<BYTE>(f.m_bMeasured ? 1 : 0);
        ar.WriteCount(static_cast<DWORD>(f.m_aRecords.size()));
        for (const CRecRecord& r : f.m_aRecords) {
            // The two lengths are not stored: the reader takes m_nBands for both, so a record of
            // another length would shift everything after it.
            if (r.m_aValues.size() != o.m_nBands || r.m_aStatus.size() != o.m_nBands) {
                if (detail)
                    *detail = QStringLiteral("object %1 has %2 bands, a record holds %3 values and %4 status words")
                                  .arg(o.m_nObject).arg(o.m_nBands).arg(r.m_aValues.size()).arg(r.m_aStatus.size());
                return false;
            }
            for (float v : r.m_aValues)
                ar << v;
            for (LONG s : r.m_aStatus)
                ar << s;
            ar.WriteCount(static_cast<DWORD>(r.m_aMarkers.size()));
            for (const CMarker& m : r.m_aMarkers)
                ar << m.m_nKind << m.m_nGroup << m.m_fTime << m.m_sText;
        }
    }
    return true;
}

// --- reading ---

[[noreturn]] void fail(int code, const QString& fileName, const QString& detail)
{
    throw CRecFileException(code, fileName, detail);
}

// Parses a body in one pass. The position in m_ar is shared by all methods, so they must run in
// file order, and one reader serves one body. Limits broken on the way end in fail; an archive
// exception passes through to Decode.
class BodyReader {
public:
    BodyReader(const QByteArray& body, const QString& fileName)
        : m_ar(body, fileName), m_fileName(fileName) {}

    CRecFileData read()
    {
        CRecFileData d;
        m_ar >> d.m_nInstrumentType;
        const DWORD nVersion = count(4, kMaxVersionEntries, "software version entries");
        for (DWORD i = 0; i < nVersion; ++i) {
            LONG v;
            m_ar >> v;
            d.m_aVersion.append(v);
        }
        d.m_sTitle = text("title");
        const DWORD nChannels = count(49, kMaxChannels, "channels");
        for (DWORD i = 0; i < nChannels; ++i)
            d.m_aChannels.append(channel());
        // A proper body is used up exactly, so bytes left over mean that the counts and the data
        // disagree.
        if (!m_ar.atEnd())
            fail(RecFile::damaged, m_fileName,
                 QStringLiteral("%1 bytes follow the data").arg(m_ar.remaining()));
        return d;
    }

private:
    // Reads an element count and refuses it above limit, before the caller loops over it.
    // minElement is the fewest bytes one element can take; for a function that is 15: three LONGs,
    // the flag byte and 2 for its record count.
    DWORD count(qsizetype minElement, DWORD limit, const char* what)
    {
        // Taken before the count is read, so the message points at the count itself; adding
        // kHeaderSize turns the body offset into a file offset.
        const qsizetype at = m_ar.position();
        const DWORD n = m_ar.ReadCount(minElement);
        if (n > limit)
            fail(RecFile::damaged, m_fileName,
                 QStringLiteral("%1 %2 at offset %3, at most %4 allowed")
                     .arg(n).arg(QLatin1String(what)).arg(at + kHeaderSize).arg(limit));
        return n;
    }

    QString text(const char* what)
    {
        QString s;
        m_ar >> s;
        if (s.size() > kMaxText)
            fail(RecFile::damaged, m_fileName,
                 QStringLiteral("%1 of %2 characters").arg(QLatin1String(what)).arg(s.size()));
        return s;
    }

    CRecChannel channel()
    {
        CRecChannel c;
        m_ar >> c.m_nChannel >> c.m_nBandwidth >> c.m_nMeasMode >> c.m_nMIM;
        m_ar >> c.m_fSensitivity >> c.m_fFullscale;
        m_ar >> c.m_Duration.hours >> c.m_Duration.minutes >> c.m_Duration.seconds;
        m_ar >> c.m_nLowerFrq >> c.m_nUpperFrq;
        qel_time_t& t = c.m_TrigTime;
        m_ar >> t.year >> t.month >> t.day >> t.hour >> t.minute >> t.second;
        const DWORD nObjects = count(18, kMaxObjects, "measurement objects");
        for (DWORD i = 0; i < nObjects; ++i)
            c.m_aObjects.append(object());
        return c;
    }

    CRecObject object()
    {
        CRecObject o;
        m_ar >> o.m_nObject >> o.m_nMeasured >> o.m_nFirstBand >> o.m_nBands;
        // Tested before the functions are read, because record() sizes its arrays by this number.
        if (o.m_nBands > kMaxBands)
            fail(RecFile::damaged, m_fileName,
                 QStringLiteral("%1 values per record, at most %2 allowed").arg(o.m_nBands).arg(kMaxBands));
        const DWORD nPars = count(4, kMaxRtPars, "evaluation ranges");
        for (DWORD i = 0; i < nPars; ++i) {
            float p;
            m_ar >> p;
            o.m_aRtPars.append(p);
        }
        const DWORD nFunctions = count(15, kMaxFunctions, "functions");
        for (DWORD i = 0; i < nFunctions; ++i)
            o.m_aFunctions.append(function(o.m_nBands));
        return o;
    }

    CRecFunction function(int nBands)
    {
        CRecFunction f;
        m_ar >> f.m_Function.m_nKind >> f.m_Function.m_nVariant >> f.m_Function.m_nQuantity;
        BYTE measured;
        m_ar >> measured;
        f.m_bMeasured = measured != 0;
        // Each band takes 4 bytes of value and 4 of status, and the marker count at least 2: with
        // 28 bands a record has 226 bytes or more.
        const DWORD nRecords = count(8 * nBands + 2, kMaxRecords, "records");
        f.m_aRecords.reserve(static_cast<qsizetype>(nRecords));
        for (DWORD i = 0; i < nRecords; ++i)
            f.m_aRecords.append(record(nBands));
        return f;
    }

    CRecRecord record(int nBands)
    {
        CRecRecord r;
        r.m_aValues.resize(nBands);
        r.m_aStatus.resize(nBands);
        for (float& v : r.m_aValues)
            m_ar >> v;
        for (LONG& s : r.m_aStatus)
            m_ar >> s;
        const DWORD nMarkers = count(13, kMaxMarkers, "markers");
        for (DWORD i = 0; i < nMarkers; ++i) {
            CMarker m;
            m_ar >> m.m_nKind >> m.m_nGroup >> m.m_fTime;
            m.m_sText = text("marker text");
            r.m_aMarkers.append(m);
        }
        return r;
    }

    CArchive m_ar;
    QString m_fileName;
};

} // namespace

// The usual CRC-32, with the register inverted at the start and the end. No bytes give 0, and the
// text "123456789" gives 0xCBF43926.
quint32 Crc32(const QByteArray& bytes)
{
    quint32 c = 0xFFFFFFFFu;
    for (char ch : bytes)
        c = kCrcTable[(c ^ static_cast<quint8>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Only the record lengths are tested here; the limits on counts, texts and bands are the business
// of Check, which Decode applies when the file is read back. On false, *bytes keeps its old
// content, since it is set last.
bool Encode(const CRecFileData& data, QByteArray* bytes, QString* detail)
{
    CArchive body(CArchive::store);
    body << data.m_nInstrumentType;
    body.WriteCount(static_cast<DWORD>(data.m_aVersion.size()));
    for (LONG v : data.m_aVersion)
        body << v;
    body << data.m_sTitle;
    body.WriteCount(static_cast<DWORD>(data.m_aChannels.size()));
    for (const CRecChannel& c : data.m_aChannels) {
        body << c.m_nChannel << c.m_nBandwidth << c.m_nMeasMode << c.m_nMIM;
        body << c.m_fSensitivity << c.m_fFullscale;
        body << c.m_Duration.hours << c.m_Duration.minutes << c.m_Duration.seconds;
        body << c.m_nLowerFrq << c.m_nUpperFrq;
        putTime(body, c.m_TrigTime);
        body.WriteCount(static_cast<DWORD>(c.m_aObjects.size()));
        for (const CRecObject& o : c.m_aObjects)
            if (!putObject(body, o, detail))
                return false;
    }

    // The header needs the length of the body and the trailer its checksum, so the body is
    // complete before the file is begun.
    CArchive file(CArchive::store);
    file.Write(kMagic, sizeof kMagic);
    file << static_cast<WORD>(kVersion) << static_cast<WORD>(0);
    file << static_cast<DWORD>(body.data().size());
    file.Write(body.data().constData(), body.data().size());
    file << static_cast<DWORD>(Crc32(body.data()));
    *bytes = file.data();
    return true;
}

// Returns the data or throws CRecFileException. The order of the tests decides which message the
// user sees: a foreign file is reported as such whatever its size, and a newer form version is
// named before length and checksum are looked at, as a newer form may arrange these differently.
CRecFileData Decode(const QByteArray& bytes, const QString& fileName)
{
    if (bytes.size() < qsizetype(sizeof kMagic) || std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0)
        fail(RecFile::notMeasFile, fileName, QString());
    if (bytes.size() > kMaxFileSize)
        fail(RecFile::tooLarge, fileName, QString());
    // From here on the header fields can be read without running past the end.
    if (bytes.size() < kHeaderSize + kTrailerSize)
        fail(RecFile::damaged, fileName, QStringLiteral("the header is incomplete"));

    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    // The version lies behind the 8 bytes of magic. The zero word Encode writes after it is not
    // looked at, and the body length follows at 12.
    const int version = qFromLittleEndian<quint16>(p + 8);
    if (version > kVersion)
        fail(RecFile::newerVersion, fileName, QStringLiteral("form version %1").arg(version));
    if (version < 1)
        fail(RecFile::damaged, fileName, QStringLiteral("form version %1").arg(version));
    const qint64 bodySize = qFromLittleEndian<quint32>(p + 12);
    const qint64 held = bytes.size() - kHeaderSize - kTrailerSize;
    // Both a cut-off file and one with bytes added fail here: 1000 announced and 990 held is as
    // wrong as 1010.
    if (bodySize != held)
        fail(RecFile::damaged, fileName,
             QStringLiteral("the header announces %1 bytes of data, the file holds %2").arg(bodySize).arg(held));

    const QByteArray body = bytes.mid(kHeaderSize, bodySize);
    const quint32 stored = qFromLittleEndian<quint32>(p + kHeaderSize + bodySize);
    // Compared before parsing, so that changed bytes are reported as a bad checksum and not as
    // some odd count.
    if (Crc32(body) != stored)
        fail(RecFile::damaged, fileName, QStringLiteral("the checksum does not match"));

    CRecFileData data;
    try {
        // Only the archive's own exception is translated here. A CRecFileException from fail is of
        // another class and leaves Decode with its code and detail.
        data = BodyReader(body, fileName).read();
    } catch (const CArchiveException&) {
        fail(RecFile::damaged, fileName, QStringLiteral("the data end too early"));
    }
    QString detail;
    // Parsing does not look at channel numbers, duplicates or the band scale; Check does.
    const int code = Check(data, &detail);
    if (code != RecFile::ok)
        fail(code, fileName, detail);
    return data;
}

// Tests data without needing the file bytes, so it also suits data built in memory, and therefore
// repeats the limits of BodyReader. It stops at the first fault and returns its code; detail may
// be null and is not written when all is well.
int Check(const CRecFileData& data, QString* detail)
{
    auto bad = [detail](int code, const QString& text) {
        if (detail)
            *detail = text;
        return code;
    };
    if (data.m_aVersion.size() > kMaxVersionEntries)
        return bad(RecFile::damaged, QStringLiteral("%1 software version entries").arg(data.m_aVersion.size()));
    if (data.m_sTitle.size() > kMaxText)
        return bad(RecFile::damaged, QStringLiteral("title of %1 characters").arg(data.m_sTitle.size()));
    if (data.m_aChannels.size() > kMaxChannels)
        return bad(RecFile::damaged, QStringLiteral("%1 channels").arg(data.m_aChannels.size()));

    // Numbers must be unique because FindChannel returns the first match, which would hide a
    // second channel of the same number. The same holds for objects and FindObject.
    QSet<LONG> channels;
    for (const CRecChannel& c : data.m_aChannels) {
        if (c.m_nChannel < 1 || c.m_nChannel > kMaxChannels)
            return bad(RecFile::damaged, QStringLiteral("channel number %1").arg(c.m_nChannel));
        if (channels.contains(c.m_nChannel))
            return bad(RecFile::damaged, QStringLiteral("channel %1 appears twice").arg(c.m_nChannel));
        channels.insert(c.m_nChannel);
        if (c.m_aObjects.size() > kMaxObjects)
            return bad(RecFile::damaged, QStringLiteral("channel %1 has %2 objects").arg(c.m_nChannel).arg(c.m_aObjects.size()));

        // Any bandwidth other than octave is measured against the third-octave scale.
        const int top = c.m_nBandwidth == CRecChannel::bwOctave ? kTopBandOctave : kTopBandThirdOctave;
        QSet<LONG> objects;
        for (const CRecObject& o : c.m_aObjects) {
            const QString where = QStringLiteral("channel %1, object %2").arg(c.m_nChannel).arg(o.m_nObject);
            if (objects.contains(o.m_nObject))
                return bad(RecFile::damaged, where + QStringLiteral(" appears twice"));
            objects.insert(o.m_nObject);
            if (o.m_nBands > kMaxBands)
                return bad(RecFile::damaged, where + QStringLiteral(": %1 values per record").arg(o.m_nBands));
            // Summed in 64 bits, as a first band near the LONG limit would overflow. First band 13
            // with 28 bands ends at 40. An object without bands skips the range test.
            const qint64 last = qint64(o.m_nFirstBand) + o.m_nBands - 1;
            if (o.m_nBands > 0 && (o.m_nFirstBand < 0 || last > top))
                return bad(RecFile::bandRange,
                           where + QStringLiteral(": bands %1 to %2, the scale ends at %3")
                                       .arg(o.m_nFirstBand).arg(last).arg(top));
            if (o.m_aRtPars.size() > kMaxRtPars)
                return bad(RecFile::damaged, where + QStringLiteral(": %1 evaluation ranges").arg(o.m_aRtPars.size()));
            if (o.m_aFunctions.size() > kMaxFunctions)
                return bad(RecFile::damaged, where + QStringLiteral(": %1 functions").arg(o.m_aFunctions.size()));
            for (const CRecFunction& f : o.m_aFunctions) {
                if (f.m_aRecords.size() > kMaxRecords)
                    return bad(RecFile::damaged, where + QStringLiteral(": %1 records").arg(f.m_aRecords.size()));
                for (const CRecRecord& r : f.m_aRecords) {
                    // Records from BodyReader always match, being sized by the band count; this
                    // catches data put together elsewhere.
                    if (r.m_aValues.size() != o.m_nBands || r.m_aStatus.size() != o.m_nBands)
                        return bad(RecFile::damaged, where + QStringLiteral(": a record does not match the band count"));
                    if (r.m_aMarkers.size() > kMaxMarkers)
                        return bad(RecFile::damaged, where + QStringLiteral(": %1 markers in a record").arg(r.m_aMarkers.size()));
                    for (const CMarker& m : r.m_aMarkers)
                        if (m.m_sText.size() > kMaxText)
                            return bad(RecFile::damaged, where + QStringLiteral(": marker text of %1 characters").arg(m.m_sText.size()));
                }
            }
        }
    }
    return RecFile::ok;
}

} // namespace CRecFileFormat
