// The view over the level lists and the octave tables: every list opens as its table,
// typed and cleared values go into the project, measurements are added and deleted.
#include "tests/analysis/reports/TabViewFixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include "analysis/tables/measurements/CLevelTabGrid.h"
#include "analysis/tables/measurements/COctLevelTabGrid.h"
#include "analysis/tables/measurements/COctReverbTabGrid.h"
#include "analysis/tables/measurements/CReverbTabGrid.h"
#include "analysis/reports/ViewCommands.h"
#include "tests/analysis/tables/FakeCopyBuffer.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace tab_view_level_test {

using namespace vt::doctest;
using namespace vt::viewtest;

namespace {

constexpr int kBand = 30;         // 1 kHz
// Holds for third-octave tables only: band 30 is in row 19. On the octave scale the offset is 3,
// with band 12 in row 9.
constexpr long kRow = kBand - 11; // its table row

// Opens any of the measurement lists as a table and gives access to the list behind it. In the
// level tables a measurement takes five columns from column 4 on: its level comes first, its
// status second and its correction fourth. Columns 1 and 3 hold the average and the number of
// values in it.
class TabViewLevelTest : public TabViewTest {
protected:
    // A project on the band scale with these measurements in list nList, and its view.
    TestTabView& openList(int nList, const QList<QPowerData>& sets, int nFilter = 0)
    {
        // The measurements go in first and are averaged once, so the list is complete before a
        // view shows it. The view id is the list number and is set before the view is created.
        CVantoraDoc& doc = newProject(1, nFilter);
        for (const QPowerData& d : sets)
            EXPECT_EQ(doc.AddMeasurement(d, false), 0);
        doc.Average(doc.GetList(nList));
        m_doc = &doc;
        m_nList = nList;
        doc.m_nViewId = UINT(nList);
        // A later openList replaces m_view and m_grid but does not delete the earlier view, so
        // tests that open several views delete them themselves.
        auto* view = new TestTabView;
        doc.AddView(view);
        EXPECT_EQ(view->Create(m_frame.get()), 0);
        view->resize(m_frame->size());
        m_frame->show();
        view->OnInitialUpdate();
        m_view = view;
        m_grid = view->GetGrid();
        m_grid->setFocus();
        // Handles the pending show and focus events, so that keys sent by a test reach the grid.
        QApplication::processEvents();
        return *view;
    }
    static QPowerData surface(double dLevel, int nFilter = 0)
    {
        return levelSet(CMeasSetup::MODE_SURFACE, dLevel, {}, nFilter);
    }

    // Dereferences m_doc and the list, so openList must have run first.
    CPowerDataList& list() { return *m_doc->GetList(m_nList); }
    // Position 0 is the average; the measurements start at 1.
    QPowerData& at(int n) { return list().GetAt(list().FindIndex(n)); }

    int m_nList = CVantoraDoc::LIST_SURFACE;
};

} // namespace

TEST_F(TabViewLevelTest, EveryListOpensAsItsTableOnBothScales)
{
    struct Case {
        int list;
        int filter;
        int mode;
    };
    // The reverberation list is here only on the octave scale, which is why the class check below
    // can expect a level table for every row with filter 0.
    const Case cases[] = {
        {122, 0, CMeasSetup::MODE_SURFACE},    {123, 0, CMeasSetup::MODE_REFSOURCE},
        {125, 0, CMeasSetup::MODE_BACKGROUND}, {126, 0, CMeasSetup::MODE_WORKSTATION},
        {122, 1, CMeasSetup::MODE_SURFACE},    {126, 1, CMeasSetup::MODE_WORKSTATION},
        {124, 1, CMeasSetup::MODE_REVERB},
    };
    for (const Case& c : cases) {
        // One number for both values: 1221 is list 122 with filter 1.
        SCOPED_TRACE(c.list * 10 + c.filter);
        QPowerData d = levelSet(c.mode, 60.0, {}, c.filter);
        // A reverberation measurement also needs its own spectrum type, which the helper for level
        // sets doesn't get from the mode alone.
        if (c.list == 124) {
            d.m_MeasSetup.SetDescription(3, 1);
            d.m_Spectrum.SetType(QSpectrum::TYPE_REVERB);
        }
        TestTabView& view = openList(c.list, {d, d}, c.filter);
        EXPECT_EQ(view.GetControlId(), UINT(c.list));
        const bool reverb = c.list == 124;
        if (c.filter == 0)
            EXPECT_NE(dynamic_cast<CLevelTabGrid*>(m_grid), nullptr);
        else if (reverb)
            EXPECT_NE(dynamic_cast<COctReverbTabGrid*>(m_grid), nullptr);
        else
            EXPECT_NE(dynamic_cast<COctLevelTabGrid*>(m_grid), nullptr);
        EXPECT_EQ(m_grid->GetNumberRows(), c.filter == 0 ? 55 : 34);
        EXPECT_EQ(m_grid->m_nGroups, 2);
        // Four fixed columns, two groups and one closing column: 4 + 2 * 5 + 1 = 15 for levels, 4
        // + 2 * 3 + 1 = 11 for reverberation times.
        EXPECT_EQ(m_grid->GetNumberCols(), reverb ? 11 : 15);
        EXPECT_EQ(m_frame->windowTitle(), m_doc->m_sProjectName + " - " + CTabView::GetTableName(UINT(c.list)));
        delete m_view;
    }
}

// Road of one typed level: key filter, commit, SetMeasValue, Recalc(122), refresh.
TEST_F(TabViewLevelTest, TypedLevelIsStoredAsManualInputAndRecalculated)
{
    openList(122, {surface(60.0), surface(60.0)});
    ASSERT_EQ(text(1, kRow), "60.0");
    m_grid->GotoCell(4, kRow);
    m_grid->OnDClicked(4, kRow, nullptr, nullptr, 1);
    // Emptied first, so that 70 becomes the whole text and is not joined to the level already in
    // the cell.
    m_grid->GetEditCtrl()->SetWindowText(QString());
    type("70");
    key(Qt::Key_Return);

    const QSpectrum& s = at(1).m_Spectrum;
    EXPECT_EQ(s.GetSpecLine(kBand), 70.0);
    // Typing a value changes its status to manual, which the status column next to the level shows
    // as "H".
    EXPECT_EQ(s.GetMeasStatus(kBand), QSpectrum::MS_MANUAL);
    EXPECT_EQ(text(5, kRow), "H") << "the group was rewritten";
    EXPECT_EQ(text(4, kRow), "70.0");
    EXPECT_EQ(text(1, kRow), list().GetHead().m_Spectrum.GetSpecLineStr(kBand, 1));
    // 10 lg((10^7 + 10^6) / 2) = 67.4 dB, so the louder measurement dominates; an arithmetic mean
    // would give 65.
    EXPECT_EQ(text(1, kRow), "67.4") << "the energetic mean of 70 and 60 dB";
    // No changed cell may stay pending after the commit.
    EXPECT_TRUE(m_grid->m_arrChanged.isEmpty());
}

TEST_F(TabViewLevelTest, ClearedLevelsAndCorrectionsKeepTheirStatusRules)
{
    openList(122, {surface(60.0), surface(62.0)});

    // A typed text that leaves no value: a manual input without value.
    m_grid->GotoCell(4, kRow);
    // A typed 0 counts as no value, yet it stays a manual input, so both status bits are set. The
    // Del key below sets the no-value bit alone.
    type("0");
    key(Qt::Key_Return);
    EXPECT_FALSE(at(1).m_Spectrum.HasValue(kBand));
    EXPECT_EQ(at(1).m_Spectrum.GetMeasStatus(kBand), QSpectrum::MS_MANUAL | QSpectrum::MS_NOVALUE);
    EXPECT_EQ(text(4, kRow), "");
    EXPECT_EQ(text(1, kRow), "62.0") << "the average of the other measurement";

    // Del: no value with status 4.
    click(9, kRow + 1);
    key(Qt::Key_Delete);
    EXPECT_EQ(at(2).m_Spectrum.GetSpecLine(kBand + 1), NO_VALUE);
    EXPECT_EQ(at(2).m_Spectrum.GetMeasStatus(kBand + 1), QSpectrum::MS_NOVALUE);
    EXPECT_EQ(text(9, kRow + 1), "");

    // A typed correction: status 1 in the correction spectrum, the level's status stays.
    m_grid->GotoCell(12, kRow + 2);
    type("-1.5");
    key(Qt::Key_Return);
    const QPowerData& d = at(2);
    EXPECT_EQ(d.m_CorrSpectrum.GetSpecLine(kBand + 2), -1.5);
    EXPECT_EQ(d.m_CorrSpectrum.GetMeasStatus(kBand + 2), QSpectrum::MS_MEASURED);
    EXPECT_EQ(d.m_Spectrum.GetMeasStatus(kBand + 2), QSpectrum::MS_MEASURED);
    EXPECT_EQ(text(12, kRow + 2), "-1.5");
}

TEST_F(TabViewLevelTest, AddingAndDeletingMeasurementsKeepTheAverageAndTheTableInStep)
{
    openList(125, {levelSet(CMeasSetup::MODE_BACKGROUND, 40.0), levelSet(CMeasSetup::MODE_BACKGROUND, 50.0)});
    ASSERT_TRUE(m_view->ExecuteCommand(ID_ADD_MEASUREMENT));
    // The average and three measurements. The new one is at position 3, its columns start at 4 + 2
    // * 5 = 14, and the table has 4 + 3 * 5 + 1 = 20 columns.
    ASSERT_EQ(list().GetCount(), 4);
    EXPECT_EQ(list().GetHead().m_Spectrum.GetTitle(), "Average");
    const QPowerData& added = at(3);
    EXPECT_EQ(added.m_Spectrum.GetTitle(), "Untitled");
    EXPECT_TRUE(added.m_Spectrum.IsEmpty());
    EXPECT_EQ(added.m_MeasSetup.GetMeasurementMode(), CMeasSetup::MODE_BACKGROUND);
    EXPECT_EQ(added.m_MeasSetup.GetDescription(1), 2);
    EXPECT_EQ(added.m_MeasSetup.GetInstrumentType(1), CMeasSetup::INSTR_MANUAL);
    EXPECT_EQ(added.m_MeasSetup.GetLowerFreq(), 17);
    EXPECT_EQ(m_grid->m_nGroups, 3);
    EXPECT_EQ(m_grid->GetNumberCols(), 20);
    EXPECT_EQ(text(14, 0), "Untitled");
    EXPECT_EQ(m_grid->GetCurrentCol(), 14);
    EXPECT_EQ(m_grid->GetCurrentRow(), 0);

    // A level typed into the new measurement enters the average.
    m_grid->GotoCell(14, kRow);
    type("60");
    key(Qt::Key_Return);
    EXPECT_EQ(at(3).m_Spectrum.GetSpecLine(kBand), 60.0);
    // The empty measurement counts in the average as soon as it has a level in this band.
    EXPECT_EQ(text(3, kRow), "3");

    // Deleting the first and the new one leaves the second, in the list and the table.
    click(4, -1);
    click(14, -1, Qt::ControlModifier);
    m_prompt->QueueAnswer(IDYES);
    ASSERT_TRUE(m_view->ExecuteCommand(ID_DELETE_MEASUREMENT));
    ASSERT_EQ(list().GetCount(), 2);
    EXPECT_EQ(list().GetHead().m_Spectrum.GetTitle(), "Average");
    EXPECT_EQ(at(1).m_Spectrum.GetTitle(), "M 50");
    EXPECT_EQ(m_grid->m_nGroups, 1);
    EXPECT_EQ(m_grid->GetNumberCols(), 10);
    EXPECT_EQ(text(4, 0), "M 50");
    EXPECT_EQ(text(1, kRow), "50.0");
    EXPECT_EQ(text(3, kRow), "1");

    // Deleting the last one leaves the empty "Average".
    click(4, -1);
    m_prompt->QueueAnswer(IDYES);
    ASSERT_TRUE(m_view->ExecuteCommand(ID_DELETE_MEASUREMENT));
    ASSERT_EQ(list().GetCount(), 1);
    EXPECT_EQ(m_grid->GetNumberCols(), 5);
    EXPECT_EQ(text(1, kRow), "");
}

TEST_F(TabViewLevelTest, OctaveMeasurementsAreAddedOnTheOctaveScale)
{
    openList(122, {surface(60.0, 1)}, 1);
    ASSERT_TRUE(m_view->ExecuteCommand(ID_ADD_MEASUREMENT));
    ASSERT_EQ(list().GetCount(), 3);
    const QPowerData& added = at(2);
    // The new measurement takes over the octave filter of the project; otherwise the typed level
    // would not land in octave band 12.
    EXPECT_EQ(added.m_Spectrum.GetFilter(), QSpectrum::FILTER_OCTAVE);
    EXPECT_EQ(added.m_MeasSetup.GetLowerFreq(), 9);
    EXPECT_EQ(added.m_MeasSetup.GetUpperFreq(), 11);
    EXPECT_EQ(text(9, 0), "Untitled");

    m_grid->GotoCell(9, 9);
    type("72");
    key(Qt::Key_Return);
    EXPECT_EQ(at(2).m_Spectrum.GetSpecLine(12), 72.0);
    EXPECT_EQ(at(2).m_Spectrum.GetMeasStatus(12), QSpectrum::MS_MANUAL);
    EXPECT_EQ(text(10, 9), "H");
}

TEST_F(TabViewLevelTest, ExcludingGreysTheGroupAndLeavesItOutOfTheAverage)
{
    openList(122, {surface(60.0), surface(70.0)});
    click(9, -1);
    ASSERT_TRUE(m_view->ExecuteCommand(ID_EXCLUDE_MEASUREMENT));
    EXPECT_TRUE(at(2).m_Spectrum.IsExcluded());
    // 67.4 dB with both measurements, 60.0 dB once the second is left out.
    EXPECT_EQ(text(1, kRow), "60.0");
    CUGCell cell;
    m_grid->GetCellIndirect(11, kRow, &cell);
    EXPECT_EQ(cell.GetBackColor(), QColor(220, 220, 220));
}

TEST_F(TabViewLevelTest, CopiedMeasurementsGoIntoAnotherProject)
{
    // One copy buffer serves both views, so what the first copies the second can paste.
    vt::tabletest::FakeCopyBuffer copies;
    openList(122, {surface(60.0), surface(70.0)});
    click(9, -1);
    ASSERT_TRUE(m_view->ExecuteCommand(ID_EDIT_COPY));
    ASSERT_EQ(copies.m_list.GetCount(), 1);
    // Kept because the next openList overwrites m_view; the first view is deleted at the end
    // through this pointer.
    TestTabView* first = m_view;

    openList(123, {levelSet(CMeasSetup::MODE_REFSOURCE, 80.0)});
    ASSERT_TRUE(m_view->ExecuteCommand(ID_EDIT_PASTE));
    ASSERT_EQ(list().GetCount(), 3);
    EXPECT_EQ(at(2).m_Spectrum.GetTitle(), "M 70");
    // A pasted measurement takes the mode of the list it goes into: it was copied as a surface
    // measurement and arrives as one of the reference source.
    EXPECT_EQ(at(2).m_MeasSetup.GetMeasurementMode(), CMeasSetup::MODE_REFSOURCE);
    EXPECT_EQ(m_grid->m_nGroups, 2);
    EXPECT_EQ(text(9, 0), "M 70");
    EXPECT_EQ(text(9, kRow), "70.0");
    EXPECT_TRUE(m_prompt->Texts().isEmpty());
    delete first;
}


namespace {

// Every cell as drawn, every width and every join of a table.
struct TableShape {
    // Column by column, each from its heading row down, so equal indexes in two shapes mean the
    // same cell as long as the tables have the same size.
    QStringList cells;
    QList<int> widths;
    bool operator==(const TableShape&) const = default;
};

TableShape shapeOf(const CTabGrid& grid)
{
    TableShape s;
    // Starts at -1 in both directions to take in the row and column headings.
    for (int col = -1; col < grid.GetNumberCols(); ++col) {
        s.widths.append(grid.GetColWidth(col));
        for (long row = -1; row < grid.GetNumberRows(); ++row) {
            CUGCell c;
            grid.GetCellIndirect(col, row, &c);
            // Both corners start on the cell itself, and GetJoinRange replaces them when the cell
            // is part of a join. Without a join the last field stays empty.
            int sc = col, ec = col;
            long sr = row, er = row;
            const int joined = grid.GetJoinRange(&sc, &sr, &ec, &er);
            // The text begins with the column and row, so a failed comparison names the cell at
            // once.
            s.cells.append(QStringLiteral("%1,%2 %3|%4|%5|%6|%7|%8|%9|%10")
                               .arg(col).arg(row)
                               .arg(c.GetText(), c.GetLabelText(), c.GetBackColor().name())
                               .arg(c.GetBorder()).arg(c.GetReadOnly()).arg(c.GetParam())
                               .arg(c.GetFont())
                               .arg(joined == UG_SUCCESS ? QStringLiteral("%1-%2:%3-%4").arg(sc).arg(ec).arg(sr).arg(er)
                                                         : QString()));
        }
    }
    return s;
}

} // namespace

// The view's rebuild names each group's data set and sets only the new group's widths;
// the table must be the one that adding the groups one by one builds.
TEST_F(TabViewLevelTest, ARebuiltTableIsTheTableBuiltGroupByGroup)
{
    CAppSettings& settings = m_app.m_settings;
    // Hidden columns make the widths a real test: their width of 0 has to come out of both ways of
    // building the table.
    settings.m_bShowColNumOfAvg = false;
    // The two lists differ in their group width, five columns for levels and three for
    // reverberation times.
    for (const int nList : {122, 124}) {
        SCOPED_TRACE(nList);
        QList<QPowerData> sets;
        for (const double level : {60.0, 70.0, 65.0, 75.0}) {
            QPowerData d = surface(level);
            if (nList == 124) {
                // Turns the levels into plausible times: 60, 70, 65 and 75 become 1.5, 1.75, 1.625
                // and 1.875.
                d = levelSet(CMeasSetup::MODE_REVERB, level / 40.0, {}, 0);
                d.m_MeasSetup.SetDescription(3, 1);
                d.m_Spectrum.SetType(QSpectrum::TYPE_REVERB);
            }
            sets.append(d);
        }
        // One excluded measurement brings the grey background into the comparison.
        sets[1].m_Spectrum.SetStatus(QSpectrum::STATUS_EXCLUDED);
        openList(nList, sets);
        ASSERT_EQ(m_grid->m_nGroups, 4);
        // Taken before the steps below, which clear and refill the same grid.
        const TableShape rebuilt = shapeOf(*m_grid);

        CTabGrid& grid = *m_grid;
        const int w = grid.GetGroupWidth();
        grid.ClearGroups();
        for (int g = 0; g < 4; ++g) {
            // The columns must exist before the group is set up in them. With five columns a group
            // the table grows to 10, 15, 20 and 25.
            grid.SetNumberCols(CTabGrid::FIXED_COLS + w * (g + 1) + 1, 0);
            grid.AddMeasurementColumns(at(g + 1).m_Spectrum.GetTitle());
        }
        grid.SetNumberCols(CTabGrid::FIXED_COLS + w * 4 + 1, 0);
        // The closing column gets its width after the last change of the column count, and the
        // last navigation column is worked out once the widths stand.
        grid.SetColWidth(grid.GetNumberCols() - 1, 1);
        grid.UpdateLastNavCol();
        grid.FillTable(&list());
        const TableShape added = shapeOf(grid);
        EXPECT_EQ(rebuilt.widths, added.widths);
        // Fatal, because the loop below uses one index for both lists. The loop itself stops at
        // the first different cell instead of reporting every one after it.
        ASSERT_EQ(rebuilt.cells.size(), added.cells.size());
        for (qsizetype i = 0; i < rebuilt.cells.size(); ++i)
            ASSERT_EQ(rebuilt.cells[i], added.cells[i]);
        delete m_view;
    }
}

}  // namespace tab_view_level_test
