/*
 * Checks how CReadQelFile opens a measurement file and turns its level record into a QPowerData.
 * The tests build files with CRecFileWriter, change a few fields, write them to disk and read them
 * back. Open has to come first: it settles the instrument kind, the channel, the bandwidth and
 * whether the file holds levels or decay curves, and ReadLevels answers -1 without it. Return
 * code, error text and filled data set are then compared with tables of cases.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <limits>

#include "analysis/model/readers/CReadQelFile.h"
#include "platform/meastool/QPowerData.h"
#include "platform/recfile/CRecFileException.h"
#include "tests/analysis/model/QelFileFixture.h"
#include "tests/common/TestSupport.h"

using namespace qeltest;

namespace {

class CReadQelFileTest : public QelFileTest {
protected:
    // Opens a one-channel level file whose record 0 is given per band 13 to 43.
    int readOne(const CRecFileWriter& w, QPowerData* data, int channel = 1)
    {
        CReadQelFile reader;
        // EXPECT is used because gtest's ASSERT macros return without a value and do not compile
        // in a function returning int. The error text is copied further down, as the reader is
        // gone once the helper returns.
        EXPECT_EQ(reader.Open(save(w)), 0) << reader.GetErrorText().toStdString();
        const int rc = reader.ReadLevels(data, channel, &m_info);
        m_lastError = reader.GetErrorText();
        return rc;
    }
    QString m_lastError;
};

// First record of the level function of channel 1.
CRecRecord& levelRecord(CRecFileWriter& w, int channelIndex = 0)
{
    // The index counts from 0, so 1 means the second channel of the file. The reference points
    // into the writer's own data: change the record before save, or the file will not hold the
    // change.
    return w.Data().m_aChannels[channelIndex].m_aObjects[0].m_aFunctions[0].m_aRecords[0];
}

} // namespace

TEST_F(CReadQelFileTest, OpenMapsTheInstrumentType)
{
    // type is the number stored in the file, code the result of Open and kind the reader's own
    // number for the instrument. A refused type ends as kind 4, whether the code is -116 (type 2)
    // or -999 (type 0 or 13, for example).
    struct Case {
        int type;
        int code;
        int kind;
    };
    // Level mode of each type: 2 for type 1, 0 for type 4, 1 for the others.
    const Case cases[] = {
        {1, 0, 3}, {2, -116, 4}, {3, 0, 0}, {4, 0, 2}, {5, -999, 4}, {6, -999, 4}, {7, 0, 1},
        {8, -999, 4}, {9, -999, 4}, {10, 0, 6}, {11, 0, 7}, {12, 0, 9}, {0, -999, 4}, {13, -999, 4},
    };
    for (const Case& c : cases) {
        CRecFileWriter w = levelFile({1});
        w.Data().m_nInstrumentType = c.type;
        // The mode has to fit the type, because an unsuitable one is refused with -99 and would
        // hide the code expected here. Type 1 with mode 1 would fail that way.
        w.Data().m_aChannels[0].m_nMeasMode = c.type == 1 ? 2 : c.type == 4 ? 0 : 1;
        CReadQelFile reader;
        EXPECT_EQ(reader.Open(save(w)), c.code) << "type " << c.type;
        EXPECT_EQ(reader.m_nInstrumentType, c.kind) << "type " << c.type;
        EXPECT_EQ(reader.HasLevels(), c.code == 0) << "type " << c.type;
        if (c.code != 0) {
            EXPECT_FALSE(reader.GetErrorText().isEmpty());
        }
    }
}

// Mode and type must be judged together, as the same number differs in meaning: mode 2 is a level
// measurement on type 1, decay on type 3 and refused on type 7.
TEST_F(CReadQelFileTest, OpenTellsLevelsFromDecayByTheModeOfEachInstrument)
{
    struct Case {
        int type;
        int mode;
        int code;
        bool decay;
    };
    const Case cases[] = {
        {1, 3, 0, true}, {1, 2, 0, false}, {1, 1, -99, false},
        {3, 2, 0, true}, {3, 1, 0, false}, {3, 5, -99, false},
        {4, 20, 0, true}, {4, 0, 0, false}, {4, 1, -99, false},
        {7, 5, 0, true}, {7, 1, 0, false}, {7, 2, -99, false},
        {10, 5, 0, true}, {11, 1, 0, false}, {12, 5, 0, true}, {12, 0, -99, false},
    };
    for (const Case& c : cases) {
        CRecFileWriter w = levelFile({1});
        w.Data().m_nInstrumentType = c.type;
        w.Data().m_aChannels[0].m_nMeasMode = c.mode;
        CReadQelFile reader;
        EXPECT_EQ(reader.Open(save(w)), c.code) << "type " << c.type << " mode " << c.mode;
        EXPECT_EQ(reader.HasDecay(), c.decay) << "type " << c.type << " mode " << c.mode;
        // A decay file reports HasLevels too, because ReadLevels also reads it, as one set of
        // reverberation times.
        EXPECT_EQ(reader.HasLevels(), c.code == 0) << "type " << c.type << " mode " << c.mode;
    }
}

// GetChannel gives 0 when both channels are measured, 1 or 2 when just that one is, and -999 for
// none. The same reader opens the files in turn, so each Open must replace the results of the one
// before.
TEST_F(CReadQelFileTest, OpenFindsTheMeasuredChannelsAndTheirBandwidth)
{
    CReadQelFile reader;
    ASSERT_EQ(reader.Open(save(levelFile({1, 2}))), 0);
    EXPECT_EQ(reader.GetChannel(), 0);
    EXPECT_TRUE(reader.HasLevels());
    EXPECT_FALSE(reader.m_bOctave);

    ASSERT_EQ(reader.Open(save(levelFile({1}), QStringLiteral("one.sdf"))), 0);
    EXPECT_EQ(reader.GetChannel(), 1);

    // Channel 1 empty, channel 2 an octave measurement: channel 2 stays selected and
    // its bandwidth counts.
    CRecFileWriter w = levelFile({1});
    // With m_nMeasured 0 the object stays in the file but does not count as a measurement, so
    // channel 1 is present and yet passed over.
    w.Data().m_aChannels[0].m_aObjects[0].m_nMeasured = 0;
    addLevelChannel(w, 2, 1, true);
    ASSERT_EQ(reader.Open(save(w, QStringLiteral("two.sdf"))), 0);
    EXPECT_EQ(reader.GetChannel(), 2);
    EXPECT_TRUE(reader.m_bOctave);

    // No measured channel, and channels above 2 do not count.
    CRecFileWriter none = levelFile({1, 3});
    none.Data().m_aChannels[0].m_aObjects.clear();
    EXPECT_EQ(reader.Open(save(none, QStringLiteral("none.qzr"))), -999);
    EXPECT_EQ(reader.GetChannel(), -999);
    EXPECT_FALSE(reader.HasLevels());

    // A bandwidth of neither kind opens, without levels.
    CRecFileWriter odd = levelFile({1});
    odd.Data().m_aChannels[0].m_nBandwidth = 3;
    EXPECT_EQ(reader.Open(save(odd, QStringLiteral("odd.qzk"))), 0);
    EXPECT_FALSE(reader.HasLevels());
    QPowerData data;
    // An Open that returns 0 is no promise of a readable spectrum: callers have to ask HasLevels
    // or be ready for -1.
    EXPECT_EQ(reader.ReadLevels(&data, 1, &m_info), -1);
}

TEST_F(CReadQelFileTest, FilesThatCannotBeReadGiveAClearErrorNamingTheFile)
{
    QByteArray good = levelFile({1}).ToBytes();
    CRecFileWriter outOfScale = levelFile({1});
    // The record's 44 values now start at band 2 instead of 0 and so end at 45, two above the
    // highest band, 43.
    outOfScale.Data().m_aChannels[0].m_aObjects[0].m_nFirstBand = 2; // bands 2 to 45

    struct Case {
        const char* name;
        QByteArray bytes;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"wrong form", QByteArray("Band;Level\r\n1000;45.3\r\n"), RecFile::notMeasFile, "is not a measurement file"},
        {"truncated", good.left(good.size() - 9), RecFile::damaged, "is damaged or incomplete"},
        {"band out of range", outOfScale.ToBytes(), RecFile::bandRange, "bands 2 to 45"},
    };
    for (const Case& c : cases) {
        const QString path = m_dir.filePath(QStringLiteral("bad %1.qzk").arg(QLatin1String(c.name)));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();

        CReadQelFile reader;
        EXPECT_EQ(reader.Open(path), c.code) << c.name;
        // After a failed Open the reader holds no file, and the reads that follow must answer -1
        // without adding to the list.
        EXPECT_EQ(reader.m_pFile, nullptr) << c.name;
        EXPECT_FALSE(reader.HasLevels()) << c.name;
        EXPECT_TRUE(reader.GetErrorText().contains(path)) << c.name;
        EXPECT_TRUE(reader.GetErrorText().contains(QLatin1String(c.says))) << c.name << ": " << reader.GetErrorText().toStdString();
        QPowerData data;
        QList<QPowerData> periods;
        EXPECT_EQ(reader.ReadLevels(&data, 1, &m_info), -1) << c.name;
        EXPECT_EQ(reader.ReadPeriods(&periods, 124, &m_info), -1) << c.name;
        EXPECT_TRUE(periods.isEmpty());
    }
    CReadQelFile reader;
    EXPECT_EQ(reader.Open(m_dir.filePath(QStringLiteral("missing.qzk"))), RecFile::cannotOpen);
    // The same reader opens a good file afterwards.
    EXPECT_EQ(reader.Open(save(levelFile({1}))), 0);
    EXPECT_TRUE(reader.GetErrorText().isEmpty());
}

TEST_F(CReadQelFileTest, TwoChannelFileGivesADataSetPerChannelWithItsSetup)
{
    // Channel 2 gets a sensitivity, band limits, input mode and last average count of its own, so
    // a value taken from the wrong channel shows up in one of the two data sets.
    CRecFileWriter w = levelFile({1, 2});
    w.Data().m_aChannels[1].m_fSensitivity = 12.5f;
    w.Data().m_aChannels[1].m_nLowerFrq = -2;
    w.Data().m_aChannels[1].m_nUpperFrq = 45;
    w.Data().m_aChannels[1].m_nMIM = 1;
    // The set-up keeps the count of the last band read (43).
    levelRecord(w, 1).m_aStatus.last() = CRecRecord::StatusWord(0, 9);
    const QString path = save(w, QStringLiteral("Hall A/pump.sdf"));

    CReadQelFile reader;
    ASSERT_EQ(reader.Open(path), 0);
    ASSERT_EQ(reader.GetChannel(), 0);
    QPowerData d1, d2;
    ASSERT_EQ(reader.ReadLevels(&d1, 1, &m_info), 0) << reader.GetErrorText().toStdString();
    ASSERT_EQ(reader.ReadLevels(&d2, 2, &m_info), 0) << reader.GetErrorText().toStdString();

    for (int band = 13; band <= 43; ++band) {
        EXPECT_DOUBLE_EQ(d1.m_Spectrum.GetSpecLine(band), levelShown(band, 1)) << band;
        EXPECT_DOUBLE_EQ(d2.m_Spectrum.GetSpecLine(band), levelShown(band, 2)) << band;
        EXPECT_EQ(d1.m_Spectrum.GetMeasStatus(band), QSpectrum::MS_MEASURED);
        EXPECT_EQ(d1.m_Spectrum.GetAvrCnt(band), 4);
    }
    // Bands outside 13 to 43 are not read.
    EXPECT_FALSE(d1.m_Spectrum.HasValue(12));
    // The spectrum's limits are those of the bands taken over, while the limits in the set-up come
    // from the channel's own fields and may be wider, as with 0 to 43 on channel 2.
    EXPECT_EQ(d1.m_Spectrum.GetLowerFreq(), 13);
    EXPECT_EQ(d1.m_Spectrum.GetUpperFreq(), 43);
    EXPECT_EQ(d1.m_Spectrum.GetTitle(), QStringLiteral("pump.sdf"));
    EXPECT_EQ(d1.m_Spectrum.GetType(), QSpectrum::TYPE_LEVEL);
    EXPECT_EQ(d1.m_Spectrum.GetFilter(), QSpectrum::FILTER_THIRD);

    const CMeasSetup& s1 = d1.m_MeasSetup;
    EXPECT_EQ(s1.GetActivateChannel(), 1);
    EXPECT_EQ(s1.GetMeasurementMode(), CMeasSetup::MODE_SURFACE);
    EXPECT_EQ(s1.GetInstrumentType(1), 0);
    EXPECT_EQ(s1.GetInstrumentType(2), 0);
    EXPECT_DOUBLE_EQ(s1.GetSensMic1(), 50.1);
    // Both microphone fields come from the channel that was read: channel 2 has 12.5 in this file,
    // yet the set-up of channel 1 shows 50.1 for microphone 2.
    EXPECT_DOUBLE_EQ(s1.GetSensMic2(), 50.1);
    EXPECT_EQ(s1.GetFullScale(1), 110);
    EXPECT_EQ(s1.GetFullScale(2), 110);
    EXPECT_EQ(s1.GetInstrSWVersion(1), QStringLiteral("3.12"));
    EXPECT_EQ(s1.GetMeasurementTime(), 90);
    EXPECT_EQ(s1.GetLowerFreq(), 13);
    EXPECT_EQ(s1.GetUpperFreq(), 43);
    // One count stands for the whole set-up. On channel 2 just band 43 was changed to 9, and 9 is
    // what its set-up must show.
    EXPECT_EQ(s1.GetNumbersOfAverages(), 4);
    EXPECT_EQ(s1.GetCalcMethod(), CMeasSetup::NONE);
    EXPECT_EQ(s1.GetNoiseLevel(), CMeasSetup::NONE);
    EXPECT_EQ(s1.GetReverbTime(), CMeasSetup::NONE);
    EXPECT_EQ(d1.m_Time, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::LocalTime));

    const CMeasSetup& s2 = d2.m_MeasSetup;
    EXPECT_EQ(s2.GetActivateChannel(), 2);
    EXPECT_EQ(s2.GetMeasurementMode(), CMeasSetup::MODE_LEVEL_MIM); // input mode 1
    EXPECT_DOUBLE_EQ(s2.GetSensMic1(), 12.5);
    EXPECT_EQ(s2.GetLowerFreq(), 0);  // -2 clamped
    EXPECT_EQ(s2.GetUpperFreq(), 43); // 45 clamped
    EXPECT_EQ(s2.GetNumbersOfAverages(), 9);
}

TEST_F(CReadQelFileTest, OctaveFilePutsItsValuesOnBands5To14)
{
    CReadQelFile reader;
    ASSERT_EQ(reader.Open(save(levelFile({1}, true))), 0);
    QPowerData data;
    ASSERT_EQ(reader.ReadLevels(&data, 1, &m_info), 0) << reader.GetErrorText().toStdString();
    // Octave values keep band numbers of their own, so the filter type is needed to tell whether a
    // band number counts octaves or thirds.
    EXPECT_EQ(data.m_Spectrum.GetFilter(), QSpectrum::FILTER_OCTAVE);
    EXPECT_EQ(data.m_Spectrum.GetLowerFreq(), 5);
    EXPECT_EQ(data.m_Spectrum.GetUpperFreq(), 14);
    EXPECT_DOUBLE_EQ(data.m_Spectrum.GetSpecLine(10), 50.1);
    EXPECT_FALSE(data.m_Spectrum.HasValue(4));
}

TEST_F(CReadQelFileTest, BandValuesStatusesAndCountsFollowTheRecord)
{
    // The user's decimal comma must not reach the conversion of the file's values.
    const vt::test::LocaleGuard comma(vt::test::commaLocale());
    struct Case {
        const char* name;
        float value;
        WORD flags;
        qint16 averages;
        bool marker;
        double level;
        int status;
        int count;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A plain value has status 1, an uncertain one (flag 4) 8 and an edited one (flag 1) 16;
    // edited wins if both flags are set. A marker adds 2 but replaces the plain 1, so uncertain
    // with marker gives 8 + 2 = 10 and a marker alone gives 2. NaN or a value outside -99.0 to
    // 199.9 becomes NO_VALUE with status 4, whatever else is set. Average counts below 1 become 1.
    const Case cases[] = {
        {"plain", 45.2999992f, 0, 5, false, 45.3, 1, 5},
        {"top limit", 199.9f, 0, 1, false, 199.9, 1, 1},
        {"bottom limit", -99.0f, 0, 1, false, -99.0, 1, 1},
        {"above", 199.95f, 0, 5, false, NO_VALUE, 4, 5},
        {"below", -99.5f, 0, 1, false, NO_VALUE, 4, 1},
        {"not a number", nan, 0, 1, false, NO_VALUE, 4, 1},
        {"no average", 50.0f, 0, 0, false, 50.0, 1, 1},
        {"negative average", 50.0f, 0, -3, false, 50.0, 1, 1},
        {"uncertain", 50.0f, 4, 2, false, 50.0, 8, 2},
        {"edited", 50.0f, 1, 2, false, 50.0, 16, 2},
        {"edited and uncertain", 50.0f, 5, 2, false, 50.0, 16, 2},
        {"marker", 50.0f, 0, 2, true, 50.0, 2, 2},
        {"uncertain with marker", 50.0f, 4, 2, true, 50.0, 10, 2},
        {"edited with marker", 50.0f, 5, 2, true, 50.0, 18, 2},
        {"out of range with marker", 250.0f, 1, 2, true, NO_VALUE, 4, 2},
    };
    for (const Case& c : cases) {
        CRecFileWriter w = levelFile({1});
        CRecRecord& r = levelRecord(w);
        // The level record starts at band 0, so the index is the band number itself.
        r.m_aValues[30] = c.value;
        r.m_aStatus[30] = CRecRecord::StatusWord(c.flags, c.averages);
        if (c.marker)
            r.m_aMarkers = {CMarker(5, 2, 0.5f, QStringLiteral("overload"))};
        r.m_aMarkers.append(CMarker(5, 1)); // another kind of marker: no effect
        QPowerData data;
        ASSERT_EQ(readOne(w, &data), 0) << c.name << ": " << m_lastError.toStdString();
        // 45.2999992f must come out as the double 45.3; simply widening the float would leave a
        // difference of about 8e-7 and fail here.
        EXPECT_DOUBLE_EQ(data.m_Spectrum.GetSpecLine(30), c.level) << c.name;
        EXPECT_EQ(data.m_Spectrum.GetMeasStatus(30), c.status) << c.name;
        EXPECT_EQ(data.m_Spectrum.GetAvrCnt(30), c.count) << c.name;
        // Band 29 was not touched, so its status 2 shows that a marker counts for the record and
        // not for a single band.
        EXPECT_EQ(data.m_Spectrum.GetMeasStatus(29), c.marker ? 2 : 1) << c.name;
    }
}

TEST_F(CReadQelFileTest, TitleIsTheFileNameWhicheverSeparatorThePathUses)
{
    CReadQelFile reader;
    QPowerData data;
    // A name taken over from another system may hold '\'.
    const QString path = save(levelFile({1}), QStringLiteral("Hall B/D:\\data\\pump 1.qzk"));
    ASSERT_EQ(reader.Open(path), 0) << reader.GetErrorText().toStdString();
    ASSERT_EQ(reader.ReadLevels(&data, 1, &m_info), 0);
    // The title starts after the last separator of either sort; cutting at '/' alone would leave
    // the drive and folder in it.
    EXPECT_EQ(data.m_Spectrum.GetTitle(), QStringLiteral("pump 1.qzk"));

    ASSERT_EQ(reader.Open(save(levelFile({1}), QStringLiteral("Hall B/pump 2.qzk"))), 0);
    ASSERT_EQ(reader.ReadLevels(&data, 1, &m_info), 0);
    EXPECT_EQ(data.m_Spectrum.GetTitle(), QStringLiteral("pump 2.qzk"));

    // A bare file name, opened from the current folder, gives no title.
    save(levelFile({1}), QStringLiteral("pump 3.qzk"));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    const int rc = reader.Open(QStringLiteral("pump 3.qzk"));
    const int rcRead = rc == 0 ? reader.ReadLevels(&data, 1, &m_info) : rc;
    // The folder is restored before the ASSERT lines, because a failing ASSERT leaves the function
    // and later tests would then run in the temporary folder.
    QDir::setCurrent(before);
    ASSERT_EQ(rc, 0) << reader.GetErrorText().toStdString();
    ASSERT_EQ(rcRead, 0);
    EXPECT_EQ(data.m_Spectrum.GetTitle(), QString());
}

TEST_F(CReadQelFileTest, SetupValuesOutsideTheirRangeAreRefusedOrClamped)
{
    struct Case {
        const char* name;
        std::function<void(CRecChannel&)> spoil;
        const char* says; // empty: read, with the limits below
        int lower;
        int upper;
    };
    // A band range is refused if it is reversed or lies wholly outside 0 to 43, and clamped if it
    // overlaps: -2 to 45 becomes 0 to 43, but 44 to 50 fails. The start must be a real calendar
    // date, since February 30 would pass a plain check for days 1 to 31. Full scale 250 is
    // accepted, while 3.0e9, beyond a 32-bit int, is not.
    const Case cases[] = {
        {"month 13", [](CRecChannel& c) { c.m_TrigTime.month = 13; }, "invalid start time", 0, 0},
        {"day 0", [](CRecChannel& c) { c.m_TrigTime.day = 0; }, "invalid start time", 0, 0},
        {"February 30", [](CRecChannel& c) { c.m_TrigTime = {2023, 2, 30, 1, 0, 0}; }, "invalid start time", 0, 0},
        {"hour 24", [](CRecChannel& c) { c.m_TrigTime.hour = 24; }, "invalid start time", 0, 0},
        {"second 60", [](CRecChannel& c) { c.m_TrigTime.second = 60; }, "invalid start time", 0, 0},
        {"year 1969", [](CRecChannel& c) { c.m_TrigTime.year = 1969; }, "invalid start time", 0, 0},
        {"unset time", [](CRecChannel& c) { c.m_TrigTime = {}; }, "invalid start time", 0, 0},
        {"full scale NaN", [](CRecChannel& c) { c.m_fFullscale = std::numeric_limits<float>::quiet_NaN(); }, "full scale", 0, 0},
        {"full scale huge", [](CRecChannel& c) { c.m_fFullscale = 3.0e9f; }, "full scale", 0, 0},
        {"full scale negative", [](CRecChannel& c) { c.m_fFullscale = -5.0f; }, "full scale", 0, 0},
        {"sensitivity infinite", [](CRecChannel& c) { c.m_fSensitivity = std::numeric_limits<float>::infinity(); }, "sensitivity", 0, 0},
        {"range reversed", [](CRecChannel& c) { c.m_nLowerFrq = 30; c.m_nUpperFrq = 20; }, "band range of 30 to 20", 0, 0},
        {"range above the scale", [](CRecChannel& c) { c.m_nLowerFrq = 44; c.m_nUpperFrq = 50; }, "band range of 44 to 50", 0, 0},
        {"range below the scale", [](CRecChannel& c) { c.m_nLowerFrq = -9; c.m_nUpperFrq = -1; }, "band range of -9 to -1", 0, 0},
        {"range clamped", [](CRecChannel& c) { c.m_nLowerFrq = -2; c.m_nUpperFrq = 45; }, "", 0, 43},
        {"range inside", [](CRecChannel& c) { c.m_nLowerFrq = 20; c.m_nUpperFrq = 40; }, "", 20, 40},
        {"full scale 250", [](CRecChannel& c) { c.m_fFullscale = 250.0f; }, "", 13, 43},
    };
    for (const Case& c : cases) {
        CRecFileWriter w = levelFile({1});
        c.spoil(w.Data().m_aChannels[0]);
        QPowerData data;
        // Band 30 is filled beforehand, so that an empty spectrum after a refused read proves that
        // ReadLevels cleared it.
        data.m_Spectrum.InsertData(30, 77.0);
        const int rc = readOne(w, &data);
        if (*c.says) {
            EXPECT_EQ(rc, -1) << c.name;
            EXPECT_TRUE(m_lastError.contains(QLatin1String(c.says))) << c.name << ": " << m_lastError.toStdString();
            EXPECT_TRUE(m_lastError.contains(QLatin1String("m.qzk"))) << c.name;
            // Nothing half-read is left behind.
            EXPECT_TRUE(data.m_Spectrum.IsEmpty()) << c.name;
        } else {
            ASSERT_EQ(rc, 0) << c.name << ": " << m_lastError.toStdString();
            EXPECT_EQ(data.m_MeasSetup.GetLowerFreq(), c.lower) << c.name;
            EXPECT_EQ(data.m_MeasSetup.GetUpperFreq(), c.upper) << c.name;
        }
    }
}

TEST_F(CReadQelFileTest, ReadLevelsFailsWithoutTheLevelFunction)
{
    CRecFileWriter w = levelFile({1});
    // The function is looked up by its CFunction, so valid levels stored under another one count
    // as no level spectrum.
    w.Data().m_aChannels[0].m_aObjects[0].m_aFunctions[0].m_Function = CFunction(2, 0, 3);
    QPowerData data;
    EXPECT_EQ(readOne(w, &data), -1);
    EXPECT_TRUE(m_lastError.contains(QLatin1String("no level spectrum on channel 1")));

    CRecFileWriter unmeasured = levelFile({1});
    unmeasured.Data().m_aChannels[0].m_aObjects[0].m_aFunctions[0].m_bMeasured = false;
    EXPECT_EQ(readOne(unmeasured, &data), -1);

    CRecFileWriter noRecord = levelFile({1});
    // Here the function is found but has nothing to read, so the message names the record instead
    // of a missing spectrum.
    noRecord.Data().m_aChannels[0].m_aObjects[0].m_aFunctions[0].m_aRecords.clear();
    EXPECT_EQ(readOne(noRecord, &data), -1);
    EXPECT_TRUE(m_lastError.contains(QLatin1String("record 0")));

    // A reader that never opened a file must answer like one whose Open failed: -1 for the read
    // and -999 for the channel.
    CReadQelFile unopened;
    EXPECT_EQ(unopened.ReadLevels(&data, 1, &m_info), -1);
    EXPECT_EQ(unopened.GetChannel(), -999);
}
