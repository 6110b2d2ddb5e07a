// Start-up and shutdown without windows: machine values, language, data folder, the
// command line, the exact rating, and the profile written at exit.
#include "tests/analysis/app/AppFixture.h"

#include "analysis/app/shell/application/CVantoraCommandLine.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/MeasToolLanguage.h"
#include "tests/common/TestSupport.h"

namespace vt::apptest {
namespace {

// Starts and ends the application object and checks what it takes from the machine profile, the
// user profile and the command line, and what it leaves behind in the user profile. The profile
// files have to be in place before InitInstance, which reads them. A test that needs another start
// destroys m_app first and then builds a new one, so that two application objects do not exist at
// once.
class StartupTest : public AppTest {
protected:
    // The languages are held outside the application object, so a test with German machine values
    // would otherwise pass them on to the next test in the same process.
    void TearDown() override
    {
        AppTest::TearDown();
        CStringTable::SetLanguage(QStringLiteral("E"));
        SetMeasToolLanguage(QString());
    }
    // The two-argument form of arg fills both places in one pass, so a %2 inside the folder name
    // would stay as it is.
    void writeMachine(const QString& appDir, const QString& language)
    {
        const QString file = CAppFolders::MachineProfileFile();
        QDir().mkpath(QFileInfo(file).absolutePath());
        ASSERT_TRUE(writeAll(file, QStringLiteral("[Software\\Quellmark\\Vantora]\nm_sAppDir=%1\nm_sLanguage=%2\n")
                                       .arg(appDir, language).toUtf8()));
    }
    // Takes the whole text of the user profile, section lines included. It has to run before
    // InitInstance for the values to count.
    void writeUser(const QByteArray& text)
    {
        const QString file = CAppFolders::UserProfileFile(QStringLiteral("Vantora"));
        QDir().mkpath(QFileInfo(file).absolutePath());
        ASSERT_TRUE(writeAll(file, text));
    }
};

TEST_F(StartupTest, WithoutMachineValuesTheCurrentFolderAndEnglish)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_EQ(m_app->StartAppDir(), QDir::currentPath());
    EXPECT_EQ(m_app->StartLanguage(), QStringLiteral("E"));
    EXPECT_EQ(m_app->StartDataDir(), m_dir.path() + QStringLiteral("/data/Vantora"));
    EXPECT_TRUE(QFileInfo(m_app->StartDataDir()).isDir());
    EXPECT_EQ(m_app->GetHelpFilePath(), QDir::currentPath() + QStringLiteral("/Vantora.chm"));
    EXPECT_EQ(m_app->GetShowMode(), CVantoraApp::showNormal);
    EXPECT_FALSE(m_app->HasAutoJob());
    EXPECT_EQ(m_app->Workspace().Title(), QStringLiteral("Untitled"));
    // Compared by address: the current profile must be the application's own object, not another
    // one with the same content.
    EXPECT_EQ(&CProfile::Current(), &m_app->Profile());
}

TEST_F(StartupTest, GermanMachineValuesChooseTheGermanTextsAndHelp)
{
    writeMachine(QStringLiteral("/opt/vantora"), QStringLiteral("D"));
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_EQ(m_app->StartAppDir(), QStringLiteral("/opt/vantora"));
    EXPECT_EQ(CStringTable::Language(), QStringLiteral("D"));
    // The string table and the measuring tool keep separate language settings, and the start has
    // to switch both.
    EXPECT_TRUE(IsMeasToolGerman());
    EXPECT_EQ(m_app->GetHelpFilePath(), QStringLiteral("/opt/vantora/VantoraGer.chm"));
    EXPECT_EQ(m_app->GetSettings().m_sTemplateDir, QStringLiteral("/opt/vantora/Template"));
}

TEST_F(StartupTest, ALowerCaseLanguageAndAnOverlongFolderCountAsUnset)
{
    // Each value falls back by itself: 300 characters are too long for the folder, which becomes
    // the current one, and d is not taken for D, which leaves E.
    writeMachine(QString(300, QLatin1Char('a')), QStringLiteral("d"));
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_EQ(m_app->StartAppDir(), QDir::currentPath());
    EXPECT_EQ(CStringTable::Language(), QStringLiteral("E"));
    EXPECT_FALSE(IsMeasToolGerman());
    EXPECT_TRUE(m_app->GetHelpFilePath().endsWith(QStringLiteral("/Vantora.chm")));
}

TEST_F(StartupTest, TheExactRatingIsOnWhateverTheProfileHeld)
{
    // The second entry shows that the profile was really read: its 0 replaces the default of 102,
    // while the 0 of the exact rating is overruled by the start.
    writeUser("[Settings]\nm_bExactRating=0\nm_nPopupWindow=0\n");
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_TRUE(m_app->GetSettings().m_bExactRating);
    EXPECT_EQ(m_app->GetSettings().m_nPopupWindow, 0);
}

TEST_F(StartupTest, TheJobsPausesTakeTheProfilesScaleWhichStaysThere)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_EQ(m_app->JobPauseScale(), 1.0) << "the pauses as they are";

    // The profile is written while no application exists, so the second start finds the new scale.
    m_app.reset();
    writeUser("[Settings]\nJobPauseScale=0.5\n");
    m_app = std::make_unique<CVantoraApp>();
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_EQ(m_app->JobPauseScale(), 0.5);
    EXPECT_EQ(m_app->ExitInstance(), 0);
    const CProfile profile(CAppFolders::UserProfileFile(QStringLiteral("Vantora")), QString());
    // The fallback of -1.0 keeps a missing entry from passing; the scale must still be in the
    // profile after the exit has written its settings.
    EXPECT_EQ(profile.GetProfileDouble(QStringLiteral("Settings"), QStringLiteral("JobPauseScale"), -1.0), 0.5);
}

TEST_F(StartupTest, ExitWritesTheSettingsAndTheRecentFiles)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    // 103 differs both from the default 102 and from the fallback 0 used below, so only a value
    // really written can match.
    m_app->GetSettings().m_nPopupWindow = 103;
    addProject();
    // Answers the save dialog; saving under this name is what puts the file at the head of the
    // recent list.
    m_dialogs.m_answers << Path(QStringLiteral("Pump.vqa"));
    m_app->OnFileSave();
    EXPECT_EQ(m_app->ExitInstance(), 0);

    const CProfile profile(CAppFolders::UserProfileFile(QStringLiteral("Vantora")), QString());
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("m_nPopupWindow"), 0), 103);
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("m_bExactRating"), 0), 1);
    EXPECT_EQ(profile.GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File1")),
              Path(QStringLiteral("Pump.vqa")));

    // The next start reads the list back.
    m_app.reset();
    m_app = std::make_unique<CVantoraApp>();
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_EQ(m_app->RecentFiles().Entries(), QStringList{Path(QStringLiteral("Pump.vqa"))});
}

TEST_F(StartupTest, SwitchesThatEndTheProgram)
{
    const struct {
        QStringList args;
        // The result expected of InitInstance, where false means that the program ends at once. A
        // switch needs a leading slash or hyphen and may be in any case; the bare word regserver,
        // or the same word inside a path, lets the start go on.
        bool run;
    } cases[] = {
        {{QStringLiteral("/UNREGSERVER")}, false},
        {{QStringLiteral("/RegServer")}, false},
        {{QStringLiteral("-regserver")}, false},
        {{QStringLiteral("-Embedding")}, false},
        {{QStringLiteral("/Automation")}, false},
        {{QStringLiteral("regserver")}, true},
        {{QStringLiteral("/AUTO:/jobs/regserver/a.ini")}, true},
        {{QStringLiteral("/tmp/Pump.vqa")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        m_app.reset();
        m_app = std::make_unique<CVantoraApp>();
        EXPECT_EQ(m_app->InitInstance(c.args), c.run);
        EXPECT_TRUE(m_app->GetProjects().isEmpty()) << "a file named alone is never opened";
    }
}

TEST_F(StartupTest, TheSwitchesAreReadInAnyCaseAndTheJobPathAsGiven)
{
    // The job path may follow the colon directly or come as the next argument, and keeps its case,
    // spaces and backslashes. In the last case AUTO: does not stand right after the leading slash,
    // so no job is found.
    const struct {
        QStringList arguments;
        const char* autoFile;
    } cases[] = {
        {{QStringLiteral("/AUTO:/jobs/Job.ini")}, "/jobs/Job.ini"},
        {{QStringLiteral("/auto:/jobs/JOB.INI")}, "/jobs/JOB.INI"},
        {{QStringLiteral("-Auto:C:\\Jobs\\job.ini")}, "C:\\Jobs\\job.ini"},
        {{QStringLiteral("/AUTO:"), QStringLiteral("/jobs/with space/Job.ini")}, "/jobs/with space/Job.ini"},
        {{QStringLiteral("/x")}, ""},
        {{QStringLiteral("/jobs/AUTO:x.ini")}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CVantoraCommandLine line(c.arguments);
        EXPECT_EQ(line.m_sAutoFile, QString::fromUtf8(c.autoFile));
        EXPECT_FALSE(line.m_bRegister || line.m_bUnregister || line.m_bEmbedding);
    }
    // With both switches given, unregistering wins and the register flag stays off.
    EXPECT_TRUE(CVantoraCommandLine({QStringLiteral("/unregserver"), QStringLiteral("/regserver")}).m_bUnregister);
    EXPECT_FALSE(CVantoraCommandLine({QStringLiteral("/unregserver"), QStringLiteral("/regserver")}).m_bRegister);
    EXPECT_TRUE(CVantoraCommandLine({QStringLiteral("-Embedding")}).m_bEmbedding);
    // A word inside a path is no switch.
    EXPECT_FALSE(CVantoraCommandLine({QStringLiteral("/jobs/regserver/a.ini")}).m_bRegister);
}

TEST_F(StartupTest, AJobStartsMinimisedUnlessItsFileSaysZero)
{
    const QString job = Path(QStringLiteral("Job.ini"));
    const struct {
        const char* content; // nullptr: no file
        CVantoraApp::ShowMode mode;
    } cases[] = {
        {nullptr, CVantoraApp::showJobMinimized},
        {"[Settings]\nm_sSaveFile=x\n", CVantoraApp::showJobMinimized},
        {"[Settings]\nm_bShowMinimized=0\n", CVantoraApp::showJobNormal},
        {"[Settings]\nm_bShowMinimized=1\n", CVantoraApp::showJobMinimized},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "no file");
        // Removes the file of the case before, so that a case without content really starts with
        // no job file.
        QFile::remove(job);
        if (c.content) {
            ASSERT_TRUE(writeAll(job, c.content));
        }
        m_app.reset();
        m_app = std::make_unique<CVantoraApp>();
        ASSERT_TRUE(m_app->InitInstance({QStringLiteral("/AUTO:") + job}));
        EXPECT_EQ(m_app->AutoFile(), job);
        EXPECT_EQ(m_app->GetShowMode(), c.mode);
    }
}

TEST_F(StartupTest, TheThirdOctaveLabelsFollowTheDecimalComma)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    // The guard is set after the start, so the labels must take the separator in force when they
    // are asked for.
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    EXPECT_EQ(BandTable::Label(1, 0), QStringLiteral("1,25"));
    EXPECT_EQ(BandTable::Label(5, 0), QStringLiteral("3,15"));
    EXPECT_EQ(BandTable::Label(30, 0), QStringLiteral("1,0k"));
    EXPECT_EQ(BandTable::Label(43, 0), QStringLiteral("20,0k"));
    // Octave labels keep the point under the same locale. Band 10 here and band 30 of the third
    // octaves are both 1 kHz, yet read 1.0k and 1,0k.
    EXPECT_EQ(BandTable::Label(10, 1), QStringLiteral("1.0k"));
    EXPECT_EQ(BandTable::Label(5, 1), QStringLiteral("31.5"));
}

} // namespace
} // namespace vt::apptest
