// The road of a user with the keyboard alone: the new-project wizard takes typed values
// in the field each page opens in, and F6 leads the focus from a window into the
// workspace tree and back, where the tree's and the window's commands answer.
#include "tests/analysis/app/ProgramFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QRadioButton>
#include <QTest>
#include <QWizard>

#include "analysis/app/wizard/CNewProjectSheet.h"
#include "analysis/app/wizard/CStandardPage.h"
#include "tests/common/ModalWatch.h"
#include "tests/common/TestSupport.h"

namespace vt::programtest {
namespace {

using testsupport::ModalWatch;

class ProgramKeyboardRoadTest : public ProgramTest {
protected:
    static void press(int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(nKey), modifiers);
        QApplication::processEvents();
    }
    bool focusIn(const QWidget* pWidget) const
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == pWidget || pWidget->isAncestorOf(focus));
    }

    vt::test::LocaleGuard m_locale{vt::test::pointLocale()};
};

// File > New, Next twice and the geometry typed over the proposals: the fields take what
// is typed, the one the page opens in as well as those reached with Tab.
TEST_F(ProgramKeyboardRoadTest, TheWizardsFieldsTakeWhatIsTyped)
{
    QStringList typed;
    ASSERT_TRUE(onGeometryPage([&](CNewProjectSheet& sheet) {
        for (const char* text : {"0.30", "0.40", "0.50"}) {
            auto* field = qobject_cast<QLineEdit*>(sheet.focusWidget());
            ASSERT_NE(field, nullptr);
            QTest::keyClicks(field, QString::fromLatin1(text));
            typed << field->text();
            QTest::keyClick(field, Qt::Key_Tab);
            QApplication::processEvents();
        }
        sheet.button(QWizard::FinishButton)->click();
    }));
    EXPECT_EQ(typed, (QStringList{"0.30", "0.40", "0.50"}));
    ASSERT_FALSE(app().GetProjects().isEmpty());
    const CReportInfo& made = app().GetProjects().last()->m_ReportInfo;
    EXPECT_DOUBLE_EQ(made.m_dRefBox_l1, 0.30);
    EXPECT_DOUBLE_EQ(made.m_dRefBox_l2, 0.40);
    EXPECT_DOUBLE_EQ(made.m_dRefBox_l3, 0.50);
}

// Tab from the upper frequency leads into the filter group at the checked filter.
TEST_F(ProgramKeyboardRoadTest, TabEntersTheFilterGroupAtTheCheckedFilter)
{
    for (int filter : {0, 1}) {
        SCOPED_TRACE(filter == 0 ? "1/3 octave" : "1/1 octave");
        app().ReportInfo().m_nStandard = StandardCode::Iso3746_2010;
        app().ReportInfo().m_nFilter = BandScale::FromStored(filter);
        app().ReportInfo().m_nLowerFreq = filter == 0 ? 20 : 6;
        app().ReportInfo().m_nUpperFreq = filter == 0 ? 40 : 13;
        ModalWatch watch([&](QWidget* w) {
            auto* sheet = dynamic_cast<CNewProjectSheet*>(w);
            ASSERT_NE(sheet, nullptr);
            CStandardPage* page = sheet->StandardPage();
            page->UpperList()->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(page->UpperList(), Qt::Key_Tab);
            QApplication::processEvents();
            QRadioButton* checked = filter == 0 ? page->ThirdOctaveButton() : page->OctaveButton();
            EXPECT_TRUE(checked->isChecked());
            EXPECT_EQ(sheet->focusWidget(), checked);
            sheet->reject();
        });
        QApplication::setActiveWindow(&frame());
        QTest::keyClick(&frame(), Qt::Key_N, Qt::ControlModifier);
        ASSERT_TRUE(watch.Seen());
    }
}

// From the result table F6 (or Shift+F6) goes into the tree, where the arrow keys choose
// the project and Import answers; the same key goes back into the window, where Print
// answers.
TEST_F(ProgramKeyboardRoadTest, F6GoesIntoTheTreeAndBackIntoTheWindow)
{
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    doc.Recalc(CVantoraDoc::HINT_ALL);
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        SCOPED_TRACE(modifiers == Qt::NoModifier ? "F6" : "Shift+F6");
        QWidget* view = open(doc, CVantoraDoc::VIEW_RESULT);
        ASSERT_NE(view, nullptr);
        ASSERT_FALSE(frame().TreeHasFocus());
        press(Qt::Key_F6, modifiers);
        EXPECT_TRUE(tree().hasFocus());
        EXPECT_TRUE(frame().TreeHasFocus());
        tree().setCurrentItem(tree().topLevelItem(0));
        press(Qt::Key_Down);
        EXPECT_EQ(tree().currentItem(), node(doc.m_hProjectItem));
        EXPECT_TRUE(enabled(ID_FILE_IMPORT));
        press(Qt::Key_F6, modifiers);
        EXPECT_TRUE(focusIn(view));
        EXPECT_FALSE(frame().TreeHasFocus());
        EXPECT_TRUE(enabled(ID_FILE_PRINT));
        closeWindows();
    }
}

// With the tree bar hidden F6 goes on from window to window, as before.
TEST_F(ProgramKeyboardRoadTest, WithoutTheTreeF6GoesToTheNextWindow)
{
    CVantoraDoc& doc = newProject();
    ASSERT_NE(open(doc, CVantoraDoc::VIEW_TESTREPORT), nullptr);
    QWidget* result = open(doc, CVantoraDoc::VIEW_RESULT);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(run(ID_VIEW_TREEBAR));
    ASSERT_TRUE(frame().m_wndTreeBar->isHidden());
    press(Qt::Key_F6);
    QMdiSubWindow* active = frame().GetMdiArea()->activeSubWindow();
    ASSERT_NE(active, nullptr);
    EXPECT_FALSE(active->isAncestorOf(result));
    EXPECT_FALSE(tree().hasFocus());
}

} // namespace
} // namespace vt::programtest
