/*
 * Drives the document's Recalc through small projects built by the DocTest fixture and checks what
 * it leaves behind: the averaged head of a list, the calculated results, the hints sent to views,
 * the windows opened and the modified flags. The argument of Recalc, a list id, a view id or 0 for
 * everything, decides how much of this happens, so several tests walk a table of hints.
 * Measurements must be added before the call, as a head shows them only once Recalc has run. Two
 * tests go below the document, to the step table of a standard and to the band range the steps
 * use.
 */
#include <gtest/gtest.h>

#include <climits>

#include "analysis/model/calc/CStandardDispatch.h"
#include "analysis/model/calc/CalcRules.h"
#include "tests/analysis/model/VantoraDocFixture.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace recalc_test {

using namespace vt::doctest;

namespace {

class RecalcTest : public DocTest {
protected:
    // A head that holds a value the averaging would replace, to see which lists it ran on.
    static void markHead(CPowerDataList& list)
    {
        // No fixture measurement has 12.3 in band 30, so the value can only vanish from a head
        // when the averaging replaces it.
        list.GetHead().m_Spectrum.InsertData(30, 12.3);
    }
    static bool headRebuilt(const CPowerDataList& list)
    {
        // Exact comparison is right here: an untouched head still holds the very double that
        // markHead put in.
        return list.GetHead().m_Spectrum.GetSpecLine(30) != 12.3;
    }
    // A project with one measurement in each of the lists 122 to 126 and marked heads.
    CVantoraDoc& filledProject(int nStandard = 1)
    {
        // Mode 7 goes to the surface list 122, the reverberation set to 124 and mode 5 to the
        // background list 125; modes 8 and 9 fill the other two lists.
        CVantoraDoc& doc = newProject(nStandard);
        doc.AddMeasurement(levelSet(7, 80.0), false);
        doc.AddMeasurement(levelSet(8, 85.0), false);
        doc.AddMeasurement(reverbSet(1.5), false);
        doc.AddMeasurement(levelSet(5, 50.0), false);
        doc.AddMeasurement(levelSet(9, 70.0), false);
        // The marks are set after the last measurement is added, so only what the test does next
        // can replace them.
        for (int id = 122; id <= 126; ++id)
            markHead(*doc.GetList(id));
        return doc;
    }
};

// Index 0 is the head, so measurements count from 1: at(list, 2) is the second one added.
const QPowerData& at(const CPowerDataList& list, int index)
{
    return list.GetAt(list.FindIndex(index));
}

} // namespace

// The second measurement differs from its neighbours in correction, text and instrument type. This
// shows which properties reach the head (the corrected level) and which don't (the note and the
// instrument type).
TEST_F(RecalcTest, LevelHeadIsTheEnergeticMeanOfTheCorrectedLevels)
{
    CVantoraDoc& doc = newProject();
    QPowerData corrected = levelSet(7, 83.0);
    corrected.m_CorrSpectrum.InsertSpecLine(25, 1.0, 1, 1);
    corrected.m_aText << QStringLiteral("note");
    corrected.m_MeasSetup.SetInstrumentType(1, 1);
    doc.AddMeasurement(levelSet(7, 80.0), false);
    doc.AddMeasurement(corrected, false);
    doc.AddMeasurement(levelSet(7, 86.0), false);
    // Text put into the head beforehand proves that Recalc clears it rather than merely not adding
    // to it.
    doc.m_lstSurface.GetHead().m_aText << QStringLiteral("stale");
    ASSERT_EQ(doc.Recalc(122), 0);

    const QPowerData& head = doc.m_lstSurface.GetHead();
    // The energies 1.000e8, 1.995e8 and 3.981e8 have the mean 2.325e8, which is 83.67 dB and is
    // kept to one decimal as 83.7. The arithmetic mean would be 83.0.
    EXPECT_DOUBLE_EQ(head.m_Spectrum.GetSpecLine(30), 83.7); // 10 lg of the mean of 80, 83, 86 dB
    // With 84 dB in place of 83 dB the mean is 83.98 dB, so this band rounds to 84.0 while its
    // neighbours stay at 83.7.
    EXPECT_DOUBLE_EQ(head.m_Spectrum.GetSpecLine(25), 84.0); // 83 dB + 1 dB correction
    EXPECT_DOUBLE_EQ(head.m_Spectrum.GetSpecLine(13), 83.7);
    // Band 13 is the lowest of the third-octave range, so the averaging must not invent a value
    // for band 12.
    EXPECT_FALSE(head.m_Spectrum.HasValue(12));
    // The head counts the measurements that went into the band, not the averages within one of
    // them.
    EXPECT_EQ(head.m_Spectrum.GetAvrCnt(30), 3);
    EXPECT_EQ(head.m_Spectrum.GetStatus(), 0);
    EXPECT_EQ(head.m_Spectrum.GetTitle(), QStringLiteral("Average"));
    EXPECT_EQ(head.m_MeasSetup.GetMeasurementMode(), 7);
    EXPECT_EQ(head.m_MeasSetup.GetActivateChannel(), 1);
    EXPECT_EQ(head.m_MeasSetup.GetInstrumentType(1), 4);
    EXPECT_EQ(head.m_MeasSetup.GetInstrumentType(2), 4);
    EXPECT_EQ(head.m_MeasSetup.GetLowerFreq(), 13);
    EXPECT_EQ(head.m_MeasSetup.GetUpperFreq(), 43);
    EXPECT_EQ(head.m_MeasSetup.GetDescription(1), -999);
    EXPECT_TRUE(head.m_aText.isEmpty());
    EXPECT_EQ(head.m_SNSpectrum.GetStatus(), 1);
    EXPECT_TRUE(head.m_Time.isValid());

    // The measurements themselves are untouched.
    EXPECT_EQ(at(doc.m_lstSurface, 2).m_Spectrum.GetSpecLine(25), 83.0);
    EXPECT_EQ(at(doc.m_lstSurface, 2).m_aText, QStringList({"note"}));
}

TEST_F(RecalcTest, ReverberationHeadIsTheArithmeticMeanToTwoDecimals)
{
    CVantoraDoc& doc = newProject();
    for (double t : {1.234, 1.5, 2.0})
        doc.AddMeasurement(reverbSet(t), false);
    doc.Recalc(124);
    const QPowerData& head = doc.m_lstReverb.GetHead();
    // (1.234 + 1.5 + 2.0) / 3 = 1.578, kept to two decimals. Times are averaged as plain numbers,
    // unlike the levels.
    EXPECT_DOUBLE_EQ(head.m_Spectrum.GetSpecLine(30), 1.58);
    EXPECT_EQ(head.m_Spectrum.GetType(), QSpectrum::TYPE_REVERB);
    EXPECT_EQ(head.m_MeasSetup.GetMeasurementMode(), 3);
    EXPECT_EQ(head.m_Spectrum.GetTitle(), QStringLiteral("Average"));
}

TEST_F(RecalcTest, OctaveHeadGetsTheOctaveBandRange)
{
    // The second argument selects octave bands for the project, and the set must be built with the
    // same filter. The head's range then is 5 to 14 instead of 13 to 43.
    CVantoraDoc& doc = newProject(1, 1);
    doc.AddMeasurement(levelSet(7, 80.0, {}, 1), false);
    doc.Recalc(0);
    const QPowerData& head = doc.m_lstSurface.GetHead();
    EXPECT_EQ(head.m_MeasSetup.GetLowerFreq(), 5);
    EXPECT_EQ(head.m_MeasSetup.GetUpperFreq(), 14);
    EXPECT_DOUBLE_EQ(head.m_Spectrum.GetSpecLine(10), 80.0);
}

TEST_F(RecalcTest, AnExcludedMeasurementLeavesTheMean)
{
    CVantoraDoc& doc = newProject();
    QPowerData corrected = levelSet(7, 83.0);
    corrected.m_CorrSpectrum.InsertSpecLine(25, 1.0, 1, 1);
    doc.AddMeasurement(levelSet(7, 80.0), false);
    doc.AddMeasurement(corrected, false);
    doc.AddMeasurement(levelSet(7, 86.0), false);

    // The table's Exclude Measurement: status 1, then Recalc with the list id.
    doc.m_lstSurface.GetAt(doc.m_lstSurface.FindIndex(2)).m_Spectrum.SetStatus(1);
    doc.Recalc(122);
    const QSpectrum& mean = doc.m_lstSurface.GetHead().m_Spectrum;
    // (1.000e8 + 3.981e8) / 2 = 2.491e8, or 83.96 dB. With the 83 dB set still in, this band would
    // read 83.7.
    EXPECT_DOUBLE_EQ(mean.GetSpecLine(30), 84.0); // 10 lg of the mean of 80 and 86 dB
    EXPECT_DOUBLE_EQ(mean.GetSpecLine(25), 84.0); // its correction went with it
    EXPECT_EQ(mean.GetAvrCnt(30), 2);

    // Excluding every measurement leaves the head without values.
    for (int i = 1; i <= 3; ++i)
        doc.m_lstSurface.GetAt(doc.m_lstSurface.FindIndex(i)).m_Spectrum.SetStatus(1);
    doc.Recalc(122);
    // With nothing left to average the old mean must go too, yet the head itself keeps status 0
    // and so is not marked excluded.
    EXPECT_TRUE(doc.m_lstSurface.GetHead().m_Spectrum.IsEmpty());
    EXPECT_EQ(doc.m_lstSurface.GetHead().m_Spectrum.GetStatus(), 0);

    // Including one again brings it back.
    doc.m_lstSurface.GetAt(doc.m_lstSurface.FindIndex(3)).m_Spectrum.SetStatus(0);
    doc.Recalc(122);
    // Only the third measurement counts again, so its own level is the mean.
    EXPECT_DOUBLE_EQ(doc.m_lstSurface.GetHead().m_Spectrum.GetSpecLine(30), 86.0);
}

TEST_F(RecalcTest, AListEmptiedAndRefilledAveragesOnlyTheNewMeasurements)
{
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(levelSet(5, 40.0), false);
    doc.AddMeasurement(levelSet(5, 50.0), false);
    doc.Recalc(125);
    ASSERT_TRUE(doc.m_lstBackground.GetHead().m_Spectrum.HasValue(30));

    // The head stays in the list, hence the stop at a count of 1. The ASSERT also ends the test if
    // a removal fails; otherwise the count would not fall and the loop would run forever.
    while (doc.m_lstBackground.GetCount() > 1)
        ASSERT_EQ(doc.RemoveMeasurement(125, doc.m_lstBackground.GetTailPosition()), 0);
    doc.Recalc(125);
    const QPowerData& empty = doc.m_lstBackground.GetHead();
    EXPECT_TRUE(empty.m_Spectrum.IsEmpty());
    EXPECT_EQ(empty.m_Spectrum.GetTitle(), QStringLiteral("Average"));
    // An empty list still gets a head with title and set-up; only the values are absent.
    EXPECT_EQ(empty.m_MeasSetup.GetInstrumentType(1), 4);

    doc.AddMeasurement(levelSet(5, 45.0), false);
    doc.Recalc(125);
    ASSERT_EQ(doc.m_lstBackground.GetCount(), 2);
    // Any remnant of the removed 40 and 50 dB sets would pull this away from 45.0.
    EXPECT_DOUBLE_EQ(doc.m_lstBackground.GetHead().m_Spectrum.GetSpecLine(30), 45.0);
    EXPECT_DOUBLE_EQ(at(doc.m_lstBackground, 1).m_Spectrum.GetSpecLine(30), 45.0);
}

TEST_F(RecalcTest, TheHintSaysWhichHeadsAreRebuilt)
{
    struct Case {
        int hint;
        QList<int> rebuilt;
    };
    // Hint 0 rebuilds all five heads and a list id just its own. Hints 127 and 102 are no list ids
    // and rebuild none.
    const Case cases[] = {
        {0, {122, 123, 124, 125, 126}}, {122, {122}}, {123, {123}}, {124, {124}},
        {125, {125}}, {126, {126}}, {127, {}}, {102, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        // A new project for each case, because a rebuilt head has lost its mark.
        CVantoraDoc& doc = filledProject();
        doc.Recalc(c.hint);
        for (int id = 122; id <= 126; ++id)
            EXPECT_EQ(headRebuilt(*doc.GetList(id)), c.rebuilt.contains(id)) << "list " << id;
    }
}

TEST_F(RecalcTest, EveryViewHearsTheHintOnceAfterTheCalculation)
{
    CVantoraDoc& doc = filledProject();
    FakeView& table = addView(doc, 122);
    FakeView& report = addView(doc, 102);
    // No popup, so that the recalculations with hints 0 and 102 open no window beside the two
    // views under test.
    m_app.m_settings.m_nPopupWindow = 0;
    for (int hint : {122, 0, 102, 127}) {
        table.m_hints.clear();
        report.m_hints.clear();
        doc.Recalc(hint);
        // Comparing the whole list catches a second notification as well as a wrong hint. Hint 102
        // reaches the table and hint 122 the report: views are not filtered by their id.
        EXPECT_EQ(table.m_hints, QList<int>({hint}));
        EXPECT_EQ(report.m_hints, QList<int>({hint}));
    }
}

TEST_F(RecalcTest, ThePopupComesOnlyAfterAFullRecalculationOrAnOptionChange)
{
    struct Case {
        int popup;
        int hint;
        int shown; // view id opened, 0 none
    };
    // Two conditions must meet: the setting names 102 or 103, and the hint is 0 or 102. A list id
    // or 127 opens nothing, nor does a setting of 0 or 111.
    const Case cases[] = {
        {102, 0, 102}, {102, 102, 102}, {102, 125, 0}, {102, 124, 0}, {102, 127, 0},
        {103, 0, 103}, {103, 102, 103}, {103, 125, 0},
        {0, 0, 0},     {0, 102, 0},     {111, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "popup " << c.popup << " hint " << c.hint);
        m_app.m_settings.m_nPopupWindow = c.popup;
        m_views.m_opened.clear();
        CVantoraDoc& doc = newProject();
        doc.Recalc(c.hint);
        if (c.shown == 0) {
            EXPECT_TRUE(m_views.m_opened.isEmpty());
            continue;
        }
        // ASSERT rather than EXPECT, since the lines below index the first entry.
        ASSERT_EQ(m_views.m_opened.size(), 1);
        EXPECT_EQ(m_views.m_opened[0].viewId, UINT(c.shown));
        EXPECT_EQ(m_views.m_opened[0].tmpl, c.shown == 102 ? IViewRegistry::tmplTestReport : IViewRegistry::tmplResult);
        EXPECT_TRUE(m_views.m_opened[0].show);

        // The next time the open window is brought forward, not opened again.
        doc.Recalc(c.hint);
        EXPECT_EQ(m_views.m_opened.size(), 1);
        // The count of opened windows is unchanged and the existing view was raised once, by the
        // second call alone.
        EXPECT_EQ(m_views.m_views.back()->m_nToTop, 1);
    }
}

TEST_F(RecalcTest, EveryRecalculationMarksTheProjectFileModified)
{
    CVantoraDoc& doc = newProject();
    for (int hint : {0, 102, 122, 127}) {
        // Both flags are cleared in each round, or the first Recalc would satisfy the later ones.
        // Hint 127 counts too, although it rebuilds no head.
        m_app.m_bModified = false;
        doc.SetModifiedFlag(false);
        doc.Recalc(hint);
        EXPECT_TRUE(m_app.m_bModified) << hint;
        EXPECT_TRUE(doc.IsModified()) << hint;
    }
}

TEST_F(RecalcTest, AMultiplotProjectNeverCalculatesAndOnlyTheTestReportPopsUp)
{
    CVantoraDoc& doc = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT));
    doc.AddMeasurement(levelSet(7, 80.0), false);
    markHead(doc.m_lstSurface);
    // A made-up result that any calculation step would overwrite; it must still be there after
    // Recalc.
    doc.m_Calc.m_dLWA = 88.8;
    FakeView& view = addView(doc, 127);

    m_app.m_settings.m_nPopupWindow = 103;
    doc.Recalc(0);
    EXPECT_TRUE(m_views.m_opened.isEmpty());
    EXPECT_FALSE(headRebuilt(doc.m_lstSurface));
    EXPECT_EQ(doc.m_Calc.m_dLWA, 88.8);
    // Views are told even though nothing was calculated.
    EXPECT_EQ(view.m_hints, QList<int>({0}));

    m_app.m_settings.m_nPopupWindow = 102;
    // Hint 127 comes before hint 0 because the list of opened windows is not cleared in between.
    doc.Recalc(127);
    EXPECT_TRUE(m_views.m_opened.isEmpty());
    doc.Recalc(0);
    ASSERT_EQ(m_views.m_opened.size(), 1);
    EXPECT_EQ(m_views.m_opened[0].viewId, 102u);
}

TEST_F(RecalcTest, AnUnknownStandardBeepsAndSaysSoOnEveryRecalculation)
{
    CVantoraDoc& doc = newProject(10);
    doc.AddMeasurement(levelSet(7, 80.0), false);
    doc.m_Calc.m_dLWA = 88.8;
    doc.m_Calc.m_nK1Status = 2;
    doc.Recalc(0);
    doc.Recalc(125);
    // One message per call, also for hint 125, which asks for a single list.
    EXPECT_EQ(m_prompt->Texts(), QStringList(2, QStringLiteral("This function is not implemented yet.")));
    // Four beeps for two calls, so two with each message.
    EXPECT_EQ(m_views.m_beeps, (QList<QPair<int, int>>(4, {500, 500})));
    // Earlier results stay as they were, whereas a known standard without measurements resets
    // them.
    EXPECT_EQ(doc.m_Calc.m_dLWA, 88.8);
    EXPECT_EQ(doc.m_Calc.m_nK1Status, 2);
}

TEST(CStandardDispatch, EachCodeRunsItsStepsInOrder)
{
    struct Case {
        int code;
        QStringList steps;
    };
    // Codes 0 and 1 share this list, and 2 and 3 the next one. Order matters in the comparison:
    // the LW step stands last in each list that has steps.
    const QStringList iso3744 = {"CalcK1_3744", "CalcK2_3744", "CalcDI_3744", "CalcLW_3744"};
    const QStringList iso3746 = {"CalcK1_3746", "CalcK2_3746", "CalcLW_3746"};
    const Case cases[] = {
        {0, iso3744},
        {1, iso3744},
        {2, iso3746},
        {3, iso3746},
        {4, {"CalcK1_3741", "CalcK1Rss_3741", "CalcLW_3741"}},
        {5, {"CalcK1_3745", "CalcDI_3745", "CalcLW_3745"}},
        {6, {"CalcK1_3743_1", "CalcK1Rss_3743_1", "CalcLW_3743_1"}},
        {7, {"CalcK1_3743_1_1994", "CalcK1Rss_3743_1_1994", "CalcLW_3743_1"}},
        {8, {"CalcK1_3747", "CalcK1Rss_3747", "CalcLW_3747_2000"}},
        {9, {"CalcK1_3747", "CalcK1Rss_3747", "CalcLW_3747_2010"}},
        {20, {}},
        {10, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        QStringList names;
        for (const CCalcStep& s : CStandardDispatch::Steps(StandardCode::FromStored(c.code)))
            names << QString::fromLatin1(s.m_pszName);
        EXPECT_EQ(names, c.steps) << c.code;
        // Code 20 is known although it has no steps, so an empty list alone does not mean an
        // unknown standard.
        EXPECT_EQ(CStandardDispatch::IsKnownStandard(StandardCode::FromStored(c.code)), c.code != 10 && c.code != -1) << c.code;
    }
}

TEST_F(RecalcTest, AProjectWithoutMeasurementsHasNoSoundPowerUnderAnyStandard)
{
    for (int code = 0; code <= 9; ++code) {
        SCOPED_TRACE(code);
        CVantoraDoc& doc = newProject(code);
        // Results of an earlier calculation must not survive.
        doc.m_Calc.m_dLWA = 95.0;
        doc.m_Calc.m_LW.InsertData(30, 90.0);
        doc.m_Calc.m_K1.InsertData(30, 1.0);
        doc.Recalc(0);
        EXPECT_EQ(doc.m_Calc.m_dLWA, NO_VALUE);
        EXPECT_FALSE(doc.m_Calc.m_LW.HasValue(30));
        EXPECT_FALSE(doc.m_Calc.m_K1.HasValue(30));
    }
}

TEST_F(RecalcTest, AFullRecalculationRunsTheStepsOfTheStandard)
{
    // The same data under both codes, so the difference in result comes from the standard alone.
    for (int code : {1, StoredOf(CVantoraDoc::STANDARD_MULTIPLOT)}) {
        SCOPED_TRACE(code);
        CVantoraDoc& doc = newProject(code);
        doc.m_ReportInfo.m_nShape = SurfaceShape::Hemisphere1; // hemisphere, r = 2 m: S = 25.13 m2
        doc.m_ReportInfo.m_dRadius = 2.0;
        doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::FreeField; // free field
        // Must follow shape and radius, from which the area is worked out.
        doc.m_ReportInfo.CalcSurfaceArea();
        for (int i = 0; i < 10; ++i) {
            // The levels run from 80.000 to 80.009 dB, all different but still 80.0 to one
            // decimal. Background lies 40 dB lower, too far down to shift that decimal.
            doc.AddMeasurement(levelSet(7, 80.0 + i * 0.001), false);
            doc.AddMeasurement(levelSet(5, 40.0 + i * 0.001), false);
        }
        doc.Recalc(0);
        if (code == StoredOf(CVantoraDoc::STANDARD_MULTIPLOT)) {
            EXPECT_EQ(doc.m_Calc.m_dLWA, NO_VALUE);
            continue;
        }
        // 10 lg 25.13 = 14.0, and a free field adds no room correction, hence 80.0 + 14.0.
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(30), 94.0); // 80 dB + 10 lg S
        EXPECT_TRUE(HasValue(doc.m_Calc.m_dLWA));
    }
}

// A band range beyond its scale (a damaged set-up) is read as the bands of the scale it
// holds: the steps neither index past a spectrum nor loop to the end of int.
TEST_F(RecalcTest, TheStepsReadOnlyTheBandsOfTheScale)
{
    // The scale ends at band 43 for filter 0 and at 14 for filter 1. A lower limit below 0 becomes
    // 0 and an upper one beyond the end becomes the end. For 20 to 40 on the octave scale first
    // stays 20 and last becomes 14; the count is then 0, not -5.
    const struct {
        int filter, lower, upper;
        int first, last, count;
    } cases[] = {
        {0, 20, 40, 20, 40, 21},
        {0, 20, INT_MAX, 20, 43, 24},
        {1, INT_MIN, 5, 0, 5, 6},
        {1, 20, 40, 20, 14, 0},
        {0, INT_MIN, INT_MAX, 0, 43, 44},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.filter << " " << c.lower << ".." << c.upper);
        CVantoraDoc& doc = filledProject();
        doc.m_ReportInfo.m_nFilter = BandScale::FromStored(c.filter);
        doc.m_ReportInfo.m_nLowerFreq = c.lower;
        doc.m_ReportInfo.m_nUpperFreq = c.upper;
        const CalcRules::ProjectBands bands = CalcRules::BandsOf(doc);
        EXPECT_EQ(bands.first, c.first);
        EXPECT_EQ(bands.last, c.last);
        EXPECT_EQ(bands.count, c.count);
        // The full calculation must also finish normally with the empty range and with the int
        // limits.
        EXPECT_EQ(doc.Recalc(0), 0);
    }
}

}  // namespace recalc_test
