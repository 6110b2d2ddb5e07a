// Decoding the instruments' profile files.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "control/instrument/CReverbProfileFile.h"
#include "platform/framework/files/CFileException.h"
#include "tests/common/TestSupport.h"

using namespace mirelda;

// A namespace of its own: the test files of one executable compile in batches.
namespace reverb_profile_file_test {

namespace {

// Both channels get the same instrument type, so a test can decode either one. With active 1 the
// records cover one channel; 0 means both, which doubles the records a caller must supply.
CMeasSetup setup(int type, int lower, int upper, int active = 1)
{
    CMeasSetup s;
    s.SetInstrumentType(type, 1);
    s.SetInstrumentType(type, 2);
    s.SetLowerFreq(lower);
    s.SetUpperFreq(upper);
    s.SetActivateChannel(active);
    return s;
}

// Profile.dat with rows rows; band 17 of row r holds first(r), the others 0.
QByteArray dat(int rows, qint16 (*first)(int))
{
    // Three header bytes come before the rows. Each row is 52 bytes: four leading bytes, then 24
    // little-endian 16-bit values for bands 17 to 40, so band b lies at 4 + 2 * (b - 17).
    QByteArray out(3, 'h');
    for (int r = 0; r < rows; ++r) {
        QByteArray row(52, '\0');
        qToLittleEndian<qint16>(first(r), row.data() + 4);
        qToLittleEndian<qint16>(qint16(-1000 - r), row.data() + 4 + 2 * 23); // band 40
        out += row;
    }
    return out;
}

// The expected values follow raw / 128 - 20, rounded to hundredths: 10240 gives 80 - 20 = 60, and
// -1 gives -20.0078, hence -20.01. -32768 would give -276 and is held at the floor of -200.
TEST(ReverbProfileFileTest, DatValuesAreHundredthsWithAFloor)
{
    const struct {
        qint16 raw;
        float db;
    } cases[] = {{0, -20.0f}, {10240, 60.0f}, {-32768, -200.0f}, {256, -18.0f}, {-1, -20.01f}};
    for (const auto& c : cases) {
        // Static, because a lambda that captures nothing is needed to convert to the plain
        // function pointer dat() takes.
        static qint16 raw;
        raw = c.raw;
        QVector<CReverbProfileInfo> records(24);
        ASSERT_TRUE(CReverbProfileFile::DecodeDat(dat(1, [](int) { return raw; }), setup(1, 17, 40), 1, records));
        EXPECT_FLOAT_EQ(records[0].GetProfilePoint(0), c.db) << c.raw;
        EXPECT_EQ(records[0].GetRowsPerPoint(), 1);
    }
}

TEST(ReverbProfileFileTest, DatRowsAndBandsOfTheSetUp)
{
    // 100 whole rows and 10 bytes of a partial one.
    QByteArray bytes = dat(100, [](int r) { return qint16(10240 - 128 * r); });
    bytes += QByteArray(10, 'x');
    // One record per band from 13 to 40, which makes 28. The file starts at band 17, so the first
    // four records must stay empty.
    QVector<CReverbProfileInfo> records(28);
    ASSERT_TRUE(CReverbProfileFile::DecodeDat(bytes, setup(1, 13, 40), 1, records));
    for (int band = 13; band <= 16; ++band)
        EXPECT_EQ(records[band - 13].GetProfileSize(), 0) << band;
    const CReverbProfileInfo& b17 = records[17 - 13];
    ASSERT_EQ(b17.GetProfileSize(), 100);
    EXPECT_FLOAT_EQ(b17.GetProfilePoint(0), 60.0f);
    EXPECT_FLOAT_EQ(b17.GetProfilePoint(1), 59.0f);
    // Index 100 is one past the last row: the ten trailing bytes add no point, and reading beyond
    // the end yields kNoValue.
    EXPECT_FLOAT_EQ(b17.GetProfilePoint(100), CReverbProfileInfo::kNoValue);
    EXPECT_EQ(records[40 - 13].GetProfileSize(), 100);

    // Channel 2 of a both-channel set-up: its records follow channel 1's.
    QVector<CReverbProfileInfo> both(42);
    ASSERT_TRUE(CReverbProfileFile::DecodeDat(bytes, setup(1, 20, 40, 0), 2, both));
    EXPECT_EQ(both[20].GetProfileSize(), 0);
    EXPECT_EQ(both[21].GetProfileSize(), 100);
    EXPECT_EQ(both[0].GetProfileSize(), 0);
}

// Three little-endian bytes per value, in steps of 0.0005: 204E00 is 0x04E20 = 20000, so 10. The
// top four bits are ignored, so 204EF0 gives 10 too. 206C0B is -300000, or -150, held at the floor
// of -100.
TEST(ReverbProfileFileTest, QzvValuesAreSigned20Bits)
{
    const struct {
        const char* bytes;
        float db;
    } cases[] = {
        {"204E00", 10.0f}, {"FFFFFF", -0.0005f}, {"204EF0", 10.0f}, {"206C0B", -100.0f}, {"000008", -100.0f},
    };
    for (const auto& c : cases) {
        QVector<CReverbProfileInfo> records(1);
        // two rows of one band
        const QByteArray bytes = vt::test::hex(c.bytes) + vt::test::hex("000000");
        ASSERT_TRUE(CReverbProfileFile::DecodeQzv(bytes, setup(0, 30, 30), 1, records)) << c.bytes;
        ASSERT_EQ(records[0].GetProfileSize(), 2);
        EXPECT_FLOAT_EQ(records[0].GetProfilePoint(0), c.db) << c.bytes;
        EXPECT_FLOAT_EQ(records[0].GetProfilePoint(1), 0.0f);
    }
    // Rows of the set-up's bands; a partial row is ignored.
    QVector<CReverbProfileInfo> records(3);
    // Three bands make a row of 9 bytes, so these 19 bytes hold two rows and one spare byte; the
    // sixth value is row 1 of band 22.
    QByteArray rows = vt::test::hex("010000 020000 030000 040000 050000 060000 07");
    ASSERT_TRUE(CReverbProfileFile::DecodeQzv(rows, setup(0, 20, 22), 1, records));
    EXPECT_EQ(records[2].GetProfileSize(), 2);
    EXPECT_FLOAT_EQ(records[2].GetProfilePoint(1), 6 * 0.0005f);
}

TEST(ReverbProfileFileTest, FilesWithoutWholeRowsAreRefused)
{
    QVector<CReverbProfileInfo> records(24);
    // A marker value: if it is still 9 at the end, no refused call has touched the records.
    records[0].SetRowsPerPoint(9);
    EXPECT_FALSE(CReverbProfileFile::DecodeDat(QByteArray(2, '\0'), setup(1, 17, 40), 1, records));
    EXPECT_FALSE(CReverbProfileFile::DecodeDat(QByteArray(3 + 51, '\0'), setup(1, 17, 40), 1, records));
    EXPECT_FALSE(CReverbProfileFile::DecodeQzv(QByteArray(), setup(0, 17, 40), 1, records));
    // One band short of a row of 24; this format has no header to allow for.
    EXPECT_FALSE(CReverbProfileFile::DecodeQzv(QByteArray(3 * 23, '\0'), setup(0, 17, 40), 1, records));
    QVector<CReverbProfileInfo> tooFew(23);
    EXPECT_FALSE(CReverbProfileFile::DecodeDat(dat(1, [](int) { return qint16(0); }), setup(1, 17, 40), 1, tooFew));
    EXPECT_EQ(records[0].GetRowsPerPoint(), 9);
}

TEST(ReverbProfileFileTest, OnlyChannelsOneAndTwoAreDecoded)
{
    const QByteArray datBytes = dat(2, [](int) { return qint16(0); });
    const QByteArray qzvBytes(3 * 24 * 2, '\0');
    for (int channel : {0, 3, -1, 100}) {
        // Room for both channels, and the bytes hold whole rows, so only the channel number can
        // cause the refusal.
        QVector<CReverbProfileInfo> records(48);
        records[0].SetRowsPerPoint(9);
        QString error;
        EXPECT_FALSE(CReverbProfileFile::DecodeDat(datBytes, setup(1, 17, 40, 0), channel, records, &error)) << channel;
        EXPECT_TRUE(error.contains(QStringLiteral("channel"))) << error.toStdString();
        EXPECT_FALSE(CReverbProfileFile::DecodeQzv(qzvBytes, setup(0, 17, 40, 0), channel, records, &error)) << channel;
        EXPECT_EQ(records[0].GetRowsPerPoint(), 9);
        EXPECT_EQ(records[47].GetProfileSize(), 0);
    }
}

TEST(ReverbProfileFileTest, ReadPicksTheFileOfTheInstrumentType)
{
    QTemporaryDir dir;
    QVector<CReverbProfileInfo> records(24);
    EXPECT_THROW(CReverbProfileFile::Read(dir.path(), setup(1, 17, 40), 1, records), CFileException);
    {
        // The inner scope closes the file, which flushes its one row to disk before Read opens it.
        QFile f(dir.filePath(QStringLiteral("Profile.qzv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3 * 24, '\0'));
    }
    EXPECT_THROW(CReverbProfileFile::Read(dir.path(), setup(9, 17, 40), 1, records), CFileException);
    EXPECT_TRUE(CReverbProfileFile::Read(dir.path(), setup(0, 17, 40), 1, records));
    // Type 4 is reported by a false return, whereas types 1 and 9 above throw when Profile.dat is
    // absent.
    EXPECT_FALSE(CReverbProfileFile::Read(dir.path(), setup(4, 17, 40), 1, records));
}

} // namespace

}  // namespace reverb_profile_file_test
