// The per-position K1 tables over projects built and recalculated here: the fixed
// columns, one group per included measurement with its paired background and K1i,
// status characters, headings and legend by standard and table.
#include <gtest/gtest.h>

#include "tests/analysis/tables/ResultTableFixture.h"
#include "analysis/tables/corrections/CBgnCorrGrid_3745.h"
#include "analysis/tables/corrections/COctBgnCorrGrid_3745.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace cbgn_corr_grid_3745_test {

using vt::surfacetest::Flat;
using vt::tabletest::CellType;
using vt::tabletest::Shown;

namespace {

constexpr int kSumRow = 33;
// Band 30 is 1 kHz and stands in row 19. The tests read most of their values there.
constexpr int kRow1k = 30 - 11;

// A missing value gives an empty text, as in the table, so expected texts can be made straight
// from calculated spectra that have gaps.
QString OneDecimal(double v) { return HasValue(v) ? QLocale().toString(RoundValue(v, 1), 'f', 1) : QString(); }

class BgnCorrGrid3745Test : public vt::tabletest::ResultTableTest {
protected:
    // Three source measurements of which the second is excluded, each paired with a
    // background measurement: 80 over 65 dB (K1 corrected), 90 over 50 dB (excluded),
    // 78 over 70 dB (at the limit). Band 20 of the first background is missing.
    CVantoraDoc& pairedProject(int nStandard, int nList = 122)
    {
        // Sources and backgrounds are paired by their order in the two lists, so the order of the
        // add calls matters: the third background belongs to Pos 3 even though Pos 2 is excluded.
        CVantoraDoc& doc = project(nStandard);
        doc.m_ReportInfo.m_dAreaS = 10.0;
        doc.m_ReportInfo.m_dTemperature = 23.0;
        doc.m_ReportInfo.m_dBaroPressure = 101.325;
        add(doc, nList, Flat(80.0), false, QStringLiteral("Pos 1"));
        // The flag true excludes this measurement. It keeps its place in the list, so list
        // positions and the numbers of the shown groups drift apart after it.
        add(doc, nList, Flat(90.0), true, QStringLiteral("Pos 2"));
        add(doc, nList, Flat(78.0), false, QStringLiteral("Pos 3"));
        add(doc, 125, Flat(65.0, 13, 43, {{20, -999.0}}), false, QStringLiteral("B1"));
        add(doc, 125, Flat(50.0), false, QStringLiteral("B2"));
        add(doc, 125, Flat(70.0), false, QStringLiteral("B3"));
        bgnCorrection(true);
        doc.Recalc(0);
        return doc;
    }
};

TEST_F(BgnCorrGrid3745Test, GroupsShowTheIncludedMeasurementsWithTheirPairs)
{
    for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
        vt::test::LocaleGuard guard(locale);
        CVantoraDoc& doc = pairedProject(5);
        const CCalc& calc = doc.m_Calc;
        ASSERT_EQ(calc.m_aK1.size(), 2);
        auto& grid = Create<CBgnCorrGrid_3745>(doc, CVantoraDoc::VIEW_K1);
        EXPECT_TRUE(grid.m_bShowK1);
        // Four columns for each of the two included measurements, five fixed ones and the closing
        // column: 14. Group g starts at column 5 + 4g, that is 5 and 9.
        ASSERT_EQ(grid.GetNumberCols(), 4 * 2 + 6);
        EXPECT_EQ(grid.m_nGroups, 2);

        // Group 0: list position 1 with K1 element 0 and background 1.
        EXPECT_EQ(Shown(grid, 5, 0), "Pos 1");
        EXPECT_EQ(Shown(grid, 5, kRow1k), OneDecimal(80.0));
        EXPECT_EQ(Shown(grid, 6, kRow1k), OneDecimal(65.0));
        EXPECT_EQ(Shown(grid, 7, kRow1k), OneDecimal(calc.m_aK1[0].GetSpecLine(30)));
        // Worked out apart from the calculation: 80 - 65 = 15 dB gives -10 lg(1 - 10^-1.5) = 0.14,
        // shown as 0.1.
        EXPECT_EQ(Shown(grid, 7, kRow1k), OneDecimal(0.1));
        EXPECT_EQ(Shown(grid, 8, kRow1k), "C");
        // The first background has no value at band 20, so the K1 and the status of that row stay
        // empty as well.
        EXPECT_EQ(Shown(grid, 6, 20 - 11), "");
        EXPECT_EQ(Shown(grid, 7, 20 - 11), "");
        EXPECT_EQ(Shown(grid, 8, 20 - 11), "");
        // Group 1: list position 3 with K1 element 1 and background 3.
        EXPECT_EQ(Shown(grid, 9, 0), "Pos 3");
        EXPECT_EQ(Shown(grid, 9, kRow1k), OneDecimal(78.0));
        EXPECT_EQ(Shown(grid, 10, kRow1k), OneDecimal(70.0));
        // Here two indexes differ: K1 is stored for included measurements only, so Pos 3 has
        // element 1, while its background is found at list position 3.
        EXPECT_EQ(Shown(grid, 11, kRow1k), OneDecimal(calc.m_aK1[1].GetSpecLine(30)));
        EXPECT_EQ(Shown(grid, 12, kRow1k), "*");
        int jc = 8;
        long jr = 0;
        // The title field covers the four columns of the group: asking for column 8 leads back to
        // column 5.
        ASSERT_EQ(grid.GetJoinStartCell(&jc, &jr), UG_SUCCESS);
        EXPECT_EQ(jc, 5);
        CUGCell title;
        grid.GetCell(5, 0, &title);
        EXPECT_EQ(title.GetLabelText(), "Pos 1");
        EXPECT_EQ(title.GetCellType(), grid.m_nNoteType);

        // Fixed columns: the average, K1(Tot) and the corrected average.
        const QSpectrum& avg = doc.GetList(122)->GetHead().m_Spectrum;
        const double a = avg.GetSpecLine(30);
        const double k = calc.m_K1.GetSpecLine(30);
        ASSERT_TRUE(HasValue(k));
        // The corrected level is the difference of the unrounded values, rounded once. Subtracting
        // the two shown texts could be off by 0.1.
        EXPECT_EQ(Shown(grid, 1, kRow1k), OneDecimal(a - k));
        EXPECT_EQ(Shown(grid, 2, kRow1k), OneDecimal(a));
        EXPECT_EQ(Shown(grid, 3, kRow1k), OneDecimal(k));
        // N counts the measurements in the average: of the three, the excluded one does not count.
        EXPECT_EQ(Shown(grid, 4, kRow1k), "2");
        // Outside the band range K1 is missing: the corrected column shows the average.
        EXPECT_EQ(Shown(grid, 1, 13 - 11), OneDecimal(avg.GetSpecLine(13)));
        EXPECT_EQ(Shown(grid, 3, 13 - 11), "");
        // The mark is taken from the calculated status, so this line checks the display and not
        // the criterion.
        EXPECT_EQ(Shown(grid, 3, kSumRow), calc.m_nK1Status == CCalc::STATUS_FAILED ? "*" : "");
        EXPECT_EQ(Shown(grid, 0, kSumRow), "Sum A");
        EXPECT_EQ(Shown(grid, 1, kSumRow), "");
    }
}

TEST_F(BgnCorrGrid3745Test, PairsOfIso3747AreShownByListPosition)
{
    // ISO 3747 keeps one K1 per pair, the excluded one included: the second group is
    // list position 3 and must show the K1 of pair 3, not of pair 2.
    CVantoraDoc& doc = pairedProject(8);
    const CCalc& calc = doc.m_Calc;
    // Three elements for two visible groups: K1 has to be looked up by list position here, whereas
    // under standard 5 it goes by the count of included measurements.
    ASSERT_EQ(calc.m_aK1.size(), 3);
    auto& grid = Create<CBgnCorrGrid_3745>(doc, CVantoraDoc::VIEW_K1);
    ASSERT_EQ(grid.GetNumberCols(), 4 * 2 + 6); // two groups, no empty columns
    EXPECT_EQ(Shown(grid, 9, 0), "Pos 3");
    EXPECT_EQ(Shown(grid, 11, kRow1k), OneDecimal(calc.m_aK1[2].GetSpecLine(30)));
    // Makes sure that the check above can tell the pairs apart. Pair 2 is 40 dB apart and has
    // practically no correction, pair 3 only 8 dB. With equal texts a wrong index would go
    // unnoticed.
    EXPECT_NE(OneDecimal(calc.m_aK1[2].GetSpecLine(30)), OneDecimal(calc.m_aK1[1].GetSpecLine(30)));
    EXPECT_EQ(grid.GetColWidth(5), 50);
    EXPECT_EQ(grid.GetColWidth(6), 45);
    EXPECT_EQ(grid.GetColWidth(8), 30);
    EXPECT_EQ(grid.GetColWidth(3), 45);
    EXPECT_EQ(Shown(grid, 1, 1), "L<:F,Arial,12,400><:S,-1>p(ST)");
    EXPECT_EQ(Shown(grid, 6, 1), "L<:F,Arial,12,400><:S,-1>pi(B)");
}

TEST_F(BgnCorrGrid3745Test, CorrectionOffShowsTheFixedColumnsOnly)
{
    CVantoraDoc& doc = pairedProject(5);
    auto& grid = Create<CBgnCorrGrid_3745>(doc, CVantoraDoc::VIEW_K1);
    // The groups must be there first, so that the second OnSetup has columns to take away.
    ASSERT_EQ(grid.GetNumberCols(), 14);
    bgnCorrection(false);
    doc.Recalc(0);
    grid.OnSetup();
    EXPECT_FALSE(grid.m_bShowK1);
    // The fixed columns 0 to 4 and the closing column are left. Column 5, which began the first
    // group before, is now the closing one and may not keep the old headings.
    ASSERT_EQ(grid.GetNumberCols(), 6);
    EXPECT_EQ(Shown(grid, 5, 0), "");
    EXPECT_EQ(Shown(grid, 5, 1), "");
    for (int row = 2; row <= kSumRow; ++row)
        for (int col = 1; col <= 4; ++col)
            EXPECT_EQ(Shown(grid, col, row), "") << col << "," << row;
    EXPECT_EQ(Shown(grid, 1, 0), "Total");
    EXPECT_EQ(Shown(grid, 0, kSumRow), "Sum A");
    EXPECT_TRUE(Shown(grid, 0, 35).startsWith("Legend:"));
}

TEST_F(BgnCorrGrid3745Test, HeadingsAndLegendFollowStandardAndTable)
{
    struct Case {
        int standard;
        int list;
        unsigned int id;
        const char* corrected;
        const char* uncorrected;
        const char* position;
        const char* background;
        const char* legendStart;
    };
    // The last entry is compared with the beginning of the legend only, so the shorter ones check
    // just the first explanation. List 122 goes with table 105, and list 123 with table 108 for
    // the reference source.
    const Case cases[] = {
        {5, 122, 105, "L<:F,Arial,12,400><:S,-1>pf", "L'<:F,Arial,12,400><:S,-1>p",
         "L'<:F,Arial,12,400><:S,-1>pi", "L''<:F,Arial,12,400><:S,-1>pi",
         "Legend:\n\nLpf: Average surface sound pressure level corrected for background noise [dB]\n\n"
         "L'p: Average surface sound pressure level without background noise correction [dB]\n\n"
         "K1(Tot): Total corrections for background noise [dB]\n\nN: Number of measurements\n\n"
         "L'pi: Noise source under test level [dB]\n\nL''pi: Background noise level [dB]\n\n"
         "K1i: Corrections for background noise [dB]\n\nS: Status character\n\n"
         "Possible status characters: \nC: Correction for background noise\n*: Background noise too high"},
        {4, 122, 105, "L<:F,Arial,12,400><:S,-1>p(ST)", "L'<:F,Arial,12,400><:S,-1>p(ST)",
         "L'<:F,Arial,12,400><:S,-1>pi(ST)", "L<:F,Arial,12,400><:S,-1>pi(B)",
         "Legend:\n\nLp(ST): Average surface"},
        {7, 123, 108, "L<:F,Arial,12,400><:S,-1>p(RSS)", "L'<:F,Arial,12,400><:S,-1>p(RSS)",
         "L'<:F,Arial,12,400><:S,-1>pi(RSS)", "L''<:F,Arial,12,400><:S,-1>pi(B)",
         "Legend:\n\nLp(RSS): Average  reference"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.standard << " id " << c.id);
        CVantoraDoc& doc = pairedProject(c.standard, c.list);
        auto& grid = Create<CBgnCorrGrid_3745>(doc, c.id);
        // Six columns without groups and four for one group: fewer than 10 would mean that the
        // group columns 5 to 8 read below do not all exist.
        ASSERT_GE(grid.GetNumberCols(), 10);
        EXPECT_EQ(Shown(grid, 1, 1), c.corrected);
        EXPECT_EQ(Shown(grid, 2, 1), c.uncorrected);
        EXPECT_EQ(Shown(grid, 3, 1), "K<:F,Arial,12,400><:S,-1>1(Tot)");
        EXPECT_EQ(Shown(grid, 4, 1), "N");
        EXPECT_EQ(Shown(grid, 5, 1), c.position);
        EXPECT_EQ(Shown(grid, 6, 1), c.background);
        EXPECT_EQ(Shown(grid, 7, 1), "K<:F,Arial,12,400><:S,-1>1i");
        EXPECT_EQ(Shown(grid, 8, 1), "S");
        // The index of the multi-font type is taken from a heading that needs it. It must not be
        // 0, the plain type expected for N.
        const int mf = CellType(grid, 1, 1);
        EXPECT_NE(mf, 0);
        EXPECT_EQ(CellType(grid, 5, 1), mf);
        EXPECT_EQ(CellType(grid, 4, 1), 0);
        EXPECT_TRUE(grid.GetLegendText().startsWith(c.legendStart)) << grid.GetLegendText().toStdString();
        EXPECT_EQ(Shown(grid, 0, 35), grid.GetLegendText());
        EXPECT_EQ(grid.GetColWidth(3), c.standard == 5 ? 50 : 45);
    }
}

TEST_F(BgnCorrGrid3745Test, OctaveTableShowsTheBandsInItsRows)
{
    vt::test::LocaleGuard guard(vt::test::commaLocale());
    CVantoraDoc& doc = project(4, 1);
    bands(doc, 6, 13);
    // 71.26 is shown as 71,3. Band b stands in row b - 3, so band 10 is read in row 7.
    add(doc, 122, Flat(80.0, 5, 14, {{10, 71.26}}, 1), false, QStringLiteral("M1"));
    add(doc, 125, Flat(60.0, 5, 14, {}, 1));
    bgnCorrection(true);
    doc.Recalc(0);
    // Ends the test before the element access below if the calculation left no K1.
    ASSERT_EQ(doc.m_Calc.m_aK1.size(), 1);
    auto& grid = Create<COctBgnCorrGrid_3745>(doc, CVantoraDoc::VIEW_K1);
    ASSERT_EQ(grid.GetNumberRows(), 34);
    // One group: 4 + 6 = 10 columns.
    ASSERT_EQ(grid.GetNumberCols(), 10);
    EXPECT_EQ(Shown(grid, 5, 0), "M1");
    EXPECT_EQ(Shown(grid, 5, 10 - 3), "71,3");
    EXPECT_EQ(Shown(grid, 6, 10 - 3), "60,0");
    EXPECT_EQ(Shown(grid, 7, 10 - 3), OneDecimal(doc.m_Calc.m_aK1[0].GetSpecLine(10)));
    EXPECT_EQ(Shown(grid, 0, 12), "Sum A");
    // Row 2 is band 5, below the range that starts at band 6.
    EXPECT_EQ(grid.GetRowHeight(2), 0);
    EXPECT_EQ(grid.GetLegendText(), Shown(grid, 0, 14));
    EXPECT_TRUE(grid.GetLegendText().contains("Lp(ST)"));
}

} // namespace

}  // namespace cbgn_corr_grid_3745_test
