// The export of every project into one workbook and the editors of the calibrated
// reference-source spectra.
#include "tests/analysis/app/AppFixture.h"

#include <QFile>

#include "analysis/app/shell/commands/CAppCommands.h"
#include "analysis/app/shell/commands/IAppCommandUi.h"
#include "analysis/app/shell/desktop/IProgramLauncher.h"
#include "analysis/model/appcontext/IFileLauncher.h"
#include "platform/framework/docview/CCmdUI.h"

namespace vt::apptest {
namespace {

// Stands in for the editor dialogs. Each call adds one entry to m_edits, title and heading joined
// by '|', and one to m_ranges, so the same index in both lists describes the same call. m_pEdited
// keeps only the latest spectrum.
class FakeUi : public IAppCommandUi {
public:
    void EditSpectrum(QSpectrum& spectrum, const QString& sTitle, const QString& sHeading, int nFirstBand,
                      int nLastBand) override
    {
        m_edits.append(sTitle + QLatin1Char('|') + sHeading);
        m_ranges.append({nFirstBand, nLastBand});
        // The address is kept and the spectrum left unchanged, so a test can tell which member of
        // the settings was handed over.
        m_pEdited = &spectrum;
    }
    QStringList m_edits;
    QList<std::pair<int, int>> m_ranges;
    QSpectrum* m_pEdited = nullptr;
};

class NoLauncher : public IProgramLauncher {
public:
    bool StartDetached(const QString&, const QStringList&, QString*) override { return false; }
};

class CountingFileLauncher : public IFileLauncher {
public:
    // The count goes up before the comparison, so the result is true from the first call on and
    // m_nOpened equals the number of calls.
    bool OpenWithAssociatedProgram(const QString&) override { return ++m_nOpened > 0; }
    int m_nOpened = 0;
};

class AppCommandsExportTest : public AppTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the lines below dereference m_app.
        AppTest::SetUp();
        m_commands = std::make_unique<CAppCommands>(*m_app, m_ui, m_launcher);
        m_commands->Register();
        // The launcher that was in place is kept for TearDown. m_fileLauncher is a member of this
        // fixture and must not stay installed once the test object is gone.
        m_prevLauncher = SetFileLauncher(&m_fileLauncher);
        m_app->GetSettings().m_sTemplateDir = QStringLiteral(VT_BINARY_DIR "/templates");
        // Switched on so that a test can see both that an export opens no file in spite of it and
        // that it is still on afterwards.
        m_app->GetSettings().m_bLaunchExcel = true;
    }
    void TearDown() override
    {
        SetFileLauncher(m_prevLauncher);
        AppTest::TearDown();
    }
    // Goes through the application's command routing, as a menu item would, so the handlers
    // registered in SetUp are the ones that answer.
    void run(UINT nID) { m_app->OnCmdMsg(nID, CN_COMMAND, nullptr); }

    FakeUi m_ui;
    NoLauncher m_launcher;
    CountingFileLauncher m_fileLauncher;
    std::unique_ptr<CAppCommands> m_commands;

private:
    IFileLauncher* m_prevLauncher = nullptr;
};

TEST_F(AppCommandsExportTest, EveryProjectGoesIntoItsSheetOfTheChosenWorkbook)
{
    addProject(80.0);
    addProject(70.0);
    // The workbook already holds the sheets, as a previous export or a template left it.
    const QString book = Path(QStringLiteral("all.xlsx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VT_BINARY_DIR "/templates/ISO3744_1_3_Absorption.xlsx"), book));
    // QFile::copy takes over the permissions of the source as well. A read-only template would
    // give a workbook the export can't write to.
    QFile::setPermissions(book, QFile::ReadOwner | QFile::WriteOwner);
    // The answer ends in .xls while the workbook on disk is all.xlsx. The message expected below
    // names all.xlsx, so the command has to bring the extension to xlsx itself.
    m_dialogs.m_answers = {Path(QStringLiteral("all.xls"))};
    run(CAppCommands::ID_EXPORT_ALL_TO_ONE_FILE);

    ASSERT_EQ(m_dialogs.m_requests.size(), 1);
    const CFileDialogRequest& request = m_dialogs.m_requests.first();
    EXPECT_EQ(request.m_sTitle, QStringLiteral("Export Results to MS-Excel"));
    EXPECT_TRUE(request.m_sFileName.isEmpty());
    EXPECT_FALSE(request.m_bOverwritePrompt);
    EXPECT_EQ(request.m_sDefExt, QStringLiteral("xlsx"));
    EXPECT_EQ(m_prompt->Texts(), QStringList{QStringLiteral("All projects exported to: ") + book});
    // The launch setting is on for this run, so a count of 0 shows that the command holds the
    // launch back, and the next check that it does so without losing the user's choice.
    EXPECT_EQ(m_fileLauncher.m_nOpened, 0) << "the spreadsheet program is not started";
    EXPECT_TRUE(m_app->GetSettings().m_bLaunchExcel) << "the setting is back";
}

TEST_F(AppCommandsExportTest, FailedExportsAreNotReportedAsDone)
{
    addProject(80.0);
    m_dialogs.m_answers = {Path(QStringLiteral("new.xlsx"))};
    m_prompt->QueueAnswer(IDNO); // no template to browse for
    run(CAppCommands::ID_EXPORT_ALL_TO_ONE_FILE);
    // Two messages are expected in this order, the missing template and then the summary with the
    // name of the project left out. The size is asserted because both are read by index.
    ASSERT_EQ(m_prompt->Texts().size(), 2);
    EXPECT_TRUE(m_prompt->Texts()[0].startsWith(QStringLiteral("The template file could not be found:")));
    EXPECT_EQ(m_prompt->Texts()[1], QStringLiteral("Not all projects were exported to: %1\nNot exported: Project1")
                                        .arg(Path(QStringLiteral("new.xlsx"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("new.xlsx"))));
    EXPECT_TRUE(m_app->GetSettings().m_bLaunchExcel);
}

// With no project there is none that could fail, so the summary is the one for success. The single
// dialog answer is used up by the first run, which leaves the second run with a cancelled dialog.
TEST_F(AppCommandsExportTest, WithoutProjectsTheSummaryStillComesAndCancelEndsQuietly)
{
    m_dialogs.m_answers = {Path(QStringLiteral("none.xlsx"))};
    run(CAppCommands::ID_EXPORT_ALL_TO_ONE_FILE);
    EXPECT_EQ(m_prompt->Texts(), QStringList{QStringLiteral("All projects exported to: ") + Path(QStringLiteral("none.xlsx"))});
    m_prompt->Clear();
    run(CAppCommands::ID_EXPORT_ALL_TO_ONE_FILE); // the dialog is cancelled
    EXPECT_TRUE(m_prompt->Texts().isEmpty());
}

// The items are on at the start, go off once a project has been added and stay off after its
// removal. Only File > Close turns them on again.
TEST_F(AppCommandsExportTest, TheSpectrumEditorsOnlyBeforeTheFirstProject)
{
    CCmdUI third(CAppCommands::ID_EDIT_REF_SOURCE_THIRD);
    third.DoUpdate(m_app.get());
    EXPECT_TRUE(third.IsEnabled());
    run(CAppCommands::ID_EDIT_REF_SOURCE_THIRD);
    run(CAppCommands::ID_EDIT_REF_SOURCE_OCTAVE);
    ASSERT_EQ(m_ui.m_edits.size(), 2);
    EXPECT_EQ(m_ui.m_edits[0], QStringLiteral("Calibrated reference sound source|Sound power levels of the calibrated\n"
                                              "reference sound source"));
    // m_pEdited holds the last call, which was the octave editor, so the comparison is with the
    // octave spectrum and not the third-octave one.
    EXPECT_EQ(m_ui.m_pEdited, &m_app->GetSettings().m_specCalRefSourceOct);
    // Before any project: the bands a project of the scale can have.
    EXPECT_EQ(m_ui.m_ranges, (QList<std::pair<int, int>>{{13, 43}, {5, 14}}));

    CVantoraDoc& doc = addProject();
    m_app->Workspace().RemoveProject(&doc);
    for (UINT nID : {CAppCommands::ID_EDIT_REF_SOURCE_THIRD, CAppCommands::ID_EDIT_REF_SOURCE_OCTAVE}) {
        CCmdUI ui(nID);
        ui.DoUpdate(m_app.get());
        EXPECT_FALSE(ui.IsEnabled()) << "also after the project was deleted";
    }
    // Queued before the call, because closing asks whether to save and the No lets it go on.
    m_prompt->QueueAnswer(IDNO); // nothing saved
    m_app->OnFileClose();
    CCmdUI again(CAppCommands::ID_EDIT_REF_SOURCE_OCTAVE);
    again.DoUpdate(m_app.get());
    EXPECT_TRUE(again.IsEnabled()) << "File > Close starts again";
}

} // namespace
} // namespace vt::apptest
