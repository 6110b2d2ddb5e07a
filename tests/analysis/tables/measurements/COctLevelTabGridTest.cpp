// The octave level table and its base: octave rows, the band range, typing into the
// octave bands.
#include "tests/analysis/tables/LevelTableFixture.h"

#include "platform/meastool/QSpectrum.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace coct_level_tab_grid_test {

using namespace vt::doctest;
using namespace vt::tabletest;

namespace {

// Returns the heights of the rows from first to last, both included; 0 means that the row is
// hidden.
std::vector<int> heights(const CTabGrid& grid, long first, long last)
{
    std::vector<int> h;
    for (long row = first; row <= last; ++row)
        h.push_back(grid.GetRowHeight(row));
    return h;
}

// Adds a maker for octave data, so that the tests name only a level and the bands that differ from
// it. The filter passed on is what makes the measurement use octave band numbers.
class OctLevelTabGridTest : public LevelTableTest {
protected:
    static QPowerData octave(double dLevel, const QMap<int, double>& bands = {})
    {
        return surface(dLevel, bands, QSpectrum::FILTER_OCTAVE);
    }
};

} // namespace

// The octave table has the same columns as the 1/3-octave table but fewer rows: bands 5 to 14 take
// rows 2 to 11, Sum A is row 12, the separator row 13 and the legend starts at row 14.
TEST_F(OctLevelTabGridTest, OctaveRowsColumnsAndHeadings)
{
    COctLevelTabGrid& grid = octLevelTable({octave(60.0, {{10, 66.0}}), octave(70.0)});
    // The last row of the table proper is the separator in row 13; the rows after it belong to the
    // legend and are not counted here.
    EXPECT_EQ(grid.m_nLastRow, 13);
    ASSERT_EQ(grid.GetNumberRows(), 34);
    ASSERT_EQ(grid.GetNumberCols(), 15);
    EXPECT_EQ(text(9, 0), "M 70") << "the second group occupies columns 9 to 13";
    EXPECT_EQ(grid.GetColWidth(14), 1);

    const QStringList labels = {"31.5", "63", "125", "250", "500", "1000", "2000", "4000", "8000", "16000"};
    // The row is band - 3, so band 10 with the label 1000 is in row 7. The index into the labels
    // starts at 0 and is therefore band - 5.
    for (int band = 5; band <= 14; ++band)
        EXPECT_EQ(text(0, band - 3), labels[band - 5]) << "band " << band;
    EXPECT_EQ(heights(grid, 2, 13), std::vector<int>(12, 20)) << "bands 5 to 14, Sum A and separator";
    EXPECT_EQ(text(0, 12), "Sum A");
    EXPECT_EQ(text(1, 1), "L avg");
    EXPECT_EQ(text(7, 1), "Corr.");
    EXPECT_EQ(text(4, 7), "66.0") << "band 10 (1 kHz) in row 7";
    // First band and count: bands 5 to 14 are ten bands.
    EXPECT_EQ(text(4, 12), QSpectrum::FloatToString(element(1).m_Spectrum.GetASum(5, 10), 1));
    EXPECT_EQ(text(0, 14), COctLevelTabGrid::GetLegendText());
    EXPECT_TRUE(COctLevelTabGrid::GetLegendText().contains("according to the 1/1 octave\nband spectrum"));
    // Both legends open with the same text, and only their wording about the band spectrum names a
    // different octave fraction.
    EXPECT_EQ(COctLevelTabGrid::GetLegendText().left(200), CLevelTabGrid::GetLegendText().left(200));

    CUGCell cell;
    // Row 11 is band 14, the last one that can be edited. The row below it checks that the
    // editable area ends there.
    grid.GetCellIndirect(4, 11, &cell);
    EXPECT_EQ(cell.GetParam(), CTabGrid::PARAM_VALUE) << "rows 2 to 11 are level cells";
    grid.GetCellIndirect(4, 12, &cell);
    EXPECT_TRUE(cell.GetReadOnly()) << "not the Sum A row";
}

// The range is given in octave band numbers. It decides which rows have a height, where the line
// above the first shown band runs and which bands the sum takes in.
TEST_F(OctLevelTabGridTest, BandRangeHidesOctaveRowsAndDrawsTheLowerLine)
{
    COctLevelTabGrid& grid = octLevelTable({octave(60.0)}, 7, 12);
    // Bands 7 to 12 are rows 4 to 9. Two rows are hidden on either side of them, and Sum A and the
    // separator at the end stay visible.
    EXPECT_EQ(heights(grid, 2, 13), std::vector<int>({0, 0, 20, 20, 20, 20, 20, 20, 0, 0, 20, 20}));
    CUGCell cell;
    grid.GetCellIndirect(5, 4, &cell);
    EXPECT_EQ(cell.GetBorder(), UG_BDR_LTHIN | UG_BDR_TTHIN) << "the line over 125 Hz runs through the group";
    grid.GetCellIndirect(2, 4, &cell);
    EXPECT_EQ(cell.GetBorder(), UG_BDR_LTHIN | UG_BDR_TTHIN) << "and through the fixed columns";
    // Bands 7 to 12 are six bands, hence the count of 6.
    EXPECT_EQ(text(4, 12), QSpectrum::FloatToString(element(1).m_Spectrum.GetASum(7, 6), 1));

    // One refusal for each rule: a lower band below 5, an upper band above 14, and a lower band
    // above the upper one.
    EXPECT_EQ(grid.ShowBandRange(4, 12), -1);
    EXPECT_EQ(grid.ShowBandRange(7, 15), -1);
    EXPECT_EQ(grid.ShowBandRange(9, 8), -1);
    EXPECT_EQ(heights(grid, 2, 3), std::vector<int>({0, 0})) << "a refused range changes nothing";
    EXPECT_EQ(grid.ShowBandRange(5, 14), 0);
    EXPECT_EQ(heights(grid, 2, 11), std::vector<int>(10, 20));
    EXPECT_EQ(text(0, 2), "31.5");
}

// The row typed into has to be turned into an octave band number, which differs from the
// 1/3-octave one: row 9 is band 9 + 3 = 12.
TEST_F(OctLevelTabGridTest, TypedLevelGoesToTheOctaveBandOfItsRow)
{
    octLevelTable({octave(60.0)});
    m_grid->GotoCell(4, 9);
    type("72");
    key(Qt::Key_Return);
    ASSERT_EQ(values().size(), 1);
    EXPECT_EQ(values().first().value, 72.0);
    EXPECT_EQ(values().first().band, 12) << "4 kHz";
    EXPECT_TRUE(values().first().manual);
    EXPECT_EQ(text(4, 9), "72.0");

    // Emptied so that the value recorded next comes from Delete alone. Column 7 is Corr. and row 2
    // is band 5, the lowest of the scale.
    values().clear();
    click(7, 2);
    key(Qt::Key_Delete);
    ASSERT_EQ(values().size(), 1);
    EXPECT_EQ(values().first().band, 5);
    EXPECT_EQ(values().first().value, NO_VALUE);
}

// The octave table follows the same priority as the 1/3-octave one: a manual value shows H in
// place of the other characters. Bands 8, 9 and 10 are rows 5, 6 and 7.
TEST_F(OctLevelTabGridTest, StatusCharactersAreTheSame)
{
    QPowerData d = octave(60.0);
    d.m_Spectrum.InsertSpecLine(8, 61.0, 1, QSpectrum::MS_OVERLOAD | QSpectrum::MS_SUSPICIOUS);
    d.m_Spectrum.InsertSpecLine(9, 61.0, 1, QSpectrum::MS_MANUAL | QSpectrum::MS_OVERLOAD);
    d.m_Spectrum.InsertSpecLine(10, NO_VALUE, 0, QSpectrum::MS_MANUAL | QSpectrum::MS_MARKED);
    octLevelTable({d});
    EXPECT_EQ(text(5, 5), "*?");
    EXPECT_EQ(text(5, 6), "H");
    EXPECT_EQ(text(5, 7), "H");
    EXPECT_EQ(text(4, 7), "");
}

// Runs the same octave rows with reverberation times, to show what changes with the kind of list:
// three columns a group, two decimals and no Sum A row.
TEST_F(OctLevelTabGridTest, OctaveReverberationTable)
{
    // The data is put together by hand here, since the octave maker of the fixture class produces
    // levels and this list needs the reverberation mode and spectrum type.
    QPowerData t(QSpectrum::FILTER_OCTAVE);
    t.m_MeasSetup.SetMeasurementMode(CMeasSetup::MODE_REVERB);
    t.m_MeasSetup.SetDescription(3, 1);
    t.m_Spectrum.SetType(QSpectrum::TYPE_REVERB);
    for (int b = 5; b <= 14; ++b)
        t.m_Spectrum.InsertSpecLine(b, 1.5, 1, QSpectrum::MS_MEASURED);
    t.m_Spectrum.SetTitle("T oct");
    COctReverbTabGrid& grid = table<COctReverbTabGrid>(CVantoraDoc::LIST_REVERB, {t}, 1, 6, 14);
    ASSERT_EQ(grid.GetNumberRows(), 34);
    // Four fixed columns, one group of three and the closing column.
    ASSERT_EQ(grid.GetNumberCols(), 8);
    EXPECT_EQ(text(4, 0), "T oct");
    EXPECT_EQ(text(1, 1), "T avg");
    EXPECT_EQ(text(4, 7), "1.50");
    EXPECT_EQ(text(1, 7), "1.50");
    EXPECT_EQ(heights(grid, 2, 13), std::vector<int>({0, 20, 20, 20, 20, 20, 20, 20, 20, 20, 0, 20}))
        << "the 31.5 Hz row and the Sum A row are hidden";
    CUGCell cell;
    // The range starts at band 6, which is row 3.
    grid.GetCellIndirect(4, 3, &cell);
    EXPECT_EQ(cell.GetBorder(), UG_BDR_LTHIN | UG_BDR_TTHIN) << "the line over 63 Hz";

    // Row 9 is band 12 here too. The typed 5 is stored as a number and shown completed to two
    // decimals.
    m_grid->GotoCell(4, 9);
    type("5");
    key(Qt::Key_Return);
    ASSERT_EQ(values().size(), 1);
    EXPECT_EQ(values().first().value, 5.0);
    EXPECT_EQ(values().first().band, 12);
    EXPECT_EQ(text(4, 9), "5.00");
}

}  // namespace coct_level_tab_grid_test
