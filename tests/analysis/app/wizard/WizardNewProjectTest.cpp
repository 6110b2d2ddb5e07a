// The new-project wizard driven page by page, and File > New carrying its answers into
// the report defaults and the new project.
#include "tests/analysis/app/AppFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <cmath>
#include <functional>

#include "analysis/app/commands/AppCommands.h"
#include "analysis/app/wizard/CGeometryPage.h"
#include "analysis/app/wizard/CNewProjectSheet.h"
#include "analysis/app/wizard/CNewProjectWizard.h"
#include "analysis/app/wizard/CStandardPage.h"
#include "analysis/app/wizard/CSurfacePage.h"
#include "tests/common/TestSupport.h"

namespace vt::apptest {
namespace {

// The wizard with the user's steps in place of the modal loop.
class DrivenWizard : public CNewProjectWizard {
public:
    // Runs inside DoModal() while the sheet is shown, so the steps must close it themselves with
    // accept() or reject(). It stays set between calls of fileNew(), and two calls in a row repeat
    // the same steps.
    std::function<void(CNewProjectSheet&)> m_steps;
    // Counts wizard sheets only, so a test can tell a cancelled wizard from one that was never
    // opened.
    int m_nShown = 0;

protected:
    // Runs the steps synchronously instead of an event loop, then hands back whatever result they
    // left in the sheet.
    int DoModal(QDialog& dlg) override
    {
        // Another kind of dialog is answered as cancelled and not counted, so the steps never get
        // a null sheet.
        auto* sheet = qobject_cast<CNewProjectSheet*>(&dlg);
        if (!sheet)
            return QDialog::Rejected;
        ++m_nShown;
        // Needed before the steps: isVisible() is false for every child of a hidden window, so the
        // button and picture checks would fail.
        sheet->show();
        if (m_steps)
            m_steps(*sheet);
        const int result = sheet->result();
        // Matters when the steps return with the sheet still open, for example after a failed
        // ASSERT in the lambda.
        sheet->hide();
        return result;
    }
};

// setText() alone does not emit editingFinished(), so the signal is sent by hand to stand for the
// user leaving the field.
void type(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    emit edit->editingFinished();
}

// A button counts only when it exists, is visible and is enabled, so the sheet has to be on screen
// when this is asked.
bool buttonShown(QWizard& sheet, QWizard::WizardButton which)
{
    QAbstractButton* button = sheet.button(which);
    return button && button->isVisible() && button->isEnabled();
}

// Puts the driven wizard into the application and starts it through the command route, so
// defaults, pages and project creation are tested together. The application gets the address of a
// member, which the fixture owns.
class WizardNewProjectTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_app->SetNewProjectWizard(&m_wizard);
    }
    void fileNew() { m_app->OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr); }

    // Declared before m_wizard, so the point locale is in force before the wizard exists and until
    // it is gone. Texts such as "1.00" depend on it.
    vt::test::LocaleGuard m_locale{vt::test::pointLocale()};
    DrivenWizard m_wizard;
};

TEST_F(WizardNewProjectTest, AnISO3744BoxProjectCarriesItsGeometryIntoTheProject)
{
    // The standard and shape differ from what the steps pick, so codes 1 and 3 in the project must
    // come from the pages. The correction is already the expected one and has to survive the
    // changes of standard.
    m_app->ReportInfo().m_nStandard = StandardCode::Iso3746_2010;
    m_app->ReportInfo().m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
    m_app->ReportInfo().m_nShape = SurfaceShape::Hemisphere1;
    m_app->ReportInfo().m_dRefBox_l1 = m_app->ReportInfo().m_dRefBox_l2 = m_app->ReportInfo().m_dRefBox_l3 = 1.0;
    m_wizard.m_steps = [](CNewProjectSheet& sheet) {
        EXPECT_EQ(sheet.currentId(), int(CNewProjectSheet::pageStandard));
        EXPECT_TRUE(buttonShown(sheet, QWizard::NextButton));
        // Changing the row must swap Next and Finish at once, without leaving the page.
        sheet.StandardPage()->StandardList()->setCurrentIndex(0); // ISO 3741 ends here
        EXPECT_TRUE(buttonShown(sheet, QWizard::FinishButton));
        EXPECT_FALSE(buttonShown(sheet, QWizard::NextButton));
        sheet.StandardPage()->StandardList()->setCurrentIndex(2); // ISO 3744
        EXPECT_TRUE(buttonShown(sheet, QWizard::NextButton));
        sheet.next();
        // ASSERT returns from the lambda only. The sheet then stays unaccepted, and the project
        // count after fileNew() fails as well.
        ASSERT_EQ(sheet.currentId(), int(CNewProjectSheet::pageSurface));
        EXPECT_TRUE(buttonShown(sheet, QWizard::BackButton));
        sheet.SurfacePage()->Picture(0)->click(); // box, one plane
        sheet.next();
        ASSERT_EQ(sheet.currentId(), int(CNewProjectSheet::pageGeometry));
        EXPECT_TRUE(buttonShown(sheet, QWizard::FinishButton));
        CGeometryPage* geometry = sheet.GeometryPage();
        // L1 is left at the default of 1.0, which makes the box 1 x 2 x 3.
        type(geometry->L2Edit(), QStringLiteral("2"));
        type(geometry->L3Edit(), QStringLiteral("3"));
        sheet.accept();
    };
    fileNew();
    ASSERT_EQ(m_app->GetProjects().size(), 1);
    const CReportInfo& info = m_app->GetProjects().first()->m_ReportInfo;
    EXPECT_EQ(StoredOf(info.m_nStandard), 1);
    EXPECT_EQ(StoredOf(info.m_nEnvCorrType), 1);
    EXPECT_EQ(StoredOf(info.m_nShape), 3);
    EXPECT_EQ(info.m_dRefBox_l2, 2.0);
    EXPECT_EQ(info.m_dRefBox_l3, 3.0);
    EXPECT_EQ(info.m_dDistance, 1.0);
    // Half of l1, half of l2 and the full l3 over one plane: 0.25 + 1 + 9 = 10.25 under the root.
    EXPECT_NEAR(info.m_dRefBox_d0, std::sqrt(10.25), 1e-9);
    // With d = 1, a = 0.5 + 1 = 1.5, b = 1 + 1 = 2 and c = 3 + 1 = 4, so S = 4 * (3 + 8 + 6) = 68.
    EXPECT_NEAR(info.m_dAreaS, 68.0, 1e-9);
    EXPECT_FALSE(info.m_bDirectInput);
    // The project holds the .xlsx name while the defaults keep .xls, so the two records differ in
    // this field.
    EXPECT_EQ(info.m_sTemplate, QStringLiteral("ISO3744_1_3_Absorption.xlsx"));
    EXPECT_EQ(m_app->ReportInfo().m_sTemplate, QStringLiteral("ISO3744_1_3_Absorption.xls"));
    EXPECT_NEAR(m_app->ReportInfo().m_dAreaS, 68.0, 1e-9) << "the answers are the next defaults";
}

TEST_F(WizardNewProjectTest, FinishOnTheStandardPageKeepsTheSurfaceDefaults)
{
    m_app->ReportInfo().m_nShape = SurfaceShape::Cylinder2;
    // An arbitrary area: finding 55.0 again in the project shows that finishing here does not
    // recalculate it.
    m_app->ReportInfo().m_dAreaS = 55.0;
    m_app->ReportInfo().m_nFilter = BandScale::Octave;
    m_app->ReportInfo().m_nLowerFreq = 20; // out of the octave bounds
    m_app->ReportInfo().m_nUpperFreq = 40;
    m_wizard.m_steps = [](CNewProjectSheet& sheet) {
        sheet.StandardPage()->StandardList()->setCurrentIndex(1); // ISO 3743-1
        sheet.accept();
    };
    fileNew();
    ASSERT_EQ(m_app->GetProjects().size(), 1);
    const CReportInfo& info = m_app->GetProjects().first()->m_ReportInfo;
    EXPECT_EQ(StoredOf(info.m_nStandard), 6);
    EXPECT_EQ(StoredOf(info.m_nEnvCorrType), 2);
    EXPECT_EQ(info.m_nFilter, BandScale::Octave);
    // The 20 to 40 set above does not fit the octave scale, and both limits fall back to 7 and 13.
    EXPECT_EQ(info.m_nLowerFreq, 7);
    EXPECT_EQ(info.m_nUpperFreq, 13);
    EXPECT_EQ(StoredOf(info.m_nShape), 7);
    EXPECT_EQ(info.m_dAreaS, 55.0);
    EXPECT_EQ(info.m_sTemplate, QStringLiteral("ISO3743-1_1_1.xlsx"));
}

TEST_F(WizardNewProjectTest, BackAndAnotherStandardAdjustTheShape)
{
    m_app->ReportInfo().m_nStandard = StandardCode::Iso3744_2010;
    m_app->ReportInfo().m_nShape = SurfaceShape::Cylinder1; // cylinder
    m_wizard.m_steps = [](CNewProjectSheet& sheet) {
        sheet.next();
        // Cell 6 is the first cylinder, offered by ISO 3744 but not by ISO 3745.
        EXPECT_TRUE(sheet.SurfacePage()->Picture(6)->isVisible());
        sheet.back();
        sheet.StandardPage()->StandardList()->setCurrentIndex(3); // ISO 3745
        sheet.next();
        EXPECT_FALSE(sheet.SurfacePage()->Picture(6)->isVisible());
        sheet.next();
        EXPECT_EQ(sheet.GeometryPage()->DimensionEdit()->text(), QStringLiteral("1.00"));
        sheet.accept();
    };
    fileNew();
    ASSERT_EQ(m_app->GetProjects().size(), 1);
    const CReportInfo& info = m_app->GetProjects().first()->m_ReportInfo;
    EXPECT_EQ(StoredOf(info.m_nStandard), 5);
    EXPECT_EQ(StoredOf(info.m_nEnvCorrType), 2);
    // The stored cylinder is not available in ISO 3745 and becomes the sphere, code 9, whose area
    // at radius 1 is 4 * pi.
    EXPECT_EQ(StoredOf(info.m_nShape), 9);
    EXPECT_EQ(info.m_dRadius, 1.0);
    EXPECT_NEAR(info.m_dAreaS, 12.5663706, 1e-6);
}

TEST_F(WizardNewProjectTest, ARefusedGeometryQuestionKeepsTheWizardOpen)
{
    m_app->ReportInfo().m_nStandard = StandardCode::Iso3744_2010;
    m_app->ReportInfo().m_nShape = SurfaceShape::Hemisphere1;
    m_wizard.m_steps = [this](CNewProjectSheet& sheet) {
        sheet.next();
        sheet.next();
        type(sheet.GeometryPage()->DimensionEdit(), QStringLiteral("0.4"));
        // The answer is queued first because the question is asked inside accept(). No leaves the
        // geometry page open, and the second accept() asks again.
        m_prompt->QueueAnswer(IDNO);
        sheet.accept();
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_EQ(sheet.currentId(), int(CNewProjectSheet::pageGeometry));
        m_prompt->QueueAnswer(IDYES);
        sheet.accept();
    };
    fileNew();
    ASSERT_EQ(m_app->GetProjects().size(), 1);
    EXPECT_EQ(m_app->GetProjects().first()->m_ReportInfo.m_dRadius, 0.4);
}

TEST_F(WizardNewProjectTest, CancelCreatesNothingAndLeavesTheDefaults)
{
    m_app->ReportInfo().m_nStandard = StandardCode::Iso3746_2010;
    m_wizard.m_steps = [](CNewProjectSheet& sheet) {
        // Picks code 4 before cancelling, so a choice written straight into the defaults would
        // show up instead of 3.
        sheet.StandardPage()->StandardList()->setCurrentIndex(0);
        sheet.reject();
    };
    fileNew();
    EXPECT_EQ(m_wizard.m_nShown, 1);
    EXPECT_TRUE(m_app->GetProjects().isEmpty());
    EXPECT_EQ(StoredOf(m_app->ReportInfo().m_nStandard), 3);
}

TEST_F(WizardNewProjectTest, AddToProjectsUncheckedEmptiesTheWorkspaceFirst)
{
    m_wizard.m_steps = [](CNewProjectSheet& sheet) {
        sheet.StandardPage()->StandardList()->setCurrentIndex(6);
        sheet.accept();
    };
    fileNew();
    fileNew();
    ASSERT_EQ(m_app->GetProjects().size(), 2);
    // This run picks no standard, so the code 20 checked at the end comes from the defaults left
    // by the earlier runs.
    m_wizard.m_steps = [](CNewProjectSheet& sheet) {
        EXPECT_TRUE(sheet.StandardPage()->AddToProjectsBox()->isChecked()) << "set again on every File > New";
        sheet.StandardPage()->AddToProjectsBox()->setChecked(false);
        sheet.accept();
    };
    // Even with No as the answer, both earlier projects go: one project remains, not three.
    m_prompt->QueueAnswer(IDNO);
    fileNew();
    ASSERT_EQ(m_app->GetProjects().size(), 1);
    EXPECT_EQ(StoredOf(m_app->GetProjects().first()->m_ReportInfo.m_nStandard), 20);
}

} // namespace
} // namespace vt::apptest
