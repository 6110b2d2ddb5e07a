#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include <QtEndian>

#include "platform/framework/archive/CArchive.h"
#include "platform/framework/archive/Cp1252.h"
#include "tests/common/TestSupport.h"

using vt::test::hex;

namespace {

class CTestPoint : public CObject {
    DECLARE_SERIAL(CTestPoint)
public:
    LONG m_x = 0;
    LONG m_y = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_x << m_y;
        else
            ar >> m_x >> m_y;
    }
};
IMPLEMENT_SERIAL(CTestPoint, CObject, 1)

// Reads schemas 1 and 2 itself.
class CTestVersioned : public CObject {
    DECLARE_SERIAL(CTestVersioned)
public:
    UINT m_readSchema = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading())
            m_readSchema = ar.GetObjectSchema();
    }
};
IMPLEMENT_SERIAL(CTestVersioned, CObject, 2 | CRuntimeClass::VERSIONABLE_SCHEMA)

// The application class of the project index, to reproduce its stored bytes.
const CRuntimeClass classIndexApp = {"CVantoraApp", 1, nullptr, &CObject::classCObject};
const CClassRegistration registerIndexApp(&classIndexApp);

CArchive loadFrom(const QByteArray& bytes) { return CArchive(bytes, QStringLiteral("test.bin")); }

int causeOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

} // namespace

TEST(Archive, NumbersAreLittleEndianAndRoundTrip)
{
    CArchive ar(CArchive::store);
    ar << BYTE(0x12) << WORD(0x3456) << LONG(-2) << DWORD(0x89ABCDEF) << 1.5f << -0.1;
    ar.WriteBool(true);
    EXPECT_EQ(ar.data().left(11), hex("12 5634 FEFFFFFF EFCDAB89"));
    EXPECT_EQ(ar.data().mid(11, 4), hex("0000C03F"));
    EXPECT_EQ(ar.data().size(), 1 + 2 + 4 + 4 + 4 + 8 + 4);

    CArchive in = loadFrom(ar.data());
    BYTE b; WORD w; LONG l; DWORD d; float f; double x;
    in >> b >> w >> l >> d >> f >> x;
    EXPECT_EQ(b, 0x12);
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(l, -2);
    EXPECT_EQ(d, 0x89ABCDEFu);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(x, -0.1);
    EXPECT_TRUE(in.ReadBool());
    EXPECT_TRUE(in.atEnd());
}

// The storing archive grows its buffer ahead of the bytes: what data() hands out is the
// bytes written so far, also when taken in between and across many growths.
TEST(Archive, StoredBytesAreExactlyWhatWasWritten)
{
    CArchive ar(CArchive::store);
    EXPECT_TRUE(ar.data().isEmpty());
    ar << static_cast<WORD>(0x1234);
    const QByteArray early = ar.data();
    EXPECT_EQ(early, hex("3412"));
    QByteArray expected = early;
    for (int i = 0; i < 5000; ++i) {
        ar << static_cast<LONG>(i) << static_cast<BYTE>(i & 0xFF);
        const LONG le = qToLittleEndian<LONG>(i);
        expected.append(reinterpret_cast<const char*>(&le), 4).append(char(i & 0xFF));
    }
    EXPECT_EQ(early, hex("3412")); // a copy taken before keeps its bytes
    EXPECT_EQ(ar.data(), expected);

    CArchive in(ar.data());
    WORD w = 0;
    in >> w;
    LONG last = 0;
    BYTE b = 0;
    for (int i = 0; i < 5000; ++i)
        in >> last >> b;
    EXPECT_EQ(last, 4999);
    EXPECT_TRUE(in.atEnd());
    EXPECT_THROW(in >> b, CArchiveException);
}

TEST(Archive, DoublesKeepSpecialValues)
{
    CArchive ar(CArchive::store);
    ar << -999.0 << std::numeric_limits<double>::quiet_NaN() << 1e300;
    CArchive in = loadFrom(ar.data());
    double a, b, c;
    in >> a >> b >> c;
    EXPECT_EQ(a, -999.0);
    EXPECT_TRUE(std::isnan(b));
    EXPECT_EQ(c, 1e300);
}

TEST(Archive, StringLengthPrefixes)
{
    struct Case { int length; QByteArray prefix; };
    const Case cases[] = {
        {0, hex("00")},
        {254, hex("FE")},
        {255, hex("FF FF00")},
        {300, hex("FF 2C01")},
        {0xFFFD, hex("FF FDFF")},
        {0xFFFE, hex("FF FFFF FEFF0000")},
        {70000, hex("FF FFFF 70110100")},
    };
    for (const Case& c : cases) {
        const QString s(c.length, QChar('x'));
        CArchive ar(CArchive::store);
        ar << s;
        EXPECT_EQ(ar.data().left(c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(ar.data().size(), c.prefix.size() + c.length) << c.length;
        CArchive in = loadFrom(ar.data());
        QString back;
        in >> back;
        EXPECT_EQ(back, s) << c.length;
        EXPECT_TRUE(in.atEnd());
    }
}

TEST(Archive, StringsAreWindows1252)
{
    CArchive ar(CArchive::store);
    ar << QStringLiteral("\u00B0C \u20AC \u00E4");
    EXPECT_EQ(ar.data(), hex("06 B043 20 80 20 E4"));
    CArchive in = loadFrom(ar.data());
    QString back;
    in >> back;
    EXPECT_EQ(back, QStringLiteral("\u00B0C \u20AC \u00E4"));
}

// Where asked, texts read before are shared, not made again: every text still reads back
// as written, also where many texts fall on one remembered place and where texts differ in
// one byte.
TEST(Archive, RepeatedTextsReadBackAsWrittenAndShareTheirCharacters)
{
    QStringList pool;
    for (int i = 0; i < 300; ++i)
        pool.append(QStringLiteral("Position %1").arg(i)); // more texts than places
    for (int b = 1; b < 256; ++b) { // texts that differ in their first byte only
        const char byte = static_cast<char>(b);
        pool.append(Cp1252::decode(&byte, 1) + QStringLiteral(" x"));
    }
    const int fixed = int(pool.size());
    pool << QString() << QStringLiteral("\u20AC 1") << QStringLiteral("\u201A 1") // 0x80 and 0x82
         << QString(QChar(0x81)) << QString(QChar(0x8D)) << QStringLiteral("\u0394 Unicode")
         << QString(128, QChar('a')) << QString(129, QChar('a')) << QString(127, QChar('a')) + QChar(0x20AC);
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    QStringList written;
    CArchive ar(CArchive::store);
    for (int i = 0; i < 20000; ++i) {
        // Mostly a few texts again and again, as the data sets of a list repeat theirs.
        const int pick = next() % 4 == 0 ? int(next() % pool.size()) : int(fixed + next() % (pool.size() - fixed));
        written.append(pool.at(pick));
        ar << written.last();
    }
    CArchive in = loadFrom(ar.data());
    in.ShareRepeatedTexts();
    QStringList read;
    for (int i = 0; i < written.size(); ++i) {
        QString s;
        in >> s;
        ASSERT_EQ(s, written.at(i)) << i;
        read.append(s);
    }
    EXPECT_TRUE(in.atEnd());

    // Two reads of one short text share their characters; a change to one is its own.
    const auto first = [&read](const QString& text) {
        return std::find(read.begin(), read.end(), text);
    };
    const QString euro = QStringLiteral("\u20AC 1");
    auto a = first(euro);
    auto b = std::find(a + 1, read.end(), euro);
    ASSERT_NE(b, read.end());
    EXPECT_EQ(a->constData(), b->constData());
    (*a)[0] = QLatin1Char('Z');
    EXPECT_EQ(*b, euro);
    EXPECT_EQ(*a, QStringLiteral("Z 1"));
}

// Lists of texts read back as written whether or not repeated lists are shared: the same
// list again, one that differs in one line only, a shorter one, an empty one.
TEST(Archive, TextListsReadBackAsWritten)
{
    CArchive one(CArchive::store);
    one.WriteTexts({QStringLiteral("B&K 2250"), QStringLiteral("\u20AC")});
    EXPECT_EQ(one.data(), hex("0200 08 42264B2032323530 01 80"));

    const QStringList lists[] = {
        {QStringLiteral("Mic 4189"), QStringLiteral("Calibrator 4231"), QStringLiteral("Room 2")},
        {QStringLiteral("Mic 4189"), QStringLiteral("Calibrator 4231"), QStringLiteral("Room 2")},
        {QStringLiteral("Mic 4189"), QStringLiteral("Calibrator 4230"), QStringLiteral("Room 2")},
        {QStringLiteral("Mic 4189"), QStringLiteral("Calibrator 4230"), QStringLiteral("Room 2")},
        {QStringLiteral("Mic 4189"), QStringLiteral("Calibrator 4230")},
        {},
        {QStringLiteral("Mic 4189"), QStringLiteral("Calibrator 4231"), QStringLiteral("Room 2")},
        {QStringLiteral("\u0394 Unicode"), QString()},
    };
    CArchive ar(CArchive::store);
    for (const QStringList& list : lists)
        ar.WriteTexts(list);
    for (const bool share : {false, true}) {
        CArchive in = loadFrom(ar.data());
        if (share)
            in.ShareRepeatedTexts();
        QStringList read[std::size(lists)];
        for (size_t i = 0; i < std::size(lists); ++i) {
            read[i] = in.ReadTexts();
            EXPECT_EQ(read[i], lists[i]) << i << share;
        }
        EXPECT_TRUE(in.atEnd());
        // A change to a list read is its own.
        read[0][1] = QStringLiteral("x");
        EXPECT_EQ(read[1], lists[1]) << share;
    }
    // A count beyond the bytes left is refused.
    EXPECT_EQ(causeOf([&] { CArchive in = loadFrom(hex("0500 01 41")); in.ShareRepeatedTexts(); in.ReadTexts(); }),
              CArchiveException::endOfFile);
}

TEST(Archive, ReadsUnicodeMarkedStrings)
{
    // 0xFF, marker 0xFFFE, then the length and UTF-16 characters.
    CArchive in = loadFrom(hex("FF FEFF 02 4100 A903"));
    QString s;
    in >> s;
    EXPECT_EQ(s, QStringLiteral("A\u03A9"));
}

TEST(Archive, TextOutsideTheCodePageIsStoredInTheUnicodeForm)
{
    struct Case { QString text; QByteArray bytes; };
    const Case cases[] = {
        // Greek, German and Chinese together: UTF-16 for the whole string.
        {QStringLiteral("\u0394 \u03A9 \u00FC \u5317\u4EAC"), hex("FF FEFF 08 9403 2000 A903 2000 FC00 2000 1753 AC4E")},
        // A character beyond the basic plane is a surrogate pair: two characters long.
        {QString::fromUtf8("\xF0\x9F\x94\x8A"), hex("FF FEFF 02 3DD8 0ADD")},
        // Text the code page holds, '?' included, keeps the one-byte form.
        {QStringLiteral("Fan ? \u20AC"), hex("07 46616E 203F20 80")},
    };
    for (const Case& c : cases) {
        CArchive ar(CArchive::store);
        ar << c.text;
        EXPECT_EQ(ar.data().toHex(' ').toStdString(), c.bytes.toHex(' ').toStdString());
        CArchive in = loadFrom(ar.data());
        QString back;
        in >> back;
        EXPECT_EQ(back, c.text);
        EXPECT_TRUE(in.atEnd());
    }
    // A character outside the code page at the end of the text, after other data: the
    // bytes already put down for the one-byte form are taken back.
    {
        CArchive ar(CArchive::store);
        ar << static_cast<WORD>(7) << QStringLiteral("abc\u0394") << static_cast<BYTE>(9);
        EXPECT_EQ(ar.data().toHex(' ').toStdString(),
                  hex("0700 FF FEFF 04 6100 6200 6300 9403 09").toHex(' ').toStdString());
    }
    // Long Unicode strings take the longer length forms, counted in characters.
    for (const int length : {255, 0xFFFE}) {
        const QString s(length, QChar(0x0416));
        CArchive ar(CArchive::store);
        ar << s;
        const QByteArray prefix = length == 255 ? hex("FF FEFF FF FF00") : hex("FF FEFF FF FFFF FEFF0000");
        EXPECT_EQ(ar.data().left(prefix.size()), prefix) << length;
        EXPECT_EQ(ar.data().size(), prefix.size() + 2 * length) << length;
        CArchive in = loadFrom(ar.data());
        QString back;
        in >> back;
        EXPECT_EQ(back, s) << length;
    }
}

TEST(Archive, CountForms)
{
    CArchive ar(CArchive::store);
    ar.WriteCount(3);
    ar.WriteCount(0xFFFE);
    ar.WriteCount(0xFFFF);
    ar.WriteCount(0x12345);
    EXPECT_EQ(ar.data(), hex("0300 FEFF FFFF FFFF0000 FFFF 45230100"));
    QByteArray bytes = ar.data();
    bytes.append(QByteArray(0x12345 + 0xFFFF + 0xFFFE, '\0'));
    CArchive in = loadFrom(bytes);
    EXPECT_EQ(in.ReadCount(), 3u);
    EXPECT_EQ(in.ReadCount(), 0xFFFEu);
    EXPECT_EQ(in.ReadCount(), 0xFFFFu);
    EXPECT_EQ(in.ReadCount(), 0x12345u);
}

TEST(Archive, ProjectIndexBytes)
{
    CArchive ar(CArchive::store);
    ar.WriteCount(1);
    ar << QStringLiteral(".001");
    ar.WriteClass(&classIndexApp);
    ar << QStringLiteral("Pump.vqa");
    QByteArray expected = hex("0100 04 2E303031 FFFF 0100 0B00");
    expected += "CVantoraApp";
    expected += hex("08");
    expected += "Pump.vqa";
    EXPECT_EQ(ar.data(), expected);

    CArchive in = loadFrom(expected);
    EXPECT_EQ(in.ReadCount(), 1u);
    QString suffix, title;
    in >> suffix;
    UINT schema = 0;
    EXPECT_EQ(in.ReadClass(&classIndexApp, &schema), &classIndexApp);
    EXPECT_EQ(schema, 1u);
    in >> title;
    EXPECT_EQ(suffix, QStringLiteral(".001"));
    EXPECT_EQ(title, QStringLiteral("Pump.vqa"));
}

TEST(Archive, ClassRecordThenBackReferenceToClass)
{
    CTestPoint a, b;
    a.m_x = 1; a.m_y = 2; b.m_x = 3; b.m_y = 4;
    CArchive ar(CArchive::store);
    ar.WriteObject(&a);
    ar.WriteObject(&b);
    ar.WriteObject(&a); // same object again: its index only
    ar.WriteObject(nullptr);
    QByteArray expected = hex("FFFF 0100 0A00");
    expected += "CTestPoint";
    expected += hex("01000000 02000000");
    expected += hex("0180 03000000 04000000"); // class 1, object 2 was a
    expected += hex("0200");                   // object a (index 2)
    expected += hex("0000");
    EXPECT_EQ(ar.data(), expected);

    CArchive in = loadFrom(expected);
    std::unique_ptr<CObject> ra(in.ReadObject(RUNTIME_CLASS(CTestPoint)));
    std::unique_ptr<CObject> rb(in.ReadObject(RUNTIME_CLASS(CTestPoint)));
    CObject* again = in.ReadObject(RUNTIME_CLASS(CTestPoint));
    EXPECT_EQ(in.ReadObject(), nullptr);
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(static_cast<CTestPoint*>(rb.get())->m_x, 3);
    EXPECT_EQ(static_cast<CTestPoint*>(rb.get())->m_y, 4);
    EXPECT_EQ(again, ra.get());
}

TEST(Archive, BigIndexForms)
{
    // A class referenced by a big index: WORD 0x7FFF, then DWORD with 0x80000000.
    CArchive in = loadFrom(hex("FF7F 01000080"));
    EXPECT_EQ(causeOf([&] { in.ReadObject(); }), CArchiveException::badIndex);
}

TEST(Archive, SchemaChecks)
{
    // Stored schema 2 for a class of schema 1.
    QByteArray bytes = hex("FFFF 0200 0A00");
    bytes += "CTestPoint";
    bytes += hex("01000000 02000000");
    try {
        CArchive in = loadFrom(bytes);
        delete in.ReadObject(RUNTIME_CLASS(CTestPoint));
        FAIL() << "accepted a wrong schema";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
        EXPECT_EQ(e.m_strFileName, QStringLiteral("CTestPoint"));
    }

    // A versionable class hands the stored schema to its Serialize.
    QByteArray v = hex("FFFF 0100 0E00");
    v += "CTestVersioned";
    CArchive in = loadFrom(v);
    std::unique_ptr<CObject> obj(in.ReadObject(RUNTIME_CLASS(CTestVersioned)));
    EXPECT_EQ(static_cast<CTestVersioned*>(obj.get())->m_readSchema, 1u);
}

TEST(Archive, BadClassRecords)
{
    QByteArray unknown = hex("FFFF 0100 0700");
    unknown += "CNobody";
    EXPECT_EQ(causeOf([&] { CArchive in = loadFrom(unknown); in.ReadObject(); }), CArchiveException::badClass);

    QByteArray other = hex("FFFF 0100 0A00");
    other += "CTestPoint";
    EXPECT_EQ(causeOf([&] { CArchive in = loadFrom(other); in.ReadClass(RUNTIME_CLASS(CTestVersioned)); }),
              CArchiveException::badClass);

    // A reference to a class index that was never stored.
    EXPECT_EQ(causeOf([&] { CArchive in = loadFrom(hex("0580")); in.ReadObject(); }), CArchiveException::badIndex);
}

TEST(Archive, DamagedInputGivesEndOfFile)
{
    CArchive ar(CArchive::store);
    ar << QString(300, QChar('y')) << 1.0;
    const QByteArray whole = ar.data();
    for (qsizetype cut : {qsizetype(0), qsizetype(1), qsizetype(2), qsizetype(100), whole.size() - 1}) {
        EXPECT_EQ(causeOf([&] {
                      CArchive in = loadFrom(whole.left(cut));
                      QString s; double d;
                      in >> s >> d;
                  }),
                  CArchiveException::endOfFile)
            << cut;
    }
    // A count of 0x7FFFFFFF over a few bytes is refused before anything is allocated.
    EXPECT_EQ(causeOf([&] { CArchive in = loadFrom(hex("FFFF FFFFFF7F 0000")); in.ReadCount(); }),
              CArchiveException::endOfFile);
    // A string that claims 4 GB.
    EXPECT_EQ(causeOf([&] { CArchive in = loadFrom(hex("FF FFFF FFFFFFFF 41")); QString s; in >> s; }),
              CArchiveException::endOfFile);
}

TEST(Archive, WrongDirectionIsRefused)
{
    CArchive ar(CArchive::store);
    BYTE b;
    EXPECT_EQ(causeOf([&] { ar >> b; }), CArchiveException::writeOnly);
    CArchive in = loadFrom(hex("00"));
    EXPECT_EQ(causeOf([&] { in << BYTE(1); }), CArchiveException::readOnly);
}

namespace {
// Fields of every kind, strings of both forms among them, long enough to cross blocks.
void storeMixedFields(CArchive& ar)
{
    for (int i = 0; i < 3000; ++i) {
        ar << BYTE(i) << WORD(i) << LONG(-i) << double(i) / 7.0;
        ar << QString(i % 300, QChar('a' + i % 26));
        if (i % 97 == 0)
            ar << QString(i % 40 + 1, QChar(0x20AC + (i % 3 == 0 ? 0 : 0x1000))); // outside the code page
        if (i % 500 == 0) {
            const QByteArray block(int(CArchive::kBlockSize) + i, char(i));
            ar.Write(block.constData(), block.size());
        }
        ar << DWORD(i * 2654435761u);
    }
    CTestPoint point;
    point.m_x = 5;
    for (int i = 0; i < 200; ++i)
        ar.WriteObject(&point); // class record, then back references
}

void loadMixedFields(CArchive& ar)
{
    for (int i = 0; i < 3000; ++i) {
        BYTE b; WORD w; LONG l; double d; QString s;
        ar >> b >> w >> l >> d >> s;
        ASSERT_EQ(b, BYTE(i));
        ASSERT_EQ(w, WORD(i));
        ASSERT_EQ(l, -i);
        ASSERT_EQ(d, double(i) / 7.0);
        ASSERT_EQ(s, QString(i % 300, QChar('a' + i % 26)));
        if (i % 97 == 0) {
            ar >> s;
            ASSERT_EQ(s, QString(i % 40 + 1, QChar(0x20AC + (i % 3 == 0 ? 0 : 0x1000))));
        }
        if (i % 500 == 0) {
            QByteArray block(int(CArchive::kBlockSize) + i, 0);
            ar.Read(block.data(), block.size());
            ASSERT_EQ(block, QByteArray(block.size(), char(i)));
        }
        DWORD dw;
        ar >> dw;
        ASSERT_EQ(dw, DWORD(i * 2654435761u));
    }
    std::unique_ptr<CObject> first(ar.ReadObject(RUNTIME_CLASS(CTestPoint)));
    for (int i = 1; i < 200; ++i)
        ASSERT_EQ(ar.ReadObject(RUNTIME_CLASS(CTestPoint)), first.get());
    EXPECT_EQ(static_cast<CTestPoint*>(first.get())->m_x, 5);
}

// A loading archive over bytes delivered as a stream; reads counts the source's reads.
CArchive streamOf(const QByteArray& bytes, int* reads = nullptr)
{
    auto at = std::make_shared<qsizetype>(0);
    return CArchive(bytes.size(), [bytes, at, reads](char* to, qsizetype n) {
        ASSERT_LE(*at + n, bytes.size()) << "read past the stream";
        std::memcpy(to, bytes.constData() + *at, size_t(n));
        *at += n;
        if (reads)
            ++*reads;
    }, QStringLiteral("stream.bin"));
}
} // namespace

TEST(Archive, AStreamingArchiveStoresAndLoadsTheSameBytesAsAWholeOne)
{
    CArchive whole(CArchive::store);
    storeMixedFields(whole);
    const QByteArray expected = whole.data();
    ASSERT_GT(expected.size(), 4 * CArchive::kBlockSize);

    QByteArray streamed;
    qsizetype largestBlock = 0;
    {
        CArchive ar([&](const char* bytes, qsizetype size) {
            streamed.append(bytes, size);
            largestBlock = std::max(largestBlock, size);
        });
        storeMixedFields(ar);
        ar.Flush();
    }
    EXPECT_EQ(streamed, expected);
    // Only a single write longer than a block makes a longer one.
    EXPECT_LE(largestBlock, CArchive::kBlockSize + 3000);

    CArchive in = streamOf(expected);
    loadMixedFields(in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.position(), expected.size());
}

TEST(Archive, AStreamingArchiveChecksLengthsAgainstTheWholeStream)
{
    CArchive ar(CArchive::store);
    ar << QString(300, QChar('y'));
    const QByteArray block(int(CArchive::kBlockSize) * 2, 'z');
    ar.Write(block.constData(), block.size());
    ar << LONG(7);
    const QByteArray whole = ar.data();

    // Reading its end after a few blocks; position and rest follow the stream.
    {
        CArchive in = streamOf(whole);
        QString s;
        in >> s;
        EXPECT_EQ(in.position(), 303);
        EXPECT_EQ(in.remaining(), whole.size() - 303);
        in.ReadSpan(block.size());
        LONG v;
        in >> v;
        EXPECT_EQ(v, 7);
        EXPECT_TRUE(in.atEnd());
    }
    // Cut anywhere, the last field is refused as past the end, and so is what is beyond
    // the stream however much is asked.
    for (qsizetype cut : {qsizetype(0), qsizetype(2), qsizetype(303), whole.size() - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(causeOf([&] {
                      CArchive in = streamOf(whole.left(cut));
                      QString s;
                      LONG v;
                      in >> s;
                      in.ReadSpan(block.size());
                      in >> v;
                  }),
                  CArchiveException::endOfFile);
    }
    // A count larger than the rest of the stream is refused before the rest is read.
    int reads = 0;
    const QByteArray counted = hex("FFFF 00000100") + QByteArray(int(CArchive::kBlockSize) * 3, 0);
    EXPECT_EQ(causeOf([&] { CArchive in = streamOf(counted, &reads); in.ReadCount(4); }),
              CArchiveException::endOfFile);
    EXPECT_EQ(reads, 1);
    // A source that fails is passed on.
    CArchive failing(1000, [](char*, qsizetype) { throw CArchiveException(CArchiveException::endOfFile, QStringLiteral("f")); });
    EXPECT_EQ(causeOf([&] { BYTE b; failing >> b; }), CArchiveException::endOfFile);
}

TEST(Archive, SkipToEndReadsTheRestOfTheStream)
{
    const QByteArray bytes(int(CArchive::kBlockSize) * 3 + 5, 'q');
    qsizetype delivered = 0;
    CArchive in(bytes.size(), [&](char* to, qsizetype n) {
        std::memset(to, 'q', size_t(n));
        delivered += n;
    });
    BYTE b;
    in >> b;
    in.SkipToEnd();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(delivered, bytes.size());
    EXPECT_EQ(causeOf([&] { in >> b; }), CArchiveException::endOfFile);
}

TEST(Cp1252, ExactlyTheCharactersOfTheCodePageAreEncodedToTheirByte)
{
    QHash<char16_t, unsigned char> byteOf;
    for (int b = 0; b < 256; ++b) {
        const char c = char(b);
        byteOf.insert(Cp1252::decode(&c, 1).at(0).unicode(), static_cast<unsigned char>(b));
    }
    ASSERT_EQ(byteOf.size(), 256);
    // Each character alone, and last in a text of plain letters.
    const QString plain(40, QChar('k'));
    for (int u = 0; u < 0x10000; ++u) {
        for (const QString& text : {QString(QChar(u)), plain + QChar(u)}) {
            unsigned char out[64] = {};
            const bool encoded = Cp1252::encodeExactly(text.constData(), text.size(), out);
            ASSERT_EQ(encoded, byteOf.contains(char16_t(u))) << std::hex << u;
            if (encoded) {
                ASSERT_EQ(out[text.size() - 1], byteOf.value(char16_t(u))) << std::hex << u;
            }
        }
    }
}
