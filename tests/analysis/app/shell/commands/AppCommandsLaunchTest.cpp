// Tools > Mirelda and Tools > Driftel: the programs are started with an argument list
// only when they are installed; a missing program is reported and nothing is started.
#include "tests/analysis/app/AppFixture.h"

#include <QDir>
#include <QFile>

#include "analysis/app/shell/commands/CAppCommands.h"
#include "analysis/app/shell/desktop/CExternalProgram.h"
#include "analysis/app/shell/commands/IAppCommandUi.h"
#include "analysis/app/shell/desktop/IProgramLauncher.h"
#include "platform/framework/docview/CCmdUI.h"
#include "platform/framework/profile/CProfile.h"

namespace vt::apptest {
namespace {

// CAppCommands needs a user interface object to be built. No test with this fixture edits a
// spectrum, so the method does nothing.
class NoUi : public IAppCommandUi {
public:
    void EditSpectrum(QSpectrum&, const QString&, const QString&, int, int) override {}
};

// Notes each start instead of making it. m_programs and m_arguments grow together, so one index
// gives a program and its arguments. An empty m_sError means the start succeeds; any other text is
// handed to the caller as the reason and the start fails, but it is recorded all the same.
class RecordingLauncher : public IProgramLauncher {
public:
    bool StartDetached(const QString& sProgram, const QStringList& arguments, QString* pError) override
    {
        m_programs.append(sProgram);
        m_arguments.append(arguments);
        if (!m_sError.isEmpty() && pError)
            *pError = m_sError;
        return m_sError.isEmpty();
    }
    QStringList m_programs;
    QList<QStringList> m_arguments;
    QString m_sError;
};

class AppCommandsLaunchTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A profile of the test's own, so that no entry outlives the test.
        m_pProfile = std::make_unique<CProfile>(Path(QStringLiteral("Vantora.ini")), QString());
        // SetCurrent gets a plain pointer and the fixture keeps the ownership, so the profile has
        // to stay alive until TearDown has taken it out again.
        CProfile::SetCurrent(m_pProfile.get());
        m_app->SetStartAppDir(Path(QStringLiteral("bin")));
        // makeProgram writes its files into this folder, so it has to exist before a test starts.
        ASSERT_TRUE(QDir().mkpath(m_app->StartAppDir()));
        m_commands = std::make_unique<CAppCommands>(*m_app, m_ui, m_launcher);
        m_commands->Register();
    }
    // Puts a small script into the program folder and returns its full path for comparison with
    // what was started. Without bExecutable the file exists but doesn't count as an installed
    // program. The write is checked with EXPECT because ASSERT can't be used in a function that
    // returns a value.
    QString makeProgram(const QString& name, bool bExecutable = true)
    {
        const QString path = m_app->StartAppDir() + QLatin1Char('/') + name;
        EXPECT_TRUE(writeAll(path, "#!/bin/sh\n"));
        QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner;
        if (bExecutable)
            perms |= QFile::ExeOwner;
        QFile::setPermissions(path, perms);
        return path;
    }
    void TearDown() override
    {
        // The profile stays current while the base class takes the application down. Only then is
        // it unset, and last destroyed, so the current profile never points to a deleted object.
        AppTest::TearDown();
        CProfile::SetCurrent(nullptr);
        m_pProfile.reset();
    }
    void run(UINT nID) { m_app->OnCmdMsg(nID, CN_COMMAND, nullptr); }

    NoUi m_ui;
    RecordingLauncher m_launcher;
    std::unique_ptr<CAppCommands> m_commands;
    std::unique_ptr<CProfile> m_pProfile;
};

// One program is a file without the execute right and the other doesn't exist at all. Both are
// reported as missing, with the path where they were expected, and the launcher is not called.
TEST_F(AppCommandsLaunchTest, AMissingProgramIsReportedAndNothingStarts)
{
    makeProgram(QStringLiteral("Mirelda"), false); // there, but not a program
    run(CAppCommands::ID_RUN_MIRELDA);
    run(CAppCommands::ID_RUN_DRIFTEL);
    EXPECT_TRUE(m_launcher.m_programs.isEmpty());
    ASSERT_EQ(m_prompt->Texts().size(), 2);
    EXPECT_EQ(m_prompt->Texts()[0], QStringLiteral("The program Mirelda is not installed.\n")
                                        + QDir::toNativeSeparators(m_app->StartAppDir() + QStringLiteral("/Mirelda")));
    EXPECT_EQ(m_prompt->Texts()[1], QStringLiteral("The data viewer Larchview is not available.\n")
                                        + QDir::toNativeSeparators(m_app->StartAppDir() + QStringLiteral("/Larchview")));
}

// The files are called mirelda and Larchview.exe, while the messages speak of Mirelda and
// Larchview. Case and the .exe ending don't matter for the search, and the path that is started
// has the spelling found on disk.
TEST_F(AppCommandsLaunchTest, TheProgramsStartWithTheirArgumentLists)
{
    const QString mirelda = makeProgram(QStringLiteral("mirelda"));
    const QString viewer = makeProgram(QStringLiteral("Larchview.exe"));
    run(CAppCommands::ID_RUN_MIRELDA);
    run(CAppCommands::ID_RUN_DRIFTEL);
    EXPECT_TRUE(m_prompt->Texts().isEmpty());
    // Asserted because the argument lists below are read by index, one for each program in the
    // same order.
    ASSERT_EQ(m_launcher.m_programs, (QStringList{mirelda, viewer}));
    EXPECT_TRUE(m_launcher.m_arguments[0].isEmpty()) << "Mirelda is given nothing";
    // The viewer gets two separate arguments, not one command line that would have to be split.
    EXPECT_EQ(m_launcher.m_arguments[1], (QStringList{QStringLiteral("driftel"), QStringLiteral("x")}));
}

// A viewer named in the profile takes the place of the one in the program folder. Larchview is
// there and could run, yet it is not used when the named program is missing.
TEST_F(AppCommandsLaunchTest, TheProfileNamesTheDataViewer)
{
    makeProgram(QStringLiteral("Larchview"));
    // The spaces and the semicolon would break this name apart if it went through a shell or were
    // split into words. It has to arrive as one program name.
    const QString named = Path(QStringLiteral("viewer dir/Larch View; rm -rf"));
    m_app->Profile().WriteProfileString(QStringLiteral("Settings"), QStringLiteral("DataViewer"), named);
    run(CAppCommands::ID_RUN_DRIFTEL);
    EXPECT_TRUE(m_launcher.m_programs.isEmpty()) << "the named program is not there";
    ASSERT_EQ(m_prompt->Texts().size(), 1);

    // The folder is made only now, so the named program was really absent in the first run and the
    // second run finds it.
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("viewer dir"))));
    ASSERT_TRUE(writeAll(named, "#!/bin/sh\n"));
    QFile::setPermissions(named, QFile::ReadOwner | QFile::ExeOwner);
    run(CAppCommands::ID_RUN_DRIFTEL);
    EXPECT_EQ(m_launcher.m_programs, QStringList{named}) << "the whole path is one program name";
}

TEST_F(AppCommandsLaunchTest, AFailedStartShowsTheReasonAndThePath)
{
    const QString mirelda = makeProgram(QStringLiteral("Mirelda"));
    // From here on the launcher fails each start with this reason, although the program itself is
    // found.
    m_launcher.m_sError = QStringLiteral("Permission denied");
    run(CAppCommands::ID_RUN_MIRELDA);
    EXPECT_EQ(m_prompt->Texts(), QStringList{QStringLiteral("Permission denied\n") + QDir::toNativeSeparators(mirelda)});

    // The viewer's failed start is reported as its COM start failure was.
    const QString viewer = makeProgram(QStringLiteral("Larchview"));
    // Drops the message about Mirelda, so that the comparison below covers the viewer alone.
    m_prompt->Clear();
    run(CAppCommands::ID_RUN_DRIFTEL);
    // The launcher's reason goes in as the code meaning and the path of the viewer as the source.
    // The other tool shows just the reason and the path.
    EXPECT_EQ(m_prompt->Texts(), QStringList{QStringLiteral("Error:\n\tCode = 80004005\n"
                                                            "\tCode meaning = Permission denied\n"
                                                            "\tSource = %1\n"
                                                            "\tDescription = The data viewer could not be started.\n")
                                                 .arg(QDir::toNativeSeparators(viewer))});
}

// The condition belongs to the menu items. The tests above send the commands with no project open
// and the handlers still run, because the routing of a command doesn't ask whether its item is
// enabled.
TEST_F(AppCommandsLaunchTest, TheToolsNeedAProject)
{
    for (UINT nID : {CAppCommands::ID_RUN_MIRELDA, CAppCommands::ID_RUN_DRIFTEL}) {
        CCmdUI ui(nID);
        ui.DoUpdate(m_app.get());
        EXPECT_FALSE(ui.IsEnabled()) << nID;
    }
    addProject();
    CCmdUI ui(CAppCommands::ID_RUN_MIRELDA);
    ui.DoUpdate(m_app.get());
    EXPECT_TRUE(ui.IsEnabled());
}

// Find needs no application, only a folder and a name. It returns the path as spelled on disk, so
// a search for Mirelda gives MIRELDA.EXE, and an empty string when nothing matches or the folder
// name is empty.
TEST(AppCommandsFindTest, ProgramsAreFoundWithoutRegardToCase)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/MIRELDA.EXE");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The execute right is what lets the empty file count as a program.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(CExternalProgram::Find(dir.path(), QStringLiteral("Mirelda")), path);
    EXPECT_TRUE(CExternalProgram::Find(dir.path(), QStringLiteral("Larchview")).isEmpty());
    EXPECT_TRUE(CExternalProgram::Find(QString(), QStringLiteral("Mirelda")).isEmpty());
}

} // namespace
} // namespace vt::apptest
