// The test report view over projects built in the test: the form of the project's
// standard and its graph after the first update and after a recalculation, the
// comparison report, a graph that cannot be made or written, the frame title, the
// option commands and the context menu.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QMenu>

#include "tests/analysis/reports/ReportTest.h"
#include "tests/analysis/reports/TabViewFixture.h"
#include "analysis/reports/comparison/CMultiplotReportGrid.h"
#include "analysis/reports/testreport/CReportGraph.h"
#include "analysis/reports/testreport/CReportGrid_3744.h"
#include "analysis/reports/testreport/CReportView.h"
#include "analysis/reports/ViewCommands.h"
#include "platform/framework/docview/CCmdUI.h"
#include "tests/platform/chart/ChartSvgReader.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace report_view_test {

using namespace vt::reporttest;
using vt::surfacetest::Flat;
using vt::surfacetest::Reverb;

namespace {

constexpr int SRC = CVantoraDoc::LIST_SURFACE;
constexpr int REV = CVantoraDoc::LIST_REVERB;
constexpr int BGN = CVantoraDoc::LIST_BACKGROUND;
constexpr int cLevel = CReportGrid::kLevelCol;
constexpr long kRow0 = CReportGrid::kFirstBandRow;

// A view whose context menu is recorded instead of run.
class TestReportView : public CReportView {
public:
    struct Item {
        QString text;
        bool enabled;
        bool checked;
    };
    QList<Item> m_menu;
    QPoint m_menuPoint;
    // When set, CreateChart reports failure without calling the base class, so no chart is made.
    // It has to be set before the view is created and updated.
    bool m_bChartFails = false;
    QRect m_chartRect;

protected:
    // The rectangle is stored before the outcome is decided, so a test can check where the chart
    // was meant to go even when its creation is made to fail.
    bool CreateChart(CReportGraph& graph, const QRect& rect) override
    {
        m_chartRect = rect;
        return !m_bChartFails && CReportView::CreateChart(graph, rect);
    }
    // Replaces the real menu, which would wait for the user. The entries are copied as plain
    // values, a separator as "-", so they can be compared after the call. The list is cleared
    // first and thus holds the latest menu alone.
    void TrackPopupMenu(QMenu* pMenu, QPoint point) override
    {
        m_menuPoint = point;
        m_menu.clear();
        for (QAction* a : pMenu->actions())
            m_menu.append({a->isSeparator() ? QStringLiteral("-") : a->text(), a->isEnabled(), a->isChecked()});
    }
};

class ReportView : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        ASSERT_TRUE(m_dataDir.isValid());
        // The fake frame takes the place of the program's main frame and records check marks and
        // recalculation requests. The former one is kept for TearDown.
        m_prevFrame = SetMainFrame(&m_mainFrame);
    }
    // The order matters: the view goes while the fake main frame is still installed, then the
    // former main frame is put back, and the base fixture cleans up last.
    void TearDown() override
    {
        m_frame.reset(); // the view, before its project
        SetMainFrame(m_prevFrame);
        ReportTest::TearDown();
    }

    // Ten positions over background on a hemisphere of 20 m2, T = 1.0 s, bands 20 to
    // 40: LW 74.5 dB in every band but 25.
    CVantoraDoc& room(int nStandard = 1)
    {
        // The radius gives the area: 2 x pi x 1.784 x 1.784 is about 20.0 m2. Band 25 of the first
        // position gets a level of its own, so that the bands are not all alike and a mix-up of
        // rows or bars can show.
        CVantoraDoc& doc =
            MeasuredProjectTest::room({.standard = nStandard, .bgn = true, .firstOver = {{25, 72.6}}, .radius = 1.784});
        doc.m_sProjectName = QStringLiteral("Pump test");
        return doc;
    }

    // A comparison project of three curves.
    CVantoraDoc& comparison()
    {
        CVantoraDoc& doc = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT));
        doc.m_sProjectName = QStringLiteral("Hall 3");
        doc.m_ReportInfo.m_sReportTitle = QStringLiteral("Comparison of pumps");
        // Three different levels in a fixed order: legend rows and graph series are checked by
        // this order, so that "Pump B" with 55.0 is series 1.
        const struct {
            const char* title;
            double level;
            int color;
        } curves[] = {{"Pump A", 62.0, 12}, {"Pump B", 55.0, 2}, {"Fan C", 48.5, 9}};
        for (const auto& c : curves)
            addCurve(doc, c.title, c.level, c.color);
        return doc;
    }

    // Appends one more curve at the end of the comparison list; the entries before it keep their
    // legend rows. The caller has to recalculate before an open view shows it.
    static void addCurve(CVantoraDoc& doc, const char* title, double level, int color)
    {
        QPowerData d = vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, level);
        d.m_Spectrum.SetTitle(QString::fromLatin1(title));
        d.m_nLineColor = color;
        doc.GetList(CVantoraDoc::LIST_MULTIPLOT)->AddTail(d);
    }

    // The view as the program opens it: created in its frame, then the first update.
    TestReportView& open(CVantoraDoc& doc, bool bChartFails = false)
    {
        // Assigning the new frame deletes the frame of an earlier call and, as its child, the view
        // in it. A view reference from a previous open() must not be used after this point.
        m_frame = std::make_unique<QWidget>();
        m_frame->resize(760, 1100);
        doc.m_nViewId = CVantoraDoc::VIEW_TESTREPORT;
        auto* view = new TestReportView;
        // Set before Create and the first update, because the chart is made in the course of
        // these.
        view->m_bChartFails = bChartFails;
        doc.AddView(view);
        // An EXPECT and not an ASSERT, since the fatal form returns without a value and does not
        // compile in a method that returns a reference.
        EXPECT_EQ(view->Create(m_frame.get()), 0);
        view->resize(m_frame->size());
        view->OnInitialUpdate();
        return *view;
    }

    // Reads the first series back from the chart object, as many points as the chart says it has.
    // For a report over the bands 20 to 40 the value at index 0 is band 20 and that at index 20 is
    // band 40.
    static QList<double> graphData(CReportView& view)
    {
        CChartGraph& g = view.GetGraph()->Graph();
        QList<double> values;
        for (int i = 0; i < g.m_NumPoints.GetInt(); ++i)
            values.append(g.m_Data[0][i].GetDouble());
        return values;
    }
    // Gives an empty array when the file cannot be opened, so a caller comparing two contents
    // should also check that the later one is not empty.
    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Sends the command's update request through the view and returns the object with the enabled
    // state. The check mark does not come back here: it lands in m_mainFrame.m_checks.
    CCmdUI state(CReportView& view, UINT nID)
    {
        CCmdUI ui(nID);
        ui.DoUpdate(&view, true);
        return ui;
    }

    vt::viewtest::FakeMainFrame m_mainFrame;
    std::unique_ptr<QWidget> m_frame;

private:
    IMainFrame* m_prevFrame = nullptr;
};

TEST_F(ReportView, FirstUpdateShowsTheProjectAndWritesItsSpectrum)
{
    CVantoraDoc& doc = room();
    CReportView& view = open(doc);
    // The cast checks the class of the form; the fatal check after it ends the test before a null
    // pointer is used.
    auto* grid = dynamic_cast<CReportGrid_3744*>(view.GetGrid());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->parentWidget(), &view);
    EXPECT_EQ(grid->GetDlgCtrlID(), CVantoraDoc::VIEW_TESTREPORT);
    EXPECT_EQ(grid->GetDocument(), &doc);
    EXPECT_EQ(m_frame->windowTitle(), doc.GetTitle() + " - Test report");

    // The band table holds the project's levels.
    const QSpectrum& lw = doc.m_Calc.m_LW;
    EXPECT_EQ(Shown(*grid, cLevel, kRow0), "74.5");
    // Band b stands in row kRow0 + b - 20, so band 20 is in the first band row and band 40 twenty
    // rows below. The expected text uses the same formatting to one decimal as the form.
    for (int b = 20; b <= 40; ++b)
        EXPECT_EQ(Shown(*grid, cLevel, kRow0 + b - 20), QSpectrum::FloatToString(lw.GetSpecLine(b), 1)) << b;
    EXPECT_EQ(grid->m_ReportInfo.m_sClient, "ACME Pumps");

    // The graph holds the same levels, as 21 bars in its own picture, which the form reads.
    ASSERT_TRUE(view.IsGraphWritten()) << view.GetGraph()->GetLastError().toStdString();
    const QList<double> data = graphData(view);
    ASSERT_EQ(data.size(), 21);
    for (int i = 0; i < 21; ++i)
        EXPECT_DOUBLE_EQ(data[i], lw.GetSpecLine(20 + i)) << "band " << 20 + i;
    const QString file = view.GetGraph()->GetGraphFile();
    // The form and the graph are joined by this path alone: the graph writes the picture and the
    // form's picture cell loads it from there.
    EXPECT_EQ(grid->GetPictureType().GetPath(), file);
    ASSERT_TRUE(QFile::exists(file));
    const auto svg = vt::charttest::readSvg(file);
    ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
    EXPECT_EQ(svg.blueRects.size(), 21);
    // An empty list means that opening the view raised no message to the user.
    EXPECT_TRUE(m_prompt->Texts().isEmpty());
}

TEST_F(ReportView, UpdateAfterALevelChangeRefreshesFormAndGraph)
{
    CVantoraDoc& doc = room();
    CReportView& view = open(doc);
    const QString file = view.GetGraph()->GetGraphFile();
    const QByteArray before = fileBytes(file);
    const double topBefore = view.GetGraph()->Graph().m_YAxisMax[0].GetDouble();

    // Every position 10 dB louder, 18 dB over the background.
    CPowerDataList& list = *doc.GetList(SRC);
    // Starts at 1, so entry 0 of the list keeps its values. All bands from 13 to 43 are raised,
    // more than the 20 to 40 the report shows.
    for (int k = 1; k < int(list.GetCount()); ++k) {
        QSpectrum& s = list.GetAt(list.FindIndex(k)).m_Spectrum;
        for (int b = 13; b <= 43; ++b)
            s.InsertSpecLine(b, s.GetSpecLine(b) + 10.0, 1, QSpectrum::MS_MEASURED);
    }
    // No update is called by hand: the recalculation itself has to reach the view, its form and
    // its graph.
    doc.Recalc(0);

    const double lw20 = doc.m_Calc.m_LW.GetSpecLine(20);
    // A level shown as 74.5 is at least 74.45, so 10 dB more gives at least 84.45. The background
    // correction shrinks as the source rises further above the background, which can only add to
    // that, so 84.4 is a sure lower bound.
    EXPECT_GT(lw20, 84.4);
    EXPECT_EQ(Shown(*view.GetGrid(), cLevel, kRow0), QSpectrum::FloatToString(lw20, 1));
    const QList<double> data = graphData(view);
    ASSERT_EQ(data.size(), 21);
    for (int i = 0; i < 21; ++i)
        EXPECT_DOUBLE_EQ(data[i], doc.m_Calc.m_LW.GetSpecLine(20 + i)) << "band " << 20 + i;
    // The upper end of the axis has to move with the levels, or the taller bars would run out of
    // the old scale.
    EXPECT_GT(view.GetGraph()->Graph().m_YAxisMax[0].GetDouble(), topBefore);
    const QByteArray after = fileBytes(file);
    // Needed beside the comparison below: a file that is missing or unreadable reads as empty and
    // would also differ from the earlier content.
    EXPECT_FALSE(after.isEmpty());
    EXPECT_NE(after, before) << "the picture was rewritten";
}

TEST_F(ReportView, EveryHintRefreshes)
{
    CVantoraDoc& doc = room();
    CReportView& view = open(doc);
    for (qintptr hint : {qintptr(0), qintptr(CVantoraDoc::HINT_OPTIONS), qintptr(CVantoraDoc::LIST_SURFACE)}) {
        SCOPED_TRACE(hint);
        // The picture is removed and the first level cell spoiled before each update, so the
        // checks after it pass only if this very hint rewrote both.
        QFile::remove(view.GetGraph()->GetGraphFile());
        view.GetGrid()->QuickSetText(cLevel, kRow0, QStringLiteral("stale"));
        view.OnUpdate(nullptr, hint, nullptr);
        EXPECT_EQ(Shown(*view.GetGrid(), cLevel, kRow0), "74.5");
        EXPECT_TRUE(QFile::exists(view.GetGraph()->GetGraphFile()));
    }
}

TEST_F(ReportView, FormClassAndTitleByStandard)
{
    const struct {
        int standard;
        const char* grid;
        const char* name;
    } cases[] = {{0, "CReportGrid_3744", "Test report"},  {3, "CReportGrid_3744", "Test report"},
                 {4, "CReportGrid_3741", "Test report"},  {5, "CReportGrid_3745", "Test report"},
                 {7, "CReportGrid_3743_1", "Test report"}, {9, "CReportGrid_3747", "Test report"},
                 {13, "CReportGrid_3744", "Test report"}, {20, "CMultiplotReportGrid", "Result chart"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standard);
        // The comparison project needs its curves, so it comes from its own builder; the others
        // are plain titled projects without a measurement, which is enough to choose the form and
        // the title.
        CVantoraDoc& doc = c.standard == 20 ? comparison() : titled(project(c.standard));
        CReportView& view = open(doc);
        ASSERT_NE(view.GetGrid(), nullptr);
        EXPECT_STREQ(view.GetGrid()->metaObject()->className(), c.grid);
        EXPECT_EQ(m_frame->windowTitle(), doc.GetTitle() + " - " + c.name);
    }
}

TEST_F(ReportView, ComparisonProjectGetsTheComparisonReportWithItsLegend)
{
    CVantoraDoc& doc = comparison();
    CReportView& view = open(doc);
    CMultiplotReportGrid* grid = view.GetComparisonGrid();
    ASSERT_NE(grid, nullptr);
    using G = CMultiplotReportGrid;
    EXPECT_EQ(grid->QuickGetText(G::kLegendTitleCol, G::LegendRow(0)), "Pump A");
    EXPECT_EQ(grid->QuickGetText(G::kLegendTitleCol, G::LegendRow(1)), "Pump B");
    EXPECT_EQ(grid->QuickGetText(G::kLegendTitleCol, G::LegendRow(2)), "Fan C");
    // The row after the last curve stays empty, which also proves that the fourth name seen there
    // later comes from the update.
    EXPECT_EQ(grid->QuickGetText(G::kLegendTitleCol, G::LegendRow(3)), "");

    ASSERT_TRUE(view.IsGraphWritten()) << view.GetGraph()->GetLastError().toStdString();
    const QString file = view.GetGraph()->GetGraphFile();
    EXPECT_EQ(grid->GetPictureType().GetPath(), file);
    const auto svg = vt::charttest::readSvg(file);
    ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
    EXPECT_EQ(svg.polylines, 3) << "one curve per compared measurement";
    // Series 1 is the second curve, "Pump B", whose level is 55.0; point 5 is one inside the
    // range.
    EXPECT_DOUBLE_EQ(view.GetGraph()->Graph().m_Data[1][5].GetDouble(), 55.0);

    // A fourth measurement appears in the legend and the graph at the next update.
    addCurve(doc, "Fan D", 40.0, 4);
    // The form is kept and refilled, so the grid pointer taken above stays valid across the
    // recalculation.
    doc.Recalc(0);
    EXPECT_EQ(grid->QuickGetText(G::kLegendTitleCol, G::LegendRow(3)), "Fan D");
    EXPECT_EQ(vt::charttest::readSvg(file).polylines, 4);
}

TEST_F(ReportView, FailedGraphWriteKeepsTheViewAndShowsNoOutdatedGraph)
{
    CVantoraDoc& doc = room();
    CReportView& view = open(doc);
    CReportGrid& grid = *view.GetGrid();
    // The picture cell takes the first graph, as a paint does.
    ASSERT_TRUE(grid.GetPictureType().LoadFile());
    ASSERT_TRUE(grid.GetPictureType().HasPicture());

    // The graph's folder is replaced by a plain file: the next write fails.
    const QString blocked = m_dataDir.filePath(QStringLiteral("blocked"));
    {
        QFile f(blocked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A path below a plain file cannot be created, so the write fails in the same way on each
    // platform and without changing access rights.
    view.GetGraph()->SetGraphFile(blocked + QStringLiteral("/graph.svg"));
    CPowerDataList& list = *doc.GetList(SRC);
    QSpectrum& s = list.GetAt(list.FindIndex(1)).m_Spectrum;
    // One band of one position is changed: band 30, shown in row kRow0 + 10. That is enough to
    // tell new values in the form from the old ones.
    s.InsertSpecLine(30, 90.0, 1, QSpectrum::MS_MEASURED);
    doc.Recalc(0);

    EXPECT_FALSE(view.IsGraphWritten());
    EXPECT_EQ(m_prompt->Texts().size(), 1) << "the failure is reported once";
    EXPECT_FALSE(grid.GetPictureType().HasPicture()) << "the graph of the old levels is gone";
    // The form still shows the new values.
    EXPECT_EQ(Shown(grid, cLevel, kRow0 + 10), QSpectrum::FloatToString(doc.m_Calc.m_LW.GetSpecLine(30), 1));
    // Without this check the line above would also pass if the recalculation had left the band at
    // its old level.
    EXPECT_NE(Shown(grid, cLevel, kRow0 + 10), "74.5");

    // A folder that works again: the next update writes the graph.
    view.GetGraph()->SetGraphFile(m_dataDir.filePath(QStringLiteral("graph.svg")));
    // The failure must not stick: with a usable path the next recalculation writes again, and the
    // picture cell takes over the new path as well.
    doc.Recalc(0);
    EXPECT_TRUE(view.IsGraphWritten());
    EXPECT_TRUE(QFile::exists(m_dataDir.filePath(QStringLiteral("graph.svg"))));
    EXPECT_EQ(grid.GetPictureType().GetPath(), m_dataDir.filePath(QStringLiteral("graph.svg")));
}

TEST_F(ReportView, ChartOutOfSightAndAChartThatCannotBeMadeIsReported)
{
    // Both kinds of form are run, the one with a band table and the comparison, because each has
    // its own graph range.
    for (int standard : {1, 20}) {
        SCOPED_TRACE(standard);
        CVantoraDoc& doc = standard == 20 ? comparison() : room();
        TestReportView& view = open(doc, true);
        ASSERT_EQ(m_prompt->Texts().size(), 1);
        EXPECT_EQ(m_prompt->Texts().first(), "Create m_Graph failed");
        // The chart is asked for with the size of the form's graph area but shifted by 2000 pixels
        // both ways, which keeps it out of the visible part of the view.
        EXPECT_EQ(view.m_chartRect, view.GetGrid()->GetGraphRange().translated(2000, 2000));
        EXPECT_FALSE(view.IsGraphWritten());
        EXPECT_FALSE(QFile::exists(view.GetGraph()->GetGraphFile()));
        EXPECT_FALSE(view.GetGrid()->GetPictureType().HasPicture());
        // The picture cell knows the path although no file was written, so it simply has nothing
        // to load from there.
        EXPECT_EQ(view.GetGrid()->GetPictureType().GetPath(), view.GetGraph()->GetGraphFile());
        if (standard == 1)
            EXPECT_EQ(Shown(*view.GetGrid(), cLevel, kRow0), "74.5");
        else
            EXPECT_EQ(view.GetGrid()->QuickGetText(CMultiplotReportGrid::kLegendTitleCol, 11), "Pump A");
        // The messages add up in one prompt, so they are cleared to let the next pass expect
        // exactly one again.
        m_prompt->Clear();
    }
}

TEST_F(ReportView, ShiftedRefCurveAndExactRatingToggleAndRecalculateAll)
{
    CVantoraDoc& doc = room();
    CReportView& view = open(doc);
    // A pointer to the settings member lets both commands run through the same steps.
    const struct {
        UINT id;
        bool CAppSettings::*setting;
    } cases[] = {{ID_SHIFTED_REF_CURVE, &CAppSettings::m_bShiftedRefCurve},
                 {ID_EXACT_RATING, &CAppSettings::m_bExactRating}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const bool before = m_app.m_settings.*c.setting;
        // The list then has to hold exactly one entry after the command: one request to
        // recalculate with the options hint per toggle.
        m_mainFrame.m_recalcs.clear();
        view.ExecuteCommand(c.id);
        EXPECT_EQ(m_app.m_settings.*c.setting, !before);
        EXPECT_EQ(m_mainFrame.m_checks.value(c.id), !before);
        EXPECT_EQ(m_mainFrame.m_recalcs, QList<int>{CVantoraDoc::HINT_OPTIONS});
        // The second run brings the setting back to where it was, so the next command starts from
        // unchanged settings.
        view.ExecuteCommand(c.id);
        EXPECT_EQ(m_app.m_settings.*c.setting, before);
        EXPECT_EQ(m_mainFrame.m_checks.value(c.id), before);
        EXPECT_TRUE(state(view, c.id).IsEnabled());
    }
}

TEST_F(ReportView, OptionMarksFollowTheSettingsAndAreGreyedForAComparison)
{
    // Set before the view opens and with a mix of on and off, so that the marks can come from the
    // settings and not from a common default.
    m_app.m_settings.m_bExactRating = true;
    m_app.m_settings.m_bShiftedRefCurve = false;
    m_app.m_settings.m_bShowColCorrection = true;
    m_app.m_settings.m_bShowColNumOfAvg = false;
    m_app.m_settings.m_bShowColSatus = true;
    CVantoraDoc& doc = room(); // background correction on
    CReportView& view = open(doc);
    EXPECT_TRUE(state(view, ID_BGN_CORRECTION).IsEnabled());
    // The whole map is compared, so a mark that is absent, wrong or set for a further command
    // fails the test. The mark of the background correction follows the project, the others the
    // settings above.
    const QMap<UINT, bool> expected{{ID_EXACT_RATING, true},          {ID_SHIFTED_REF_CURVE, false},
                                    {ID_BGN_CORRECTION, true},        {ID_VIEW_CORRECTION_COLUMN, true},
                                    {ID_VIEW_AVERAGES_COLUMN, false}, {ID_VIEW_STATUS_COLUMN, true}};
    EXPECT_EQ(m_mainFrame.m_checks, expected);

    CVantoraDoc& cmp = comparison();
    // This closes the first view, so "view" is not used from here on.
    CReportView& cview = open(cmp);
    m_mainFrame.m_checks.clear();
    for (UINT id : {ID_BGN_CORRECTION, ID_SHIFTED_REF_CURVE, ID_EXACT_RATING})
        EXPECT_FALSE(state(cview, id).IsEnabled()) << id;
    // The default of true makes an absent entry fail: the mark must really have been written as
    // off.
    EXPECT_FALSE(m_mainFrame.m_checks.value(ID_BGN_CORRECTION, true));
    // Greyed does not mean unchecked: the exact rating keeps showing its setting, while the
    // background correction loses its mark in a comparison.
    EXPECT_TRUE(m_mainFrame.m_checks.value(ID_EXACT_RATING));
    // A greyed toggle reached directly changes nothing.
    m_mainFrame.m_recalcs.clear();
    cview.ExecuteCommand(ID_EXACT_RATING);
    EXPECT_TRUE(m_app.m_settings.m_bExactRating);
    EXPECT_TRUE(m_mainFrame.m_recalcs.isEmpty());
}

TEST_F(ReportView, PasteOnlyOnAnEditableFieldCopyAlways)
{
    CVantoraDoc& doc = room();
    CReportView& view = open(doc);
    CReportGrid& grid = *view.GetGrid();
    grid.GotoCell(8, 4); // the client field
    EXPECT_TRUE(state(view, ID_EDIT_PASTE).IsEnabled());
    // A level cell shows a calculated value and takes no input, so pasting is greyed there while
    // copying the same cell stays possible.
    grid.GotoCell(cLevel, kRow0);
    EXPECT_FALSE(state(view, ID_EDIT_PASTE).IsEnabled());
    EXPECT_TRUE(state(view, ID_EDIT_COPY).IsEnabled());
}

TEST_F(ReportView, ContextMenuEntriesMarksAndPosition)
{
    CVantoraDoc& doc = room();
    TestReportView& view = open(doc);
    // The point (0, 0) stands for a request without a position: the menu then opens at the mouse
    // cursor. Other points are used as given, as the second call shows with (40, 50).
    view.OnContextMenu(QPoint(0, 0));
    EXPECT_EQ(view.m_menuPoint, QCursor::pos());
    QStringList texts;
    for (const auto& item : view.m_menu)
        texts.append(item.text);
    // The texts are compared raw: "&" marks the access key and the tab separates the shortcut. The
    // order counts as well, since the checks below take the last entry as the background
    // correction.
    EXPECT_EQ(texts, (QStringList{"&Copy\tCtrl+C", "&Paste\tCtrl+V", "P&rint...\tCtrl+P", "&Multiple Print...",
                                  "Page Set&up...", "&Export...", "Export A&ll...", "-",
                                  "&Background noise correction"}));
    EXPECT_TRUE(view.m_menu.first().enabled);
    EXPECT_TRUE(view.m_menu.last().enabled);
    EXPECT_TRUE(view.m_menu.last().checked);
    view.OnContextMenu(QPoint(40, 50));
    EXPECT_EQ(view.m_menuPoint, QPoint(40, 50));

    CVantoraDoc& cmp = comparison();
    TestReportView& cview = open(cmp);
    cview.OnContextMenu(QPoint(10, 10));
    // In a comparison the entry stays in the menu but is both greyed and unchecked.
    EXPECT_FALSE(cview.m_menu.last().checked);
    EXPECT_FALSE(cview.m_menu.last().enabled);
}

TEST_F(ReportView, ResizeFillsTheClientArea)
{
    CVantoraDoc& doc = room();
    CReportView& view = open(doc);
    // Qt holds back the resize event of a hidden widget until it is shown, so the frame has to be
    // visible for the grid to follow at once.
    m_frame->show();
    view.resize(500, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.GetGrid()->geometry(), QRect(0, 0, 500, 400));
}

TEST_F(ReportView, ClosingRemovesTheGraphPictureAndLeavesTheProjectUsable)
{
    CVantoraDoc& doc = room();
    CReportView& view = open(doc);
    // Copied before the close, because the graph that knows the path is gone afterwards.
    const QString file = view.GetGraph()->GetGraphFile();
    ASSERT_TRUE(QFile::exists(file));
    m_frame.reset();
    EXPECT_FALSE(QFile::exists(file));
    // The recalculation notifies the open views, so it would run into the deleted one if closing
    // had not taken it off the project.
    EXPECT_EQ(doc.Recalc(0), 0); // no view left to call
}

} // namespace

namespace {

// Looks for an exact match of the colour, alpha included. Blended edge pixels do not count, so the
// colour needs a filled area on the page.
bool hasColor(const QImage& image, QRgb color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                return true;
    return false;
}

TEST_F(ReportView, ComparisonFormPrintsAndReachesItsLastRows)
{
    CVantoraDoc& doc = comparison();
    CReportView& view = open(doc);
    CReportGrid& grid = *view.GetGrid();
    ASSERT_EQ(grid.GetNumberRows(), CMultiplotReportGrid::kSheetRows);

    // A marked cell in the last row above the bottom frame is on the printed page.
    const long last = CMultiplotReportGrid::kBottomRow - 1;
    grid.QuickSetBackColor(30, last, QColor(255, 0, 0));
    QImage page(800, 1100, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        EXPECT_EQ(grid.PrintForm(&painter), 1);
    }
    EXPECT_TRUE(hasColor(page, qRgb(255, 0, 0))) << "row " << last << " printed";

    // End in the last column goes to that row, never into the bottom frame.
    grid.GotoCell(CReportGrid::kLastCol, 31);
    // Makes sure the cursor really stands in the last column, as the row reached by the End key is
    // checked for that column.
    ASSERT_EQ(grid.GetCurrentCol(), CReportGrid::kLastCol);
    unsigned int key = VK_END;
    grid.OnKeyDown(&key, 0);
    EXPECT_EQ(grid.GetCurrentRow(), last);
}

} // namespace

}  // namespace report_view_test
