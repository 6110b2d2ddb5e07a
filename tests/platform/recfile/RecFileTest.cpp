/*
 * Builds measurement files with the writer, saves them in a temporary folder and reads them back,
 * or spoils their bytes or content and checks the code they are refused with. Most tests start
 * from the same two-channel sample, whose numbers are chosen so that a wrong band, record or
 * function shows up as a wrong value. Reading depends on state held by the file object: a channel
 * is selected first, then an object, a function and a band layout, and the load calls report an
 * error when a step they need is absent. The refusal tests go through the decoder in memory or
 * through opening a real file, where the message must also name the path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <memory>

#include "platform/recfile/CRecFileException.h"
#include "platform/recfile/CRecFileFormat.h"
#include "platform/recfile/CRecFileWriter.h"
#include "platform/recfile/FileInterface_T.h"
#include "tests/common/TestSupport.h"

using vt::test::hex;

namespace {

// Gives n values starting at first, each computed from its index rather than summed up, so
// rounding does not build up. ramp(34, 40, 0.5) runs from 40.0 to 56.5.
QVector<float> ramp(int n, float first, float step)
{
    QVector<float> v;
    for (int i = 0; i < n; ++i)
        v.append(first + step * i);
    return v;
}

// Two channels: channel 1 a 1/3-octave level spectrum on bands 10 to 43, channel 2 a
// reverberation object with two functions and four records.
CRecFileWriter sampleFile()
{
    // Returned by value, so a test may spoil its own copy without affecting another.
    CRecFileWriter w;
    w.Data().m_nInstrumentType = 7;
    w.Data().m_aVersion = {3, 12};
    w.Data().m_sTitle = QStringLiteral("Pump P-12 \u00e4");

    CRecChannel& c1 = w.AddChannel(1);
    c1.m_nMeasMode = 1;
    c1.m_nMIM = 0;
    c1.m_fSensitivity = 48.5f;
    c1.m_fFullscale = 120.0f;
    c1.m_Duration = {1, 2, 3};
    c1.m_nLowerFrq = 13;
    c1.m_nUpperFrq = 43;
    c1.m_TrigTime = {2024, 5, 17, 9, 30, 15};
    // 34 values from band 10 reach band 43. The set-up's lower limit is 13, so the stored bands
    // begin three below it and a reader that mixes up the two is found out.
    CRecObject& lev = CRecFileWriter::AddObject(c1, CRecObject::objLevels, 10, 34);
    CRecFunction& f = CRecFileWriter::AddFunction(lev, CFunction(2, 0, 2));
    CRecRecord& r = CRecFileWriter::AddRecord(lev, f, ramp(34, 40.0f, 0.5f), CRecRecord::StatusWord(0, 8));
    // Index 3 is band 13. The status word carries flags in its low 16 bits and a signed number in
    // its high 16 bits; the negative number tests that the sign survives.
    r.m_aStatus[3] = CRecRecord::StatusWord(CRecRecord::flagUncertain, -2);
    // Two markers share the pair 5 and 2, with a different one between them, so a search has to
    // filter and keep the stored order.
    r.m_aMarkers = {CMarker(5, 2, 1.5f, QStringLiteral("overload")), CMarker(1, 2), CMarker(5, 2, 3.0f)};

    CRecChannel& c2 = w.AddChannel(2, CRecChannel::bwOctave);
    c2.m_nMeasMode = 5;
    // Ten octave values from band 5 end at band 14.
    CRecObject& rev = CRecFileWriter::AddObject(c2, CRecObject::objReverb, 5, 10);
    rev.m_aRtPars = {30.0f, 20.0f, -1.0f};
    CRecFunction& t30 = CRecFileWriter::AddFunction(rev, CFunction(2, 0, 23));
    CRecFunction& t20 = CRecFileWriter::AddFunction(rev, CFunction(2, 0, 24));
    // The first value is 1 + record for the first function and 2 + record for the second. Record 3
    // of the second function therefore starts at 5.0, which no other record of this object does.
    for (int rec = 0; rec < 4; ++rec) {
        CRecFileWriter::AddRecord(rev, t30, ramp(10, 1.0f + rec, 0.01f), CRecRecord::StatusWord(0, 1));
        CRecFileWriter::AddRecord(rev, t20, ramp(10, 2.0f + rec, 0.01f), CRecRecord::StatusWord(0, 1));
    }
    // A function that is listed without being measured and has no records: it counts among the
    // functions, but must not be reported as measured.
    CRecFunction& unmeasured = CRecFileWriter::AddFunction(rev, CFunction(2, 0, 25));
    unmeasured.m_bMeasured = false;
    return w;
}

// Each test gets its own temporary folder, so the default file name can be reused between tests.
// Within one test, a second file of the same name replaces the first.
class RecFileFixture : public ::testing::Test {
protected:
    // Writes raw bytes past the writer's checks, which is how damaged files get onto the disk. The
    // helpers that return a value use EXPECT, since a fatal assertion needs a void function.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("m.qzk"))
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Goes through the writer's own Save and expects it to succeed, so it suits content whose
    // records match their bands.
    QString save(const CRecFileWriter& w, const QString& name = QStringLiteral("m.qzk"))
    {
        const QString path = m_dir.filePath(name);
        QString error;
        EXPECT_TRUE(w.Save(path, &error)) << error.toStdString();
        return path;
    }
    // The exception an open throws; code 0 when it opened.
    CRecFileException openError(const QString& path)
    {
        // Opening happens in the constructor, which reports a failure by throwing. The exception
        // is returned by value so that the caller can check both its code and its message.
        try {
            FileInterface_T file(path);
        } catch (const CRecFileException& e) {
            return e;
        }
        return CRecFileException(RecFile::ok, path);
    }
    // An empty array is the writer's sign of failure. Content outside the format's limits is still
    // encoded, which the limit test relies on; a record whose length does not match its bands is
    // not.
    QByteArray bytesOf(const CRecFileWriter& w)
    {
        QString error;
        const QByteArray b = w.ToBytes(&error);
        EXPECT_FALSE(b.isEmpty()) << error.toStdString();
        return b;
    }

    // Removes the folder and the files in it when the fixture is destroyed.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(RecFileFixture, SetUpAndInstrumentValuesRoundTrip)
{
    // The same content is read back under three extensions, so the result must not depend on the
    // file name.
    for (const char* ext : {"a.qzk", "b.sdf", "c.qzr"}) {
        FileInterface_T file(save(sampleFile(), QLatin1String(ext)));
        int type = 0;
        QVector<int> version;
        EXPECT_EQ(file.GetInstrumentType(type), 0);
        EXPECT_EQ(type, 7);
        EXPECT_EQ(file.GetInstrumentVersion(version), 0);
        EXPECT_EQ(version, (QVector<int>{3, 12}));
        EXPECT_EQ(file.Data().m_sTitle, QStringLiteral("Pump P-12 \u00e4"));

        ASSERT_EQ(file.SetChannel(1), 0);
        char bw = 0;
        // The expected value is 0, so mim starts at -1; otherwise a call that left it untouched
        // would pass.
        int mode = 0, mim = -1;
        float sens = 0, fs = 0;
        dur_t dur;
        long lo = 0, hi = 0;
        qel_time_t t;
        EXPECT_EQ(file.GetMeasBandwidth(bw), 0);
        EXPECT_EQ(bw, 2);
        EXPECT_EQ(file.GetMeasMode(mode), 0);
        EXPECT_EQ(mode, 1);
        EXPECT_EQ(file.GetMeasMIM(mim), 0);
        EXPECT_EQ(mim, 0);
        EXPECT_EQ(file.GetMeasSens(sens), 0);
        // 48.5 and 120 are exact in a float, which allows comparing without a tolerance.
        EXPECT_EQ(sens, 48.5f);
        EXPECT_EQ(file.GetMeasFullscale(fs), 0);
        EXPECT_EQ(fs, 120.0f);
        EXPECT_EQ(file.GetMeasDuration(dur), 0);
        // 1 h 2 min 3 s is 3600 + 120 + 3 = 3723 s.
        EXPECT_EQ(dur.hours * 3600 + dur.minutes * 60 + dur.seconds, 3723);
        EXPECT_EQ(file.GetMeasLowerFrq(lo), 0);
        EXPECT_EQ(file.GetMeasUpperFrq(hi), 0);
        EXPECT_EQ(lo, 13);
        EXPECT_EQ(hi, 43);
        EXPECT_EQ(file.GetMeasTrigTime(t, true), 0);
        EXPECT_EQ(QList<int>({t.year, t.month, t.day, t.hour, t.minute, t.second}),
                  QList<int>({2024, 5, 17, 9, 30, 15}));

        ASSERT_EQ(file.SetChannel(2), 0);
        EXPECT_EQ(file.GetMeasBandwidth(bw), 0);
        // The variable still held the 2 of the 1/3-octave channel, so a 1 proves that the octave
        // channel was read.
        EXPECT_EQ(bw, 1);
    }
}

TEST_F(RecFileFixture, ChannelsObjectsAndFunctionsAreSelectedAsStored)
{
    FileInterface_T file(save(sampleFile()));
    QVector<CA_Obj> objs;
    ASSERT_EQ(file.SetChannel(1), 0);
    ASSERT_EQ(file.GetMeasA_Objs(objs), 0);
    ASSERT_EQ(objs.size(), 1);
    EXPECT_EQ(objs[0].m_nObject, 0);
    EXPECT_NE(objs[0].m_nMeasured, 0);
    EXPECT_EQ(file.SetA_Obj(9, 0, true), RecFile::noObject); // -20: no reverberation object

    // A channel the file does not hold can be selected but gives no data.
    ASSERT_EQ(file.SetChannel(3), 0);
    EXPECT_EQ(file.GetMeasA_Objs(objs), RecFile::noChannel);
    // The list held channel 1's object before; a failing call must empty it rather than leave the
    // old entry.
    EXPECT_TRUE(objs.isEmpty());
    char bw;
    EXPECT_EQ(file.GetMeasBandwidth(bw), RecFile::noChannel);
    // Selectable channel numbers lie between 1 and 32, and both neighbours of that range are
    // refused at once.
    EXPECT_EQ(file.SetChannel(0), RecFile::badArgument);
    EXPECT_EQ(file.SetChannel(33), RecFile::badArgument);

    ASSERT_EQ(file.SetChannel(2), 0);
    int n = 0;
    // Selecting a channel selects no object with it, so questions about functions fail until
    // SetA_Obj has succeeded.
    EXPECT_EQ(file.GetMeas_nFunctions(n), RecFile::noObjectSelected);
    ASSERT_EQ(file.SetA_Obj(9, 0, true), 0);
    ASSERT_EQ(file.GetMeas_nFunctions(n), 0);
    // The count includes the function that was not measured.
    EXPECT_EQ(n, 3);
    long records = 0;
    ASSERT_EQ(file.GetMeas_nPrds(records), 0);
    EXPECT_EQ(records, 4);
    QVector<float> pars;
    ASSERT_EQ(file.GetMeasBA_RT_Pars(pars), 0);
    EXPECT_EQ(pars, (QVector<float>{30.0f, 20.0f, -1.0f}));

    int index = 0;
    EXPECT_TRUE(file.IsFunctionMeasured(CFunction(2, 0, 23), index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(file.IsFunctionMeasured(CFunction(2, 0, 25), index)); // present, not measured
    EXPECT_FALSE(file.IsFunctionMeasured(CFunction(2, 0, 2), index));

    // Starts with a descriptor the object does not hold, so the comparison below shows that
    // GetMeasFunction filled it in.
    CFunction f(5, 0, 2);
    EXPECT_EQ(file.GetMeasFunction(f, 3), RecFile::noFunction);
    EXPECT_EQ(file.GetMeasFunction(f, -1), RecFile::noFunction);
    ASSERT_EQ(file.GetMeasFunction(f, 1), 0);
    EXPECT_EQ(f, CFunction(2, 0, 24));
    ASSERT_EQ(file.SetFunction(f), 0);
    // Ten bands from band 5 match the stored object exactly, so v[0] is its first value.
    ASSERT_EQ(file.Set_nFrqs(10), 0);
    file.m_nFirstFrq = 5;
    float v[50];
    // The arguments are first record, number of records, buffer and buffer size in bytes: 50
    // floats of 4 bytes make 200.
    ASSERT_EQ(file.LoadNativeData(3, 1, v, 200), 0);
    EXPECT_FLOAT_EQ(v[0], 5.0f); // function 1, record 3
    // A failed selection also drops the earlier one: the load that follows reports noFunction
    // instead of giving data of the function chosen before.
    EXPECT_EQ(file.SetFunction(CFunction(9, 9, 9)), RecFile::noFunction);
    EXPECT_EQ(file.LoadNativeData(0, 1, v, 200), RecFile::noFunction);
    ASSERT_EQ(file.SetFunction(CFunction(2, 0, 23)), 0); // looked up by descriptor
    ASSERT_EQ(file.LoadNativeData(3, 1, v, 200), 0);
    EXPECT_FLOAT_EQ(v[0], 4.0f);
}

TEST_F(RecFileFixture, BandLayoutSelectsValuesStatusWordsAndMarkers)
{
    FileInterface_T file(save(sampleFile()));
    ASSERT_EQ(file.SetChannel(1), 0);
    ASSERT_EQ(file.SetA_Obj(0, 0, true), 0);
    ASSERT_EQ(file.SetFunction(CFunction(2, 0, 2)), 0);
    // 31 bands from 13 cover 13 to 43. The layout belongs to the caller and need not start where
    // the stored object does.
    file.m_nFirstFrq = 13;
    ASSERT_EQ(file.Set_nFrqs(31), 0);

    float v[50] = {};
    int s[50] = {};
    ASSERT_EQ(file.LoadNativeData(0, 1, v, 200), 0);
    ASSERT_EQ(file.LoadStatusBits(0, 1, s, 200), 0);
    // Stored bands start at 10: band 13 is the fourth value.
    EXPECT_FLOAT_EQ(v[0], 41.5f);
    // Band 43 is the last of the 34 stored values: 40 + 33 * 0.5 = 56.5.
    EXPECT_FLOAT_EQ(v[30], 56.5f);
    EXPECT_EQ(s[0] & 0xFFFF, CRecRecord::flagUncertain);
    // The high half is cast to 16 bits so that it is compared as a signed number.
    EXPECT_EQ(static_cast<qint16>(s[0] >> 16), -2);
    // Band 14 has the ordinary status, so the special word of band 13 has not moved to its
    // neighbour.
    EXPECT_EQ(s[1], CRecRecord::StatusWord(0, 8));

    // Bands the object does not hold load as no value.
    file.m_nFirstFrq = 5;
    ASSERT_EQ(file.LoadNativeData(0, 1, v, 200), 0);
    ASSERT_EQ(file.LoadStatusBits(0, 1, s, 200), 0);
    // With 5 as first band, slots 0 to 4 are bands 5 to 9, which are not stored; slot 5 is band 10
    // with 40.0. A missing value loads as -999 and its status as 0.
    EXPECT_FLOAT_EQ(v[4], -999.0f);
    EXPECT_EQ(s[4], 0);
    EXPECT_FLOAT_EQ(v[5], 40.0f);

    QList<CMarker*> markers;
    ASSERT_EQ(file.LoadMarker(0, 0, 5, 2, markers), 0);
    ASSERT_EQ(markers.size(), 2);
    EXPECT_EQ(markers[0]->m_sText, QStringLiteral("overload"));
    EXPECT_FLOAT_EQ(markers[1]->m_fTime, 3.0f);
    // The caller owns the markers it is given. qDeleteAll frees them but leaves the pointers in
    // the list, so the list is cleared before it is used again.
    qDeleteAll(markers);
    markers.clear();
    ASSERT_EQ(file.LoadMarker(0, 1, 5, 2, markers), 0);
    // With 1 instead of 0 as the second argument, a single marker comes back although two match.
    EXPECT_EQ(markers.size(), 1);
    qDeleteAll(markers);
    markers.clear();
    ASSERT_EQ(file.LoadMarker(0, 0, 5, 3, markers), 0);
    EXPECT_TRUE(markers.isEmpty());
}

TEST_F(RecFileFixture, LoadsNeverWritePastTheCallersBuffer)
{
    FileInterface_T file(save(sampleFile()));
    ASSERT_EQ(file.SetChannel(2), 0);
    ASSERT_EQ(file.SetA_Obj(9, 0, true), 0);
    ASSERT_EQ(file.SetFunction(CFunction(2, 0, 23)), 0);
    // Both arrays are longer than the 50 bands a layout may have, so there is room behind the last
    // slot to check for stray writes.
    float v[60];
    int s[60];
    // No number of bands has been set yet, so the size of a record is unknown and nothing can be
    // loaded.
    EXPECT_EQ(file.LoadNativeData(0, 1, v, 200), RecFile::noBandLayout);
    EXPECT_EQ(file.Set_nFrqs(0), RecFile::badArgument);
    EXPECT_EQ(file.Set_nFrqs(51), RecFile::badArgument);
    file.m_nFirstFrq = 0;
    ASSERT_EQ(file.Set_nFrqs(50), 0);

    std::fill(std::begin(v), std::end(v), 7.0f);
    EXPECT_EQ(file.LoadNativeData(0, 1, v, 200), 0);
    // Slot 50 is the first one behind the 200 bytes offered and must keep its filler.
    EXPECT_FLOAT_EQ(v[50], 7.0f);
    // 196 bytes are one float short of 50 bands; the next line asks for two records, which need
    // 400 bytes.
    EXPECT_EQ(file.LoadNativeData(0, 1, v, 196), RecFile::bufferTooSmall);
    EXPECT_EQ(file.LoadStatusBits(0, 2, s, 200), RecFile::bufferTooSmall);
    EXPECT_EQ(file.LoadNativeData(0, 0, v, 200), RecFile::badArgument);
    EXPECT_EQ(file.LoadNativeData(4, 1, v, 200), RecFile::noRecord);
    EXPECT_EQ(file.LoadNativeData(-1, 1, v, 200), RecFile::noRecord);
    // The size would do for two records, so the refusal comes from the records: 3 is the last one
    // and 4 does not exist.
    EXPECT_EQ(file.LoadNativeData(3, 2, v, 400), RecFile::noRecord);
    QList<CMarker*> markers;
    EXPECT_EQ(file.LoadMarker(4, 0, 5, 2, markers), RecFile::noRecord);
    // The first band is a plain member that can be given any value, so a negative one is noticed
    // at the load.
    file.m_nFirstFrq = -1;
    EXPECT_EQ(file.LoadStatusBits(0, 1, s, 200), RecFile::noBandLayout);
}

TEST(RecFileFormat, EmptyFileHasThePinnedLayout)
{
    // Compares the bytes themselves, because a round trip would not notice if writer and reader
    // changed the layout together.
    CRecFileWriter w;
    w.Data().m_nInstrumentType = 3;
    QString error;
    const QByteArray bytes = w.ToBytes(&error);
    const QByteArray body = hex("03000000 0000 00 0000");
    QByteArray crc(4, 0);
    // The checksum covers the body alone and is stored behind it, lowest byte first. The body has
    // 9 bytes, which is the length given at the end of the header.
    qToLittleEndian<quint32>(CRecFileFormat::Crc32(body), crc.data());
    EXPECT_EQ(bytes, hex("51454C4D454153 1A 0100 0000 09000000") + body + crc);
    // The usual check value of CRC-32, which ties the checksum to the standard algorithm and not
    // just to itself.
    EXPECT_EQ(CRecFileFormat::Crc32(QByteArray("123456789")), 0xCBF43926u);
}

// The code Decode refuses the bytes with; 0 when it accepts them.
int decodeCode(const QByteArray& bytes, QString* message = nullptr)
{
    // Decodes from memory; the path is there for the message and no such file is opened.
    try {
        CRecFileFormat::Decode(bytes, QStringLiteral("/data/Hall A/m.qzk"));
    } catch (const CRecFileException& e) {
        if (message)
            *message = e.GetErrorMessage();
        return e.m_nCode;
    }
    return RecFile::ok;
}

TEST_F(RecFileFixture, EveryTruncationIsRefusedAsDamaged)
{
    const QByteArray bytes = bytesOf(sampleFile());
    // Starts at 8 bytes, the length of the magic, so that the rest is still recognised as this
    // format and counts as damaged rather than foreign.
    for (qsizetype n = 8; n < bytes.size(); ++n) {
        QString message;
        ASSERT_EQ(decodeCode(bytes.left(n), &message), RecFile::damaged) << "length " << n;
        ASSERT_TRUE(message.startsWith(QLatin1String("/data/Hall A/m.qzk is damaged"))) << message.toStdString();
    }
    // One truncation also goes through a real file, to see that its path reaches the message.
    const QString path = write(bytes.left(bytes.size() / 2));
    EXPECT_TRUE(openError(path).GetErrorMessage().contains(path));
}

TEST_F(RecFileFixture, EveryFlippedByteOfTheBodyIsRefused)
{
    const QByteArray bytes = bytesOf(sampleFile());
    // Starts behind the header, which the checksum does not cover, and runs on through the
    // checksum's own bytes. One bit is changed at a time, which a CRC-32 is certain to detect.
    for (qsizetype i = CRecFileFormat::kHeaderSize; i < bytes.size(); ++i) {
        QByteArray bad = bytes;
        bad[i] = static_cast<char>(bad[i] ^ 0x10);
        ASSERT_EQ(decodeCode(bad), RecFile::damaged) << "offset " << i;
    }
}

TEST_F(RecFileFixture, FilesNotInTheFormAreRefusedWithTheirName)
{
    const QByteArray good = bytesOf(sampleFile());
    QByteArray newer = good;
    // Byte 8 is the low byte of the version. It lies outside the checksum, so the rest of the file
    // stays valid and the version alone decides the code.
    newer[8] = 2;
    QByteArray zeroVersion = good;
    zeroVersion[8] = 0;
    QByteArray longer = good + QByteArray(3, '\0');

    struct Case {
        const char* name;
        QByteArray bytes;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"empty", QByteArray(), RecFile::notMeasFile, "is not a measurement file"},
        {"text", QByteArray("Level;Band\n40.1;20\n"), RecFile::notMeasFile, "is not a measurement file"},
        {"archive", hex("0100 FFFF 0100 0B00") + "CVantoraApp", RecFile::notMeasFile, "is not a measurement file"},
        {"newer version", newer, RecFile::newerVersion, "newer"},
        {"version 0", zeroVersion, RecFile::damaged, "damaged"},
        {"trailing bytes", longer, RecFile::damaged, "damaged"},
    };
    for (const Case& c : cases) {
        const QString path = write(c.bytes, QStringLiteral("x.sdf"));
        // Non-fatal checks follow, so one wrong case does not hide the others; the case name says
        // which it was.
        const CRecFileException e = openError(path);
        EXPECT_EQ(e.m_nCode, c.code) << c.name;
        EXPECT_TRUE(e.GetErrorMessage().contains(path)) << c.name;
        EXPECT_TRUE(e.GetErrorMessage().contains(QLatin1String(c.says))) << c.name << ": " << e.GetErrorMessage().toStdString();
    }
    const QString missing = m_dir.filePath(QStringLiteral("missing.qzr"));
    // A file that is not there has a code of its own, apart from those for bad content.
    const CRecFileException e = openError(missing);
    EXPECT_EQ(e.m_nCode, RecFile::cannotOpen);
    EXPECT_TRUE(e.GetErrorMessage().contains(missing));
}

TEST_F(RecFileFixture, ContentOutsideTheLimitsIsRefusedEvenWithAGoodChecksum)
{
    struct Case {
        const char* name;
        std::function<void(CRecFileData&)> spoil;
        int code;
    };
    // The band limit applies to the last band: 11 + 34 - 1 = 44 is above 43, and 6 + 10 - 1 = 15
    // is above 14.
    const Case cases[] = {
        {"1/3-octave bands above 43", [](CRecFileData& d) { d.m_aChannels[0].m_aObjects[0].m_nFirstBand = 11; }, RecFile::bandRange},
        {"negative first band", [](CRecFileData& d) { d.m_aChannels[0].m_aObjects[0].m_nFirstBand = -1; }, RecFile::bandRange},
        {"octave bands above 14", [](CRecFileData& d) { d.m_aChannels[1].m_aObjects[0].m_nFirstBand = 6; }, RecFile::bandRange},
        {"channel 0", [](CRecFileData& d) { d.m_aChannels[0].m_nChannel = 0; }, RecFile::damaged},
        {"channel 33", [](CRecFileData& d) { d.m_aChannels[0].m_nChannel = 33; }, RecFile::damaged},
        {"channel twice", [](CRecFileData& d) { d.m_aChannels[1].m_nChannel = 1; }, RecFile::damaged},
        {"object twice", [](CRecFileData& d) { d.m_aChannels[0].m_aObjects.append(d.m_aChannels[0].m_aObjects[0]); }, RecFile::damaged},
        {"33 channels", [](CRecFileData& d) { d.m_aChannels = QVector<CRecChannel>(33); }, RecFile::damaged},
        {"17 evaluation ranges", [](CRecFileData& d) { d.m_aChannels[1].m_aObjects[0].m_aRtPars.resize(17); }, RecFile::damaged},
        {"9 version entries", [](CRecFileData& d) { d.m_aVersion.resize(9); }, RecFile::damaged},
        {"title of 256 characters", [](CRecFileData& d) { d.m_sTitle = QString(256, QLatin1Char('x')); }, RecFile::damaged},
        {"257 markers", [](CRecFileData& d) { d.m_aChannels[0].m_aObjects[0].m_aFunctions[0].m_aRecords[0].m_aMarkers.resize(257); }, RecFile::damaged},
    };
    for (const Case& c : cases) {
        // Every case spoils a fresh sample, so the changes do not add up.
        CRecFileWriter w = sampleFile();
        c.spoil(w.Data());
        EXPECT_EQ(w.Check(), c.code) << c.name;
        // The spoiled content is encoded with a matching checksum, so the reader has to refuse it
        // for what it says. It must arrive at the same code as the writer's Check.
        const QString path = write(bytesOf(w));
        const CRecFileException e = openError(path);
        EXPECT_EQ(e.m_nCode, c.code) << c.name;
        EXPECT_TRUE(e.GetErrorMessage().contains(path)) << c.name;
    }
    // The untouched sample passes, so the codes above come from the spoiling.
    EXPECT_EQ(sampleFile().Check(), RecFile::ok);
}

TEST_F(RecFileFixture, HugeCountsAreRefusedBeforeAnythingIsAllocated)
{
    // Instrument type, no version, no title, then a channel count of 0xFFFFFFFF.
    const QByteArray body = hex("07000000 0000 00 FFFF FFFFFFFF");
    // The file is put together by hand: magic, version, body length, body and a correct checksum.
    // Length and checksum agree with the body, which leaves the count as the reason for refusing
    // it.
    QByteArray file = QByteArray(CRecFileFormat::kMagic, 8) + hex("0100 0000");
    QByteArray n(4, 0);
    qToLittleEndian<quint32>(static_cast<quint32>(body.size()), n.data());
    file += n + body;
    qToLittleEndian<quint32>(CRecFileFormat::Crc32(body), n.data());
    file += n;
    EXPECT_EQ(openError(write(file)).m_nCode, RecFile::damaged);

}

TEST_F(RecFileFixture, WriterRefusesRecordsThatDoNotMatchTheBandsAndSavesAtomically)
{
    CRecFileWriter w = sampleFile();
    // The record now has 33 values for an object of 34 bands. Such a file is not encoded at all,
    // and the message names the number expected.
    w.Data().m_aChannels[0].m_aObjects[0].m_aFunctions[0].m_aRecords[0].m_aValues.removeLast();
    QString error;
    EXPECT_TRUE(w.ToBytes(&error).isEmpty());
    EXPECT_TRUE(error.contains(QLatin1String("34 bands")));

    const QString path = save(sampleFile());
    // Read inside a lambda so that the file is closed again before Save tries to write to the same
    // path.
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    EXPECT_FALSE(w.Save(path, &error));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The failed save must leave the good file as it was, byte for byte.
    EXPECT_EQ(f.readAll(), before);

    // Valid content this time, so it is the missing folder that makes Save fail; the folder is not
    // created and the error names it.
    EXPECT_FALSE(sampleFile().Save(m_dir.filePath(QStringLiteral("no/such/folder/m.qzk")), &error));
    EXPECT_TRUE(error.contains(QLatin1String("no/such/folder")));
}
