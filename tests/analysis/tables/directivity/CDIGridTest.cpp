// The directivity tables over projects built and recalculated here: the free-field
// table with DI*max, VI*, N and one column per position, and the ISO 3745 table with
// DI and Q per position.
#include <gtest/gtest.h>

#include "tests/analysis/tables/ResultTableFixture.h"
#include "analysis/tables/directivity/CDIGrid.h"
#include "analysis/tables/directivity/CDIGrid_3745.h"
#include "analysis/tables/directivity/CDIGrid_3745_Oct.h"
#include "analysis/tables/directivity/CDIGrid_Oct.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace cdigrid_test {

using vt::surfacetest::Flat;
using vt::tabletest::Border;
using vt::tabletest::Shown;

namespace {

// Builds small sound projects, recalculates them and checks what the directivity grids show
// against the members of the document's CCalc. The order matters: positions are added first, then
// correction or band settings are made, then Recalc fills the results, and only then is a grid
// created or told to rebuild through OnSetup. One fixture drives the free-field tables and the
// other the ISO 3745 tables, each in third-octave and octave form. Third-octave rows are band
// minus 11, so band 30 is on row 19, and octave rows are band minus 3. This constant is the
// third-octave row below the last band row, 32.
constexpr int kSumRow = 33;

// Rounds before formatting, as the expected text has to match a value that is already reduced to
// one decimal. QLocale() is the default locale, so the separator follows whichever LocaleGuard is
// alive in the calling test.
QString OneDecimal(double v) { return QLocale().toString(RoundValue(v, 1), 'f', 1); }

// Supplies a recalculated third-octave project; the octave test in this group builds its own
// project instead, because it needs other bands and spectra.
class DIGridTest : public vt::tabletest::ResultTableTest {
protected:
    // ISO 3744:2010 with four positions; position 3 has no level at band 25.
    CVantoraDoc& fourPositions()
    {
        CVantoraDoc& doc = project(1);
        add(doc, 122, Flat(60.0), false, QStringLiteral("Front"));
        add(doc, 122, Flat(62.0, 13, 43, {{30, 64.55}}), false, QStringLiteral("Left"));
        add(doc, 122, Flat(61.0, 13, 43, {{25, -999.0}}), false, QStringLiteral("Back"));
        add(doc, 122, Flat(63.0), false, QStringLiteral("Right"));
        // At 80 dB this entry would pull the mean far above the other four if it were counted, and
        // it would add a fifth column. The tests therefore expect exactly four DI spectra.
        add(doc, 122, Flat(80.0), true, QStringLiteral("Excluded"));
        doc.Recalc(0);
        return doc;
    }
};

TEST_F(DIGridTest, FreeFieldTableShowsOneColumnPerIncludedPosition)
{
    // The project and the grid are built anew in each pass while the guard is in force, so both
    // the expected and the shown texts use that pass's separator.
    for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
        vt::test::LocaleGuard guard(locale);
        CVantoraDoc& doc = fourPositions();
        const CCalc& calc = doc.m_Calc;
        ASSERT_EQ(calc.m_aDI.size(), 4);
        auto& grid = Create<CDIGrid>(doc, CVantoraDoc::VIEW_DI);
        // Nine columns are the frequency column, DI*max, VI* and N, then four positions in columns
        // 4 to 7, and a closing column 8 of width 1.
        ASSERT_EQ(grid.GetNumberCols(), 9);
        EXPECT_EQ(Shown(grid, 1, 0), "DI*max");
        EXPECT_EQ(Shown(grid, 2, 0), "VI*");
        EXPECT_EQ(Shown(grid, 3, 0), "N");
        EXPECT_EQ(Shown(grid, 1, 1), "[dB]");
        EXPECT_EQ(Shown(grid, 3, 1), "");
        const char* titles[] = {"Front", "Left", "Back", "Right"};
        for (int i = 0; i < 4; ++i) {
            const int col = 4 + i;
            EXPECT_EQ(Shown(grid, col, 0), titles[i]);
            // The title is read twice: as shown text and as the label text of a cell with the
            // grid's note type. A title set only as plain text would fail the second check.
            CUGCell cell;
            grid.GetCell(col, 0, &cell);
            EXPECT_EQ(cell.GetLabelText(), titles[i]);
            EXPECT_EQ(cell.GetCellType(), grid.m_nNoteType);
            EXPECT_EQ(Shown(grid, col, 1), "[dB]");
            EXPECT_EQ(grid.GetColWidth(col), 80);
            // Band 25 is in the list because position 3 has no level there. For that column the
            // expected text is empty, while the other three columns must show a number on the same
            // row.
            for (int band : {20, 25, 30, 40})
                EXPECT_EQ(Shown(grid, col, band - 11), HasValue(calc.m_aDI[i].GetSpecLine(band))
                                                           ? OneDecimal(calc.m_aDI[i].GetSpecLine(band))
                                                           : QString())
                    << col << " band " << band;
            EXPECT_EQ(Shown(grid, col, kSumRow), OneDecimal(calc.m_aDIA[i]));
        }
        EXPECT_EQ(Shown(grid, 6, 25 - 11), ""); // "Back" has no level there
        // The first position is 1.5 dB under the 61.5 dB mean (two decimals would be -1.52).
        EXPECT_EQ(Shown(grid, 4, 20 - 11), OneDecimal(calc.m_aDI[0].GetSpecLine(20)));
        // The line above takes its expectation from the calculation itself, so a wrong sign would
        // pass unnoticed there. This one ties the result to the levels put in: 60 dB lies more
        // than 1 dB below the mean.
        EXPECT_TRUE(Shown(grid, 4, 20 - 11).startsWith("-1"));
        for (int band : {20, 30}) {
            EXPECT_EQ(Shown(grid, 1, band - 11), OneDecimal(calc.m_DIMax.GetSpecLine(band)));
            EXPECT_EQ(Shown(grid, 2, band - 11), OneDecimal(calc.m_VI.GetSpecLine(band)));
            // All four included positions have a level at bands 20 and 30, hence 4; the excluded
            // entry does not count.
            EXPECT_EQ(Shown(grid, 3, band - 11), "4");
        }
        EXPECT_EQ(Shown(grid, 0, kSumRow), "Sum A");
        EXPECT_EQ(Shown(grid, 1, kSumRow), OneDecimal(calc.m_dDIMaxA));
        EXPECT_EQ(Shown(grid, 2, kSumRow), OneDecimal(calc.m_dVIA));
        EXPECT_EQ(grid.GetColWidth(8), 1);
        EXPECT_EQ(grid.GetRowHeight(grid.GetNumberRows() - 1), 1);
        EXPECT_TRUE(Shown(grid, 0, 35).startsWith("Legend:\n\nDI*max: Maximum directivity index"));
        EXPECT_TRUE(Shown(grid, 0, 35).contains("1/3 octave"));
    }
}

// N is compared with a sum taken from the DI spectra rather than with the number of columns, since
// a position can lack a band.
TEST_F(DIGridTest, NumberOfPositionsIsTheSumOfTheAverageCounts)
{
    CVantoraDoc& doc = fourPositions();
    auto& grid = Create<CDIGrid>(doc, CVantoraDoc::VIEW_DI);
    int expected = 0;
    for (const QSpectrum& di : doc.m_Calc.m_aDI)
        expected += di.GetAvrCnt(25);
    EXPECT_EQ(Shown(grid, 3, 25 - 11), expected > 0 ? QString::number(expected) : QString());
    // A band no position spectrum counts in shows an empty cell.
    for (QSpectrum& di : doc.m_Calc.m_aDI)
        di.SetAvrCnt(35, 0);
    // The counts were changed directly in the calculation's results, so the grid is rebuilt
    // without another Recalc. With every count at 0 the sum is 0, which is shown as an empty cell
    // and not as "0".
    grid.OnSetup();
    EXPECT_EQ(Shown(grid, 3, 35 - 11), "");
}

TEST_F(DIGridTest, RebuildFollowsTheIncludedPositionsAndTheBandRange)
{
    CVantoraDoc& doc = fourPositions();
    auto& grid = Create<CDIGrid>(doc, CVantoraDoc::VIEW_DI);
    ASSERT_EQ(grid.GetNumberCols(), 9);
    CPowerDataList* list = doc.GetList(CVantoraDoc::LIST_SURFACE);
    // Excluding the entry found for index 2, "Left", takes effect in two steps: Recalc drops it
    // from the results, then OnSetup lays out the columns again. "Back" moves from column 6 to
    // column 5, and the closing column from 8 to 7.
    list->GetAt(list->FindIndex(2)).m_Spectrum.SetStatus(QSpectrum::STATUS_EXCLUDED);
    bands(doc, 14, 38);
    doc.Recalc(CVantoraDoc::LIST_SURFACE);
    grid.OnSetup();
    ASSERT_EQ(grid.GetNumberCols(), 8);
    EXPECT_EQ(Shown(grid, 5, 0), "Back");
    EXPECT_EQ(Shown(grid, 7, 0), "");
    // The range 14 to 38 maps to rows 3 to 27. Row 2 (band 13) and row 28 (band 39) are therefore
    // hidden by a height of 0, but they still exist, so the row of a band does not shift.
    EXPECT_EQ(grid.GetRowHeight(2), 0);
    EXPECT_EQ(grid.GetRowHeight(3), 20);
    EXPECT_EQ(grid.GetRowHeight(28), 0);
    // The top line has to be on row 3, the first visible band row, because a line on the hidden
    // row 2 would not be seen. The closing column 7 is left out.
    for (int col = 0; col < 7; ++col)
        EXPECT_EQ(Border(grid, col, 3) & (UG_BDR_LTHIN | UG_BDR_TTHIN), UG_BDR_LTHIN | UG_BDR_TTHIN) << col;
}

class DIGrid3745Test : public vt::tabletest::ResultTableTest {
protected:
    // Returns the project without recalculating it, because each test first chooses the background
    // correction and calls Recalc afterwards.
    CVantoraDoc& threePositions()
    {
        CVantoraDoc& doc = project(5);
        doc.m_ReportInfo.m_dAreaS = 10.0;
        doc.m_ReportInfo.m_dTemperature = 23.0;
        doc.m_ReportInfo.m_dBaroPressure = 101.325;
        add(doc, 122, Flat(80.0), false, QStringLiteral("P1"));
        add(doc, 122, Flat(82.0), false, QStringLiteral("P2"));
        add(doc, 122, Flat(84.0), false, QStringLiteral("P3"));
        for (int i = 0; i < 3; ++i)
            add(doc, 125, Flat(50.0));
        return doc;
    }
};

TEST_F(DIGrid3745Test, ShowsDIAndQPerPositionAndNoAWeightedRow)
{
    vt::test::LocaleGuard guard(vt::test::commaLocale());
    CVantoraDoc& doc = threePositions();
    bgnCorrection(true);
    doc.Recalc(0);
    const CCalc& calc = doc.m_Calc;
    ASSERT_EQ(calc.m_aDI.size(), 3);
    ASSERT_EQ(calc.m_aQ.size(), 3);
    auto& grid = Create<CDIGrid_3745>(doc, CVantoraDoc::VIEW_DI);
    ASSERT_EQ(grid.GetNumberCols(), 9);
    EXPECT_EQ(Shown(grid, 1, 0), "N");
    for (int i = 0; i < 3; ++i) {
        // Each position takes two columns: P1 has DI in 2 and Q in 3, P3 has them in 6 and 7.
        // Column 8 closes the table, which makes nine.
        const int c = 2 * i + 2;
        EXPECT_EQ(Shown(grid, c, 0), QStringLiteral("P%1").arg(i + 1));
        // GetJoinStartCell replaces the coordinates passed in with those of the join's first cell.
        // Starting from the Q column and arriving at the DI column shows that the title spans
        // both.
        int jc = c + 1;
        long jr = 0;
        ASSERT_EQ(grid.GetJoinStartCell(&jc, &jr), UG_SUCCESS);
        EXPECT_EQ(jc, c);
        EXPECT_EQ(Shown(grid, c, 1), "DI");
        EXPECT_EQ(Shown(grid, c + 1, 1), "Q");
        EXPECT_EQ(grid.GetColWidth(c), 50);
        EXPECT_EQ(Shown(grid, c, 19), OneDecimal(calc.m_aDI[i].GetSpecLine(30)));
        EXPECT_EQ(Shown(grid, c + 1, 19), OneDecimal(calc.m_aQ[i].GetSpecLine(30)));
    }
    // P1 has the lowest of the three levels, 80 dB against 82 and 84, so its index must be
    // negative.
    EXPECT_TRUE(Shown(grid, 2, 19).startsWith("-"));
    EXPECT_TRUE(Shown(grid, 2, 19).contains(','));
    EXPECT_EQ(Shown(grid, 1, 19), "3");
    EXPECT_EQ(grid.GetModel().GetLockedColumns(), 2);
    // The A-weighted row is one empty field.
    EXPECT_EQ(Shown(grid, 0, kSumRow), "");
    // Column 5 is an arbitrary cell inside the row; it must lead back to column 0.
    int jc = 5;
    long jr = kSumRow;
    ASSERT_EQ(grid.GetJoinStartCell(&jc, &jr), UG_SUCCESS);
    EXPECT_EQ(jc, 0);
    EXPECT_EQ(Border(grid, 0, kSumRow), UG_BDR_TTHIN);
    EXPECT_EQ(Shown(grid, 0, 35), "Legend:\n\nDI: Directivity index in dB\n\nQ: Directivity factor of the "
                                  "source in dB\n\nN: Number of microphone positions");
}

TEST_F(DIGrid3745Test, CorrectionOffShowsOnlyFrequencyAndN)
{
    CVantoraDoc& doc = threePositions();
    bgnCorrection(false);
    doc.Recalc(0);
    auto& grid = Create<CDIGrid_3745>(doc, CVantoraDoc::VIEW_DI);
    // Without the correction there are still three columns after N, but all have width 0, and N is
    // empty on each band row from 2 to 32 while its heading stays.
    ASSERT_EQ(grid.GetNumberCols(), 5);
    for (int col = 2; col <= 4; ++col)
        EXPECT_EQ(grid.GetColWidth(col), 0) << col;
    for (int row = 2; row <= 32; ++row)
        EXPECT_EQ(Shown(grid, 1, row), "") << row;
    EXPECT_EQ(Shown(grid, 1, 0), "N");
}

TEST_F(DIGridTest, OctaveTableLabelsItsColumnsAsTheOctaveScaleDoes)
{
    CVantoraDoc& doc = project(1, 1);
    bands(doc, 6, 14);
    add(doc, 122, Flat(60.0, 5, 14, {}, 1), false, QStringLiteral("A"));
    add(doc, 122, Flat(64.0, 5, 14, {{10, 66.0}}, 1), false, QStringLiteral("B"));
    doc.Recalc(0);
    auto& grid = Create<CDIGrid_Oct>(doc, CVantoraDoc::VIEW_DI);
    // The octave grid is much shorter: the sum is on row 12 and the legend on row 14. The seven
    // columns are the four fixed ones less none, two positions and the closing one.
    ASSERT_EQ(grid.GetNumberRows(), 34);
    ASSERT_EQ(grid.GetNumberCols(), 7);
    EXPECT_EQ(Shown(grid, 1, 0), "D'Imax");
    EXPECT_EQ(Shown(grid, 2, 0), "V'I");
    EXPECT_TRUE(CDIGrid_Oct::GetLegendText().contains("DI*max"));
    EXPECT_TRUE(CDIGrid_Oct::GetLegendText().contains("1/1 octave"));
    EXPECT_EQ(Shown(grid, 0, 13 + 1), CDIGrid_Oct::GetLegendText());
    const CCalc& calc = doc.m_Calc;
    EXPECT_EQ(Shown(grid, 5, 10 - 3), OneDecimal(calc.m_aDI[1].GetSpecLine(10)));
    EXPECT_EQ(Shown(grid, 3, 10 - 3), "2");
    EXPECT_EQ(Shown(grid, 0, 12), "Sum A");
    EXPECT_EQ(Shown(grid, 4, 12), OneDecimal(calc.m_aDIA[0]));
    // The range starts at 63 Hz: 31.5 Hz is hidden and the line runs on the 63 Hz row.
    EXPECT_EQ(grid.GetRowHeight(2), 0);
    for (int col = 0; col < grid.GetNumberCols() - 1; ++col)
        EXPECT_EQ(Border(grid, col, 3) & (UG_BDR_LTHIN | UG_BDR_TTHIN), UG_BDR_LTHIN | UG_BDR_TTHIN) << col;
}

TEST_F(DIGrid3745Test, OctaveTableShowsTheSameColumns)
{
    CVantoraDoc& doc = project(5, 1);
    doc.m_ReportInfo.m_dAreaS = 10.0;
    doc.m_ReportInfo.m_dTemperature = 23.0;
    doc.m_ReportInfo.m_dBaroPressure = 101.325;
    bands(doc, 6, 13);
    for (double level : {80.0, 84.0}) {
        add(doc, 122, Flat(level, 5, 14, {}, 1));
        add(doc, 125, Flat(50.0, 5, 14, {}, 1));
    }
    bgnCorrection(true);
    doc.Recalc(0);
    ASSERT_EQ(doc.m_Calc.m_aDI.size(), 2);
    auto& grid = Create<CDIGrid_3745_Oct>(doc, CVantoraDoc::VIEW_DI);
    // Seven columns are frequency, N, two pairs of DI and Q, and the closing column. The second
    // position's DI is therefore in column 4, its Q in column 5.
    ASSERT_EQ(grid.GetNumberCols(), 7);
    EXPECT_EQ(Shown(grid, 2, 1), "DI");
    EXPECT_EQ(Shown(grid, 5, 1), "Q");
    EXPECT_EQ(Shown(grid, 4, 10 - 3), OneDecimal(doc.m_Calc.m_aDI[1].GetSpecLine(10)));
    EXPECT_EQ(Shown(grid, 1, 10 - 3), "2");
    EXPECT_EQ(grid.GetRowHeight(2), 0);
    EXPECT_EQ(Border(grid, 2, 3) & UG_BDR_TTHIN, UG_BDR_TTHIN);
    // As in the third-octave form, the row that would hold the A-weighted sum has no label.
    EXPECT_EQ(Shown(grid, 0, 12), "");
}

} // namespace

}  // namespace cdigrid_test
