// The windows a measurement table opens, driven by their widgets in the program as its
// user starts it: View > Properties with several measurements selected, the page
// set-up's margin arrows, and the number File > New gives after File > Open.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWizard>

#include "platform/grid/CUGCtrl.h" // before the views, whose getters need it
#include "analysis/app/commands/AppCommands.h"
#include "analysis/app/wizard/CNewProjectSheet.h"
#include "analysis/app/wizard/CStandardPage.h"
#include "analysis/reports/printing/CPageSetupDlg.h"
#include "analysis/reports/tableview/CTabView.h"
#include "analysis/tables/CTabGrid.h"
#include "platform/meastool/gui/CGraphWindow.h"
#include "platform/meastool/gui/CGraphWindows.h"
#include "tests/analysis/GridInput.h"
#include "tests/analysis/app/ProgramFixture.h"
#include "tests/common/ModalWatch.h"
#include "tests/system/RoadDriver.h"

namespace vt::programtest {
namespace {

using testsupport::ModalWatch;
using vt::doctest::levelSet;

void key(QWidget* w, int k, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

class ProgramTableWindowsTest : public ProgramTest {
protected:
    CTabView* surfaceTable(CVantoraDoc& doc) { return dynamic_cast<CTabView*>(open(doc, CVantoraDoc::LIST_SURFACE, 1)); }
    QList<CGraphWindow*> graphs() const { return m_program->GraphWindows().OpenWindows(); }
};

// With two measurements selected by their headings, View > Properties still shows a
// graph: the one of the measurement of the current column, as with one selected.
TEST_F(ProgramTableWindowsTest, PropertiesOfSeveralSelectedMeasurementsShowsTheCurrentOne)
{
    CVantoraDoc& doc = newProject();
    for (double level : {60.0, 70.0, 80.0})
        doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, level), false);
    doc.Recalc(CVantoraDoc::HINT_ALL);
    CTabView* view = surfaceTable(doc);
    ASSERT_NE(view, nullptr);
    CTabGrid& grid = *view->GetGrid();
    const int second = grid.GroupColumn(2);
    vt::gridtest::Click(grid, grid.GroupColumn(1), -1);
    vt::gridtest::Click(grid, second, -1, Qt::ControlModifier);
    ASSERT_EQ(grid.m_arrSelGroups, (QList<int>{1, 2}));
    ASSERT_EQ(grid.GetCurrentCol(), second) << "the last heading clicked";

    ASSERT_TRUE(road::choose(frame(), QStringLiteral("View"), QStringLiteral("Properties")))
        << "the menu item is enabled";
    ASSERT_EQ(graphs().size(), 1);
    const CGraphContent& content = graphs().first()->Content();
    ASSERT_EQ(content.m_curves.size(), 1) << "one data set, not the list";
    EXPECT_EQ(content.m_curves[0].m_sTitle, QStringLiteral("M 70"));
    EXPECT_TRUE(m_prompt->Shown().isEmpty());
    m_program->GraphWindows().CloseAll();
}

// An arrow of one margin shows both stored margins: a number typed into the other field
// and not taken is not stored behind the user's back. The new margins go to the table,
// the legend page keeps the margins of the view's making.
TEST_F(ProgramTableWindowsTest, PageSetupArrowsShowTheStoredMarginsInBothFields)
{
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 60.0), false);
    doc.Recalc(CVantoraDoc::HINT_ALL);
    CTabView* view = surfaceTable(doc);
    ASSERT_NE(view, nullptr);
    const CPageSetup before = app().GetSettings().m_PageSetup_MeasTab;
    ASSERT_EQ(before.m_nTopMargin, 30);
    ASSERT_EQ(before.m_nLeftMargin, 12);

    QString shownLeft, shownTop;
    ModalWatch watch([&](QWidget* w) {
        auto* dlg = dynamic_cast<CPageSetupDlg*>(w);
        ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
        QSpinBox* left = dlg->MarginSpin(CPageSetupForm::fieldLeft);
        QSpinBox* top = dlg->MarginSpin(CPageSetupForm::fieldTop);
        QLineEdit* leftEdit = left->findChild<QLineEdit*>();
        left->setFocus();
        leftEdit->selectAll();
        key(leftEdit, Qt::Key_4, QStringLiteral("4"));
        key(leftEdit, Qt::Key_4, QStringLiteral("4"));
        ASSERT_EQ(leftEdit->text(), QStringLiteral("44"));
        top->setFocus();
        key(top, Qt::Key_Up);
        shownLeft = leftEdit->text();
        shownTop = top->findChild<QLineEdit*>()->text();
        dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_TRUE(road::choose(frame(), QStringLiteral("File"), QStringLiteral("Page Setup")));
    ASSERT_TRUE(watch.Seen());
    EXPECT_FALSE(watch.TimedOut());
    EXPECT_EQ(shownTop, QStringLiteral("31"));
    EXPECT_EQ(shownLeft, QStringLiteral("12")) << "the stored margin, not the 44 typed";
    EXPECT_EQ(app().GetSettings().m_PageSetup_MeasTab.m_nTopMargin, 31);
    EXPECT_EQ(app().GetSettings().m_PageSetup_MeasTab.m_nLeftMargin, 12);
    EXPECT_EQ(view->GetGrid()->GetModel().PrintGetOption(UG_PRINT_TOPMARGIN), 31);
    ASSERT_NE(view->GetLegendGrid(), nullptr);
    EXPECT_EQ(view->GetLegendGrid()->GetModel().PrintGetOption(UG_PRINT_TOPMARGIN), 30);
    EXPECT_TRUE(m_prompt->Shown().isEmpty());
}

// Projects 1 to 3 saved and opened again: File > New, through its wizard, makes 4.
TEST_F(ProgramTableWindowsTest, FileNewAfterOpenTakesTheNextNumber)
{
    for (int i = 0; i < 3; ++i)
        newProject();
    ASSERT_NO_FATAL_FAILURE(saveAndReopen(Path(QStringLiteral("Three.vqa"))));
    QList<int> numbers;
    for (const CVantoraDoc* doc : app().GetProjects())
        numbers.append(doc->m_nProjectNo);
    ASSERT_EQ(numbers, (QList<int>{1, 2, 3}));

    ModalWatch watch([&](QWidget* w) {
        auto* sheet = dynamic_cast<CNewProjectSheet*>(w);
        ASSERT_NE(sheet, nullptr) << w->metaObject()->className();
        sheet->StandardPage()->AddToProjectsBox()->setChecked(true);
        for (int i = 0; i < 5 && sheet->nextId() != -1; ++i)
            sheet->button(QWizard::NextButton)->click();
        sheet->button(QWizard::FinishButton)->click();
    });
    ASSERT_TRUE(road::choose(frame(), QStringLiteral("File"), QStringLiteral("New")));
    ASSERT_TRUE(watch.Seen());
    const QList<CVantoraDoc*> projects = app().GetProjects();
    ASSERT_EQ(projects.size(), 4);
    EXPECT_EQ(projects.last()->m_nProjectNo, 4);
    EXPECT_EQ(CVantoraDoc::GetProjectCounter(), 4u);
}

// Edit > Add Measurement in the reverberation table: every group's T column, the one
// from the project and the one added, is 45 wide.
TEST_F(ProgramTableWindowsTest, AddInTheReverberationTableGivesEveryGroupItsWidth)
{
    CVantoraDoc& doc = newProject(1, 1);
    doc.AddMeasurement(vt::doctest::reverbSet(1.5), false);
    doc.Recalc(CVantoraDoc::HINT_ALL);
    auto* view = dynamic_cast<CTabView*>(open(doc, CVantoraDoc::LIST_REVERB, 1));
    ASSERT_NE(view, nullptr);
    CTabGrid& grid = *view->GetGrid();
    ASSERT_EQ(grid.m_nGroups, 1);
    ASSERT_TRUE(road::choose(frame(), QStringLiteral("Edit"), QStringLiteral("Add Measurement")));
    ASSERT_EQ(grid.m_nGroups, 2);
    for (int g = 1; g <= 2; ++g)
        EXPECT_EQ(grid.GetColWidth(grid.GroupColumn(g)), 45) << "group " << g;
}

} // namespace
} // namespace vt::programtest
