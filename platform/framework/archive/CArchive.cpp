/*
 * Stores and loads values, strings, counts and object graphs, writing each class and object once
 * and later referring to it by index. When storing, bytes gather in m_bytes, which grows to hold
 * everything or, with a sink, is passed on by Flush. When loading, m_bytes holds the whole input
 * or a window that fill moves along the source. Classes and objects share one running index, so
 * the reader must add entries to m_loadMap in the order in which the writer numbered them.
 */
#include "platform/framework/archive/CArchive.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/framework/archive/Cp1252.h"

namespace {
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000u;
constexpr DWORD kMaxMapCount = 0x3FFFFFFEu;
constexpr WORD kUnicodeMarker = 0xFFFE;
constexpr WORD kMaxClassNameLength = 64;
} // namespace

CArchive::CArchive(Mode mode, const QString& fileName) : m_mode(mode), m_fileName(fileName)
{
    // Entry 0 stays empty because the tag 0 means a null pointer; the first class read gets index
    // 1.
    m_loadMap.resize(1);
}

CArchive::CArchive(Sink sink, const QString& fileName)
    : m_mode(store), m_fileName(fileName), m_sink(std::move(sink))
{
    m_loadMap.resize(1);
}

CArchive::CArchive(const QByteArray& bytes, const QString& fileName)
    : m_mode(load), m_fileName(fileName), m_bytes(bytes), m_size(bytes.size())
{
    m_loadMap.resize(1);
}

CArchive::CArchive(qsizetype size, Source source, const QString& fileName)
    : m_mode(load), m_fileName(fileName), m_size(std::max<qsizetype>(size, 0)), m_source(std::move(source))
{
    m_loadMap.resize(1);
}

void CArchive::ThrowArchive(int cause) const { throw CArchiveException(cause, m_fileName); }

void CArchive::ThrowArchive(int cause, const QString& name) const
{
    throw CArchiveException(cause, name, m_fileName);
}

void CArchive::ThrowSchema(const QString& className, UINT schema) const
{
    CArchiveException e(CArchiveException::badSchema, className, m_fileName);
    e.m_nSchema = schema;
    throw e;
}

void CArchive::growStore(qsizetype size)
{
    // Once the gathered bytes have gone to the sink the buffer is free again, so it needs room
    // only for this request and never grows with the archive.
    if (m_sink) {
        Flush();
        if (size > m_bytes.size())
            m_bytes.resize(std::max(size, kBlockSize));
        return;
    }
    // Doubling keeps reallocations rare: a full buffer of 4096 bytes asked for 10 more becomes
    // 8192, not 4106.
    const qsizetype needed = m_storeSize + size;
    m_bytes.resize(std::max({needed, 2 * m_bytes.size(), qsizetype(4096)}));
}

void CArchive::Flush()
{
    if (m_sink && m_storeSize > 0) {
        m_sink(m_bytes.constData(), m_storeSize);
        m_storeSize = 0;
    }
}

void CArchive::fill(qsizetype size)
{
    need(size);
    // Only a stream gets here with bytes left: whole bytes are all held.
    const qsizetype kept = m_bytes.size() - m_pos;
    const qsizetype unread = m_size - m_base - m_bytes.size();
    // Tops the window up to one block, or to size if that is larger, but not past the end of the
    // input. With 4 bytes kept, a block of 100 and 50 unread, the length is 4 + min(50, 96) = 54;
    // with 500 unread it is 100.
    const qsizetype length = kept + std::min(unread, std::max(size, kBlockSize) - kept);
    char* data = m_bytes.data();
    // The unread tail moves to the front before the resize, which may shorten the array and cut it
    // off. memmove is needed because the two ranges can overlap.
    std::memmove(data, data + m_pos, static_cast<size_t>(kept));
    m_bytes.resize(length);
    // m_base + m_pos stays the position in the whole input across the move.
    m_base += m_pos;
    m_pos = 0;
    m_source(m_bytes.data() + kept, length - kept);
}

void CArchive::SkipToEnd()
{
    mustLoad();
    // Goes block by block, so that a streamed input is never held whole just to be passed over.
    while (remaining() > 0)
        ReadSpan(std::min(remaining(), kBlockSize));
}

void CArchive::mustStore() const
{
    if (!IsStoring())
        ThrowArchive(CArchiveException::readOnly);
}

void CArchive::mustLoad() const
{
    if (!IsLoading())
        ThrowArchive(CArchiveException::writeOnly);
}

bool CArchive::ReadBool()
{
    LONG v;
    *this >> v;
    return v != 0;
}

// Length prefix of a string: one byte below 0xFF, else 0xFF and a word below 0xFFFE,
// else 0xFF, 0xFFFF and a double word.
static void putStringLength(CArchive& ar, DWORD len)
{
    if (len < 0xFF) {
        ar << static_cast<BYTE>(len);
    } else if (len < 0xFFFE) {
        // Words end at 0xFFFD because 0xFFFE after 0xFF is the Unicode marker. A length of 300
        // gives FF 2C 01.
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(len);
    } else {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << len;
    }
}

CArchive& CArchive::operator<<(const QString& s)
{
    // One byte per character, encoded in place; taken back when a character is not in
    // the code page. The room for the longest form is made first, so no block goes to
    // the sink in between.
    if (m_mode != store)
        mustStore();
    // 7 is the longest length prefix: one byte, a word and a double word.
    const qsizetype longest = 7 + s.size();
    if (longest > m_bytes.size() - m_storeSize)
        growStore(longest);
    const qsizetype start = m_storeSize;
    putStringLength(*this, static_cast<DWORD>(s.size()));
    if (Cp1252::encodeExactly(s.constData(), s.size(), WriteSpan(s.size())))
        return *this;
    m_storeSize = start;
    // Text the code page cannot hold goes in the Unicode form: 0xFF, the marker 0xFFFE,
    // the length in characters as above, then UTF-16 little-endian.
    *this << static_cast<BYTE>(0xFF) << kUnicodeMarker;
    // A lone Greek alpha (U+03B1) is stored as FF FE FF 01 B1 03: escape byte, marker, length 1,
    // one UTF-16 unit.
    putStringLength(*this, static_cast<DWORD>(s.size()));
    for (QChar ch : s)
        *this << static_cast<WORD>(ch.unicode());
    return *this;
}

CArchive& CArchive::operator>>(QString& s)
{
    bool unicode = false;
    DWORD len = 0;
    for (;;) {
        BYTE b;
        *this >> b;
        if (b < 0xFF) {
            len = b;
            break;
        }
        WORD w;
        *this >> w;
        // The marker counts once, so the loop runs at most twice; after it, 0xFFFE is an ordinary
        // word length.
        if (w == kUnicodeMarker && !unicode) {
            unicode = true; // the length follows in the usual form
            continue;
        }
        if (w < 0xFFFF) {
            len = w;
            break;
        }
        *this >> len;
        break;
    }
    const qsizetype bytes = unicode ? qsizetype(len) * 2 : qsizetype(len);
    const auto* at = reinterpret_cast<const char*>(ReadSpan(bytes));
    if (unicode) {
        QString out;
        out.resize(len);
        for (DWORD i = 0; i < len; ++i)
            out[i] = QChar(qFromLittleEndian<quint16>(at + 2 * i));
        s = out;
    } else if (!m_bShareTexts || bytes == 0 || bytes > kRecentTextBytes) {
        s = Cp1252::decode(at, bytes);
    } else {
        quint32 hash = 2166136261u;
        for (qsizetype i = 0; i < bytes; ++i)
            hash = (hash ^ static_cast<unsigned char>(at[i])) * 16777619u;
        // A hash of the bytes picks one slot in a small table of recent texts. If the slot holds
        // the same text, s shares its data instead of getting a new string; if not, the new text
        // takes the slot. Two texts that meet in one slot only cost a decode, because the slot is
        // compared with the bytes before use.
        QString& recent = m_recentText[(hash ^ (hash >> 16)) % m_recentText.size()];
        if (!Cp1252::decodesTo(at, bytes, recent))
            recent = Cp1252::decode(at, bytes);
        s = recent;
    }
    return *this;
}

void CArchive::WriteTexts(const QStringList& texts)
{
    WriteCount(static_cast<DWORD>(texts.size()));
    for (const QString& text : texts)
        *this << text;
}

QStringList CArchive::ReadTexts()
{
    // A text takes at least its one length byte, hence the element size of 1.
    const DWORD count = ReadCount(1);
    // While every text equals the last list's, nothing is made.
    bool same = m_bShareTexts && qsizetype(count) == m_lastTexts.size();
    QStringList texts;
    // The count was checked against the bytes left: room for all at once.
    if (!same)
        texts.reserve(qsizetype(count));
    for (DWORD i = 0; i < count; ++i) {
        QString text;
        *this >> text;
        if (same && text == m_lastTexts[i])
            continue;
        if (same) {
            // At the first difference the texts matched so far are taken over. After a last list
            // of A, B, C, reading A, X, C starts texts as A at i = 1, then appends X and C.
            texts = m_lastTexts.first(i);
            texts.reserve(qsizetype(count));
            same = false;
        }
        texts.append(std::move(text));
    }
    if (same)
        return m_lastTexts;
    if (m_bShareTexts)
        m_lastTexts = texts;
    return texts;
}

void CArchive::WriteCount(DWORD count)
{
    // 0xFFFF announces a double word, so a count of 65535 itself needs the long form.
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
    } else {
        *this << static_cast<WORD>(0xFFFF) << count;
    }
}

DWORD CArchive::ReadCount(qsizetype minElementSize)
{
    WORD w;
    *this >> w;
    DWORD count = w;
    if (w == 0xFFFF)
        *this >> count;
    if (minElementSize < 1)
        minElementSize = 1;
    // A count that the bytes left cannot hold is refused before a caller reserves room for it:
    // 1000 elements of at least 4 bytes fail with 3000 bytes left, as 3000 / 4 is 750. Dividing
    // avoids the overflow a product could have.
    if (qsizetype(count) > remaining() / minElementSize)
        ThrowArchive(CArchiveException::endOfFile);
    return count;
}

void CArchive::writeTag(DWORD index, bool isClass)
{
    // Small indexes share a word with the class bit: object 5 is 0x0005, class 5 is 0x8005. From
    // 0x7FFF on, the word 0x7FFF comes first and a double word carries the index, with its top bit
    // marking a class. The limit also keeps a class reference from looking like 0xFFFF, the tag of
    // a new class.
    if (index < kBigObjectTag) {
        *this << static_cast<WORD>(isClass ? (kClassTag | index) : index);
    } else {
        *this << kBigObjectTag << (isClass ? (kBigClassTag | index) : index);
    }
}

void CArchive::WriteClass(const CRuntimeClass* cls)
{
    mustStore();
    if (auto it = m_storedClasses.constFind(cls); it != m_storedClasses.constEnd()) {
        writeTag(it.value(), true);
        return;
    }
    if (m_mapCount >= kMaxMapCount)
        ThrowArchive(CArchiveException::badIndex);
    const QByteArray name(cls->m_lpszClassName);
    *this << kNewClassTag << cls->schema() << static_cast<WORD>(name.size());
    Write(name.constData(), name.size());
    // Takes the next index from the count shared with objects; readClassTag appends its entry at
    // the same point of the stream.
    m_storedClasses.insert(cls, m_mapCount++);
}

const CRuntimeClass* CArchive::checkClass(const CRuntimeClass* cls, const CRuntimeClass* expected) const
{
    // A null expected accepts any class.
    if (expected && !cls->IsDerivedFrom(expected))
        ThrowArchive(CArchiveException::badClass);
    return cls;
}

const CRuntimeClass* CArchive::readClassTag(WORD tag, UINT* schema)
{
    if (tag == kNewClassTag) {
        WORD storedSchema, nameLen;
        *this >> storedSchema >> nameLen;
        // The length is checked before the name is read, so a damaged one cannot make the reader
        // swallow the rest of the input.
        if (nameLen == 0 || nameLen > kMaxClassNameLength)
            ThrowArchive(CArchiveException::badClass);
        const QString name = QString::fromLatin1(reinterpret_cast<const char*>(ReadSpan(nameLen)), nameLen);
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        if (!cls)
            ThrowArchive(CArchiveException::badClass);
        if (m_loadMap.size() >= qsizetype(kMaxMapCount))
            ThrowArchive(CArchiveException::badIndex);
        m_loadMap.append(LoadEntry{cls, nullptr});
        if (schema)
            *schema = storedSchema;
        return cls;
    }
    // A reference to a class read before.
    DWORD index;
    if (tag == kBigObjectTag) {
        DWORD big;
        *this >> big;
        if (!(big & kBigClassTag))
            ThrowArchive(CArchiveException::badClass);
        index = big & ~kBigClassTag;
    } else {
        if (!(tag & kClassTag))
            ThrowArchive(CArchiveException::badClass);
        index = tag & ~kClassTag;
    }
    // The index must lead to a class entry: 0, a number past the end and the index of an object
    // all mean a damaged archive.
    if (index == 0 || index >= DWORD(m_loadMap.size()) || !m_loadMap[index].cls || m_loadMap[index].obj)
        ThrowArchive(CArchiveException::badIndex);
    if (schema)
        *schema = m_loadMap[index].cls->schema();
    return m_loadMap[index].cls;
}

const CRuntimeClass* CArchive::ReadClassAnySchema(const CRuntimeClass* expected, UINT* schema)
{
    mustLoad();
    WORD tag;
    *this >> tag;
    UINT stored = 0;
    const CRuntimeClass* cls = checkClass(readClassTag(tag, &stored), expected);
    m_objectSchema = stored;
    if (schema)
        *schema = stored;
    return cls;
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* expected, UINT* schema)
{
    UINT stored = 0;
    const CRuntimeClass* cls = ReadClassAnySchema(expected, &stored);
    // A versionable class may come with any schema, which its reader then has to handle; for the
    // others the stored schema must equal the current one.
    if (!cls->isVersionable() && stored != cls->schema())
        ThrowSchema(QString::fromLatin1(cls->m_lpszClassName), stored);
    if (schema)
        *schema = stored;
    return cls;
}

void CArchive::WriteObject(const CObject* obj)
{
    mustStore();
    if (!obj) {
        *this << kNullTag;
        return;
    }
    // Objects are known by address, so each one must stay alive and in place until storing ends; a
    // new object at an old address would be written as a reference to the old one.
    if (auto it = m_storedObjects.constFind(obj); it != m_storedObjects.constEnd()) {
        writeTag(it.value(), false);
        return;
    }
    WriteClass(obj->GetRuntimeClass());
    if (m_mapCount >= kMaxMapCount)
        ThrowArchive(CArchiveException::badIndex);
    // Numbered before Serialize, so an object that is reached again through its own members is
    // written as a reference and a cycle comes to an end.
    m_storedObjects.insert(obj, m_mapCount++);
    const_cast<CObject*>(obj)->Serialize(*this);
}

CObject* CArchive::ReadObject(const CRuntimeClass* expected)
{
    mustLoad();
    WORD tag;
    *this >> tag;
    if (tag == kNullTag)
        return nullptr;

    // A reference to an object read before.
    DWORD objIndex = 0;
    bool isObjectRef = false;
    if (tag == kBigObjectTag) {
        // A class reference is left to the class reader.
        const DWORD big = qFromLittleEndian<quint32>(peekSpan(4));
        if (!(big & kBigClassTag)) {
            // The four bytes were only peeked at. An object reference steps over them here, while
            // for a class reference readClassTag reads them itself.
            m_pos += 4;
            objIndex = big;
            isObjectRef = true;
        }
    } else if (!(tag & kClassTag)) {
        objIndex = tag;
        isObjectRef = true;
    }
    if (isObjectRef) {
        // A class entry has a null obj, so an object reference that leads to one is refused as
        // well.
        if (objIndex == 0 || objIndex >= DWORD(m_loadMap.size()) || !m_loadMap[objIndex].obj)
            ThrowArchive(CArchiveException::badIndex);
        // A back reference hands out the object again: the archive never owns it.
        checkClass(m_loadMap[objIndex].obj->GetRuntimeClass(), expected);
        return m_loadMap[objIndex].obj;
    }

    UINT stored = 0;
    const CRuntimeClass* cls = checkClass(readClassTag(tag, &stored), expected);
    if (!cls->isVersionable() && stored != cls->schema())
        ThrowSchema(QString::fromLatin1(cls->m_lpszClassName), stored);
    // Deleted if Serialize throws. On success the caller becomes the owner, and since m_loadMap
    // keeps a plain pointer, the object has to live as long as later references to it may be read.
    std::unique_ptr<CObject> obj(cls->CreateObject());
    if (!obj)
        ThrowArchive(CArchiveException::badClass);
    // Added after the class entry and before Serialize, as WriteObject numbers them: the first
    // class gets 1, its object 2, and members that refer back to that object find it.
    m_loadMap.append(LoadEntry{nullptr, obj.get()});
    m_objectSchema = stored;
    obj->Serialize(*this);
    // Set back to -1 so that the version of this object is not taken for that of another.
    m_objectSchema = static_cast<UINT>(-1);
    return obj.release();
}

UINT CArchive::GetObjectSchema()
{
    // Answers once per object: a second call gets -1 as an unsigned number. Serialize has to ask
    // before it reads nested objects, because ReadObject overwrites the value.
    const UINT s = m_objectSchema;
    m_objectSchema = static_cast<UINT>(-1);
    return s;
}
