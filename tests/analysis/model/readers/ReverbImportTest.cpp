/*
 * Checks how reverberation times are read from decay files through CReadQelFile and merged by
 * CReverbImport. There are two routes: ReadPeriods turns the records from number 2 on into one
 * data set each, while ReadLevels reads record 0 of a decay file as a single data set. The value
 * given to setReverbImport steers both and has to be set before the read: 0 asks for the primary,
 * 1 for the secondary, and 2 takes the primary and fills its poor bands from the secondary.
 * Messages to the user are collected in m_prompt.
 */
#include <gtest/gtest.h>

#include "analysis/model/readers/CReadQelFile.h"
#include "analysis/model/readers/CReverbImport.h"
#include "platform/meastool/QPowerData.h"
#include "tests/analysis/model/QelFileFixture.h"

using namespace qeltest;

namespace {

// The two differ just in their last number. A file may hold either or both, and the tests name
// them by their position in the list passed to the file builder.
const CFunction kPrimary(2, 0, 23);
const CFunction kSecondary(2, 0, 24);

// An analyser project (instrument type 3, decay mode 2): channel 1 with levels, channel 2
// with the reverberation object holding the functions given and `records` records.
CRecFileWriter periodFile(const QList<CFunction>& functions, int records)
{
    CRecFileWriter w;
    w.Data().m_nInstrumentType = 3;
    w.Data().m_aVersion = {2, 5};
    addLevelChannel(w, 1, 2);
    CRecChannel& c = w.AddChannel(2);
    fillSetup(c);
    c.m_nMeasMode = 2;
    addReverbObject(c, functions, records, {30.0f, 20.0f});
    return w;
}

CRecObject& reverbObject(CRecFileWriter& w, int channelIndex = 1)
{
    // The default index 1 fits periodFile; a file from decayFile has a single channel, so its
    // tests pass 0. Changes through the reference must be made before the file is saved.
    return w.Data().m_aChannels[channelIndex].m_aObjects.last();
}

class ReverbImportTest : public QelFileTest {
protected:
    // Reads the periods of the file saved under the folder "Hall A".
    int readPeriods(const CRecFileWriter& w, QList<QPowerData>* list, int listId = 124)
    {
        CReadQelFile reader;
        // The folder matters here, because period data sets take their title from it and error
        // messages quote the path.
        EXPECT_EQ(reader.Open(save(w, QStringLiteral("Hall A/decay.qzr"))), 0) << reader.GetErrorText().toStdString();
        EXPECT_TRUE(reader.HasDecay());
        const int rc = reader.ReadPeriods(list, listId, &m_info);
        m_lastError = reader.GetErrorText();
        return rc;
    }
    // ReadLevels of a decay file on channel 1.
    int readDecay(const CRecFileWriter& w, QPowerData* data)
    {
        CReadQelFile reader;
        EXPECT_EQ(reader.Open(save(w, QStringLiteral("decay.qzr"))), 0) << reader.GetErrorText().toStdString();
        EXPECT_TRUE(reader.HasDecay());
        const int rc = reader.ReadLevels(data, 1, &m_info);
        m_lastError = reader.GetErrorText();
        return rc;
    }
    QString m_lastError;
};

// A decay file for ReadLevels: channel 1 holds the reverberation object.
CRecFileWriter decayFile(int instrumentType, int mode, const QList<CFunction>& functions,
                         const QVector<float>& rtPars)
{
    // A single record is enough, since ReadLevels uses record 0. rtPars tells which reverberation
    // time each result holds.
    CRecFileWriter w;
    w.Data().m_nInstrumentType = instrumentType;
    CRecChannel& c = w.AddChannel(1);
    fillSetup(c);
    c.m_nMeasMode = mode;
    addReverbObject(c, functions, 1, rtPars);
    return w;
}

} // namespace

TEST_F(ReverbImportTest, EveryPeriodRecordBecomesADataSet)
{
    setReverbImport(0);
    QList<QPowerData> list;
    list.append(QPowerData()); // what the list held stays
    // Records 0 and 1 are not periods, so 5 records give 3 data sets, from records 2, 3 and 4.
    // With the one already in the list that makes 4.
    ASSERT_EQ(readPeriods(periodFile({kPrimary, kSecondary}, 5), &list), 0) << m_lastError.toStdString();
    ASSERT_EQ(list.size(), 4);
    for (int p = 0; p < 3; ++p) {
        const QPowerData& d = list[p + 1];
        EXPECT_DOUBLE_EQ(d.m_Spectrum.GetSpecLine(30), secondsShown(0, p + 2)) << p;
        EXPECT_EQ(d.m_Spectrum.GetAvrCnt(30), 1) << "the file's counts are not used";
        EXPECT_EQ(d.m_Spectrum.GetType(), QSpectrum::TYPE_REVERB);
        EXPECT_EQ(d.m_Spectrum.GetTitle(), QStringLiteral("Hall A"));
        const CMeasSetup& s = d.m_MeasSetup;
        EXPECT_EQ(s.GetMeasurementMode(), CMeasSetup::MODE_REVERB);
        EXPECT_EQ(s.GetDescription(1), 3);
        EXPECT_EQ(s.GetDescription(2), 3);
        EXPECT_EQ(s.GetActivateChannel(), 2);
        EXPECT_EQ(s.GetMeasurementTime(), CMeasSetup::NONE);
        EXPECT_EQ(s.GetInstrumentType(1), 0);
        EXPECT_EQ(s.GetInstrSWVersion(1), QStringLiteral("2.5"));
        EXPECT_EQ(s.GetFullScale(2), 110);
        EXPECT_DOUBLE_EQ(s.GetSensMic2(), 50.1);
        EXPECT_EQ(d.m_Time, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::LocalTime));
        EXPECT_EQ(d.GetListId(), QPowerData::LIST_REVERB);
    }
    EXPECT_TRUE(m_prompt->Texts().isEmpty());
}

TEST_F(ReverbImportTest, SettingChoosesTheFunctionOfEachPeriod)
{
    // function is a position in functions, so 0 in a case with kSecondary alone means the
    // secondary's values.
    struct Case {
        int setting;
        QList<CFunction> functions;
        int function; // whose values every data set holds
        QStringList shown;
    };
    const QString noPrimary = QStringLiteral("The primary is not available, you get the secondary");
    const QString noSecondary = QStringLiteral("The secondary is not available, you get the primary");
    // A message appears just when setting 0 or 1 asks for a function the file lacks and the other
    // one has to stand in. The 6 records written for each case leave 4 periods, and the substitute
    // has to serve them all.
    const Case cases[] = {
        {0, {kPrimary, kSecondary}, 0, {}},
        {1, {kPrimary, kSecondary}, 1, {}},
        {2, {kPrimary}, 0, {}},
        {0, {kPrimary}, 0, {}},
        {0, {kSecondary}, 0, {noPrimary}},  // once, however many periods
        {1, {kPrimary}, 0, {noSecondary}},
        {1, {kSecondary}, 0, {}},           // asked for and delivered: nothing to say
        {2, {kSecondary}, 0, {}},           // automatic never asks
    };
    for (const Case& c : cases) {
        setReverbImport(c.setting);
        m_prompt->Clear();
        QList<QPowerData> list;
        ASSERT_EQ(readPeriods(periodFile(c.functions, 6), &list), 0) << m_lastError.toStdString();
        ASSERT_EQ(list.size(), 4) << "setting " << c.setting;
        for (int p = 0; p < 4; ++p)
            EXPECT_DOUBLE_EQ(list[p].m_Spectrum.GetSpecLine(20), secondsShown(c.function, p + 2))
                << "setting " << c.setting << " period " << p;
        EXPECT_EQ(m_prompt->Texts(), c.shown) << "setting " << c.setting << " functions " << c.functions.size();
    }
    for (const CScriptedPrompt::CShown& shown : m_prompt->Shown())
        EXPECT_EQ(shown.m_message.m_nType, MB_OK);
}

TEST_F(ReverbImportTest, AutomaticFillsThePrimarysBadBandsFromTheSecondary)
{
    setReverbImport(2);
    // With 3 records there is a single period, read from record 2 of both functions.
    CRecFileWriter w = periodFile({kPrimary, kSecondary}, 3);
    CRecObject& o = reverbObject(w);
    CRecRecord& primary = o.m_aFunctions[0].m_aRecords[2];
    CRecRecord& secondary = o.m_aFunctions[1].m_aRecords[2];
    // 0.0 is below the shortest time accepted, so the primary has status 4 here and the secondary
    // is used although it is itself uncertain.
    primary.m_aValues[0] = 0.0f;                                          // band 13: no value
    secondary.m_aStatus[0] = CRecRecord::StatusWord(CRecRecord::flagUncertain, 7);
    // An edited primary gives way to a plainly measured secondary, as in band 14, but stays
    // against an uncertain one, as in band 15.
    primary.m_aStatus[1] = CRecRecord::StatusWord(CRecRecord::flagEdited, 1); // band 14: 16
    primary.m_aStatus[2] = CRecRecord::StatusWord(CRecRecord::flagEdited, 1); // band 15: 16
    secondary.m_aStatus[2] = CRecRecord::StatusWord(CRecRecord::flagUncertain, 1); // ... and 8
    QList<QPowerData> list;
    ASSERT_EQ(readPeriods(w, &list), 0) << m_lastError.toStdString();
    ASSERT_EQ(list.size(), 1);
    const QSpectrum& s = list[0].m_Spectrum;
    const double v0 = secondsShown(0, 2), v1 = secondsShown(1, 2);
    EXPECT_DOUBLE_EQ(s.GetSpecLine(13), v1);
    EXPECT_EQ(s.GetMeasStatus(13), QSpectrum::MS_SUSPICIOUS);
    EXPECT_EQ(s.GetAvrCnt(13), 1); // the periods' counts are 1
    EXPECT_DOUBLE_EQ(s.GetSpecLine(14), v1);
    EXPECT_EQ(s.GetMeasStatus(14), QSpectrum::MS_MEASURED);
    EXPECT_DOUBLE_EQ(s.GetSpecLine(15), v0); // the secondary is no better
    EXPECT_EQ(s.GetMeasStatus(15), QSpectrum::MS_MANUAL);
    EXPECT_DOUBLE_EQ(s.GetSpecLine(16), v0);
    EXPECT_TRUE(m_prompt->Texts().isEmpty());
}

TEST(ReverbImportMerge, BandsAreTakenWhereThePrimaryIsMissingOrLessMeasured)
{
    struct Case {
        BYTE primary;
        BYTE secondary;
        bool taken;
    };
    // A band is taken over if the primary's status is 4, whatever the secondary has, or if the
    // secondary has bit 1 set and the primary has not. So 16 against 17 is taken (17 = 16 + 1); 2
    // against 8 is not, as neither has the bit, nor is 17 against 1, as the primary has it
    // already.
    const Case cases[] = {
        {4, 1, true}, {4, 8, true}, {4, 4, true},
        {2, 1, true}, {8, 1, true}, {16, 17, true},
        {2, 8, false}, {8, 2, false}, {1, 1, false}, {1, 4, false}, {17, 1, false},
    };
    for (const Case& c : cases) {
        QSpectrum primary(QSpectrum::TYPE_REVERB), secondary(QSpectrum::TYPE_REVERB);
        // The counts 3 and 5 tell whose band it is afterwards, which the value cannot do when both
        // are NO_VALUE.
        primary.InsertSpecLine(20, c.primary == 4 ? NO_VALUE : 1.5, 3, c.primary);
        primary.InsertSpecLine(22, 1.6, 3, 1);
        secondary.InsertSpecLine(20, c.secondary == 4 ? NO_VALUE : 2.5, 5, c.secondary);
        CReverbImport::Merge(primary, secondary);
        // Puts both statuses into one int for the messages, 16 and 17 giving 1617; streamed on
        // their own, BYTE values would print as characters.
        const int status = c.primary * 100 + c.secondary;
        EXPECT_EQ(primary.GetMeasStatus(20), c.taken ? c.secondary : c.primary) << status;
        EXPECT_EQ(primary.GetAvrCnt(20), c.taken ? 5 : 3) << status;
        EXPECT_DOUBLE_EQ(primary.GetSpecLine(22), 1.6) << status;
    }
}

TEST_F(ReverbImportTest, FilesWithoutPeriodsGiveAnEmptyResult)
{
    struct Case {
        const char* name;
        CRecFileWriter file;
        int listId;
    };
    CRecFileWriter noObject = periodFile({kPrimary}, 5);
    reverbObject(noObject).m_nObject = 7;
    CRecFileWriter noFunction = periodFile({}, 5);
    // Having nothing to import is not an error: the read returns 0 with an empty list, so a caller
    // has to look at the list as well as the code. Two records are too few because the first
    // period is record 2.
    const Case cases[] = {
        {"list 123", periodFile({kPrimary}, 5), 123},
        {"two records", periodFile({kPrimary, kSecondary}, 2), 124},
        {"no reverberation object", noObject, 124},
        {"no function", noFunction, 124},
    };
    for (const Case& c : cases) {
        QList<QPowerData> list;
        EXPECT_EQ(readPeriods(c.file, &list, c.listId), 0) << c.name << ": " << m_lastError.toStdString();
        EXPECT_TRUE(list.isEmpty()) << c.name;
    }
}

TEST_F(ReverbImportTest, PeriodSetupIsCheckedAndItsBandLimitsClamped)
{
    CRecFileWriter w = periodFile({kPrimary}, 3);
    w.Data().m_aChannels[1].m_nLowerFrq = -2;
    w.Data().m_aChannels[1].m_nUpperFrq = 45;
    QList<QPowerData> list;
    ASSERT_EQ(readPeriods(w, &list), 0) << m_lastError.toStdString();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].m_MeasSetup.GetLowerFreq(), 0);
    EXPECT_EQ(list[0].m_MeasSetup.GetUpperFreq(), 43);

    struct Case {
        const char* name;
        std::function<void(CRecChannel&)> spoil;
        const char* says;
    };
    const Case cases[] = {
        {"reversed band range", [](CRecChannel& c) { c.m_nLowerFrq = 40; c.m_nUpperFrq = 10; }, "band range of 40 to 10"},
        {"invalid start", [](CRecChannel& c) { c.m_TrigTime.month = 0; }, "invalid start time"},
        {"full scale", [](CRecChannel& c) { c.m_fFullscale = 1.0e12f; }, "full scale"},
    };
    for (const Case& c : cases) {
        // 4 records would give 2 periods; a faulty set-up must stop the read before the first of
        // them is added.
        CRecFileWriter bad = periodFile({kPrimary}, 4);
        c.spoil(bad.Data().m_aChannels[1]);
        list.clear();
        EXPECT_EQ(readPeriods(bad, &list), -1) << c.name;
        EXPECT_TRUE(list.isEmpty()) << c.name;
        EXPECT_TRUE(m_lastError.contains(QLatin1String(c.says))) << c.name << ": " << m_lastError.toStdString();
        EXPECT_TRUE(m_lastError.contains(QLatin1String("Hall A/decay.qzr"))) << c.name;
    }
}

TEST_F(ReverbImportTest, AFailingPeriodKeepsThePeriodsReadBeforeIt)
{
    setReverbImport(1);
    CRecFileWriter w = periodFile({kPrimary, kSecondary}, 5);
    // The primary keeps its 5 records while the secondary is left with 0 to 3. Setting 1 reads the
    // secondary, so records 2 and 3 succeed and record 4 fails.
    reverbObject(w).m_aFunctions[1].m_aRecords.removeLast(); // record 4 of the secondary
    QList<QPowerData> list;
    EXPECT_EQ(readPeriods(w, &list), -1);
    // After a -1 the list can thus hold data sets, and the caller has to decide what to do with
    // them.
    EXPECT_EQ(list.size(), 2);
    EXPECT_TRUE(m_lastError.contains(QLatin1String("record 4")));
}

TEST_F(ReverbImportTest, ReverberationLimitsAreComparedInTheFilesPrecision)
{
    struct Case {
        float stored;
        double read;
        int status;
    };
    // The limits 0.01 and 59.99 are themselves accepted. Widened to double, 0.01f is about
    // 0.0099999998 and 59.99f about 59.9900017, so comparing them with double limits would refuse
    // both.
    const Case cases[] = {
        {0.01f, 0.01, 1}, {59.99f, 59.99, 1}, {0.02f, 0.02, 1}, {59.98f, 59.98, 1},
        {0.0099f, NO_VALUE, 4}, {59.995f, NO_VALUE, 4}, {0.0f, NO_VALUE, 4}, {-1.0f, NO_VALUE, 4},
    };
    for (const Case& c : cases) {
        CRecFileWriter w = periodFile({kPrimary}, 3);
        // Reverberation values start at band 13, so index 10 is band 23.
        reverbObject(w).m_aFunctions[0].m_aRecords[2].m_aValues[10] = c.stored;
        QList<QPowerData> list;
        ASSERT_EQ(readPeriods(w, &list), 0) << m_lastError.toStdString();
        ASSERT_EQ(list.size(), 1);
        EXPECT_DOUBLE_EQ(list[0].m_Spectrum.GetSpecLine(23), c.read) << c.stored;
        EXPECT_EQ(list[0].m_Spectrum.GetMeasStatus(23), c.status) << c.stored;

        // The same rule in a decay file read as one data set.
        CRecFileWriter d = decayFile(3, 2, {kPrimary, CFunction(2, 0, 99)}, {30.0f});
        // This route takes record 0 instead of 2. The file needs its second function because the
        // last one is never read.
        reverbObject(d, 0).m_aFunctions[0].m_aRecords[0].m_aValues[10] = c.stored;
        QPowerData data;
        ASSERT_EQ(readDecay(d, &data), 0) << m_lastError.toStdString();
        EXPECT_DOUBLE_EQ(data.m_Spectrum.GetSpecLine(23), c.read) << c.stored;
    }
}

TEST_F(ReverbImportTest, DecayFileReadAsOneDataSetTakesT30OrT20BySetting)
{
    // Kind 0 (type 3): one function per result, the last function is never read.
    const QList<CFunction> three = {kPrimary, kSecondary, CFunction(2, 0, 99)};
    struct Case {
        const char* name;
        int setting;
        QVector<float> pars;
        int function; // -1: the read fails
    };
    // A parameter belongs to the function at the same place: {15, 20} puts T20 at function 1. If
    // the wanted time is missing the other is taken, so setting 0 with {15, 20} reads function 1
    // and setting 1 with {30, -1} reads function 0. A -1 ends the list, so the T20 behind it is
    // not found.
    const Case cases[] = {
        {"primary", 0, {30, 20}, 0},
        {"secondary", 1, {30, 20}, 1},
        {"primary, T20 only", 0, {15, 20}, 1},
        {"secondary, T30 only", 1, {30, -1}, 0},
        {"stop after the first", 2, {-1, 20}, -1},
        {"no parameters", 0, {}, -1},
        {"T15 outside kind 2", 0, {15, 15}, -1},
    };
    for (const Case& c : cases) {
        setReverbImport(c.setting);
        QPowerData data;
        const int rc = readDecay(decayFile(3, 2, three, c.pars), &data);
        if (c.function < 0) {
            EXPECT_EQ(rc, -1) << c.name;
            EXPECT_TRUE(m_lastError.contains(QLatin1String("no T30 or T20"))) << c.name;
            continue;
        }
        ASSERT_EQ(rc, 0) << c.name << ": " << m_lastError.toStdString();
        EXPECT_DOUBLE_EQ(data.m_Spectrum.GetSpecLine(30), secondsShown(c.function, 0)) << c.name;
        EXPECT_EQ(data.m_Spectrum.GetType(), QSpectrum::TYPE_REVERB) << c.name;
        // Unlike the periods, whose counts are set to 1, this route keeps the 3 stored in the
        // file.
        EXPECT_EQ(data.m_Spectrum.GetAvrCnt(30), 3) << c.name; // the file's counts
        EXPECT_EQ(data.m_MeasSetup.GetNumbersOfAverages(), 3) << c.name;
        EXPECT_EQ(data.m_MeasSetup.GetMeasurementMode(), CMeasSetup::MODE_REVERB) << c.name;
        EXPECT_EQ(data.m_Spectrum.GetTitle(), QStringLiteral("decay.qzr")) << c.name;
    }
}

TEST_F(ReverbImportTest, PeriodsAreTitledWithTheFolderPartOfThePath)
{
    // Opened from the current folder: a bare file name gives no title; a folder part
    // without a separator of its own (a drive) is the title as it stands.
    struct Case {
        const char* path;
        const char* title;
    };
    const Case cases[] = {{"decay.qzr", ""}, {"C:\\decay.qzr", "C:"}, {"Hall C/decay.qzr", "Hall C"}};
    const QString before = QDir::currentPath();
    for (const Case& c : cases) {
        const QString path = QString::fromLatin1(c.path);
        save(periodFile({kPrimary, kSecondary}, 4), path);
        QList<QPowerData> list;
        // Open gets the same relative path that save used below m_dir, so m_dir must be the
        // current folder while the file is read.
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
        CReadQelFile reader;
        const int rc = reader.Open(path);
        const int rcRead = rc == 0 ? reader.ReadPeriods(&list, 124, &m_info) : rc;
        // Going back comes before the ASSERT lines, so that a failing one cannot leave the tests
        // that follow in the temporary folder.
        QDir::setCurrent(before);
        ASSERT_EQ(rcRead, 0) << c.path << ": " << reader.GetErrorText().toStdString();
        ASSERT_EQ(list.size(), 2) << c.path;
        for (const QPowerData& d : list)
            EXPECT_EQ(d.m_Spectrum.GetTitle(), QString::fromLatin1(c.title)) << c.path;
    }
}

TEST_F(ReverbImportTest, DecayFilesOfThreeFunctionInstrumentsReadTheFirstOfEachThree)
{
    // Kind 1 (type 7, decay mode 5): functions 0 and 3 carry T30 and T20.
    QList<CFunction> functions;
    // Result i sits at function 3 * i, so T30 and T20 take up the first six functions. The seventh
    // is needed because the last function is not read.
    for (int k = 0; k < 7; ++k)
        functions.append(CFunction(2, 0, 30 + k));
    setReverbImport(1);
    QPowerData data;
    ASSERT_EQ(readDecay(decayFile(7, 5, functions, {30, 20}), &data), 0) << m_lastError.toStdString();
    EXPECT_DOUBLE_EQ(data.m_Spectrum.GetSpecLine(20), secondsShown(3, 0));

    // Kind 2 (type 4, decay mode 20) takes T15 as its secondary; input mode 1 gives mode 4.
    CRecFileWriter kind2 = decayFile(4, 20, functions, {30, 15});
    kind2.Data().m_aChannels[0].m_nMIM = 1;
    ASSERT_EQ(readDecay(kind2, &data), 0) << m_lastError.toStdString();
    // The setting is still 1, so T15 must be found where T20 was before, again at function 3.
    EXPECT_DOUBLE_EQ(data.m_Spectrum.GetSpecLine(20), secondsShown(3, 0));
    EXPECT_EQ(data.m_MeasSetup.GetMeasurementMode(), CMeasSetup::MODE_REVERB_MIM);
}

TEST_F(ReverbImportTest, DecayFileAutomaticChoiceMergesT20IntoT30)
{
    setReverbImport(2);
    CRecFileWriter w = decayFile(3, 2, {kPrimary, kSecondary, CFunction(2, 0, 99)}, {30, 20});
    CRecObject& o = reverbObject(w, 0);
    // Index 5 is band 13 + 5 = 18, and 99 is above the limit of 59.99, so T30 has status 4 there.
    o.m_aFunctions[0].m_aRecords[0].m_aValues[5] = 99.0f;                                   // band 18: none
    o.m_aFunctions[0].m_aRecords[0].m_aStatus[6] = CRecRecord::StatusWord(CRecRecord::flagUncertain, 2); // 8
    o.m_aFunctions[1].m_aRecords[0].m_aStatus[6] = CRecRecord::StatusWord(0, 6);            // 1
    QPowerData data;
    ASSERT_EQ(readDecay(w, &data), 0) << m_lastError.toStdString();
    const double t30 = secondsShown(0, 0), t20 = secondsShown(1, 0);
    EXPECT_DOUBLE_EQ(data.m_Spectrum.GetSpecLine(18), t20);
    EXPECT_EQ(data.m_Spectrum.GetAvrCnt(18), 3);
    EXPECT_DOUBLE_EQ(data.m_Spectrum.GetSpecLine(19), t20);
    // The count moves with the value: 6 is the one stored for T20, neither T30's 2 nor a sum of
    // both.
    EXPECT_EQ(data.m_Spectrum.GetAvrCnt(19), 6);
    // At band 20 both functions are plainly measured, so T30 stays.
    EXPECT_DOUBLE_EQ(data.m_Spectrum.GetSpecLine(20), t30);
}
