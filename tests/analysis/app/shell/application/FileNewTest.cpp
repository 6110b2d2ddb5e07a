// File > New: the wizard's answers as report defaults, the texts of the standard, the
// reference-source warning, and joining or replacing the workspace.
#include "tests/analysis/app/AppFixture.h"

#include "analysis/app/commands/AppCommands.h"
#include "analysis/app/wizard/INewProjectWizard.h"

namespace vt::apptest {
namespace {

// The tests send the File > New command to the application and check the project list, the
// application's report defaults, the prompts and the frame's caption. The fake wizard answers at
// once from its fields and records how it was called. The application's defaults go into the
// wizard, and its answers become the defaults from which the new project is made. Depending on the
// standard and the environmental correction, missing reference levels then bring a warning and the
// spectrum editor. Answers to prompts have to be queued before the command is sent.
class FakeWizard : public INewProjectWizard {
public:
    bool Run(CReportInfo& values, bool* pAddToProjects) override
    {
        ++m_nRuns;
        // Kept before the flag is overwritten below, so a test can see what the caller proposed.
        m_bAddShown = *pAddToProjects;
        // A cancelled run leaves both the values and the flag as they came in.
        if (!m_bFinish)
            return false;
        values.m_nStandard = StandardCode::FromStored(m_nStandard);
        values.m_nEnvCorrType = EnvCorrMethod::FromStored(m_nEnvCorrType);
        values.m_nFilter = BandScale::FromStored(m_nFilter);
        // The caller must take over only what the wizard asks for; the first test expects its own
        // client to survive this text.
        values.m_sClient = QStringLiteral("typed where the wizard has no field");
        *pAddToProjects = m_bAdd;
        return true;
    }
    void EditSpectrum(QSpectrum& spectrum, const QString& sTitle, const QString& sHeading, int nFirstBand,
                      int nLastBand) override
    {
        m_edits.append(sTitle + QLatin1Char('|') + sHeading);
        m_ranges.append({nFirstBand, nLastBand});
        // Only band 25 gets a level, so the spectrum is no longer empty but still has gaps.
        spectrum.InsertSpecLine(25, 88.0, 1, QSpectrum::MS_MEASURED);
    }

    bool m_bFinish = true;
    bool m_bAdd = true;
    bool m_bAddShown = false;
    int m_nStandard = 1;
    int m_nEnvCorrType = 1;
    int m_nFilter = 0;
    int m_nRuns = 0;
    QStringList m_edits;
    QList<std::pair<int, int>> m_ranges;
};

class FileNewTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_app->SetNewProjectWizard(&m_wizard);
        // The caption must read exactly this for File > New to extend it to "Vantora - Untitled".
        m_app->SetCaption(QStringLiteral("Vantora"));
    }
    void fileNew() { m_app->OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr); }

    FakeWizard m_wizard;
};

TEST_F(FileNewTest, TheAnswersBecomeTheDefaultsOfTheNewProject)
{
    m_app->ReportInfo().m_sClient = QStringLiteral("Kept client");
    m_wizard.m_nStandard = 5;
    fileNew();
    EXPECT_TRUE(m_wizard.m_bAddShown);
    ASSERT_EQ(m_app->GetProjects().size(), 1);
    const CVantoraDoc* doc = m_app->GetProjects().first();
    EXPECT_EQ(StoredOf(doc->m_ReportInfo.m_nStandard), 5);
    EXPECT_EQ(doc->m_ReportInfo.m_sClient, QStringLiteral("Kept client"));
    EXPECT_EQ(doc->m_ReportInfo.m_sReportTitle, QStringLiteral("Sound power levels according to ISO 3745"));
    EXPECT_EQ(doc->m_ReportInfo.m_sCaption, QStringLiteral("Project1 - Precision method Grade 1 according to ISO 3745"));
    EXPECT_EQ(doc->m_ReportInfo.m_sTemplate, QStringLiteral("ISO3745_1_3.xlsx"));
    // The application keeps the .xls name, while the project's copy has an "x" added to it.
    EXPECT_EQ(m_app->ReportInfo().m_sTemplate, QStringLiteral("ISO3745_1_3.xls"));
    EXPECT_EQ(StoredOf(m_app->ReportInfo().m_nStandard), 5);
    EXPECT_EQ(doc->m_pTree, &m_frame.m_tree);
    EXPECT_EQ(m_frame.m_sCaption, QStringLiteral("Vantora - Untitled"));
    EXPECT_TRUE(m_app->IsProjectModified());

    // The caption changes only while it reads "Vantora".
    fileNew();
    EXPECT_EQ(m_app->GetProjects().size(), 2);
    EXPECT_EQ(m_frame.m_sCaption, QStringLiteral("Vantora - Untitled"));
}

TEST_F(FileNewTest, CancelChangesNothing)
{
    m_wizard.m_bFinish = false;
    m_app->ReportInfo().m_nStandard = StandardCode::Iso3746_2010;
    fileNew();
    EXPECT_TRUE(m_app->GetProjects().isEmpty());
    // Iso3746_2010 is stored as 3. The fake wizard would have answered 1, so a 3 shows that the
    // cancelled answers were dropped.
    EXPECT_EQ(StoredOf(m_app->ReportInfo().m_nStandard), 3);
}

TEST_F(FileNewTest, WithoutAddTheWorkspaceIsSavedOrGivenUpFirst)
{
    // This first project is unsaved, which is why replacing the workspace below asks first.
    fileNew();
    m_wizard.m_bAdd = false;
    m_prompt->QueueAnswer(IDCANCEL);
    fileNew();
    EXPECT_EQ(m_app->GetProjects().size(), 1) << "the refused prompt creates nothing";
    // IDNO gives up the old project without saving, so one project is left again and not two.
    m_prompt->QueueAnswer(IDNO);
    fileNew();
    ASSERT_EQ(m_app->GetProjects().size(), 1);
    EXPECT_EQ(m_app->GetProjects().first()->m_nProjectNo, 1) << "a fresh workspace counts from 1";
}

TEST_F(FileNewTest, MissingReferenceLevelsAreReportedOnce)
{
    // The warning depends on the pair, not on one number alone: standard 1 warns with correction 0
    // but not with 2, while standard 9 does warn with 2.
    const struct {
        int standard;
        int env;
        bool warned;
    } cases[] = {{1, 0, true}, {6, 1, true}, {9, 2, true}, {4, 0, true}, {1, 2, false}, {3, 1, false}};
    for (const auto& c : cases) {
        // Both numbers in one trace value: standard 1 with correction 2 shows as 12.
        SCOPED_TRACE(c.standard * 10 + c.env);
        m_prompt->Clear();
        m_wizard.m_edits.clear();
        // Reset for each case, since the fake editor leaves a level in band 25 of the settings'
        // spectrum.
        m_app->GetSettings().m_specCalRefSource = QSpectrum();
        m_wizard.m_nStandard = c.standard;
        m_wizard.m_nEnvCorrType = c.env;
        fileNew();
        EXPECT_EQ(m_prompt->Texts().size(), c.warned ? 1 : 0);
        EXPECT_EQ(m_wizard.m_edits.size(), c.warned ? 1 : 0);
    }
    // The editor shows the project's band range (100 Hz to 10 kHz here).
    m_app->ReportInfo().m_nLowerFreq = 20;
    m_app->ReportInfo().m_nUpperFreq = 40;
    // Drops the ranges recorded by the warned cases above, so that one entry is left to compare.
    m_wizard.m_ranges.clear();
    m_wizard.m_nStandard = 6;
    m_app->GetSettings().m_specCalRefSource = QSpectrum();
    fileNew();
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // type and the braces.
    EXPECT_EQ(m_wizard.m_ranges, (QList<std::pair<int, int>>{{20, 40}}));
    // A spectrum with levels in the whole range gives no warning.
    m_prompt->Clear();
    // Both ends count: bands 20 to 40 are the limits set above and still in force.
    for (int b = 20; b <= 40; ++b)
        m_app->GetSettings().m_specCalRefSource.InsertSpecLine(b, 80.0, 1, QSpectrum::MS_MEASURED);
    // The correction is still 1 from the last case of the table. Standard 6 with 1 warned there,
    // so only the filled spectrum explains the silence.
    m_wizard.m_nStandard = 6;
    fileNew();
    EXPECT_TRUE(m_prompt->Texts().isEmpty());
}

TEST_F(FileNewTest, AJobTakesTheDefaultsWithoutWizardOrEditor)
{
    // With a job file set, the wizard is not run, so the standard and the correction are put
    // straight into the application's defaults.
    m_app->SetAutoFile(QStringLiteral("/JOB.INI"));
    m_app->ReportInfo().m_nStandard = StandardCode::Iso3743_1_1994;
    m_app->ReportInfo().m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
    m_app->GetSettings().m_specCalRefSource = QSpectrum();
    fileNew();
    EXPECT_EQ(m_wizard.m_nRuns, 0);
    EXPECT_TRUE(m_wizard.m_edits.isEmpty()) << "nobody could fill in the editor";
    EXPECT_EQ(m_prompt->Texts().size(), 1) << "the warning is still written";
    ASSERT_EQ(m_app->GetProjects().size(), 1);
    EXPECT_EQ(StoredOf(m_app->GetProjects().first()->m_ReportInfo.m_nStandard), 7);
    EXPECT_EQ(m_app->GetProjects().first()->m_ReportInfo.m_sTemplate, QStringLiteral("ISO3743-1_94_1_3.xlsx"));
}

TEST_F(FileNewTest, AMultiplotProjectHasNoTemplate)
{
    m_wizard.m_nStandard = 20;
    fileNew();
    ASSERT_EQ(m_app->GetProjects().size(), 1);
    const CReportInfo& info = m_app->GetProjects().first()->m_ReportInfo;
    // The "x" added to the template's name stands alone when there is no name before it, so a
    // project without a template does not have an empty m_sTemplate.
    EXPECT_EQ(info.m_sTemplate, QStringLiteral("x"));
    EXPECT_EQ(info.m_sSymbol, QString());
    EXPECT_EQ(m_app->ReportInfo().m_sQuantity, QStringLiteral("Multiplot"));
    EXPECT_EQ(m_app->ReportInfo().m_sReportTitle, QStringLiteral("Multiplot"));
}

} // namespace
} // namespace vt::apptest
