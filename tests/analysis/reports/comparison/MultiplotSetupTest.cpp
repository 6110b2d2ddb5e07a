// The comparison graph set-up: the scale lists, the curve table's spin buttons, and what
// OK and Apply store in the project, its compared measurements and the defaults.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "analysis/reports/comparison/CMultiplotLinePicture.h"
#include "analysis/reports/comparison/CMultiplotScaleLists.h"
#include "analysis/reports/comparison/CMultiplotSetupDlg.h"
#include "analysis/reports/comparison/CMultiplotSetupGrid.h"
#include "tests/analysis/model/VantoraDocFixture.h"

namespace {

// Checks how the set-up of the comparison graph passes values between the dialog, its curve table
// and the project. The tests load a CMultiplotSetupValues into the dialog, work its controls and
// handlers directly, and read the values back after OK. Two tests start from the project's
// ShowView, which runs the set-up through the view registry, so a lambda can play the user.
// SetValues must come before OnInitDialog, which fills the controls, and OnOK before GetValues.
QStringList items(const QComboBox* list)
{
    QStringList t;
    for (int i = 0; i < list->count(); ++i)
        t.append(list->itemText(i));
    return t;
}

// The expected entries of a list, with last included when the steps reach it: (10, 50, 10) gives
// 10, 20, 30, 40, 50. The step must be positive, or the loop does not end.
QStringList numbers(int first, int last, int step)
{
    QStringList t;
    for (int v = first; v <= last; v += step)
        t.append(QString::number(v));
    return t;
}

class MultiplotSetupTest : public vt::doctest::DocTest {
protected:
    // A comparison project with nCurves measurements, curve k of colour k, pattern and
    // thickness k % 5.
    CVantoraDoc& comparison(int nCurves)
    {
        // The project belongs to the fixture; callers get a reference.
        CVantoraDoc& doc = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT));
        for (int k = 0; k < nCurves; ++k) {
            QPowerData d;
            d.m_Spectrum.SetTitle(QStringLiteral("Curve %1").arg(k + 1));
            d.m_nLineColor = k;
            // Curve 7, for example, has colour 7 and pattern and thickness 2.
            d.m_nLineStyle = k % 5;
            d.m_nLineWidth = k % 5;
            doc.GetList(CVantoraDoc::LIST_MULTIPLOT)->AddTail(d); // past the limit of ten too
        }
        return doc;
    }
    // A reference into the list, good until that entry is removed; k must be an existing curve.
    QPowerData& curveOf(CVantoraDoc& doc, int k)
    {
        CPowerDataList& list = *doc.GetList(CVantoraDoc::LIST_MULTIPLOT);
        return list.GetAt(list.FindIndex(k));
    }
    // Sends the message a spin button would send, so the tests do not depend on where its arrows
    // are drawn.
    void spin(CMultiplotSetupGrid& grid, int col, int k, int msg)
    {
        grid.OnCellTypeNotify(0, col, CMultiplotSetupGrid::CurveRow(k), msg, 0);
    }
    // One column serves both line types: the number is a thickness index or a pattern index,
    // whichever is shown at the time.
    int lineIndex(CMultiplotSetupGrid& grid, int k)
    {
        CUGCell cell;
        grid.GetCellIndirect(CMultiplotSetupGrid::kLineCol, CMultiplotSetupGrid::CurveRow(k), &cell);
        return int(cell.GetNumber());
    }
    QColor colorOf(CMultiplotSetupGrid& grid, int k)
    {
        CUGCell cell;
        grid.GetCellIndirect(CMultiplotSetupGrid::kColorCol, CMultiplotSetupGrid::CurveRow(k), &cell);
        return cell.GetBackColor();
    }
};

using vt::doctest::FakeView;

constexpr int kUp = CMultiplotSpinType::kSpinUp;
constexpr int kDown = CMultiplotSpinType::kSpinDown;

} // namespace

TEST(MultiplotScaleListsTest, ValuesFitTheGraphTypeAndTheListsShowWhatIsStored)
{
    // The maximum list starts at the range and the range list ends at the maximum, so the two
    // cannot cross: 50 and 40 give lists from 40 and up to 50. A value that is no entry, such as
    // 75, 160 or 2.2, resets both to 70 and 60 for levels or 4 and 4 for times, even if the other
    // one was good.
    const struct {
        const char* name;
        int type;
        double max, range;
        double maxOut, rangeOut;
        const char* firstMax; // first and last entries of the lists
        const char* lastRange;
    } cases[] = {
        {"levels as they are", 0, 70, 60, 70, 60, "60", "70"},
        {"maximum 50", 0, 50, 40, 50, 40, "40", "50"},
        {"levels off the tens", 0, 75, 60, 70, 60, "60", "70"},
        {"levels too high", 0, 160, 60, 70, 60, "60", "70"},
        {"times from levels", 1, 70, 60, 4, 4, "4", "4"},
        {"times of 2 s", 1, 2, 2, 2, 2, "2", "2"},
        {"times of 2.2 s", 1, 2.2, 2, 4, 4, "4", "4"},
        {"levels from times", 0, 4, 4, 70, 60, "60", "70"},
        // The range above the maximum: the lists offer the range as maximum.
        {"range above the maximum", 0, 50, 60, 60, 60, "60", "60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Build corrects both values in place, so it works on copies of the constant row.
        double max = c.max, range = c.range;
        const CMultiplotScaleLists::Lists lists = CMultiplotScaleLists::Build(c.type, &max, &range);
        EXPECT_EQ(max, c.maxOut);
        EXPECT_EQ(range, c.rangeOut);
        // Must stop the test here: first() and last() may not be called on an empty list.
        ASSERT_FALSE(lists.maxItems.isEmpty());
        ASSERT_FALSE(lists.rangeItems.isEmpty());
        EXPECT_EQ(lists.maxItems.first(), c.firstMax);
        EXPECT_EQ(lists.rangeItems.last(), c.lastRange);
        EXPECT_EQ(lists.maxItems.last(), c.type == 1 ? "16" : "150");
        EXPECT_EQ(lists.rangeItems.first(), c.type == 1 ? "1" : "10");
        // The selected entry has to be the corrected value, not the one passed in.
        EXPECT_EQ(lists.maxItems[lists.maxSel].toDouble(), max);
        EXPECT_EQ(lists.rangeItems[lists.rangeSel].toDouble(), range);
    }
}

TEST_F(MultiplotSetupTest, ScaleListsFollowGraphTypeChoicesAndAutoscale)
{
    CMultiplotSetupValues v;
    v.m_bAutoScale = false;
    v.m_dMax = 50.0;
    v.m_dRange = 40.0;
    CMultiplotSetupDlg dlg;
    dlg.SetValues(v);
    dlg.OnInitDialog();
    // Up to the stored maximum of 50; the maximum list below begins at the stored range of 40.
    EXPECT_EQ(items(dlg.GetRangeList()), numbers(10, 50, 10));
    EXPECT_EQ(items(dlg.GetMaxList()), numbers(40, 150, 10));
    EXPECT_EQ(dlg.GetMaxList()->currentText(), "50");
    EXPECT_EQ(dlg.GetRangeList()->currentText(), "40");

    // The maximum has to be raised first. While it is 50 the range list ends there, and looking
    // for 60 would find nothing.
    dlg.GetMaxList()->setCurrentIndex(dlg.GetMaxList()->findText("70"));
    dlg.OnSelchangeMax();
    EXPECT_EQ(dlg.m_dMultiplotMax, 70.0);
    dlg.GetRangeList()->setCurrentIndex(dlg.GetRangeList()->findText("60"));
    dlg.OnSelchangeRange();
    EXPECT_EQ(dlg.m_dMultiplotRange, 60.0);
    // The larger range has in turn cut 40 and 50 from the maximum list.
    EXPECT_EQ(items(dlg.GetMaxList()), numbers(60, 150, 10));

    dlg.OnReverberation();
    // 70 and 60 are no times, so both become 4, and the maximum list starts at that range.
    EXPECT_EQ(dlg.m_dMultiplotMax, 4.0);
    EXPECT_EQ(dlg.m_dMultiplotRange, 4.0);
    EXPECT_EQ(items(dlg.GetMaxList()), numbers(4, 16, 1));
    EXPECT_TRUE(dlg.GetRadio(CMultiplotSetupDlg::IDC_REVERBERATION)->isChecked());
    dlg.OnLevel();
    // 4 is no level either, so the scale goes to 70 and 60, the same pair the list test expects
    // for values that do not fit.
    EXPECT_EQ(dlg.m_dMultiplotMax, 70.0);
    EXPECT_EQ(dlg.m_dMultiplotRange, 60.0);

    dlg.OnAutoscale();
    EXPECT_TRUE(dlg.m_bMultiplotAutoScale);
    EXPECT_TRUE(dlg.GetAutoscale()->isChecked());
    EXPECT_FALSE(dlg.GetMaxList()->isEnabled());
    EXPECT_FALSE(dlg.GetRangeList()->isEnabled());
    dlg.OnReverberation();
    EXPECT_EQ(dlg.m_dMultiplotMax, 70.0) << "autoscale keeps the stored scale";
    dlg.OnAutoscale();
    EXPECT_TRUE(dlg.GetMaxList()->isEnabled());
    // The graph type was switched while autoscale was on. The levels are replaced by times at the
    // moment the fixed scale is used again.
    EXPECT_EQ(dlg.m_dMultiplotMax, 4.0);
}

TEST_F(MultiplotSetupTest, SpinButtonsWrapAndFollowTheLineType)
{
    CMultiplotSetupValues v;
    v.m_nLineType = 0;
    v.m_aLineColor[0] = 15; // white
    // Curve 1 gets different numbers for thickness and pattern, so the switch between them can be
    // seen in the same cell.
    v.m_aLineSize[1] = 4;
    v.m_aLineStyle[1] = 3;
    v.m_aLineStyle[2] = 0;
    CMultiplotSetupDlg dlg;
    dlg.SetValues(v);
    dlg.OnInitDialog();
    CMultiplotSetupGrid& grid = *dlg.GetGrid();
    EXPECT_EQ(grid.QuickGetText(0, 0), "Line style");
    EXPECT_EQ(grid.QuickGetText(2, 0), "Line color");
    EXPECT_EQ(grid.QuickGetText(4, 0), "Line title");
    // A curve without a title is shown by its number, counted from 1.
    EXPECT_EQ(grid.QuickGetText(4, CMultiplotSetupGrid::CurveRow(9)), "#10");

    spin(grid, CMultiplotSetupGrid::kColorCol, 0, kUp);
    EXPECT_EQ(colorOf(grid, 0), QColor(0, 0, 0)) << "after white comes black";
    spin(grid, CMultiplotSetupGrid::kColorCol, 0, kDown);
    // Two steps down from black: 0 wraps to 15, white, and then 14 is yellow.
    spin(grid, CMultiplotSetupGrid::kColorCol, 0, kDown);
    EXPECT_EQ(colorOf(grid, 0), QColor(255, 255, 0));
    spin(grid, CMultiplotSetupGrid::kLineCol, 1, kUp);
    EXPECT_EQ(lineIndex(grid, 1), 0) << "after the thickest comes the thinnest";
    CUGCell cell;
    grid.GetCellIndirect(CMultiplotSetupGrid::kLineCol, CMultiplotSetupGrid::CurveRow(1), &cell);
    // The picture must follow the number; this is the sample of the thinnest line.
    EXPECT_EQ(cell.GetBitmap().size(), QSize(195, 1));

    // The switch to patterns shows the patterns; a spin starts from the one shown.
    dlg.OnPattern();
    EXPECT_EQ(lineIndex(grid, 1), 3);
    spin(grid, CMultiplotSetupGrid::kLineCol, 2, kDown);
    EXPECT_EQ(lineIndex(grid, 2), 4) << "before solid comes dash-dot-dot";
    grid.GetCellIndirect(CMultiplotSetupGrid::kLineCol, CMultiplotSetupGrid::CurveRow(2), &cell);
    EXPECT_EQ(cell.GetBitmap(), CMultiplotLinePicture::PatternPicture(4));

    // A click on the up arrow of a colour field spins it as well.
    QRect rect;
    grid.GetCellRect(CMultiplotSetupGrid::kColorCol, CMultiplotSetupGrid::CurveRow(3), &rect);
    // Three pixels from the right edge and one below the top, within the upper arrow.
    QPoint up(rect.right() - 3, rect.top() + 1);
    grid.OnLClicked(CMultiplotSetupGrid::kColorCol, CMultiplotSetupGrid::CurveRow(3), 0, &rect, &up, 1);
    // The colour index of curve 3 was left at its default of 0, so one step up gives 1.
    EXPECT_EQ(colorOf(grid, 3), CMultiplotLinePicture::Color(1));

    // OK moves the contents of the table into the values; before it GetValues would miss the
    // spins.
    dlg.OnOK();
    const CMultiplotSetupValues out = dlg.GetValues();
    EXPECT_EQ(out.m_nLineType, 1);
    // The result of the three colour spins: 15 to 0, back to 15, then 14.
    EXPECT_EQ(out.m_aLineColor[0], 14);
    EXPECT_EQ(out.m_aLineColor[3], 1);
    EXPECT_EQ(out.m_aLineStyle[2], 4);
    EXPECT_EQ(out.m_aLineSize[1], 4) << "the thickness spin was discarded by the switch";
}

TEST_F(MultiplotSetupTest, OkStoresTheFirstTenCurvesAndTheDefaults)
{
    // Two curves more than the table has rows, to see that they are left alone.
    CVantoraDoc& doc = comparison(12);
    doc.m_ReportInfo.m_sMethodTitle = QStringLiteral("Old title");
    FakeView& chart = addView(doc, CVantoraDoc::VIEW_TESTREPORT);
    QList<QStringList> shownTitles;
    // What the fixture's registry reports as the user's answer; with true the project takes the
    // values over.
    m_views.m_bSetupOk = true;
    // Runs inside ShowView below, so the locals captured by reference are still alive.
    m_views.m_edit = [&](CMultiplotSetupValues& values) {
        CMultiplotSetupDlg dlg;
        dlg.SetValues(values);
        dlg.OnInitDialog();
        CMultiplotSetupGrid& grid = *dlg.GetGrid();
        QStringList t;
        for (int k = 0; k < 10; ++k) {
            t.append(grid.QuickGetText(CMultiplotSetupGrid::kTitleCol, CMultiplotSetupGrid::CurveRow(k)));
            CUGCell cell;
            grid.GetCellIndirect(CMultiplotSetupGrid::kTitleCol, CMultiplotSetupGrid::CurveRow(k), &cell);
            EXPECT_TRUE(cell.GetReadOnly()) << "titles are not edited here";
        }
        shownTitles.append(t);
        EXPECT_EQ(dlg.GetTitleEdit()->text(), "Old title");
        // Sets line type 0, so the line spins that follow change thickness and leave the patterns
        // alone.
        dlg.OnThickness();
        for (int k = 0; k < 10; ++k) {
            spin(grid, CMultiplotSetupGrid::kColorCol, k, kUp);
            spin(grid, CMultiplotSetupGrid::kLineCol, k, kUp);
        }
        dlg.GetTitleEdit()->setText(QStringLiteral("Three speeds"));
        dlg.GetAxisEdit()->setText(QStringLiteral("Sound pressure level"));
        // A toggle: the new project starts with autoscale on, and this turns it off.
        dlg.OnAutoscale();
        dlg.OnOK();
        values = dlg.GetValues();
    };
    doc.ShowView(CVantoraDoc::VIEW_SETTINGS, 0, true);

    // The dialog ran once, and the list can be indexed below.
    ASSERT_EQ(shownTitles.size(), 1);
    EXPECT_EQ(shownTitles[0].first(), "Curve 1");
    EXPECT_EQ(shownTitles[0].last(), "Curve 10");
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const QPowerData& c = curveOf(doc, k);
        EXPECT_EQ(c.m_nLineColor, (k + 1) % 16);
        // Five thicknesses, so the spin wraps: curve 4 goes from 4 to 0 and curve 9 does the same.
        EXPECT_EQ(c.m_nLineWidth, (k % 5 + 1) % 5);
        EXPECT_EQ(c.m_nLineStyle, k % 5) << "patterns were not shown";
        // OK also writes the settings of each place to the defaults, which the end of this test
        // relies on.
        EXPECT_EQ(m_app.m_settings.m_aLineColor[k], (k + 1) % 16);
        EXPECT_EQ(m_app.m_settings.m_aLineSize[k], (k % 5 + 1) % 5);
    }
    EXPECT_EQ(curveOf(doc, 10).m_nLineColor, 10) << "beyond the tenth nothing changes";
    EXPECT_EQ(curveOf(doc, 11).m_nLineWidth, 1);
    EXPECT_EQ(doc.m_nLineType, 0);
    EXPECT_FALSE(doc.m_bAutoScale);
    EXPECT_EQ(doc.m_ReportInfo.m_sMethodTitle, "Three speeds");
    EXPECT_EQ(doc.m_ReportInfo.m_sQuantity, "Sound pressure level");
    EXPECT_EQ(m_app.m_settings.m_sGraphTitle, "Three speeds");
    EXPECT_FALSE(m_app.m_settings.m_bMultiplotAutoScale);
    // One update for the whole set-up, not one for each changed curve.
    EXPECT_EQ(chart.m_hints, QList<int>{CVantoraDoc::HINT_ALL});

    // A measurement added later takes the settings of its position.
    CPowerDataList& list = *doc.GetList(CVantoraDoc::LIST_MULTIPLOT);
    list.RemoveAll();
    // The new measurements carry no settings of their own. The fourth gets what curve 4 was given
    // above: colour 3 + 1 = 4 and thickness 4.
    for (int k = 0; k < 4; ++k)
        ASSERT_EQ(doc.AddMeasurement(QPowerData(), false), 0);
    EXPECT_EQ(curveOf(doc, 3).m_nLineColor, 4);
    EXPECT_EQ(curveOf(doc, 3).m_nLineWidth, 4);
}

TEST_F(MultiplotSetupTest, ApplyStoresInTheProjectOnlyAndCancelKeepsIt)
{
    CVantoraDoc& doc = comparison(3);
    FakeView& chart = addView(doc, CVantoraDoc::VIEW_TESTREPORT);
    // A full copy, because the comparison at the end needs the defaults as they were before Apply.
    const CAppSettings before = m_app.m_settings;
    bool applied = false;
    // The set-up as the project runs it, then Apply and Cancel.
    struct Views : vt::doctest::FakeViews {
        std::function<void(CMultiplotSetupValues&)> run;
        bool RunMultiplotSetup(CMultiplotSetupValues& v) override
        {
            run(v);
            // False stands for Cancel, so what the project receives can have come from Apply
            // alone.
            return false;
        }
    } views;
    // The local registry replaces the fixture's for one call. The old one has to be put back
    // before views goes out of scope.
    IViewRegistry* prev = SetViewRegistry(&views);
    views.run = [&](CMultiplotSetupValues& values) {
        CMultiplotSetupDlg dlg;
        dlg.SetValues(values);
        dlg.OnInitDialog();
        dlg.OnPattern();
        // Pattern 0 becomes 1, and on the next line colour 2 becomes 1.
        spin(*dlg.GetGrid(), CMultiplotSetupGrid::kLineCol, 0, kUp);
        spin(*dlg.GetGrid(), CMultiplotSetupGrid::kColorCol, 2, kDown);
        dlg.OnReverberation();
        dlg.GetAxisEdit()->setText(QStringLiteral("Reverberation time"));
        // Stores into the project while the dialog is still open. The passed values are not
        // written back afterwards.
        dlg.OnApply();
        applied = true;
        dlg.reject();
    };
    doc.ShowView(CVantoraDoc::VIEW_SETTINGS, 0, true);
    // Placed before the checks: a failing ASSERT leaves the test at once and would otherwise skip
    // the restore.
    SetViewRegistry(prev);

    ASSERT_TRUE(applied);
    EXPECT_EQ(curveOf(doc, 0).m_nLineStyle, 1);
    EXPECT_EQ(curveOf(doc, 2).m_nLineColor, 1);
    // Curve 1 was created with colour 1, so equal numbers here do not mean it was changed along
    // with curve 2.
    EXPECT_EQ(curveOf(doc, 1).m_nLineColor, 1) << "unchanged curves keep theirs";
    EXPECT_EQ(doc.m_nLineType, 1);
    EXPECT_EQ(doc.m_nGraphType, 1);
    EXPECT_EQ(doc.m_ReportInfo.m_sQuantity, "Reverberation time");
    EXPECT_EQ(chart.m_hints, QList<int>{CVantoraDoc::HINT_ALL});
    EXPECT_EQ(m_app.m_settings.m_aLineColor, before.m_aLineColor) << "Apply leaves the defaults";
    // The project now has graph type 1, while the default for new projects stays as it was.
    EXPECT_EQ(m_app.m_settings.m_nMultiplotGraphType, before.m_nMultiplotGraphType);
    EXPECT_EQ(m_app.m_settings.m_sAxisTitle, before.m_sAxisTitle);
}
