// The options sheet and the frequency-range dialog plugged into the main frame: OK
// stores the settings, a changed band range or calculation option recalculates.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QTabWidget>

#include <functional>

#include "analysis/app/shell/frames/CFrameDialogs.h"
#include "analysis/app/wizard/CFreqRangeDlg.h"
#include "analysis/app/options/CLookOptionDlg.h"
#include "analysis/app/options/COptionsSheet.h"
#include "analysis/app/options/CPopupWindowDlg.h"
#include "analysis/app/wizard/CRevCalcPage.h"
#include "tests/analysis/app/MainFrameFixture.h"
#include "tests/common/TestSupport.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace vt::frametest::options_frame_test {
namespace {

// Lets a test act as the user of the main frame's modal dialogs. DoModal hands the dialog to the
// function in m_steps, which works its controls and returns the result the frame then acts on. A
// test therefore sets m_steps before it triggers the command, and checks the settings, the project
// or the hints its views received afterwards.
class DrivenDialogs : public CFrameDialogs {
public:
    // The steps cast the dialog without a check, so they must fit the one the next command opens.
    // Left empty, it makes a dialog count as cancelled.
    std::function<int(QDialog&)> m_steps;

protected:
    int DoModal(QDialog& dlg) override { return m_steps ? m_steps(dlg) : QDialog::Rejected; }
};

class OptionsFrameTest : public FrameTest {
protected:
    void SetUp() override
    {
        // The frame comes from the base fixture, so the base set-up has to run before the dialogs
        // are plugged in.
        FrameTest::SetUp();
        m_pFrame->SetDialogs(&m_dialogs);
    }
    vt::test::LocaleGuard m_locale{vt::test::pointLocale()};
    DrivenDialogs m_dialogs;
};

TEST_F(OptionsFrameTest, OkStoresThePagesIntoTheSettings)
{
    // Start values that differ from the expected ones, so that the checks fail if OK stores
    // nothing.
    m_app->GetSettings().m_nReverbImport = 2;
    m_app->Shell().m_sSkin = QStringLiteral("Office XP");
    m_dialogs.m_steps = [](QDialog& dlg) {
        auto& sheet = static_cast<COptionsSheet&>(dlg);
        sheet.PopupPage()->Buttons()->button(2)->click();
        sheet.Tabs()->setCurrentIndex(1);
        sheet.RevCalcPage()->Buttons()->button(1)->click();
        sheet.Tabs()->setCurrentIndex(3);
        sheet.LookPage()->Buttons()->button(2)->click();
        sheet.accept();
        return sheet.result();
    };
    m_pFrame->OnOptions();
    // Button ids are not the stored values: id 2 on the popup page is stored as 103, and id 1 on
    // the calculation page as 0.
    EXPECT_EQ(m_app->GetSettings().m_nPopupWindow, 103);
    EXPECT_EQ(m_app->GetSettings().m_nReverbImport, 0);
    EXPECT_EQ(m_app->Shell().m_sSkin, QStringLiteral("Office 2003"));
}

TEST_F(OptionsFrameTest, AChangedRangeOrCalculationOptionRecalculatesTheProjects)
{
    CVantoraDoc& first = newProject();
    CVantoraDoc& second = newProject();
    RecordingView firstView, secondView;
    first.AddView(&firstView);
    second.AddView(&secondView);

    m_dialogs.m_steps = [](QDialog& dlg) {
        auto& range = static_cast<CFreqRangeDlg&>(dlg);
        // The dialog is not shown, so its initialisation is called by hand before a band is looked
        // up in the list.
        range.OnInitDialog();
        range.UpperList()->setCurrentIndex(range.UpperList()->findText(QStringLiteral("5.0k")));
        range.accept();
        return range.result();
    };
    first.OnCmdMsg(CVantoraDoc::CMD_FREQ_RANGE, CN_COMMAND, nullptr);
    EXPECT_EQ(first.m_ReportInfo.m_nUpperFreq, 37);
    // Comparing the whole list also catches a second, needless update.
    EXPECT_EQ(firstView.m_hints, QList<int>{CVantoraDoc::HINT_ALL});
    EXPECT_TRUE(secondView.m_hints.isEmpty()) << "the range is the project's own";

    // Cleared so that the next check sees only the hints of the calculation option, which go to
    // both projects.
    firstView.m_hints.clear();
    m_pFrame->OnBgnCorrection();
    EXPECT_EQ(firstView.m_hints, QList<int>{CVantoraDoc::HINT_OPTIONS});
    EXPECT_EQ(secondView.m_hints, QList<int>{CVantoraDoc::HINT_OPTIONS});
    // The views are locals of this test, and the projects must not keep pointers to them after it
    // returns.
    first.RemoveView(&firstView);
    second.RemoveView(&secondView);
}

} // namespace
} // namespace vt::frametest::options_frame_test
