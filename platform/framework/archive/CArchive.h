#pragma once
// Binary archive in the layout the stored files use: little-endian numbers, counts and
// strings with length prefixes, objects with class records and back references.
// Loading works on the bytes in memory, or on a stream of known size held a block at a
// time, and checks every length and count against what is left, so a damaged file gives a
// CArchiveException, never a crash or a huge allocation.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtEndian>

#include <array>
#include <bit>
#include <cstring>
#include <functional>

#include "platform/framework/archive/CArchiveException.h"
#include "platform/framework/archive/CObject.h"
#include "platform/framework/archive/WinTypes.h"

class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    // Takes the next bytes a storing archive wrote.
    using Sink = std::function<void(const char* bytes, qsizetype size)>;
    // Reads the next size bytes of a stream into to; throws when it cannot.
    using Source = std::function<void(char* to, qsizetype size)>;
    // The block a streaming archive holds.
    static constexpr qsizetype kBlockSize = 64 * 1024;

    // A storing archive collects its bytes; take them with data() when done.
    explicit CArchive(Mode mode, const QString& fileName = QString());
    // A storing archive that hands its bytes to sink a block at a time, the rest at Flush().
    explicit CArchive(Sink sink, const QString& fileName = QString());
    // A loading archive over bytes read from a file or stream.
    CArchive(const QByteArray& bytes, const QString& fileName = QString());
    // A loading archive over a stream of size bytes that source delivers in order.
    CArchive(qsizetype size, Source source, const QString& fileName = QString());

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }
    const QString& GetFileName() const { return m_fileName; }
    const QByteArray& data() const
    {
        if (m_mode == store && m_bytes.size() != m_storeSize)
            m_bytes.resize(m_storeSize); // drops the spare room of the buffer
        return m_bytes;
    }
    qsizetype position() const { return m_base + m_pos; }
    qsizetype remaining() const { return m_size - m_base - m_pos; }
    bool atEnd() const { return remaining() == 0; }
    // Hands what a storing archive with a sink holds to the sink.
    void Flush();
    // Reads past what is left: a stream whose rest cannot be read is refused too.
    void SkipToEnd();
    // Loading: a short text read lately is shared, not made again, for a stream of many
    // records that repeat their texts.
    void ShareRepeatedTexts() { m_bShareTexts = true; }

    // Numbers are read and written for every field of every record: inline.
    CArchive& operator<<(BYTE v) { return putLE(v); }
    CArchive& operator<<(WORD v) { return putLE(v); }
    CArchive& operator<<(LONG v) { return putLE(v); }
    CArchive& operator<<(DWORD v) { return putLE(v); }
    CArchive& operator<<(float v) { return putLE(std::bit_cast<quint32>(v)); }
    CArchive& operator<<(double v) { return putLE(std::bit_cast<quint64>(v)); }
    CArchive& operator<<(const QString& s);

    CArchive& operator>>(BYTE& v) { return getLE(v); }
    CArchive& operator>>(WORD& v) { return getLE(v); }
    CArchive& operator>>(LONG& v) { return getLE(v); }
    CArchive& operator>>(DWORD& v) { return getLE(v); }
    CArchive& operator>>(float& v)
    {
        quint32 bits;
        getLE(bits);
        v = std::bit_cast<float>(bits);
        return *this;
    }
    CArchive& operator>>(double& v)
    {
        quint64 bits;
        getLE(bits);
        v = std::bit_cast<double>(bits);
        return *this;
    }
    CArchive& operator>>(QString& s);

    // A list of texts: its count (WriteCount), then each text. Loading with
    // ShareRepeatedTexts, a list equal to the last one read is shared, not made again.
    void WriteTexts(const QStringList& texts);
    QStringList ReadTexts();

    // BOOL is stored as 4 bytes; any non-zero value reads as true.
    void WriteBool(bool v) { *this << static_cast<LONG>(v ? 1 : 0); }
    bool ReadBool();

    // Both work on the buffer directly: the number and string operators call them for
    // every field, so they stay inline.
    void Write(const void* data, qsizetype size)
    {
        std::memcpy(WriteSpan(size), data, static_cast<size_t>(size));
    }
    void Read(void* data, qsizetype size)
    {
        std::memcpy(data, ReadSpan(size), static_cast<size_t>(size));
    }
    // The next size bytes of the buffer, for a caller that fills or reads a block in
    // place. The pointer is good until the next call on the archive.
    unsigned char* WriteSpan(qsizetype size)
    {
        if (m_mode != store)
            mustStore();
        if (size > m_bytes.size() - m_storeSize)
            growStore(size);
        auto* at = reinterpret_cast<unsigned char*>(m_bytes.data()) + m_storeSize;
        m_storeSize += size;
        return at;
    }
    const unsigned char* ReadSpan(qsizetype size)
    {
        const unsigned char* at = peekSpan(size);
        m_pos += size;
        return at;
    }

    // Element counts: a WORD below 0xFFFF, else 0xFFFF and a DWORD.
    void WriteCount(DWORD count);
    // minElementSize: the fewest bytes one element can take; a count that the rest of
    // the archive cannot hold is rejected here, before anything is allocated.
    DWORD ReadCount(qsizetype minElementSize = 1);

    // Class record alone (no object), as documents write their own class.
    void WriteClass(const CRuntimeClass* cls);
    // Reads a class record and checks it is, or derives from, expected. For a class
    // that is not versionable the stored schema must equal the class's schema.
    const CRuntimeClass* ReadClass(const CRuntimeClass* expected = nullptr, UINT* schema = nullptr);
    // Like ReadClass, for the caller that checks the schema itself.
    const CRuntimeClass* ReadClassAnySchema(const CRuntimeClass* expected, UINT* schema);

    // Object records: class record (or its index), then the object's Serialize. An object
    // stored twice is written once and then referenced by index. nullptr is the null tag.
    void WriteObject(const CObject* obj);
    // The caller owns the result; it is nullptr for the null tag.
    CObject* ReadObject(const CRuntimeClass* expected = nullptr);

    // Schema of the record just read; returns it once, then UINT(-1).
    UINT GetObjectSchema();
    void SetObjectSchema(UINT schema) { m_objectSchema = schema; }

    [[noreturn]] void ThrowArchive(int cause) const;
    [[noreturn]] void ThrowArchive(int cause, const QString& name) const;
    // badSchema naming the class and the version the file holds.
    [[noreturn]] void ThrowSchema(const QString& className, UINT schema) const;

private:
    template <typename T> CArchive& putLE(T v)
    {
        qToLittleEndian(v, WriteSpan(sizeof v));
        return *this;
    }
    template <typename T> CArchive& getLE(T& v)
    {
        v = qFromLittleEndian<T>(ReadSpan(sizeof v));
        return *this;
    }
    void need(qsizetype size) const
    {
        if (size < 0 || size > remaining())
            ThrowArchive(CArchiveException::endOfFile);
    }
    // The next size bytes, not yet read.
    const unsigned char* peekSpan(qsizetype size)
    {
        if (m_mode != load)
            mustLoad();
        if (size < 0 || size > m_bytes.size() - m_pos)
            fill(size);
        return reinterpret_cast<const unsigned char*>(m_bytes.constData()) + m_pos;
    }
    // Holds at least size bytes from m_pos on, from the source; endOfFile beyond the end.
    void fill(qsizetype size);
    // Room for at least size more bytes after m_storeSize; with a sink, what is written
    // goes to it first.
    void growStore(qsizetype size);
    void mustStore() const;
    void mustLoad() const;
    void writeTag(DWORD index, bool isClass);
    const CRuntimeClass* readClassTag(WORD tag, UINT* schema);
    const CRuntimeClass* checkClass(const CRuntimeClass* cls, const CRuntimeClass* expected) const;

    Mode m_mode;
    QString m_fileName;
    // Loading: the bytes read, or the block of the stream held. Storing: the bytes written
    // (since the last block went to the sink), then spare room up to its size.
    mutable QByteArray m_bytes;
    qsizetype m_pos = 0;
    qsizetype m_storeSize = 0; // bytes written by a storing archive
    qsizetype m_base = 0;      // loading: the stream's offset of m_bytes
    qsizetype m_size = 0;      // loading: the stream's size
    Sink m_sink;
    Source m_source;

    // Store side: classes and objects to their map index; load side: index to entry.
    DWORD m_mapCount = 1;
    QHash<const CRuntimeClass*, DWORD> m_storedClasses;
    QHash<const CObject*, DWORD> m_storedObjects;
    struct LoadEntry {
        const CRuntimeClass* cls = nullptr;
        CObject* obj = nullptr;
    };
    QVector<LoadEntry> m_loadMap; // index 0 unused (null tag)
    UINT m_objectSchema = static_cast<UINT>(-1);
    // Loading with ShareRepeatedTexts: short 8-bit texts read lately, by a hash of their bytes.
    static constexpr qsizetype kRecentTextBytes = 128;
    bool m_bShareTexts = false;
    std::array<QString, 64> m_recentText;
    QStringList m_lastTexts; // the last list of ReadTexts, with ShareRepeatedTexts
};
