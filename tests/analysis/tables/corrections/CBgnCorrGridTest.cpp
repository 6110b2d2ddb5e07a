// The K1 tables over projects built and recalculated here: values, rounding and the
// user's decimal separator, remarks, the Sum A row, headings by standard, band range.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/analysis/tables/ResultTableFixture.h"
#include "analysis/tables/corrections/CBgnCorrGrid.h"
#include "analysis/tables/corrections/CBgnCorrGrid_Oct.h"
#include "analysis/tables/corrections/CBgnRssCorrGrid.h"
#include "analysis/tables/corrections/CBgnRssCorrGrid_Oct.h"
#include "platform/meastool/BandTable.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace cbgn_corr_grid_test {

using vt::surfacetest::Flat;
using vt::tabletest::Border;
using vt::tabletest::CellType;
using vt::tabletest::Shown;

namespace {

// Band b stands in row b - 11: bands 13 to 43 fill rows 2 to 32, and the sum follows in row 33.
constexpr int kSumRow = 33;    // 1/3-octave tables
// Here band b stands in row b - 3: bands 5 to 14 fill rows 2 to 11.
constexpr int kSumRowOct = 12; // octave tables

// A-weighted sum of the levels over bands first..last, from its definition.
double ASum(const QSpectrum& s, int first, int last, int filter = 0)
{
    // Adds energies, not decibels: two bands of 60 dB after weighting give 63.0 dB. Bands without
    // a value add nothing. If no band in the range had one, the sum would stay 0 and the logarithm
    // would be minus infinity, so callers pass spectra with values there.
    double e = 0.0;
    for (int b = first; b <= last; ++b)
        if (s.HasValue(b))
            e += std::pow(10.0, (s.GetSpecLine(b) + BandTable::AWeight(b, filter)) / 10.0);
    return 10.0 * std::log10(e);
}

// Rounds with the program's own rule before formatting, so that toString has no rounding left to
// decide.
QString OneDecimal(double v) { return QLocale().toString(RoundValue(v, 1), 'f', 1); }

// Expected texts are written once with a point and take the separator of the locale in force when
// this is called.
QString WithSep(const char* s) { return QString::fromLatin1(s).replace('.', QLocale().decimalPoint()); }

class BgnCorrGridTest : public vt::tabletest::ResultTableTest {
protected:
    // Band range 20..40: a source of 60 dB (61.26 dB at band 25) over a background
    // of 40 dB that is 58 dB at band 20, 50 dB at band 25 and missing at band 35.
    CVantoraDoc& mixedProject(int nStandard = 1)
    {
        // The measurements and the correction switch have to be in place before Recalc, since the
        // tables show what it leaves in m_Calc. Both spectra are kept as members so that a test
        // can work out its expected sums from the same input.
        CVantoraDoc& doc = project(nStandard);
        m_source = Flat(60.0, 13, 43, {{25, 61.26}});
        // The value -999.0 marks a band as missing: band 35 has a source level but no background,
        // so neither a difference nor K1 can be formed there.
        m_background = Flat(40.0, 13, 43, {{20, 58.0}, {25, 50.0}, {35, -999.0}});
        add(doc, 122, m_source);
        add(doc, 125, m_background);
        bgnCorrection(true);
        doc.Recalc(0);
        return doc;
    }

    QSpectrum m_source, m_background;
};

TEST_F(BgnCorrGridTest, BandRowsShowLevelsDifferenceK1AndRemarkInTheUsersFormat)
{
    struct Row {
        int band;
        const char* level;
        const char* background;
        const char* difference;
        const char* k1;
        const char* remark;
    };
    // K1 is -10 lg(1 - 10^(-0.1 d)) for a level difference d. At band 25, d = 61.26 - 50 = 11.26
    // gives 0.34, shown as 0.3. At band 20, d = 2 would give 4.3, but the correction stops at its
    // value for 6 dB, 1.3, and the remark says that the noise is too high. At band 30, d = 20
    // gives 0.04, shown as 0.0.
    const Row rows[] = {
        {20, "60.0", "58.0", "2.0", "1.3", "Background noise too high"},
        {25, "61.3", "50.0", "11.3", "0.3", "Correction for Background noise"},
        {30, "60.0", "40.0", "20.0", "0.0", ""},
        {35, "60.0", "", "", "", ""},
        // Outside the project's range: the levels are shown, K1 was not computed.
        {13, "60.0", "40.0", "20.0", "", ""},
    };
    for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
        vt::test::LocaleGuard guard(locale);
        // Project and table are built anew inside the guard, so the cell texts are produced under
        // the locale being tested.
        CVantoraDoc& doc = mixedProject();
        auto& grid = Create<CBgnCorrGrid>(doc, CVantoraDoc::VIEW_K1);
        ASSERT_EQ(grid.GetNumberCols(), 8);
        ASSERT_EQ(grid.GetNumberRows(), 44);
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << "band " << r.band << " locale "
                                            << QLocale().name().toStdString());
            // For example, band 20 is row 9 and band 35 is row 24.
            const int row = r.band - 11;
            EXPECT_EQ(Shown(grid, 2, row), WithSep(r.level));
            EXPECT_EQ(Shown(grid, 3, row), WithSep(r.background));
            EXPECT_EQ(Shown(grid, 4, row), WithSep(r.difference));
            EXPECT_EQ(Shown(grid, 5, row), WithSep(r.k1));
            EXPECT_EQ(Shown(grid, 6, row), QString::fromLatin1(r.remark));
            CUGCell cell;
            grid.GetCellIndirect(2, row, &cell);
            EXPECT_EQ(cell.GetAlignment() & UG_ALIGNRIGHT, UG_ALIGNRIGHT);
            EXPECT_TRUE(cell.GetReadOnly());
        }
        // The band number is ten times the decimal logarithm of the frequency: row 2 is band 13 at
        // 20 Hz, row 19 is band 30 at 1000 Hz and row 32 is band 43 at 20000 Hz.
        EXPECT_EQ(Shown(grid, 0, 2), "20");
        EXPECT_EQ(Shown(grid, 0, 19), "1000");
        EXPECT_EQ(Shown(grid, 0, 32), "20000");
        EXPECT_EQ(Shown(grid, 0, kSumRow), "Sum A");
    }
}

TEST_F(BgnCorrGridTest, RemarkNeedsTheWholeBandStatusNotOneOfItsBits)
{
    CVantoraDoc& doc = mixedProject();
    struct Case {
        int band;
        BYTE status;
        const char* remark;
    };
    // Only the exact values 2 and 16 carry a remark. 18 is 16 + 2, 3 is 2 + 1 and 17 is 16 + 1, so
    // a test of single bits would wrongly give those bands a text.
    const Case cases[] = {
        {21, 2, "Background noise too high"}, {22, 16, "Correction for Background noise"},
        {23, 18, ""}, {24, 3, ""}, {26, 17, ""}, {27, 1, ""},
    };
    // The statuses are overwritten after the calculation and before the table is built, so the
    // table sees these values and not the calculated ones.
    for (const Case& c : cases)
        doc.m_Calc.m_K1.SetMeasStatus(c.band, c.status);
    auto& grid = Create<CBgnCorrGrid>(doc, CVantoraDoc::VIEW_K1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << int(c.status));
        EXPECT_EQ(Shown(grid, 6, c.band - 11), QString::fromLatin1(c.remark));
    }
}

TEST_F(BgnCorrGridTest, RoundingFollowsTheCalculationRuleNotBankersRounding)
{
    // 60.25 and 50.05 are halves: the rule rounds them up, printf-style formatting would
    // give 60.2 and 50.0.
    CVantoraDoc& doc = project(1);
    add(doc, 122, Flat(60.25));
    add(doc, 125, Flat(50.05));
    bgnCorrection(true);
    doc.Recalc(0);
    auto& grid = Create<CBgnCorrGrid>(doc, CVantoraDoc::VIEW_K1);
    // Row 19 is band 30. The difference comes to 60.25 - 50.05 = 10.2.
    EXPECT_EQ(Shown(grid, 2, 19), "60.3");
    EXPECT_EQ(Shown(grid, 3, 19), "50.1");
    EXPECT_EQ(Shown(grid, 4, 19), "10.2");
}

TEST_F(BgnCorrGridTest, SumRowShowsTheAWeightedSumsOverTheProjectRange)
{
    CVantoraDoc& doc = mixedProject();
    auto& grid = Create<CBgnCorrGrid>(doc, CVantoraDoc::VIEW_K1);
    // The input reaches from band 13 to 43, but the sums take in bands 20 to 40 alone. Band 35
    // counts in the source sum and not in the background sum, where it is missing.
    const double l = ASum(m_source, 20, 40);
    const double b = ASum(m_background, 20, 40);
    EXPECT_EQ(Shown(grid, 2, kSumRow), OneDecimal(l));
    EXPECT_EQ(Shown(grid, 3, kSumRow), OneDecimal(b));
    // The difference is taken between the unrounded sums and rounded once.
    EXPECT_EQ(Shown(grid, 4, kSumRow), OneDecimal(l - b));
    // ISO 3744:2010 with the criterion met: no mark, no remark.
    ASSERT_EQ(doc.m_Calc.m_nK1Status, CCalc::STATUS_MET);
    EXPECT_EQ(Shown(grid, 5, kSumRow), "");
    EXPECT_EQ(Shown(grid, 6, kSumRow), "");
}

TEST_F(BgnCorrGridTest, FailedCriterionMarksTheSumRow)
{
    CVantoraDoc& doc = project(1);
    // Flat spectra 2 dB apart in each band also have A-weighted sums 2 dB apart, too little for
    // the criterion.
    add(doc, 122, Flat(60.0));
    add(doc, 125, Flat(58.0));
    bgnCorrection(true);
    doc.Recalc(0);
    // Checks the calculated state before the table, so that a change in the calculation is not
    // mistaken for a fault in the display.
    ASSERT_EQ(doc.m_Calc.m_nK1Status, CCalc::STATUS_FAILED);
    auto& grid = Create<CBgnCorrGrid>(doc, CVantoraDoc::VIEW_K1);
    EXPECT_EQ(Shown(grid, 5, kSumRow), "*");
    EXPECT_EQ(Shown(grid, 6, kSumRow), "Background noise too high");
}

TEST_F(BgnCorrGridTest, Iso3746ShowsTheK1OfTheAWeightedLevels)
{
    vt::test::LocaleGuard guard(vt::test::commaLocale());
    CVantoraDoc& doc = project(2);
    // The flat distance of 7 dB also holds between the A-weighted sums. The K1 formula gives 0.97
    // for it, which is shown as 1,0.
    add(doc, 122, Flat(60.0));
    add(doc, 125, Flat(53.0));
    bgnCorrection(true);
    doc.Recalc(0);
    ASSERT_TRUE(HasValue(doc.m_Calc.m_dK1A));
    auto& grid = Create<CBgnCorrGrid>(doc, CVantoraDoc::VIEW_K1);
    EXPECT_EQ(Shown(grid, 5, kSumRow), OneDecimal(doc.m_Calc.m_dK1A));
    // The comparison above formats its expected text with the same locale and would also pass if
    // both sides had a point. This line makes sure that the comma is really there.
    EXPECT_TRUE(Shown(grid, 5, kSumRow).contains(','));
    EXPECT_EQ(Shown(grid, 6, kSumRow), "Correction for Background noise");
}

TEST_F(BgnCorrGridTest, CorrectionOffLeavesEveryValueCellEmpty)
{
    CVantoraDoc& doc = mixedProject();
    // The project was first calculated with the correction on, so there are earlier results that
    // must not show through. Labels and legend stay.
    bgnCorrection(false);
    doc.Recalc(0);
    auto& grid = Create<CBgnCorrGrid>(doc, CVantoraDoc::VIEW_K1);
    for (int row = 2; row <= kSumRow; ++row)
        for (int col = 2; col <= 6; ++col)
            EXPECT_EQ(Shown(grid, col, row), "") << col << "," << row;
    EXPECT_EQ(Shown(grid, 0, kSumRow), "Sum A");
    EXPECT_EQ(Shown(grid, 0, 35), "Legend:");
    EXPECT_EQ(Shown(grid, 2, 37), "Background noise level");
}

TEST_F(BgnCorrGridTest, SetupAgainReplacesTheValuesOfAnEarlierBuild)
{
    CVantoraDoc& doc = mixedProject();
    auto& grid = Create<CBgnCorrGrid>(doc, CVantoraDoc::VIEW_K1);
    ASSERT_EQ(Shown(grid, 6, 9), "Background noise too high");
    // The background drops at band 20 and disappears at band 30.
    CPowerDataList* bgn = doc.GetList(CVantoraDoc::LIST_BACKGROUND);
    // Index 0 is the average, so the first measurement is at index 1.
    auto pos = bgn->FindIndex(1);
    bgn->GetAt(pos).m_Spectrum = Flat(40.0, 13, 43, {{30, -999.0}});
    // The spectrum was replaced in place. Recalc is given the list it belongs to, so that the
    // average and K1 follow before the table reads them.
    doc.Recalc(CVantoraDoc::LIST_BACKGROUND);
    // Fills the existing table a second time, and cells that now have no value must be emptied.
    // Band 20, in row 9, has a difference of 60 - 40 = 20 dB and loses its remark; band 30, in row
    // 19, has no background any more and loses its K1.
    grid.OnSetup();
    EXPECT_EQ(Shown(grid, 3, 9), "40.0");
    EXPECT_EQ(Shown(grid, 6, 9), "");
    EXPECT_EQ(Shown(grid, 3, 19), "");
    EXPECT_EQ(Shown(grid, 5, 19), "");
    // Switching the correction off empties what the last build showed.
    bgnCorrection(false);
    // The test asks for no recalculation after switching off, so the table has to take the switch
    // itself into account when it is filled.
    grid.OnSetup();
    EXPECT_EQ(Shown(grid, 2, 9), "");
    EXPECT_EQ(Shown(grid, 2, kSumRow), "");
}

TEST_F(BgnCorrGridTest, HeadingsAndLegendLabelsFollowTheStandard)
{
    struct Case {
        bool rss;
        int standard;
        const char* level;
        const char* background;
        const char* difference;
        const char* levelLabel;
    };
    // Headings are compared as raw cell text, font markup included. Standards 0 and 2 share one
    // notation and 1 and 6 another; 5 has no level headings in this table.
    const Case cases[] = {
        {false, 0, "L'<:F,Arial,12,400><:S,-1>p", "L''<:F,Arial,12,400><:S,-1>p",
         "<:F,Symbol,15,400>D<:F,Arial,16,600>L", "L'<:F,Arial,12,400><:S,-1>p<:S,0><:F,Arial,15,400>:"},
        {false, 2, "L'<:F,Arial,12,400><:S,-1>p", "L''<:F,Arial,12,400><:S,-1>p",
         "<:F,Symbol,15,400>D<:F,Arial,16,600>L", "L'<:F,Arial,12,400><:S,-1>p<:S,0><:F,Arial,15,400>:"},
        {false, 1, "L'<:F,Arial,12,400><:S,-1>p(ST)", "L<:F,Arial,12,400><:S,-1>p(B)",
         "<:F,Symbol,15,400>D<:F,Arial,16,600>L<:F,Arial,12,400><:S,-1>p",
         "L'<:F,Arial,12,400><:S,-1>p(ST)<:S,0><:F,Arial,15,400>:"},
        {false, 6, "L'<:F,Arial,12,400><:S,-1>p(ST)", "L<:F,Arial,12,400><:S,-1>p(B)",
         "<:F,Symbol,15,400>D<:F,Arial,16,600>L<:F,Arial,12,400><:S,-1>p",
         "L'<:F,Arial,12,400><:S,-1>p(ST)<:S,0><:F,Arial,15,400>:"},
        {true, 6, "L'<:F,Arial,12,400><:S,-1>p(RSS)", "L<:F,Arial,12,400><:S,-1>p(B)",
         "<:F,Symbol,15,400>D<:F,Arial,16,600>L<:F,Arial,12,400><:S,-1>p",
         "L'<:F,Arial,12,400><:S,-1>p(RSS)<:F,Arial,15,400>:"},
        {false, 5, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rss " << c.rss << " code " << c.standard);
        CVantoraDoc& doc = project(c.standard);
        // Both tables are handled through the base class, so the same checks serve for each of
        // them.
        CBgnCorrGrid& grid = c.rss ? static_cast<CBgnCorrGrid&>(Create<CBgnRssCorrGrid>(doc, 108))
                                   : Create<CBgnCorrGrid>(doc, 105);
        EXPECT_EQ(Shown(grid, 2, 0), c.level);
        EXPECT_EQ(Shown(grid, 3, 0), c.background);
        EXPECT_EQ(Shown(grid, 4, 0), c.difference);
        // This heading depends on the table and not on the standard, so it is expected even where
        // the level headings are empty.
        EXPECT_EQ(Shown(grid, 5, 0), c.rss ? "K<:F,Arial,12,400><:S,-1>1(RSS)" : "K<:F,Arial,12,400><:S,-1>1");
        EXPECT_EQ(Shown(grid, 0, 36), c.levelLabel);
        EXPECT_EQ(Shown(grid, 2, 36), c.rss ? "Reference sound source level" : "Noise source under test level");
        for (int col = 2; col <= 5; ++col) {
            EXPECT_EQ(CellType(grid, col, 0), grid.m_nMultiFontIdx);
            EXPECT_EQ(Shown(grid, col, 1), "[dB]");
        }
        // Cell type 0 is the plain one. If the multi-font type had the index 0, the comparisons of
        // cell types above would also pass for plain cells.
        EXPECT_NE(grid.m_nMultiFontIdx, 0);
        EXPECT_EQ(CellType(grid, 0, 36), grid.m_nMultiFontIdx);
        EXPECT_EQ(CellType(grid, 2, 38), grid.m_nMultiFontIdx);
        EXPECT_EQ(CellType(grid, 2, 36), 0);
    }
}

TEST_F(BgnCorrGridTest, RssFormulaAndLegendTexts)
{
    CVantoraDoc& doc = project(6);
    auto& grid = Create<CBgnRssCorrGrid>(doc, 108);
    EXPECT_EQ(Shown(grid, 2, 38), "L'<:F,Arial,12,400><:S,-1>p(RSS)<:S,0><:F,Arial,15,400> - "
                                  "L<:F,Arial,12,400><:S,-1>p(B)<:S,0><:F,Arial,15,400>");
    EXPECT_EQ(Shown(grid, 0, 39), "K<:F,Arial,12,400><:S,-1>1(RSS)<:S,0><:F,Arial,15,400>:");
    EXPECT_EQ(Shown(grid, 2, 39), "Corrections for background noise");
    EXPECT_EQ(Shown(grid, 0, 40), "Sum A:");
    EXPECT_TRUE(Shown(grid, 2, 40).startsWith("The sum level is calculated according to the 1/3 octave"));
    int c0 = 2;
    long r0 = 41;
    // GetJoinStartCell replaces the cell it is given by the first cell of its joined field. Asking
    // for row 41 and getting row 40 shows that the sum explanation runs over more than one row.
    ASSERT_EQ(grid.GetJoinStartCell(&c0, &r0), UG_SUCCESS);
    EXPECT_EQ(c0, 2);
    EXPECT_EQ(r0, 40);
    EXPECT_EQ(Shown(grid, 6, 0), "Remarks:");
    EXPECT_EQ(Shown(grid, 0, 0), "Frequency");
    EXPECT_EQ(Shown(grid, 0, 1), "[Hz]");
}

TEST_F(BgnCorrGridTest, ReferenceSourceTableUnderIso3743LeavesTheSumRowEmpty)
{
    CVantoraDoc& doc = project(6);
    // At band 24 the difference is 62.04 - 60 = 2.04 dB, which gets the limiting K1 of 1.3. The
    // other bands have 10 dB, for which the formula gives 0.46, shown as 0.5.
    add(doc, 123, Flat(70.0, 13, 43, {{24, 62.04}}));
    add(doc, 125, Flat(60.0));
    bgnCorrection(true);
    doc.Recalc(0);
    auto& grid = Create<CBgnRssCorrGrid>(doc, 108);
    EXPECT_EQ(Shown(grid, 2, 24 - 11), "62.0");
    EXPECT_EQ(Shown(grid, 3, 24 - 11), "60.0");
    EXPECT_EQ(Shown(grid, 4, 24 - 11), "2.0");
    EXPECT_EQ(Shown(grid, 5, 24 - 11), "1.3");
    EXPECT_EQ(Shown(grid, 6, 24 - 11), "Background noise too high");
    EXPECT_EQ(Shown(grid, 5, 30 - 11), "0.5");
    EXPECT_EQ(Shown(grid, 0, kSumRow), "Sum A");
    // The band rows are filled, so the empty cells come from the rule for the sum row and not from
    // missing data.
    for (int col = 2; col <= 6; ++col)
        EXPECT_EQ(Shown(grid, col, kSumRow), "") << col;
}

TEST_F(BgnCorrGridTest, BandRangeHidesTheOtherBandsAndDrawsTheFirstRowLine)
{
    CVantoraDoc& doc = project(1);
    // Bands 14 to 39 are rows 3 to 28. Row 2 and rows 29 to 32 are hidden by a height of 0, while
    // the Sum A row and the closing row keep theirs.
    bands(doc, 14, 39);
    auto& grid = Create<CBgnCorrGrid>(doc, 105);
    EXPECT_EQ(grid.GetRowHeight(2), 0);  // 20 Hz
    EXPECT_EQ(grid.GetRowHeight(3), 20); // 25 Hz
    EXPECT_EQ(grid.GetRowHeight(28), 20); // 8 kHz
    for (int row = 29; row <= 32; ++row)
        EXPECT_EQ(grid.GetRowHeight(row), 0) << row;
    EXPECT_EQ(grid.GetRowHeight(kSumRow), 20);
    EXPECT_EQ(grid.GetRowHeight(43), 3);
    EXPECT_EQ(Shown(grid, 0, 4), "31.5");
    // The top line moves with the range: it is drawn on the first visible row, here row 3. The
    // closing column 7 has its left line and no top line.
    for (int col = 0; col <= 6; ++col)
        EXPECT_EQ(Border(grid, col, 3), UG_BDR_LTHIN | UG_BDR_TTHIN) << col;
    EXPECT_EQ(Border(grid, 7, 3), UG_BDR_LTHIN);
    // A range beyond band 43 or with its ends swapped is refused with -1. Row 2 must then still be
    // hidden, as a refused call may not change the rows.
    EXPECT_EQ(grid.ShowBandRange(20, 44), -1);
    EXPECT_EQ(grid.ShowBandRange(30, 20), -1);
    EXPECT_EQ(grid.GetRowHeight(2), 0);
}

TEST_F(BgnCorrGridTest, OctaveTableShowsBandsInItsRowsAndItsOwnSumRules)
{
    vt::test::LocaleGuard guard(vt::test::commaLocale());
    CVantoraDoc& doc = project(0, 1);
    bands(doc, 6, 13);
    // Band 8 has a difference of 55.55 - 45 = 10.55 dB, shown as 10,6, and a K1 of 0.40. Band 10
    // has 10 dB and a K1 of 0.46, shown as 0,5. The 2 dB of band 9 run into the limit of 1,3.
    const QSpectrum source = Flat(60.0, 5, 14, {{8, 55.55}}, 1);
    const QSpectrum background = Flat(58.0, 5, 14, {{8, 45.0}, {10, 50.0}}, 1);
    add(doc, 122, source);
    add(doc, 125, background);
    bgnCorrection(true);
    doc.Recalc(0);
    auto& grid = Create<CBgnCorrGrid_Oct>(doc, 105);
    ASSERT_EQ(grid.GetNumberRows(), 23);
    EXPECT_EQ(Shown(grid, 0, 2), "32"); // hidden: the range starts at 63 Hz
    EXPECT_EQ(grid.GetRowHeight(2), 0);
    EXPECT_EQ(Shown(grid, 0, 3), "63");
    EXPECT_EQ(Shown(grid, 0, 11), "16000");
    EXPECT_EQ(Border(grid, 0, 3), UG_BDR_LTHIN | UG_BDR_TTHIN);
    EXPECT_EQ(Shown(grid, 2, 8 - 3), "55,6");
    EXPECT_EQ(Shown(grid, 3, 8 - 3), "45,0");
    EXPECT_EQ(Shown(grid, 4, 8 - 3), "10,6");
    EXPECT_EQ(Shown(grid, 5, 8 - 3), "0,4");
    EXPECT_EQ(Shown(grid, 6, 8 - 3), "Correction for Background noise");
    EXPECT_EQ(Shown(grid, 5, 10 - 3), "0,5");
    EXPECT_EQ(Shown(grid, 5, 9 - 3), "1,3");
    EXPECT_EQ(Shown(grid, 0, kSumRowOct), "Sum A");
    // The last argument selects the octave weighting. The input reaches from band 5 to 14, and the
    // bands at both ends lie outside the range and must not be summed.
    EXPECT_EQ(Shown(grid, 2, kSumRowOct), OneDecimal(ASum(source, 6, 13, 1)));
    EXPECT_EQ(Shown(grid, 3, kSumRowOct), OneDecimal(ASum(background, 6, 13, 1)));
    // ISO 3744:1994 with A-weighted levels less than 6 dB apart.
    ASSERT_EQ(doc.m_Calc.m_nK1Status, CCalc::STATUS_FAILED);
    EXPECT_EQ(Shown(grid, 5, kSumRowOct), "*");
    EXPECT_EQ(Shown(grid, 0, 14), "Legend:");
    EXPECT_TRUE(Shown(grid, 2, 19).contains("1/1 octave"));
    int c0 = 3;
    long r0 = 14;
    // Column 3 of the legend heading belongs to a field that starts in column 0.
    ASSERT_EQ(grid.GetJoinStartCell(&c0, &r0), UG_SUCCESS);
    EXPECT_EQ(c0, 0);
    EXPECT_EQ(grid.GetRowHeight(22), 3);
}

TEST_F(BgnCorrGridTest, OctaveTableFromTheLowestBandShows31Point5)
{
    CVantoraDoc& doc = project(6, 1);
    add(doc, 123, Flat(70.0, 5, 14, {}, 1));
    add(doc, 125, Flat(50.0, 5, 14, {}, 1));
    bgnCorrection(true);
    doc.Recalc(0);
    auto& grid = Create<CBgnRssCorrGrid_Oct>(doc, 108);
    EXPECT_EQ(Shown(grid, 0, 2), "31.5");
    EXPECT_EQ(grid.GetRowHeight(2), 20);
    EXPECT_EQ(Shown(grid, 2, 2), "70.0");
    // A difference of 20 dB gives a K1 of 0.04. It is shown as 0.0 and not left empty, because a
    // K1 was calculated.
    EXPECT_EQ(Shown(grid, 5, 2), "0.0");
    // Reference source under ISO 3743-1: the Sum A row holds its label only.
    EXPECT_EQ(Shown(grid, 2, kSumRowOct), "");
}

} // namespace

}  // namespace cbgn_corr_grid_test
