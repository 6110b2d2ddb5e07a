/*
 * Exercises CZipPackage by packing parts in memory with ZipOf and reading them back. One test
 * makes the whole round trip from Read to Write to Read. The others damage or falsify the packed
 * bytes first, by cutting, flipping, patching header fields or renaming, and then expect Read to
 * refuse them with an error text.
 */
#include "platform/workbook/CZipPackage.h"

#include "tests/platform/workbook/WorkbookFixture.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using vt::test::ZipOf;

// Overwrites the uncompressed size of every entry in the local and central headers.
QByteArray ClaimSize(QByteArray zip, quint32 size)
{
    // The uncompressed size is a little-endian 32-bit field, 22 bytes into a local header and 24
    // into a central one, which carries an extra version field. The search goes by signature bytes
    // alone, so it needs packed data that does not contain them.
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4))
        qToLittleEndian(size, zip.data() + at + 22);
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4))
        qToLittleEndian(size, zip.data() + at + 24);
    return zip;
}

TEST(CZipPackage, KeepsPartsTheirOrderAndTheirBytes)
{
    // The length is given because the leading zero byte would otherwise end the string at once.
    const QByteArray binary("\x00\x01\xFF\x7F", 4);
    const QByteArray zip = ZipOf({{QStringLiteral("[Content_Types].xml"), "<Types/>"},
                                  {QStringLiteral("xl/"), {}},
                                  {QStringLiteral("xl/media/image1.bin"), binary},
                                  {QStringLiteral("xl/empty.xml"), {}}});
    CZipPackage package;
    QString error;
    ASSERT_TRUE(package.Read(zip, &error)) << error.toStdString();
    ASSERT_EQ(package.Count(), 4);
    EXPECT_EQ(package.At(0).m_sName, QStringLiteral("[Content_Types].xml"));
    EXPECT_TRUE(package.At(1).m_bDirectory);
    EXPECT_EQ(package.At(2).m_data, binary);
    EXPECT_TRUE(package.At(3).m_data.isEmpty());
    // Lookup ignores case and yields the position in package order, here 2; an unknown name yields
    // -1.
    EXPECT_EQ(package.Find(QStringLiteral("XL/MEDIA/IMAGE1.BIN")), 2);
    EXPECT_EQ(package.Find(QStringLiteral("xl/missing.xml")), -1);

    QByteArray again;
    ASSERT_TRUE(package.Write(&again, &error)) << error.toStdString();
    CZipPackage reread;
    ASSERT_TRUE(reread.Read(again, &error)) << error.toStdString();
    ASSERT_EQ(reread.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(reread.At(i).m_sName, package.At(i).m_sName);
        EXPECT_EQ(reread.At(i).m_data, package.At(i).m_data);
    }
}

TEST(CZipPackage, DamagedPackagesFailWithAMessage)
{
    const QByteArray good = ZipOf({{QStringLiteral("xl/workbook.xml"), QByteArray(5000, 'w')}});
    QByteArray flipped = good;
    // A local header has 30 fixed bytes, then the name and the extra field, whose lengths stand at
    // offsets 26 and 28. With the 15 characters of xl/workbook.xml and no extra field the data
    // would start at 45.
    const int data = 30 + qFromLittleEndian<quint16>(good.constData() + 26) + qFromLittleEndian<quint16>(good.constData() + 28);
    flipped[data + 2] = char(flipped[data + 2] ^ 0x55); // inside the compressed data
    const struct
    {
        const char* m_pszWhat;
        QByteArray m_bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"not a zip", QByteArray("This is plain text, not a workbook at all.")},
        {"cut short", good.left(good.size() / 2)},
        {"corrupted data", flipped},
    };
    for (const auto& c : cases) {
        CZipPackage package;
        QString error;
        EXPECT_FALSE(package.Read(c.m_bytes, &error)) << c.m_pszWhat;
        EXPECT_FALSE(error.isEmpty()) << c.m_pszWhat;
        // A failed Read must leave no parts behind, not even those unpacked before the damage was
        // met.
        EXPECT_EQ(package.Count(), 0) << c.m_pszWhat;
    }
}

TEST(CZipPackage, APartClaimingAHugeSizeIsRefusedBeforeUnpacking)
{
    // The claim is 4294967280 bytes, just below 0xFFFFFFFF, which would mark a ZIP64 entry instead
    // of a plain size.
    const QByteArray zip = ClaimSize(ZipOf({{QStringLiteral("xl/workbook.xml"), "<workbook/>"}}), 0xFFFFFFF0u);
    CZipPackage package;
    QString error;
    EXPECT_FALSE(package.Read(zip, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("claims"))) << error.toStdString();
}

TEST(CZipPackage, APartUnpackingToMoreThanItClaimsIsRefused)
{
    // Four megabytes of zeros deflate to a few kilobytes; the headers say ten bytes.
    const QByteArray zip = ClaimSize(ZipOf({{QStringLiteral("xl/bomb.xml"), QByteArray(4 << 20, '\0')}}), 10);
    CZipPackage package;
    QString error;
    EXPECT_FALSE(package.Read(zip, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(CZipPackage, APartNamedTwiceIsRefused)
{
    // Both names are eight bytes long, so header lengths and offsets still fit after the renaming,
    // and the checksum covers only the data. The repeated name is then the only reason left to
    // refuse.
    QByteArray zip = ZipOf({{QStringLiteral("xl/a.xml"), "1"}, {QStringLiteral("xl/b.xml"), "2"}});
    // Rename the second part to the first one's name, differing only in case.
    for (qsizetype at = zip.indexOf("xl/b.xml"); at >= 0; at = zip.indexOf("xl/b.xml", at + 1))
        zip.replace(at, 8, "XL/A.xml");
    CZipPackage package;
    QString error;
    EXPECT_FALSE(package.Read(zip, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("twice"))) << error.toStdString();
}

} // namespace
