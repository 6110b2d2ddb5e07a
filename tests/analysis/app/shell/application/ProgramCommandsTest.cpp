// The command tables of the assembled program: every item of the main menu, the toolbar
// and the keys, in every kind of window, and the tree's menu on every kind of node. A
// command is routed to a handler and enabled exactly where its window enables it.
#include "tests/analysis/app/ProgramFixture.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include <set>

namespace vt::programtest {
namespace {

using vt::doctest::levelSet;

constexpr UINT ID_FILE_PRINT_PREVIEW = 57609; // no menu item, button or key

// The windows the walk passes through, in this order.
enum State { START, PROJECT, TABLE, RESULT, REPORT, COMPARE, STATES };
const char* const kStateNames[STATES] = {"start", "project", "table", "result", "report", "compare"};

// Per state: '1' enabled, 'r' routed but disabled, '0' disabled, '-' not looked at here.
struct Row {
    UINT nID;
    const char* states;
};

// start: no project; project: one, no window; table: its surface table; result: its
// result table; report: its test report; compare: the table of a comparison project.
const Row kMainFrame[] = {
    // File
    {ID_FILE_NEW, "111111"},
    {ID_FILE_OPEN, "111111"},
    {ID_FILE_CLOSE_WORKSPACE, "111111"},
    {ID_FILE_SAVE, "r11111"},
    {ID_FILE_SAVE_AS, "r11111"},
    {ID_FILE_IMPORT, "000000"},    // the tree's, while it has the focus
    {ID_FILE_EXPORT, "00111r"},    // the project's; not for a comparison
    {ID_FILE_EXPORT_ALL, "00111r"},
    {ID_FILE_PRINT, "001111"},
    {ID_FILE_PRINT_DIRECT, "001111"},
    {ID_FILE_PRINT_SETUP, "111111"},
    {ID_FILE_MULTIPLE_PRINT, "001110"},
    {ID_FILE_PAGE_SETUP, "001111"},
    {ID_FILE_PRINT_PREVIEW, "001111"},
    {ID_FILE_MRU_FILE1, "111111"},
    {ID_APP_EXIT, "111111"},
    // Edit
    {ID_EDIT_COPY, "001111"},
    {ID_EDIT_PASTE, "001--1"},     // result and report: only in an editable field
    {ID_ADD_MEASUREMENT, "001001"},
    {ID_DELETE_MEASUREMENT, "00r00r"}, // only with whole measurements selected
    {ID_INCLUDE_MEASUREMENT, "00r000"},
    {ID_EXCLUDE_MEASUREMENT, "00r000"},
    {ID_RENAME, "000000"},         // the tree's
    // View
    {ID_VIEW_TOOLBAR, "111111"},
    {ID_VIEW_STATUS_BAR, "111111"},
    {ID_VIEW_TREEBAR, "111111"},
    {ID_OPEN_WINDOW, "000000"},    // the tree's
    {ID_VIEW_CORRECTION_COLUMN, "001000"},
    {ID_VIEW_AVERAGES_COLUMN, "001000"},
    {ID_VIEW_STATUS_COLUMN, "001000"},
    {ID_PROPERTIES, "001000"},
    // Tools
    {ID_TOOLS_DRIFTEL, "r11111"},
    {ID_TOOLS_MIRELDA, "r11111"},
    // Extras
    {ID_CORRECTIONS_SETUP, "111111"},
    {ID_OPTIONS, "111111"},
    {ID_FREQ_RANGE, "00111r"},   // a comparison has none
    {ID_REF_SOURCE_THIRD, "1rrrrr"},
    {ID_REF_SOURCE_OCTAVE, "1rrrrr"},
    {ID_BGN_CORRECTION, "rr111r"},
    // Window
    {ID_WINDOW_CASCADE, "rr1111"},
    {ID_WINDOW_TILE_HORZ, "rr1111"},
    {ID_WINDOW_ARRANGE, "rr1111"},
    // Help
    {ID_HELP_CONTENTS, "111111"},
    {ID_APP_ABOUT, "111111"},
    // Keys and commands without a menu item
    {ID_EDIT_CUT, "000000"},  // the edit fields' own keys
    {ID_EDIT_UNDO, "000000"},
    {ID_ESCAPE, "rrrrrr"},    // an embedded document's; none here
    {ID_NEXT_PANE, "111111"},
    {ID_PREV_PANE, "111111"},
    {ID_HIDDEN_TOOL, "111111"}, // Ctrl+Alt+F8: all projects into one workbook
    {ID_SHIFTED_REF_CURVE, "rr111r"},
    {ID_EXACT_RATING, "rr111r"},
};

class ProgramCommandsTest : public ProgramTest {
protected:
    QChar stateOf(UINT nID)
    {
        if (enabled(nID))
            return QLatin1Char('1');
        return routed(nID) ? QLatin1Char('r') : QLatin1Char('0');
    }
    // Compares what every command shows now with column state of the table.
    void check(int state)
    {
        SCOPED_TRACE(kStateNames[state]);
        for (const Row& row : kMainFrame) {
            const char want = row.states[state];
            if (want == '-')
                continue;
            const QChar got = stateOf(row.nID);
            // '0' asks only for a disabled command; a handler may be there.
            if (want == '0')
                EXPECT_NE(got, QLatin1Char('1')) << row.nID;
            else
                EXPECT_EQ(got, QLatin1Char(want)) << row.nID;
        }
    }
    void focusOutsideTheTree()
    {
        frame().GetMdiArea()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
};

TEST_F(ProgramCommandsTest, EveryMenuItemButtonAndKeyAnswersInEveryWindow)
{
    check(START);

    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 70.0), false);
    doc.Recalc(CVantoraDoc::HINT_ALL);
    focusOutsideTheTree();
    check(PROJECT);

    ASSERT_NE(open(doc, CVantoraDoc::LIST_SURFACE, 1), nullptr);
    check(TABLE);
    ASSERT_NE(open(doc, CVantoraDoc::VIEW_RESULT), nullptr);
    check(RESULT);
    ASSERT_NE(open(doc, CVantoraDoc::VIEW_TESTREPORT), nullptr);
    check(REPORT);

    CVantoraDoc& multi = newProject(20, 1);
    multi.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    ASSERT_NE(open(multi, CVantoraDoc::LIST_MULTIPLOT, 1), nullptr);
    check(COMPARE);
}

TEST_F(ProgramCommandsTest, TheMenusAndTheToolbarHoldTheirCommandsInOrder)
{
    auto ids = [](const QList<QAction*>& actions) {
        QList<UINT> list;
        for (QAction* a : actions)
            list.append(a->isSeparator() ? 0u : a->data().toUInt());
        return list;
    };
    const QList<UINT> toolbar = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_FILE_PRINT, 0, ID_FILE_IMPORT,
                                 ID_FILE_EXPORT, 0, ID_EDIT_COPY, ID_EDIT_PASTE, ID_ADD_MEASUREMENT,
                                 ID_DELETE_MEASUREMENT, ID_INCLUDE_MEASUREMENT, ID_EXCLUDE_MEASUREMENT, 0,
                                 ID_OPEN_WINDOW, ID_PROPERTIES, 0, ID_TOOLS_DRIFTEL, ID_TOOLS_MIRELDA, 0,
                                 ID_APP_ABOUT};
    EXPECT_EQ(ids(frame().m_wndToolBar->actions()), toolbar);
    const QList<UINT> extras = {ID_CORRECTIONS_SETUP, ID_OPTIONS, ID_FREQ_RANGE, ID_REF_SOURCE_THIRD,
                                ID_REF_SOURCE_OCTAVE, ID_BGN_CORRECTION};
    ASSERT_NE(frame().GetMenu(QStringLiteral("Extras")), nullptr);
    EXPECT_EQ(ids(frame().GetMenu(QStringLiteral("Extras"))->actions()), extras);
    // Every command of the table has its action with the keys of the frame.
    for (const Row& row : kMainFrame)
        if (row.nID != ID_FILE_PRINT_DIRECT && row.nID != ID_FILE_PRINT_PREVIEW) {
            EXPECT_NE(frame().GetAction(row.nID), nullptr) << row.nID;
        }
}

TEST_F(ProgramCommandsTest, ProjectWindowsShowTheMenuWithoutTheReferenceSourceItems)
{
    auto shown = [this] {
        return frame().GetAction(ID_REF_SOURCE_THIRD)->isVisible()
            && frame().GetAction(ID_REF_SOURCE_OCTAVE)->isVisible();
    };
    auto hidden = [this] {
        return !frame().GetAction(ID_REF_SOURCE_THIRD)->isVisible()
            && !frame().GetAction(ID_REF_SOURCE_OCTAVE)->isVisible();
    };
    EXPECT_TRUE(shown());
    CVantoraDoc& doc = newProject();
    ASSERT_NE(open(doc, CVantoraDoc::VIEW_RESULT), nullptr);
    EXPECT_TRUE(hidden());
    // The rest of the Extras menu stays.
    EXPECT_TRUE(frame().GetAction(ID_BGN_CORRECTION)->isVisible());
    closeWindows();
    EXPECT_TRUE(shown());
}

TEST_F(ProgramCommandsTest, TheTreesMenuAnswersOnEveryKindOfNode)
{
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    // Copy and Paste of the tree are looked at where the workspace's copy is.
    const UINT ids[] = {ID_EDIT_COPY, ID_EDIT_PASTE, ID_DELETE_MEASUREMENT, ID_OPEN_WINDOW, ID_RENAME,
                        ID_PROPERTIES, ID_FILE_IMPORT, ID_FILE_EXPORT, ID_FILE_EXPORT_ALL, ID_VIEW_TREEBAR};
    const struct {
        QStringList path; // empty: the root; "." the project
        const char* states;
    } cases[] = {
        {{}, "--00000001"},
        {{"."}, "--10111111"},
        {{"Results"}, "--00000111"},
        {{"Results", "Test report"}, "--01000111"},
        {{"Measurement data"}, "--00001111"},
        {{"Measurement data", "Surface data"}, "--00011111"},
        {{"Measurement data", "Surface data", "Average"}, "--01010111"},
        {{"Measurement data", "Surface data", "M 80"}, "--11110111"},
    };
    for (const auto& c : cases) {
        QTreeWidgetItem* item = c.path.isEmpty() ? tree().topLevelItem(0)
                              : c.path == QStringList{"."} ? node(doc.m_hProjectItem)
                                                            : at(doc, c.path);
        select(item);
        ASSERT_TRUE(frame().TreeHasFocus());
        QString states;
        for (UINT nID : ids)
            states += QString(enabled(nID) ? QLatin1Char('1') : routed(nID) ? QLatin1Char('r') : QLatin1Char('0'));
        QString want = QString::fromLatin1(c.states);
        for (int i = 0; i < want.size(); ++i) {
            if (want[i] == QLatin1Char('-'))
                want[i] = states[i];
            else if (want[i] == QLatin1Char('0') && states[i] == QLatin1Char('r'))
                want[i] = QLatin1Char('r'); // disabled, with a handler
        }
        EXPECT_EQ(states, want) << item->text(0).toStdString();
        // Every command of the menu has its handler while the tree has the focus.
        for (UINT nID : ids)
            EXPECT_TRUE(routed(nID)) << item->text(0).toStdString() << " " << nID;
    }
}

} // namespace
} // namespace vt::programtest
