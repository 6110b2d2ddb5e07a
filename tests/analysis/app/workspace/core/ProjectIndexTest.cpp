// The index of the project file: its bytes, and the refusal of damaged indexes with
// the cause the user is told.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "analysis/app/workspace/core/CProjectIndex.h"
#include "platform/framework/archive/CArchiveException.h"
#include "tests/common/TestSupport.h"

namespace {

using vt::test::hex;

// The parts are assigned as they are given, which lets a test build an index without any project
// behind it.
CProjectIndex makeIndex(const QStringList& suffixes, const QString& title)
{
    CProjectIndex index;
    index.m_aSuffixes = suffixes;
    index.m_sTitle = title;
    return index;
}

// The class record of the index: new-class tag, schema 1, name length 11, "CVantoraApp".
const char* const kClassRecord = "FF FF 01 00 0B 00 43 56 61 6E 74 6F 72 61 41 70 70";

// The layout in order: a 16-bit member count with the low byte first, each suffix behind a length
// byte, the class record, then the title behind its own length byte. Here the count is 1, the
// suffix has 4 characters and the title has 8.
TEST(ProjectIndexTest, OneMemberAndTitleGiveTheDocumentedBytes)
{
    const QByteArray expected = hex("01 00") + hex("04 2E 30 30 31") + hex(kClassRecord)
        + hex("08") + QByteArray("Pump.vqa");
    // Compared as spaced hex, so that a failure prints readable bytes.
    EXPECT_EQ(makeIndex({QStringLiteral(".001")}, QStringLiteral("Pump.vqa")).ToBytes().toHex(' '),
              expected.toHex(' '));
}

TEST(ProjectIndexTest, LengthPrefixesFollowTheArchiveRules)
{
    // No member: count 0; a title of 255 characters takes 0xFF and a 16-bit length.
    const QString longTitle(255, QLatin1Char('T'));
    const QByteArray bytes = makeIndex({}, longTitle).ToBytes();
    EXPECT_EQ(bytes.left(2), hex("00 00"));
    // The record is 2 bytes of tag, 2 of schema, 2 of name length and 11 of name, so 17 in all. It
    // follows the 2-byte count, which puts the title's prefix at offset 19 and its text at 22.
    EXPECT_EQ(bytes.mid(2, 17), hex(kClassRecord));
    EXPECT_EQ(bytes.mid(19, 3), hex("FF FF 00"));
    EXPECT_EQ(bytes.size(), 22 + 255);

    // A title in the 8-bit code page: one byte per character.
    EXPECT_EQ(makeIndex({}, QStringLiteral("Prüfstand")).ToBytes().mid(19), hex("09") + QByteArray("Pr\xFC" "fstand"));
}

TEST(ProjectIndexTest, ReadBackGivesSuffixesAndTitle)
{
    // The numbers have gaps and one has four digits, so suffixes must be stored as they are and
    // not rebuilt from the count.
    const CProjectIndex written = makeIndex({QStringLiteral(".001"), QStringLiteral(".012"), QStringLiteral(".1000")},
                                            QStringLiteral("Pump: test.vqa"));
    // The path is only a name for failures to carry. The bytes come from memory, and no such file
    // is needed.
    const CProjectIndex read = CProjectIndex::FromBytes(written.ToBytes(), QStringLiteral("/t/Pump.vqa"));
    EXPECT_EQ(read.m_aSuffixes, written.m_aSuffixes);
    EXPECT_EQ(read.m_sTitle, written.m_sTitle);
}

TEST(ProjectIndexTest, ATitleOutsideWindows1252SurvivesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.vqa"));
    // Eight characters with the spaces. The third letter would fit the 8-bit code page, but a
    // single character outside it puts the whole title into UTF-16. The title starts at offset 2 +
    // 5 + 17 = 24, after the count, one suffix and the class record.
    const CProjectIndex written = makeIndex({QStringLiteral(".001")}, QStringLiteral("\u0394 \u03A9 \u00FC \u5317\u4EAC"));
    written.WriteFile(path);
    EXPECT_EQ(CProjectIndex::ReadFile(path).m_sTitle, written.m_sTitle);
    // The title takes the Unicode form: 0xFF, the marker 0xFFFE, 8 characters of UTF-16.
    EXPECT_EQ(written.ToBytes().mid(24).toHex(' '), hex("FF FEFF 08 9403 2000 A903 2000 FC00 2000 1753 AC4E").toHex(' '));
}

TEST(ProjectIndexTest, DamagedIndexesAreRefusedWithTheirCause)
{
    const QByteArray good = makeIndex({QStringLiteral(".001"), QStringLiteral(".002")}, QStringLiteral("Pump.vqa")).ToBytes();
    // Everything before the class record: the count and two suffixes of 5 bytes each, 12 bytes in
    // all. Its size therefore gives the offset of the record.
    const QByteArray classStart = hex("02 00 04 2E 30 30 31 04 2E 30 30 32");
    QByteArray schema2 = good;
    // The 2-byte tag comes first, so this is the low byte of the schema, at offset 14.
    schema2[classStart.size() + 2] = 2;
    // The name has 11 letters like the right one, so the length still fits and the class itself
    // has to be what is refused.
    const QByteArray otherClass = classStart + hex("FF FF 01 00 0B 00") + QByteArray("CVantoraDoc") + hex("00");
    const QByteArray unknownClass = classStart + hex("FF FF 01 00 05 00") + QByteArray("CNone") + hex("00");

    // Two rows need some arithmetic. The first 9 bytes are the count, one whole suffix, and the
    // length and point of the second. A count of FF FF announces a 32-bit one, here 65536 members,
    // far more than the data can hold.
    const struct {
        const char* what;
        QByteArray bytes;
        int cause;
        // The path in every row but the schema one, where the failure names the class.
        const char* name; // the name the failure carries
    } cases[] = {
        {"empty file", QByteArray(), CArchiveException::badIndex, "/t/Pump.vqa"},
        {"ends inside the member list", good.left(9), CArchiveException::badIndex, "/t/Pump.vqa"},
        {"more members than the file holds", hex("FF FF 00 00 01 00") + good.mid(2), CArchiveException::badIndex, "/t/Pump.vqa"},
        {"a suffix that names another file", hex("01 00 08") + QByteArray("/../x.db") + hex(kClassRecord) + hex("00"),
         CArchiveException::badIndex, "/t/Pump.vqa"},
        {"a suffix without digits", hex("01 00 04") + QByteArray(".abc") + hex(kClassRecord) + hex("00"),
         CArchiveException::badIndex, "/t/Pump.vqa"},
        {"schema 2", schema2, CArchiveException::badSchema, "CVantoraApp"},
        {"record of the project class", otherClass, CArchiveException::badClass, "/t/Pump.vqa"},
        {"record of an unknown class", unknownClass, CArchiveException::badClass, "/t/Pump.vqa"},
        {"ends after the member list", classStart, CArchiveException::endOfFile, "/t/Pump.vqa"},
        {"ends inside the title", good.left(good.size() - 3), CArchiveException::endOfFile, "/t/Pump.vqa"},
        {"a byte after the title", good + hex("00"), CArchiveException::badIndex, "/t/Pump.vqa"},
        {"a second title", good + hex("04") + QByteArray("Fake"), CArchiveException::badIndex, "/t/Pump.vqa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            CProjectIndex::FromBytes(c.bytes, QStringLiteral("/t/Pump.vqa"));
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the other rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
            EXPECT_EQ(e.m_strFileName, QString::fromLatin1(c.name));
        }
    }
}

TEST(ProjectIndexTest, SuffixesAreAPointAndDigits)
{
    // Padded to three digits at least. Larger numbers simply grow longer and are not cut.
    EXPECT_EQ(CProjectIndex::SuffixOf(3), QStringLiteral(".003"));
    EXPECT_EQ(CProjectIndex::SuffixOf(1000), QStringLiteral(".1000"));
    for (const char* ok : {".001", ".012", ".1000"})
        EXPECT_TRUE(CProjectIndex::IsValidSuffix(QString::fromLatin1(ok))) << ok;
    // In turn: empty, too few digits, no point, a letter among the digits, a path separator before
    // and after the number, and too many digits.
    for (const char* bad : {"", ".01", "001", ".0a1", "./01", ".001/..", ".00000000001"})
        EXPECT_FALSE(CProjectIndex::IsValidSuffix(QString::fromLatin1(bad))) << bad;
}

} // namespace
