// A command's state does not depend on how its menu was opened or on the window that was
// active before: menus opened with the keyboard and with the mouse, the tree's commands
// after its menu, the calculation options in every project window, and the window that is
// active after File > New and after Multiple Print.
#include "tests/analysis/app/ProgramFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWizard>

#include "analysis/app/wizard/CNewProjectSheet.h"
#include "analysis/app/wizard/CStandardPage.h"
#include "analysis/reports/printing/CMultiplePrintDlg.h"
#include "tests/analysis/reports/PdfFixture.h"
#include "tests/common/ModalWatch.h"

namespace vt::programtest {
namespace {

using testsupport::ModalWatch;

enum class Way { keyboard, mouse };
const char* const kWayNames[] = {"keyboard", "mouse"};

class ProgramMenuKeysTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        m_destination.m_sPath = QDir(vt::test::artifactDir()).filePath(QStringLiteral("MenuKeys.pdf"));
    }
    QAction* topOf(const QString& sTitle)
    {
        for (QAction* a : frame().menuBar()->actions())
            if (a->menu() && a->text().remove(QLatin1Char('&')) == sTitle)
                return a;
        return nullptr;
    }
    // Opens a menu of the menu bar as a user does: Alt and its letter, or a click.
    QMenu* openMenu(const QString& sTitle, Way way)
    {
        QAction* top = topOf(sTitle);
        if (!top)
            return nullptr;
        if (way == Way::keyboard) {
            const qsizetype amp = top->text().indexOf(QLatin1Char('&'));
            const QChar letter = top->text().at(amp + 1).toUpper();
            QTest::keyClick(&frame(), Qt::Key(letter.unicode()), Qt::AltModifier);
        } else {
            QMenuBar* bar = frame().menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        }
        QApplication::processEvents();
        // The toolbar and the menu follow the commands on the frame's idle update too.
        frame().UpdateCommandUI();
        return top->menu()->isVisible() ? top->menu() : nullptr;
    }
    void closeMenu(QMenu* pMenu)
    {
        pMenu->close();
        if (QApplication::focusWidget() == frame().menuBar())
            QTest::keyClick(frame().menuBar(), Qt::Key_Escape);
        QApplication::processEvents();
        frame().UpdateCommandUI();
    }
    // Chooses an item of an open menu with its letter or a click.
    void chooseIn(QMenu* pMenu, UINT nID, Way way)
    {
        QAction* item = frame().GetAction(nID);
        ASSERT_TRUE(item && pMenu->actions().contains(item));
        if (way == Way::keyboard) {
            pMenu->setActiveAction(item);
            QTest::keyClick(pMenu, Qt::Key_Return);
        } else {
            QTest::mouseClick(pMenu, Qt::LeftButton, {}, pMenu->actionGeometry(item).center());
        }
        QApplication::processEvents();
    }
    void clickTree(QTreeWidgetItem* pItem)
    {
        tree().scrollToItem(pItem);
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().visualItemRect(pItem).center());
        QApplication::processEvents();
    }
    CVantoraDoc* docOf(QMdiSubWindow* pWindow) const
    {
        auto* child = qobject_cast<CChildFrame*>(pWindow);
        CView* view = child ? child->GetView() : nullptr;
        return view ? dynamic_cast<CVantoraDoc*>(view->GetDocument()) : nullptr;
    }
    UINT windowOf(QMdiSubWindow* pWindow) const
    {
        auto* child = qobject_cast<CChildFrame*>(pWindow);
        auto* window = child ? dynamic_cast<IViewWindow*>(child->GetView()) : nullptr;
        return window ? window->GetControlId() : 0;
    }
    // Lets the events run until the active window is the project's window, or the bound.
    bool becomesActive(const CVantoraDoc& doc, UINT nWindow)
    {
        QElapsedTimer clock;
        clock.start();
        do {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            QMdiSubWindow* active = frame().GetMdiArea()->activeSubWindow();
            if (active && docOf(active) == &doc && windowOf(active) == nWindow)
                return frame().GetMdiArea()->subWindowList(QMdiArea::StackingOrder).last() == active;
        } while (clock.elapsed() < 3000);
        return false;
    }

    vt::printtest::PdfDestination m_destination;
    vt::printtest::ScopedPrintDestination m_installed{&m_destination};
};

// With the project selected in the tree, the tree's commands stay enabled in a menu opened
// with the keyboard or the mouse, and afterwards for the toolbar.
TEST_F(ProgramMenuKeysTest, TheTreesCommandsHoldInMenusOpenedEitherWay)
{
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    doc.Recalc(CVantoraDoc::HINT_ALL);
    for (Way way : {Way::keyboard, Way::mouse}) {
        SCOPED_TRACE(kWayNames[int(way)]);
        clickTree(node(doc.m_hProjectItem));
        ASSERT_TRUE(frame().TreeHasFocus());
        const struct {
            const char* menu;
            std::initializer_list<UINT> ids;
        } menus[] = {{"File", {ID_FILE_IMPORT, ID_FILE_EXPORT, ID_FILE_EXPORT_ALL}},
                     {"Edit", {ID_EDIT_COPY, ID_DELETE_MEASUREMENT, ID_RENAME}}};
        for (const auto& m : menus) {
            QMenu* menu = openMenu(QString::fromLatin1(m.menu), way);
            ASSERT_NE(menu, nullptr) << m.menu;
            for (UINT id : m.ids)
                EXPECT_TRUE(frame().GetAction(id)->isEnabled()) << m.menu << " " << id;
            closeMenu(menu);
            for (UINT id : m.ids)
                EXPECT_TRUE(frame().GetAction(id)->isEnabled()) << "after the menu " << id;
        }
    }
}

// Extras > Background noise correction answers in a table and a result table opened
// before any test report.
TEST_F(ProgramMenuKeysTest, TheCalculationOptionsAreEnabledInEveryProjectWindow)
{
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    doc.Recalc(CVantoraDoc::HINT_ALL);
    for (Way way : {Way::keyboard, Way::mouse})
        for (UINT window : {UINT(CVantoraDoc::VIEW_RESULT), UINT(CVantoraDoc::LIST_SURFACE),
                            UINT(CVantoraDoc::VIEW_TESTREPORT)}) {
            SCOPED_TRACE(testing::Message() << kWayNames[int(way)] << " window " << window);
            ASSERT_NE(open(doc, window, window == UINT(CVantoraDoc::LIST_SURFACE) ? 1 : 0), nullptr);
            QMenu* extras = openMenu(QStringLiteral("Extras"), way);
            ASSERT_NE(extras, nullptr);
            for (UINT id : {ID_BGN_CORRECTION, ID_SHIFTED_REF_CURVE, ID_EXACT_RATING})
                EXPECT_TRUE(frame().GetAction(id)->isEnabled()) << id;
            closeMenu(extras);
            closeWindows();
        }
}

// File > New's test report is the active window on top, whichever window was active.
TEST_F(ProgramMenuKeysTest, FileNewShowsTheNewTestReportOnTop)
{
    app().GetSettings().m_nPopupWindow = CVantoraDoc::VIEW_TESTREPORT;
    CVantoraDoc& first = newProject();
    for (Way way : {Way::keyboard, Way::mouse}) {
        SCOPED_TRACE(kWayNames[int(way)]);
        ASSERT_NE(open(first, CVantoraDoc::VIEW_RESULT), nullptr);
        ModalWatch watch([&](QWidget* w) {
            auto* sheet = dynamic_cast<CNewProjectSheet*>(w);
            ASSERT_NE(sheet, nullptr);
            sheet->StandardPage()->AddToProjectsBox()->setChecked(true);
            for (int i = 0; i < 5 && sheet->nextId() != -1; ++i)
                sheet->button(QWizard::NextButton)->click();
            sheet->button(QWizard::FinishButton)->click();
        });
        QMenu* file = openMenu(QStringLiteral("File"), way);
        ASSERT_NE(file, nullptr);
        chooseIn(file, ID_FILE_NEW, way);
        ASSERT_TRUE(watch.Seen());
        CVantoraDoc* made = app().GetProjects().last();
        ASSERT_NE(made, &first);
        EXPECT_TRUE(becomesActive(*made, CVantoraDoc::VIEW_TESTREPORT));
    }
}

// After Multiple Print, chosen from the menu and answered in its own dialog, the window
// that was active before is the active one again.
TEST_F(ProgramMenuKeysTest, MultiplePrintGivesTheActiveWindowBack)
{
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    doc.Recalc(CVantoraDoc::HINT_ALL);
    for (Way way : {Way::keyboard, Way::mouse}) {
        SCOPED_TRACE(kWayNames[int(way)]);
        ASSERT_NE(open(doc, CVantoraDoc::VIEW_TESTREPORT), nullptr);
        ASSERT_NE(open(doc, CVantoraDoc::VIEW_RESULT), nullptr);
        ASSERT_NE(open(doc, CVantoraDoc::LIST_SURFACE, 1), nullptr);
        ASSERT_NE(open(doc, CVantoraDoc::VIEW_RESULT), nullptr);
        ModalWatch watch([](QWidget* w) {
            ASSERT_NE(dynamic_cast<CMultiplePrintDlg*>(w), nullptr) << w->metaObject()->className();
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text().remove(QLatin1Char('&')) == QLatin1String("OK")) {
                    b->click();
                    return;
                }
            ADD_FAILURE() << "no OK button";
        });
        QMenu* file = openMenu(QStringLiteral("File"), way);
        ASSERT_NE(file, nullptr);
        chooseIn(file, ID_FILE_MULTIPLE_PRINT, way);
        ASSERT_TRUE(watch.Seen());
        EXPECT_TRUE(becomesActive(doc, CVantoraDoc::VIEW_RESULT));
        closeWindows();
    }
}

} // namespace
} // namespace vt::programtest
