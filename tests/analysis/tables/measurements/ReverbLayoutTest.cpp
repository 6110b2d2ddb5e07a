// The empty table, the band range, the groups and what they show.
#include "tests/analysis/tables/TableFixture.h"

#include "platform/meastool/QSpectrum.h"
#include "tests/common/TestSupport.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace reverb_layout_test {

using namespace vt::doctest;
using namespace vt::tabletest;

namespace {

// The base alone, for the rules that differ by list id.
class BareTabGrid : public CTabGrid {
public:
    // Counts the call and adds no columns, and the overrides below do nothing, so what a test
    // reads from this table comes from the base class.
    void AddMeasurementColumns(const QString&) override { ++m_nGroups; }
    void FillTable(CPowerDataList*) override {}
    void UpdateMeasurement(int) override {}
    void ShowColumns(int, bool) override {}
    void IncludeMeasurement(int) override {}
};

// Both ends are included, so rows 9 to 29 give 21 entries. Returning a vector lets one EXPECT_EQ
// check a whole block of rows and print every height when it fails.
std::vector<int> heights(const CTabGrid& grid, long first, long last)
{
    std::vector<int> h;
    for (long row = first; row <= last; ++row)
        h.push_back(grid.GetRowHeight(row));
    return h;
}

// Adds to the shared table fixture a way to get a table by list id alone, without measurement
// sets.
class ReverbLayoutTest : public TableTest {
protected:
    // A bare table with the list id, on a project with the default band range.
    CTabGrid& bareTable(UINT id)
    {
        CVantoraDoc& doc = newProject();
        // Replaces the host of an earlier call, so each call starts with a host of its own. Its
        // document and list id are set before CreateGrid receives it as the parent.
        m_host = std::make_unique<RecordingHost>();
        m_host->m_pDoc = &doc;
        m_host->m_nList = int(id);
        auto* grid = new BareTabGrid;
        grid->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(0, 0, 800, 900), m_host.get(), id);
        return *grid;
    }
};

} // namespace

TEST_F(ReverbLayoutTest, DefaultBandRangeTableHasItsRowsColumnsAndHeadings)
{
    CReverbTabGrid& grid = reverbTable({reverbSet(1.5), reverbSet(2.5)});

    // Rows 0 and 1 are headings, 2 to 32 the bands, 33 the Sum A row, 34 the separator, 35 starts
    // the legend and 54 closes the table.
    ASSERT_EQ(grid.GetNumberRows(), 55);
    ASSERT_EQ(grid.GetNumberCols(), 11) << "four fixed columns, two groups of three, the closing column";
    EXPECT_EQ(grid.m_nGroups, 2);
    // The four fixed columns come first, then 45, 30, 30 for T, S and N of each group, then the
    // closing column.
    const std::vector<int> widths = {80, 50, 50, 35, 45, 30, 30, 45, 30, 30, 1};
    for (int col = 0; col < 11; ++col)
        EXPECT_EQ(grid.GetColWidth(col), widths[size_t(col)]) << "column " << col;

    // Bands 20 to 40 (100 Hz to 10 kHz) are rows 9 to 29; the Sum A row is hidden here.
    EXPECT_EQ(heights(grid, 0, 1), std::vector<int>({30, 30}));
    // A band's row is its number minus 11, so these are bands 13 to 19. Bands outside the range
    // keep their rows at height 0, which leaves the row numbers the same for every range.
    EXPECT_EQ(heights(grid, 2, 8), std::vector<int>(7, 0));
    EXPECT_EQ(heights(grid, 9, 29), std::vector<int>(21, 20));
    // Bands 41 to 43 and, in row 33, the Sum A row.
    EXPECT_EQ(heights(grid, 30, 33), std::vector<int>(4, 0));
    EXPECT_EQ(grid.GetRowHeight(34), 20) << "separator row";
    EXPECT_EQ(grid.GetRowHeight(54), 3) << "closing row";

    EXPECT_EQ(text(0, 0), "Frequency");
    EXPECT_EQ(text(1, 0), "Average");
    EXPECT_EQ(text(0, 1), "[Hz]");
    EXPECT_EQ(text(1, 1), "T avg");
    EXPECT_EQ(text(2, 1), "SD");
    EXPECT_EQ(text(3, 1), "N");
    EXPECT_EQ(QStringList({text(4, 1), text(5, 1), text(6, 1)}), QStringList({"T", "S", "N"}));
    EXPECT_EQ(text(4, 0), "T 1.5");
    EXPECT_EQ(text(7, 0), "T 2.5");
    EXPECT_EQ(text(0, 9), "100");
    EXPECT_EQ(text(0, 29), "10000");
    EXPECT_TRUE(text(0, 35).startsWith("Legend:\n\nT avg: Average reverberation time [s]"));
    EXPECT_TRUE(text(0, 35).endsWith("?: Suspicious value"));

    // Titles and T cells are the editable ones.
    CUGCell cell;
    grid.GetCellIndirect(4, 0, &cell);
    EXPECT_FALSE(cell.GetReadOnly());
    EXPECT_EQ(cell.GetLabelText(), "T 1.5") << "the title is also the note";
    EXPECT_EQ(cell.GetCellType(), grid.m_nNoteType);
    grid.GetCellIndirect(7, 15, &cell);
    EXPECT_FALSE(cell.GetReadOnly());
    EXPECT_EQ(cell.GetParam(), CTabGrid::PARAM_VALUE);
    // The spelled-out std::pair fixes the element type for the braced entries after it, so one
    // entry has to keep it. The cells are S and N of the second group, an average, the title row
    // beside the first title, and a frequency.
    for (auto [col, row] : {std::pair{8, 15L}, {9, 15L}, {1, 15L}, {5, 0L}, {0, 15L}}) {
        grid.GetCellIndirect(col, row, &cell);
        EXPECT_TRUE(cell.GetReadOnly()) << col << "," << row;
    }
    EXPECT_EQ(grid.m_nLastNavCol, 9) << "the N column of the last group";
}

TEST_F(ReverbLayoutTest, BandRangeFollowsTheListAndRefusesBandsOutsideTheScale)
{
    // The shown rows and the Sum A height describe the table after the second ShowBandRange call,
    // also where that call is refused.
    struct Case {
        UINT id;
        int lower, upper, result;
        long firstShown, lastShown;
        int sumHeight;
    };
    // The scale runs from band 13 to 43: 12 and 44 each miss it by one, and 30 to 20 is refused
    // for its reversed order.
    const Case cases[] = {
        {122, 20, 40, 0, 9, 29, 20},  // a level list shows its Sum A row
        {124, 13, 43, 0, 2, 32, 0},   // all 31 bands, no Sum A row in the reverberation table
        {127, 20, 40, 0, 9, 29, 0},   // nor in the comparison table
        {122, 12, 40, -1, 9, 29, 20}, // refused: nothing changes
        {122, 20, 44, -1, 9, 29, 20},
        {122, 30, 20, -1, 9, 29, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.lower << ".." << c.upper);
        CTabGrid& grid = bareTable(c.id);
        // Gives every case the same known start. A refused call must then still show rows 9 to 29,
        // which is 20 - 11 to 40 - 11.
        ASSERT_EQ(grid.ShowBandRange(20, 40), 0);
        EXPECT_EQ(grid.ShowBandRange(c.lower, c.upper), c.result);
        // Goes over all 31 band rows, so a row wrongly left visible fails as well as one wrongly
        // hidden.
        for (long row = 2; row <= 32; ++row)
            EXPECT_EQ(grid.GetRowHeight(row), row >= c.firstShown && row <= c.lastShown ? 20 : 0) << "row " << row;
        EXPECT_EQ(grid.GetRowHeight(33), c.sumHeight);
        EXPECT_EQ(grid.GetRowHeight(34), 20);
        EXPECT_EQ(grid.GetRowHeight(35), grid.GetRowHeight(40)) << "the legend rows keep their height";
    }
}

TEST_F(ReverbLayoutTest, LowestBandsShowThe31Point5HzLabel)
{
    CReverbTabGrid& grid = reverbTable({reverbSet(1.0)}, 13, 43);
    EXPECT_EQ(text(0, 2), "20");
    EXPECT_EQ(text(0, 4), "31.5");
    EXPECT_EQ(grid.GetRowHeight(4), 20);
    EXPECT_EQ(grid.GetRowHeight(33), 0);
    {
        // The guard lives for this block. The label is read again with no build call in between,
        // unlike the values in the averages test.
        vt::test::LocaleGuard comma(vt::test::commaLocale());
        EXPECT_EQ(text(0, 4), "31,5");
    }
    // Band 16 is row 5, so row 4 is the last one hidden below the range.
    grid.ShowBandRange(16, 40);
    EXPECT_EQ(grid.GetRowHeight(4), 0) << "from band 16 on the 31.5 Hz row is hidden";
}

TEST_F(ReverbLayoutTest, StatusCharactersOfABand)
{
    struct Case {
        BYTE status;
        const char* text;
    };
    // Bit 2 gives the star and bit 8 the question mark, in that order when both are set (10 = 2 +
    // 8). Bit 16 gives H and suppresses the others: 26 = 16 + 8 + 2 is still a plain H. Bits 1 and
    // 4 show nothing.
    const Case cases[] = {{0, ""}, {1, ""}, {4, ""}, {2, "*"}, {8, "?"}, {10, "*?"}, {16, "H"}, {26, "H"}, {48, "H"}};
    CReverbTabGrid grid;
    for (const Case& c : cases) {
        QSpectrum s(QSpectrum::TYPE_REVERB);
        // The arguments are band, value, count and status.
        s.InsertSpecLine(30, 1.0, 1, c.status);
        EXPECT_EQ(grid.GetStatusText(s, 30), QString::fromLatin1(c.text)) << int(c.status);
    }
}

TEST_F(ReverbLayoutTest, GroupShowsValuesStatusCountsAndMissingBandsEmpty)
{
    QPowerData set = reverbSet(1.234);
    QSpectrum& s = set.m_Spectrum;
    // Bands 25 to 28 land in rows 14 to 17. They are changed before the table is built from the
    // set, while band 20 in row 9 keeps the plain 1.234.
    s.InsertSpecLine(25, 0.8, 3, QSpectrum::MS_OVERLOAD | QSpectrum::MS_SUSPICIOUS);
    s.InsertSpecLine(26, NO_VALUE, 0, QSpectrum::MS_MANUAL | QSpectrum::MS_MARKED);
    s.InsertSpecLine(27, NO_VALUE, 0, QSpectrum::MS_NOVALUE);
    s.InsertSpecLine(28, 2.5, 1, QSpectrum::MS_MANUAL);
    reverbTable({set});

    EXPECT_EQ(QStringList({text(4, 9), text(5, 9), text(6, 9)}), QStringList({"1.23", "", "1"}));
    EXPECT_EQ(QStringList({text(4, 14), text(5, 14), text(6, 14)}), QStringList({"0.80", "*?", "3"}));
    EXPECT_EQ(QStringList({text(4, 15), text(5, 15), text(6, 15)}), QStringList({"", "H", ""}))
        << "a band marked 48 shows its status without a value";
    EXPECT_EQ(QStringList({text(4, 16), text(5, 16), text(6, 16)}), QStringList({"", "", ""}));
    EXPECT_EQ(QStringList({text(4, 17), text(5, 17)}), QStringList({"2.50", "H"}));
    // One measurement: its values are the average.
    EXPECT_EQ(QStringList({text(1, 9), text(2, 9), text(3, 9)}), QStringList({"1.23", "0.00", "1"}));
}

TEST_F(ReverbLayoutTest, AveragesAreEmptyWithoutMeasurementsAndFilledWithThem)
{
    // Without groups the four fixed columns and the closing one remain, and navigation ends at
    // column 3, the N of the averages.
    CReverbTabGrid& grid = reverbTable({});
    EXPECT_EQ(grid.GetNumberCols(), 5);
    EXPECT_EQ(grid.m_nGroups, 0);
    EXPECT_EQ(grid.m_nLastNavCol, 3);
    EXPECT_EQ(text(1, 20), "");

    reverbTable({reverbSet(1.5), reverbSet(2.5)});
    // The mean is (1.5 + 2.5) / 2 = 2.00. The deviation divides by n - 1: sqrt((0.25 + 0.25) / 1)
    // = 0.71, where dividing by n would give 0.50.
    EXPECT_EQ(QStringList({text(1, 20), text(2, 20), text(3, 20)}), QStringList({"2.00", "0.71", "2"}));
    {
        vt::test::LocaleGuard comma(vt::test::commaLocale());
        // The values are built again under the comma locale before they are read.
        build(*m_grid);
        EXPECT_EQ(text(1, 20), "2,00");
        EXPECT_EQ(text(4, 20), "1,50");
    }
}

TEST_F(ReverbLayoutTest, ExcludedMeasurementIsGreyAndTurnsWhiteWhenIncludedAgain)
{
    QPowerData excluded = reverbSet(2.0);
    excluded.m_Spectrum.SetStatus(QSpectrum::STATUS_EXCLUDED);
    CReverbTabGrid& grid = reverbTable({reverbSet(1.0), excluded});
    auto back = [&](int col, long row) {
        CUGCell cell;
        grid.GetCellIndirect(col, row, &cell);
        return cell.GetBackColor();
    };
    // Columns 7 to 9 are the second group, checked in both heading rows, a band row and the hidden
    // Sum A row.
    for (int col = 7; col <= 9; ++col)
        for (long row : {0L, 1L, 20L, 33L})
            EXPECT_EQ(back(col, row), QColor(220, 220, 220)) << col << "," << row;
    EXPECT_EQ(back(4, 20), QColor(Qt::white));
    EXPECT_EQ(back(7, 34), QColor(Qt::white)) << "the separator row stays white";
    EXPECT_EQ(text(1, 20), "1.00") << "the excluded measurement is not in the average";

    CPowerDataList& list = *m_doc->GetList(CVantoraDoc::LIST_REVERB);
    // Changes the status in the project's own list. UpdateMeasurement then has to bring the
    // group's colour in line, with 2 meaning the second measurement.
    list.GetAt(list.FindIndex(2)).m_Spectrum.SetStatus(QSpectrum::STATUS_INCLUDED);
    grid.UpdateMeasurement(2);
    EXPECT_EQ(back(8, 20), QColor(Qt::white));
}

TEST_F(ReverbLayoutTest, IncludeRecalculatesTheProjectAlsoWithNothingSelected)
{
    CReverbTabGrid& grid = reverbTable({reverbSet(1.0), reverbSet(2.0)});
    FakeView& view = addView(*m_doc, CVantoraDoc::VIEW_TESTREPORT);
    grid.IncludeMeasurement(QSpectrum::STATUS_EXCLUDED);
    EXPECT_TRUE(m_host->m_statuses.isEmpty()) << "no group selected: no status changes";
    EXPECT_EQ(view.m_hints, QList<int>{0});

    // Drops the hint of the first call, so the check below sees what the second call sends.
    view.m_hints.clear();
    // Row -1 is the top heading; a click there on the group's first column selects the whole
    // group.
    click(7, -1);
    ASSERT_EQ(grid.m_arrSelGroups, QList<int>({2}));
    grid.IncludeMeasurement(QSpectrum::STATUS_EXCLUDED);
    EXPECT_EQ(m_host->m_statuses, (QList<QPair<int, int>>{{7, 1}}));
    EXPECT_EQ(view.m_hints, QList<int>{0});
    // The command uses up the selection, so repeating it would not act on the same group again.
    EXPECT_TRUE(grid.m_arrSelGroups.isEmpty());
    EXPECT_FALSE(grid.m_bGroupSel);
}

}  // namespace reverb_layout_test

namespace reverb_layout_test {

TEST_F(ReverbLayoutTest, EachGroupsTitleAndHeadingAreJoinedAndTheLastReachesTheClosingColumn)
{
    CReverbTabGrid& grid = reverbTable({reverbSet(1.0), reverbSet(2.0)});
    // With two groups this is column 10. The last join ends there and not at 9, its own N column,
    // while the first group ends at 6.
    const int closing = grid.GetNumberCols() - 1;
    const struct {
        int col;
        long row;
        int endCol;
    } cases[] = {
        {4, 0, 6}, {4, -1, 6}, {7, 0, closing}, {7, -1, closing},
    };
    for (const auto& c : cases) {
        // The start cell goes in and the joined range comes back through the same variables, so
        // they are set afresh for each case.
        int sc = c.col, ec = 0;
        long sr = c.row, er = 0;
        ASSERT_EQ(grid.GetJoinRange(&sc, &sr, &ec, &er), UG_SUCCESS) << c.col << "," << c.row;
        EXPECT_EQ(sc, c.col) << c.row;
        EXPECT_EQ(ec, c.endCol) << c.col << "," << c.row;
    }
    EXPECT_EQ(grid.GetColWidth(closing), 1);
}

} // namespace reverb_layout_test
