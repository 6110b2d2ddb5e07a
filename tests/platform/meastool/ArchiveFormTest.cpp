// Archive forms of the data classes: round trips, growth by schema, damaged input.
#include <gtest/gtest.h>

#include <ctime>

#include <QDataStream>
#include <QIODevice>
#include <QList>

#include "platform/framework/archive/CArchive.h"
#include "platform/meastool/SerializeElements.h"
#include "tests/platform/meastool/MeastoolTestData.h"

namespace {

using mt::bands;
using mt::flat;

// Stores data objects in an archive in memory, loads them back and compares, then damages the
// bytes and checks how loading fails. Serialize works in both directions, and the archive it is
// given decides which: store passes a storing one, load and loadCause one made from bytes. load
// serves input that must be good, loadCause input that should be refused. The damage tests patch
// bytes at fixed offsets, so they depend on the layout that SpectrumBytesAreTheFileFormat spells
// out; a change to the stored form has to be carried into those offsets too.
template <typename T>
QByteArray store(T& object)
{
    CArchive ar(CArchive::store);
    object.Serialize(ar);
    return ar.data();
}

// Loads into a default-constructed T, so nothing of the stored object can reach the result except
// through the bytes. The archive must be used up afterwards: bytes left over mean that storing and
// loading disagree about the fields, which a comparison of the objects alone could miss.
template <typename T>
T load(const QByteArray& bytes)
{
    CArchive ar(bytes);
    T object;
    object.Serialize(ar);
    EXPECT_TRUE(ar.atEnd()) << "bytes left after the object";
    return object;
}

// Returns the cause of the CArchiveException, or -1 when the object loaded, so one comparison
// covers both outcomes. Only this exception type is caught; any other one fails the test. Bytes
// left over are not checked here, unlike in load.
template <typename T>
int loadCause(const QByteArray& bytes)
{
    CArchive ar(bytes);
    T object;
    try {
        object.Serialize(ar);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

// The filter is asserted first because it fixes the number of bands: with different scales the
// loop would ask b for bands it does not have. Levels and deviations are compared exactly, without
// a tolerance, as the archive keeps doubles in full. A failed ASSERT leaves only this helper; the
// calling test goes on.
void expectSameSpectrum(const QSpectrum& a, const QSpectrum& b)
{
    ASSERT_EQ(a.GetFilter(), b.GetFilter());
    EXPECT_EQ(a.GetType(), b.GetType());
    EXPECT_EQ(a.GetStatus(), b.GetStatus());
    EXPECT_EQ(a.GetTitle(), b.GetTitle());
    for (int band = 0; band < a.GetNumOfFreq(); ++band) {
        EXPECT_EQ(a.GetSpecLine(band), b.GetSpecLine(band)) << "band " << band;
        EXPECT_EQ(a.GetMeasStatus(band), b.GetMeasStatus(band)) << "band " << band;
        EXPECT_EQ(a.GetAvrCnt(band), b.GetAvrCnt(band)) << "band " << band;
        EXPECT_EQ(a.GetSD(band), b.GetSD(band)) << "band " << band;
    }
}

// Gives the stored fields values that differ from one another and between bands: a negative level,
// a band marked as having no value, two status flags combined on band 30, a count and a deviation.
// A field that is dropped or read in the wrong place then shows in the comparison.
QSpectrum sampleSpectrum()
{
    QSpectrum s = bands({{13, 45.25}, {30, 80.125}, {43, -12.5}}, 1, 0);
    s.InsertSpecLine(20, -999.0, 0, QSpectrum::MS_NOVALUE);
    s.SetMeasStatus(30, QSpectrum::MS_MANUAL | QSpectrum::MS_MARKED);
    s.SetAvrCnt(30, 17);
    s.SetSD(30, 0.375);
    s.SetStatus(1);
    s.SetTitle(QStringLiteral("Hall B – Überprüfung #02")); // en dash and umlaut in cp1252
    return s;
}

TEST(ArchiveFormTest, SpectrumRoundTrip)
{
    QSpectrum s = sampleSpectrum();
    expectSameSpectrum(load<QSpectrum>(store(s)), s);
    // The octave scale (filter 1) has 15 bands, so this also covers a record with fewer bands than
    // the one above.
    QSpectrum octave = flat(66.6, 5, 14, 0, 1);
    expectSameSpectrum(load<QSpectrum>(store(octave)), octave);
}

TEST(ArchiveFormTest, SpectrumBytesAreTheFileFormat)
{
    // The stored form byte for byte, written here field by field: schema, type, filter,
    // status, title, band count, then value, deviation, count and status of every band.
    QSpectrum s = bands({{5, 66.5}, {14, -3.25}}, 0, 1);
    s.SetAvrCnt(5, 3);
    s.SetSD(5, 0.5);
    s.SetMeasStatus(14, QSpectrum::MS_OVERLOAD);
    s.SetStatus(1);
    s.SetTitle(QStringLiteral("Ab"));
    QByteArray expected;
    QDataStream out(&expected, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise, while the stored form is little-endian.
    // Double precision makes each value and each deviation eight bytes.
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    // The title is a one-byte length and then its characters. They are written singly because
    // streaming a QString would add QDataStream's own form.
    out << quint16(1) << quint8(0) << quint8(1) << qint32(1) << quint8(2) << quint8('A')
        << quint8('b') << quint16(15);
    // A band takes 8 + 8 + 4 + 1 = 21 bytes. With the 13 bytes before them, the 15 bands make a
    // record of 328 bytes.
    for (int b = 0; b < 15; ++b)
        out << s.GetSpecLine(b) << s.GetSD(b) << qint32(s.GetAvrCnt(b)) << quint8(s.GetMeasStatus(b));
    EXPECT_EQ(store(s).toHex(), expected.toHex());
}

// The accumulator keeps a running mean, and the average count tells how much weight the mean so
// far has. After 80 and 90 the count is 2; if it were lost in the archive, the 85 added later
// would weigh too much and the two means would part. The final count of 3 confirms that it was
// carried over.
TEST(ArchiveFormTest, SpectrumMeanGoesOnAfterReload)
{
    QSpectrum acc = mt::accumulator() + bands({{30, 80.0}}) + bands({{30, 90.0}});
    QSpectrum reloaded = load<QSpectrum>(store(acc));
    reloaded = reloaded + bands({{30, 85.0}});
    acc = acc + bands({{30, 85.0}});
    EXPECT_NEAR(reloaded.GetSpecLine(30), acc.GetSpecLine(30), 1e-9);
    EXPECT_EQ(reloaded.GetAvrCnt(30), 3);
}

TEST(ArchiveFormTest, SetupRoundTrip)
{
    CMeasSetup s;
    s.SetMeasurementMode(8);
    // Channels 1 and 2 get different values, 6 and 2 here and 9 and 1 for the instrument type, so
    // that a mix-up of the channels shows.
    s.SetDescription(6, 1);
    s.SetDescription(2, 2);
    s.SetActivateChannel(0);
    s.SetInstrumentType(9, 1);
    s.SetInstrumentType(1, 2);
    s.SetLowerFreq(17);
    s.SetUpperFreq(40);
    s.SetSensMic1(48.7);
    s.SetSensMic2(-999.0);
    s.SetNoiseLevel(94);
    s.SetNbrsOfMeas(3);
    s.SetCalcPrimary(QStringLiteral("T20"));
    // The port text contains commas and braces of its own and must come back whole.
    s.SetPortInstrument(QStringLiteral("qel360.com1,{115200,dtr/dsr,channel=1}"), 1);
    s.SetInstrSWVersion(QStringLiteral("3.0.12"), 2);
    const CMeasSetup r = load<CMeasSetup>(store(s));
    EXPECT_EQ(r.GetMeasurementMode(), 8);
    EXPECT_EQ(r.GetDescription(1), 6);
    EXPECT_EQ(r.GetDescription(2), 2);
    EXPECT_EQ(r.GetActivateChannel(), 0);
    EXPECT_EQ(r.GetInstrumentType(2), 1);
    EXPECT_EQ(r.GetLowerFreq(), 17);
    EXPECT_EQ(r.GetUpperFreq(), 40);
    EXPECT_DOUBLE_EQ(r.GetSensMic1(), 48.7);
    EXPECT_DOUBLE_EQ(r.GetSensMic2(), -999.0);
    EXPECT_EQ(r.GetNoiseLevel(), 94);
    EXPECT_EQ(r.GetNbrsOfMeas(), 3);
    EXPECT_EQ(r.GetCalcPrimary(), "T20");
    EXPECT_EQ(r.GetPortInstrument(1), "qel360.com1,{115200,dtr/dsr,channel=1}");
    EXPECT_EQ(r.GetInstrSWVersion(2), "3.0.12");
}

TEST(ArchiveFormTest, PowerDataRoundTrip)
{
    QPowerData d(0);
    d.m_MeasSetup.SetMeasurementMode(7);
    d.m_MeasSetup.SetActivateChannel(2);
    d.m_Spectrum = sampleSpectrum();
    d.m_CorrSpectrum = bands({{30, -1.5}});
    d.m_SNSpectrum.SetStatus(1);
    d.m_aText = {QStringLiteral("line 1"), QString(), QStringLiteral("line 3")};
    d.m_Time = QDateTime(QDate(2023, 11, 30), QTime(8, 0, 1, 999));
    d.m_nLineStyle = 3;
    d.m_nLineWidth = 4;
    d.m_nLineColor = 15;
    const QPowerData r = load<QPowerData>(store(d));
    EXPECT_EQ(r.m_MeasSetup.GetMeasurementMode(), 7);
    EXPECT_EQ(r.m_MeasSetup.GetActivateChannel(), 2);
    expectSameSpectrum(r.m_Spectrum, d.m_Spectrum);
    expectSameSpectrum(r.m_CorrSpectrum, d.m_CorrSpectrum);
    expectSameSpectrum(r.m_SNSpectrum, d.m_SNSpectrum);
    EXPECT_EQ(r.m_aText, d.m_aText);
    EXPECT_EQ(r.m_Time, d.m_Time); // to the millisecond: the duplicate test compares exactly
    EXPECT_EQ(r.m_nLineStyle, 3);
    EXPECT_EQ(r.m_nLineWidth, 4);
    EXPECT_EQ(r.m_nLineColor, 15);

    // No time is set, so the loaded time must be invalid too and not some default date. The
    // constructor argument 1 comes back as the filter of the spectrum.
    QPowerData noTime(1);
    const QPowerData r2 = load<QPowerData>(store(noTime));
    EXPECT_FALSE(r2.m_Time.isValid());
    EXPECT_EQ(r2.m_Spectrum.GetFilter(), 1);
}

TEST(ArchiveFormTest, CtrlDataRoundTrip)
{
    QMeasCtrlData d = mt::ctrlData(0);
    d.SetSpecPrim(bands({{30, 1.25}}, 1), 2);
    CMuxSetup mux;
    mux.m_nType = 10;
    mux.m_nChannel1 = 3;
    d.SetMuxSetup(mux);
    CDispInfo info;
    info.m_nCursor = 17;
    info.m_nRange2 = 50;
    d.SetDisplayInfo(info);
    // Five different numbers reveal swapped fields inside one CDispInfo. The difference graph is
    // left at its default, so a mix-up between the stored display infos shows as well.
    d.SetDispInfoLtGraph(CDispInfo{1, 2, 3, 4, 5});
    d.SetActivePage(2);
    const QMeasCtrlData r = load<QMeasCtrlData>(store(d));
    EXPECT_EQ(r.GetTitle(), d.GetTitle());
    EXPECT_EQ(r.GetTime(), d.GetTime());
    EXPECT_EQ(r.GetEquipmentArray(), d.GetEquipmentArray());
    EXPECT_EQ(r.GetMeasSetup().GetActivateChannel(), 0);
    EXPECT_EQ(r.GetMuxSetup().m_nType, 10);
    EXPECT_EQ(r.GetMuxSetup().m_nChannel1, 3);
    EXPECT_EQ(r.GetDisplayInfo(), info);
    EXPECT_EQ(r.GetDispInfoLtGraph(), (CDispInfo{1, 2, 3, 4, 5}));
    EXPECT_EQ(r.GetDispInfoDiffGraph(), CDispInfo{});
    EXPECT_EQ(r.GetActivePage(), 2);
    for (int ch : {1, 2}) {
        EXPECT_EQ(r.GetSpecTitle(ch), d.GetSpecTitle(ch));
        expectSameSpectrum(r.GetSpecLeq(ch), d.GetSpecLeq(ch));
        expectSameSpectrum(r.GetSpecMax(ch), d.GetSpecMax(ch));
        expectSameSpectrum(r.GetSpecPrim(ch), d.GetSpecPrim(ch));
        expectSameSpectrum(r.GetSpecSec(ch), d.GetSpecSec(ch));
    }
}

TEST(ArchiveFormTest, ListsOfDataSets)
{
    // The drag-and-drop file: count, then the data sets.
    QList<QMeasCtrlData> list{mt::ctrlData(1), mt::ctrlData(2), mt::ctrlData(0)};
    // A title of its own for the middle element lets the test check the order, not just the number
    // of elements.
    list[1].SetTitle(QStringLiteral("second"));
    CArchive out(CArchive::store);
    SerializeList(out, list);
    CArchive in(out.data());
    QList<QMeasCtrlData> back;
    SerializeList(in, back);
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back[1].GetTitle(), "second");
    EXPECT_EQ(back[2].GetMeasSetup().GetActivateChannel(), 0);
    EXPECT_TRUE(in.atEnd());

    QList<QPowerData> empty;
    CArchive out2(CArchive::store);
    SerializeList(out2, empty);
    // An empty list is nothing but its count, which takes two bytes here.
    EXPECT_EQ(out2.data().size(), 2);
}

// MinArchiveSize must not exceed what the smallest real record takes, for which default objects
// stand here. As a limit on how many elements the remaining bytes can hold, a larger figure would
// rule out valid lists. Whoever shortens a stored form has to check the bound again.
TEST(ArchiveFormTest, SmallestFormsAreNotBelowTheBound)
{
    QSpectrum s;
    QPowerData p;
    QMeasCtrlData c;
    EXPECT_LE(MinArchiveSize(&s), store(s).size());
    EXPECT_LE(MinArchiveSize(&p), store(p).size());
    EXPECT_LE(MinArchiveSize(&c), store(c).size());
}

// ---- damaged and foreign input ----------------------------------------------------

TEST(ArchiveFormTest, UnknownSchemaIsRefused)
{
    QSpectrum s = sampleSpectrum();
    QByteArray bytes = store(s);
    // The schema is the first two bytes, low byte first, so this turns schema 1 into 2.
    bytes[0] = 2;
    EXPECT_EQ(loadCause<QSpectrum>(bytes), CArchiveException::badSchema);
    QPowerData p;
    bytes = store(p);
    bytes[0] = 9;
    EXPECT_EQ(loadCause<QPowerData>(bytes), CArchiveException::badSchema);
    QMeasCtrlData c;
    bytes = store(c);
    // This patches the high byte, which makes the schema at least 256; a reader that looked at the
    // low byte alone would accept it.
    bytes[1] = 1;
    EXPECT_EQ(loadCause<QMeasCtrlData>(bytes), CArchiveException::badSchema);
    CMeasSetup m;
    bytes = store(m);
    // Schema 0 is refused too, so an upper limit alone would not be enough as a check.
    bytes[0] = 0;
    EXPECT_EQ(loadCause<CMeasSetup>(bytes), CArchiveException::badSchema);
}

TEST(ArchiveFormTest, InvalidSpectrumHeaderIsRefused)
{
    QSpectrum s = bands({{30, 80.0}});
    const QByteArray good = store(s);
    // layout: schema(2) type(1) filter(1) status(4) title(1 + n) count(2) bands from 11
    struct Patch {
        int offset;
        char byte;
        const char* what;
    };
    // The offsets hold only for an empty title: the band count then starts at 2 + 1 + 1 + 4 + 1 =
    // 9. The third-octave scale has 44 bands, so 45 is the first count too many.
    const Patch patches[] = {{2, 2, "type 2"}, {3, 2, "filter 2"}, {9, 45, "45 bands on the 1/3-octave scale"}};
    for (const Patch& p : patches) {
        QByteArray bad = good;
        bad[p.offset] = p.byte;
        const int cause = loadCause<QSpectrum>(bad);
        // Both causes are accepted because the 45-band patch breaks two rules at once: the count
        // is out of range, and the bytes hold only 44 bands.
        EXPECT_TRUE(cause == CArchiveException::badIndex || cause == CArchiveException::endOfFile)
            << p.what << ": cause " << cause;
    }
    // 16 bands on the octave scale
    QSpectrum octave(0, 1);
    QByteArray bad = store(octave);
    bad[9] = 16;
    // With the 21 bytes of a sixteenth band added, the data is long enough and only the count is
    // wrong. That is why badIndex alone is accepted here.
    bad.append(QByteArray(21, '\0'));
    EXPECT_EQ(loadCause<QSpectrum>(bad), CArchiveException::badIndex);
    // fewer bands than the scale are allowed: the rest has no value
    QByteArray shortForm = good.left(11 + 21 * 31);
    // The bytes were cut after 31 bands, 0 to 30, and the count has to agree with that. Band 30 is
    // the last one stored and band 31 the first without a value.
    shortForm[9] = 31;
    const QSpectrum part = load<QSpectrum>(shortForm);
    EXPECT_DOUBLE_EQ(part.GetSpecLine(30), 80.0);
    EXPECT_FALSE(part.HasValue(31));
}

TEST(ArchiveFormTest, DamagedBandIsRefusedAndTheSpectrumKept)
{
    QSpectrum stored = bands({{0, 80.0}, {20, 60.0}});
    const QByteArray good = store(stored);
    // bands follow the 11-byte header, 21 bytes each: value, deviation, count, status
    const int band20 = 11 + 20 * 21;
    struct Damage {
        int offset;
        const char* hex;
        const char* what;
    };
    // The patches are little-endian like the archive, so the sign and exponent of a double stand
    // in the last two bytes. Offset 11 is the value of band 0, and band20 is 11 + 420 = 431. From
    // there, + 8 reaches the deviation and + 16 the count.
    const Damage damages[] = {
        {11, "000000000000f87f", "value NaN"},
        {band20, "000000000000f07f", "value infinite"},
        {band20 + 8, "000000000000f0ff", "deviation minus infinite"},
        {band20 + 16, "ffffffff", "count -1"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        QByteArray bytes = good;
        const QByteArray patch = QByteArray::fromHex(d.hex);
        bytes.replace(d.offset, patch.size(), patch);
        // The target differs from the stored spectrum in scale, title and levels, so anything
        // taken over before the failure shows. With damage in band 20, twenty bands have already
        // been read correctly by then. The lambda builds the same spectrum again for the
        // comparison.
        auto octave = [] {
            QSpectrum s = flat(50.0, 0, 14, 0, 1);
            s.SetTitle(QStringLiteral("kept"));
            return s;
        };
        QSpectrum kept = octave();
        CArchive ar(bytes);
        try {
            kept.Serialize(ar);
            ADD_FAILURE() << "loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        }
        expectSameSpectrum(kept, octave());
    }
}

TEST(ArchiveFormTest, EveryTruncationOfADataSetGivesAnArchiveException)
{
    QPowerData d(0);
    d.m_Spectrum = sampleSpectrum();
    d.m_aText = {QStringLiteral("a"), QStringLiteral("b")};
    // With a time set, the cuts below also fall inside the stored time and not only on its flag.
    d.m_Time = QDateTime::currentDateTime();
    const QByteArray bytes = store(d);
    // Tries each length from 0 to one byte short of the whole; the full length is left out because
    // it loads.
    for (qsizetype n = 0; n < bytes.size(); ++n)
        ASSERT_NE(loadCause<QPowerData>(bytes.left(n)), -1) << "loaded from " << n << " bytes";

    QMeasCtrlData c = mt::ctrlData(0);
    const QByteArray cbytes = store(c);
    // Each load reads up to its cut, so trying every length would cost about the square of the
    // size. Steps of 7 take a seventh of that.
    for (qsizetype n = 0; n < cbytes.size(); n += 7)
        ASSERT_NE(loadCause<QMeasCtrlData>(cbytes.left(n)), -1) << "loaded from " << n << " bytes";
}

TEST(ArchiveFormTest, FailedLoadLeavesTheObjectAsItWas)
{
    QPowerData keep(0);
    keep.m_Spectrum = bands({{30, 70.0}});
    QPowerData other(1);
    other.m_Spectrum = flat(50.0, 0, 14, 0, 1);
    const QByteArray bytes = store(other);
    // The record ends with three four-byte curve settings, so a cut of 5 bytes falls inside the
    // second of them. The spectra have been read by then, and still none of them may have reached
    // keep.
    CArchive ar(bytes.left(bytes.size() - 5));
    EXPECT_THROW(keep.Serialize(ar), CArchiveException);
    EXPECT_EQ(keep.m_Spectrum.GetFilter(), 0);
    EXPECT_DOUBLE_EQ(keep.m_Spectrum.GetSpecLine(30), 70.0);
}

TEST(ArchiveFormTest, HugeListCountIsRefusedBeforeAllocating)
{
    CArchive out(CArchive::store);
    // The count claims 2147483647 elements while only two bytes follow. Reserving room for that
    // many would ask for gigabytes before the first element turned out to be missing.
    out.WriteCount(0x7FFFFFFF);
    out << static_cast<WORD>(1);
    CArchive in(out.data());
    QList<QPowerData> list{QPowerData(0)};
    EXPECT_THROW(SerializeList(in, list), CArchiveException);
    EXPECT_EQ(list.size(), 1); // the list is kept
}

TEST(ArchiveFormTest, BadTimeFlagIsRefused)
{
    QPowerData d(0);
    QByteArray bytes = store(d);
    // the time flag sits 13 bytes before the end (flag, then three LONGs of curve settings)
    ASSERT_EQ(bytes[bytes.size() - 13], '\0');
    // The offset is 1 + 3 * 4 and holds only while no time is stored behind the flag, which the
    // assertion above makes sure of. A flag of 7 must not pass for a time being present merely
    // because it is not zero.
    bytes[bytes.size() - 13] = 7;
    EXPECT_EQ(loadCause<QPowerData>(bytes), CArchiveException::badIndex);
}

TEST(ArchiveFormTest, LoadedTimesShowTheLocalTimeOfTheirInstant)
{
    // Loading converts with a cached zone; the wall-clock texts must match what a local
    // QDateTime of the same instant shows, across zone changes and DST switches.
    const QByteArray oldTz = qgetenv("TZ");
    // qgetenv returns an empty array both for an unset TZ and for one set to empty text. The C
    // library treats the two differently, so the distinction is kept for restoring.
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    // The second instant is negative, before 1970. The third and fourth are one millisecond apart,
    // on the two sides of the change to summer time in Europe/Berlin, where the offset goes from
    // one hour to two.
    const qint64 ms[] = {0, -2208988800000LL, 1711846799999LL, 1711846800000LL,
                         1711850400000LL, 1729990800000LL, 1729994400001LL,
                         1700000000123LL, 4102444800000LL};
    // Lord Howe moves its clock by only half an hour, and Kolkata has a half-hour offset without
    // any switch, so code that assumes whole hours fails here. The empty entry stands for an unset
    // TZ, the machine's own zone.
    for (const char* tz : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe",
                           "Asia/Kolkata", "UTC", ""}) {
        SCOPED_TRACE(tz);
        if (*tz)
            qputenv("TZ", tz);
        else
            qunsetenv("TZ");
        // Makes the C library read the new TZ. All zones run in one process, so a zone cached
        // under the previous entry must not be used for the next.
        tzset();
        for (const qint64 t : ms) {
            SCOPED_TRACE(t);
            QPowerData d(0);
            d.m_Time = QDateTime::fromMSecsSinceEpoch(t);
            const QPowerData r = load<QPowerData>(store(d));
            // QDateTime compares instants, so this would pass even with a wrong local offset. The
            // checks of the text and the offset below catch that.
            EXPECT_EQ(r.m_Time, d.m_Time);
            EXPECT_EQ(r.m_Time.toMSecsSinceEpoch(), t);
            EXPECT_EQ(DateToStr(r.m_Time, true), DateToStr(d.m_Time, true));
            EXPECT_EQ(r.m_Time.time().msec(), d.m_Time.time().msec());
            EXPECT_EQ(r.m_Time.offsetFromUtc(), d.m_Time.offsetFromUtc());
        }
    }
    // The environment belongs to the whole process, so the former zone is put back for the tests
    // that follow. An ASSERT in the loop would return before this point.
    if (hadTz)
        qputenv("TZ", oldTz);
    else
        qunsetenv("TZ");
    tzset();
}

TEST(ArchiveFormTest, CurveSettingsAreKeptInRange)
{
    QPowerData d(0);
    // Curve settings out of range are limited, not refused like a bad time flag: the object loads,
    // style 9 comes back as MaxLineStyle and colour -3 as 0.
    d.m_nLineStyle = 9;
    d.m_nLineColor = -3;
    const QPowerData r = load<QPowerData>(store(d));
    EXPECT_EQ(r.m_nLineStyle, QPowerData::MaxLineStyle);
    EXPECT_EQ(r.m_nLineColor, 0);
}

} // namespace
