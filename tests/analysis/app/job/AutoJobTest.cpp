// The unattended analysis job: its values and their defaults, and a whole run in a
// temporary folder from the job file to the saved project file and the spreadsheet; job
// files it refuses before doing anything, and a project file it cannot write.
#include "tests/analysis/app/AppFixture.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "analysis/app/job/CAutoJob.h"
#include "analysis/app/job/CAutoJobValues.h"
#include "analysis/app/job/CEventLoopSleeper.h"
#include "analysis/app/workspace/core/CProjectIndex.h"
#include "analysis/app/job/IAutoJobHost.h"
#include "analysis/app/job/IJobSleeper.h"
#include "analysis/model/appcontext/IFileLauncher.h"
#include "platform/framework/profile/CJobFile.h"
#include "platform/framework/prompts/CUnattendedPrompt.h"
#include "tests/common/TestSupport.h"

#include <sys/stat.h>

namespace vt::apptest {
namespace {

// Notes the length of each pause and returns at once. A full job asks for three pauses of 2000 ms,
// so a test saves six seconds and can still check them.
class RecordingSleeper : public IJobSleeper {
public:
    void Sleep(int nMilliseconds) override { m_pauses.append(nMilliseconds); }
    QList<int> m_pauses;
};

// Stands in for the main frame and records what the job asks of it. The result of ImportFiles
// decides who imports: with false the job has to deal with the named files itself, with true it
// takes them as handled.
class FakeHost : public IAutoJobHost {
public:
    void SelectProject(CVantoraDoc* pDoc) override { m_selected.append(pDoc); }
    bool ImportFiles(const QStringList& files) override
    {
        m_imports.append(files);
        return m_bHasImport;
    }
    void PostClose() override { ++m_nCloses; }

    bool m_bHasImport = false;
    QList<CVantoraDoc*> m_selected;
    QList<QStringList> m_imports;
    int m_nCloses = 0;
};

// Runs CAutoJob against the fixture's application with the recording host and sleeper. Most tests
// write a job file with setJob(), call run() and then look at the application, the host, the
// pauses and the prompts. Tests of the values alone use valuesOf() and start no job.
class AutoJobTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_app->GetSettings().m_sTemplateDir = QStringLiteral(VT_BINARY_DIR "/templates");
        // The values 102 and true differ from what a job without these keys sets, 0 and false.
        // That lets a test tell whether the job replaced the settings or left them alone.
        m_app->GetSettings().m_nPopupWindow = 102;
        m_app->GetSettings().m_bLaunchExcel = true;
    }
    // Writes the job file and names it as the command line does: upper-cased.
    void setJob(const QString& text)
    {
        const QString path = Path(QStringLiteral("Job.ini"));
        // A fatal assertion returns only from this helper and needs a void function; the calling
        // test goes on after it.
        ASSERT_TRUE(writeAll(path, text.toUtf8()));
        // The file on disk is named Job.ini, so on a case-sensitive file system the application
        // must find it without regard to case.
        m_app->SetAutoFile(path.toUpper());
    }
    // Run() returns 0 for refused and failed jobs as well. The outcome has to be read from the
    // application's job flags and from the prompts.
    void run()
    {
        CAutoJob job(*m_app, &m_host, m_sleeper);
        EXPECT_EQ(job.Run(), 0);
    }
    // Keeps the error messages only, so information messages do not count against a job.
    QStringList errors() const
    {
        QStringList texts;
        for (const CScriptedPrompt::CShown& shown : m_prompt->Shown())
            if (shown.m_message.IsError())
                texts.append(shown.m_message.m_sText);
        return texts;
    }
    // Writes the text as raw bytes and reads it back through CJobFile, so the values pass through
    // the real parser. The file is closed first, otherwise buffered text might not be on disk yet.
    static CAutoJobValues valuesOf(const QByteArray& text, const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(text) == text.size());
        f.close();
        return CAutoJobValues::Read(CJobFile(path));
    }

    RecordingSleeper m_sleeper;
    FakeHost m_host;
};

TEST_F(AutoJobTest, AnEmptyReportSectionGivesAnIso3744BoxProject)
{
    // Runs under a locale with a decimal comma, where a default such as 101.3 would go wrong if it
    // were parsed by the user's locale.
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    const CAutoJobValues v = valuesOf("[Settings]\n[Report]\n", Path(QStringLiteral("empty.ini")));
    CReportInfo info(true);
    v.ApplyReport(info);
    EXPECT_EQ(StoredOf(info.m_nStandard), 1);
    EXPECT_EQ(info.m_nFilter, BandScale::ThirdOctave);
    EXPECT_EQ(info.m_nLowerFreq, 20);
    EXPECT_EQ(info.m_nUpperFreq, 40);
    EXPECT_EQ(StoredOf(info.m_nEnvCorrType), 1);
    EXPECT_EQ(StoredOf(info.m_nShape), 3);
    // The default reference box is 1 x 2 x 3 m. Half its length and width and its full height give
    // d0 = sqrt(0.25 + 1 + 9), about 3.20 m.
    EXPECT_DOUBLE_EQ(info.m_dRefBox_d0, std::sqrt(0.5 * 0.5 + 1.0 * 1.0 + 3.0 * 3.0));
    // With a measurement distance of 1 m the sides are a = 0.5 + 1 = 1.5, b = 1 + 1 = 2 and c = 3
    // + 1 = 4, so S = 4(ab + bc + ca) = 4(3 + 8 + 6) = 68 m2.
    EXPECT_DOUBLE_EQ(info.m_dAreaS, 4.0 * (1.5 * 2.0 + 2.0 * 4.0 + 4.0 * 1.5));
    // The room defaults agree with a room of 2 x 3 x 4 m: volume 24 m3 and surface 2(6 + 8 + 12) =
    // 52 m2.
    EXPECT_DOUBLE_EQ(info.m_dVolume, 24.0);
    EXPECT_DOUBLE_EQ(info.m_dRoomArea, 52.0);
    EXPECT_EQ(info.m_dDeltaLf, 5.0);
    // Decimal defaults keep their point under the user's decimal comma.
    EXPECT_EQ(info.m_dBaroPressure, 101.3);
    EXPECT_EQ(info.m_dTemperature, 20.0);
    EXPECT_EQ(info.m_dHumidity, 50.0);
    EXPECT_EQ(info.m_sFirmText, QStringLiteral("Firma:"));
    // A text missing from the file becomes a single blank, not an empty string. The three import
    // names at the end follow the same rule, so code that uses them must treat a blank as "no
    // file".
    EXPECT_EQ(info.m_sClient, QStringLiteral(" "));
    // The report texts go beside their captions, which keep their own texts.
    EXPECT_EQ(info.m_sObject, QStringLiteral("Object:"));
    EXPECT_EQ(info.m_sObjectText, QStringLiteral(" "));
    EXPECT_EQ(info.m_sNoOfRep, QStringLiteral("No. of test report:"));
    EXPECT_EQ(info.m_sAuxField, QStringLiteral(" "));
    EXPECT_EQ(v.m_nPopupWindow, 0);
    EXPECT_FALSE(v.m_bLaunchExcel);
    EXPECT_EQ(v.ImportFiles(), (QStringList{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")}));
}

TEST_F(AutoJobTest, SurfaceFromTheShapeWhateverTheDirectInput)
{
    // The areas come from radius and height. Shape 7 with r = h = 1 gives 1.5 pi, shape 1 gives pi
    // r2, shapes 0 and 10 give 2 pi r2, and shape 9 gives 4 pi r2. For r = 2 the last two are
    // about 25.13 and 50.27.
    const struct {
        const char* job;
        double area;
    } cases[] = {
        {"m_nShape=7\nm_dRadius=1.0\nm_dHeight=1.0\nm_bDirectInput=1\n", 3.14159265 + 0.5 * 3.14159265},
        {"m_nShape=1\nm_dRadius=2.0\n", 3.14159265 * 4.0},
        {"m_nShape=0\nm_dRadius=1.0\n", 6.2831853},
        // The free-field surfaces, whatever the standard: the job once took the box.
        {"m_nShape=9\nm_dRadius=2\n", 4.0 * 12.5663706},
        {"m_nStandard=5\nm_nShape=10\nm_dRadius=2\nm_bDirectInput=1\n", 4.0 * 6.2831853},
        // A shape outside the table, which the job refuses: the box over one plane.
        {"m_nShape=42\n", 68.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        const CAutoJobValues v = valuesOf(QByteArray("[Report]\n") + c.job, Path(QStringLiteral("shape.ini")));
        CReportInfo info;
        // No surface has a negative area, so a value left at -1 would show that ApplyReport() did
        // not write it.
        info.m_dAreaS = -1.0;
        v.ApplyReport(info);
        // The tolerance is tighter than the rounding of pi in the table. For shape 1 with r = 2,
        // full-precision pi would be off by about 1.4e-8 and fail, so the job must use the same
        // shortened constants.
        EXPECT_NEAR(info.m_dAreaS, c.area, 1e-9);
    }
}

TEST_F(AutoJobTest, OnlyOneSwitchesAFlagOnAndTextsAreCut)
{
    // A flag is on only for the value 1: the 2 given for m_bLaunchExcel counts as off. The client
    // text of 600 characters comes back with kMaxText of them.
    const CAutoJobValues v = valuesOf("[Settings]\nm_bLaunchExcel=2\nm_bBgnCorrection=1\n[Report]\nm_sClient="
                                          + QByteArray(600, 'c') + "\n",
                                      Path(QStringLiteral("flags.ini")));
    EXPECT_FALSE(v.m_bLaunchExcel);
    EXPECT_TRUE(v.m_bBgnCorrection);
    EXPECT_EQ(v.m_sClient.size(), CAutoJobValues::kMaxText);
}

TEST_F(AutoJobTest, AJobRunsFromItsFileToTheSpreadsheet)
{
    // The job file mixes 22.5 and 99,8. Both must be read as decimals whatever the locale, giving
    // 22.5 and 99.8.
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    // The folder must exist before the run, since the project file and the workbook are both
    // written into it.
    QDir().mkpath(Path(QStringLiteral("Jobs")));
    const QString save = Path(QStringLiteral("Jobs/Pump.vqa"));
    setJob(QStringLiteral("[Settings]\nm_bLaunchExcel=2\nm_bBgnCorrection=1\nm_sSaveFile=%1\n"
                          "[Report]\nm_nStandard=1\nm_nEnvCorrType=2\nm_dTemperature=22.5\nm_dBaroPressure=99,8\n"
                          "m_dHumidity=41.5\nm_sFirm=Labor Nord\nm_sClient=Pumpen AG\nm_sRemarks=Run 7\n")
               .arg(save));
    run();

    // The settings and report defaults the job wrote stay in memory, to be saved at exit.
    const CAppSettings& s = m_app->GetSettings();
    // The job names no m_nPopupWindow, so the default 0 replaces the 102 from SetUp(). The 2 given
    // for m_bLaunchExcel turns the fixture's true into false.
    EXPECT_EQ(s.m_nPopupWindow, 0);
    EXPECT_FALSE(s.m_bLaunchExcel);
    EXPECT_TRUE(s.m_bBgnCorrection);
    EXPECT_EQ(s.m_sFirm, QStringLiteral("Labor Nord"));

    // One new project from the job's values.
    ASSERT_EQ(m_app->GetProjects().size(), 1);
    const CVantoraDoc* doc = m_app->GetProjects().first();
    EXPECT_EQ(StoredOf(doc->m_ReportInfo.m_nStandard), 1);
    EXPECT_EQ(StoredOf(doc->m_ReportInfo.m_nEnvCorrType), 2);
    EXPECT_EQ(doc->m_ReportInfo.m_dTemperature, 22.5);
    EXPECT_EQ(doc->m_ReportInfo.m_dBaroPressure, 99.8);
    EXPECT_EQ(doc->m_ReportInfo.m_dHumidity, 41.5);
    EXPECT_EQ(doc->m_ReportInfo.m_sFirmText, QStringLiteral("Labor Nord"));
    EXPECT_EQ(doc->m_ReportInfo.m_sClient, QStringLiteral("Pumpen AG"));
    EXPECT_EQ(doc->m_ReportInfo.m_sRemarks, QStringLiteral("Run 7"));
    EXPECT_DOUBLE_EQ(doc->m_ReportInfo.m_dVolume, 24.0);
    // The job file names neither title nor template; both come from the choices it does make, here
    // standard 1 and method 2, free field.
    EXPECT_EQ(doc->m_ReportInfo.m_sReportTitle, QStringLiteral("Sound power levels according to ISO 3744:2010"));
    EXPECT_EQ(doc->m_ReportInfo.m_sTemplate, QStringLiteral("ISO3744_1_3_Freefield.xlsx"));

    // Saved under the job's name, and exported beside it as .xlsx.
    EXPECT_EQ(m_app->Workspace().ProjectPath(), save);
    // The project file is an index of suffixes. Each project is a member file beside it, so this
    // one is Pump.vqa.001 and is opened by joining path and suffix.
    EXPECT_EQ(CProjectIndex::ReadFile(save).m_aSuffixes, QStringList{QStringLiteral(".001")});
    EXPECT_EQ(CVantoraDoc::OpenMember(save + QStringLiteral(".001"))->m_ReportInfo.m_sClient, QStringLiteral("Pumpen AG"));
    EXPECT_TRUE(QFileInfo::exists(save + QStringLiteral(".xlsx")));
    EXPECT_FALSE(m_app->IsProjectModified());

    // The new project was selected for the imports; no file was named, so none is asked for.
    EXPECT_EQ(m_host.m_selected, QList<CVantoraDoc*>{m_app->GetProjects().first()});
    ASSERT_EQ(m_host.m_imports.size(), 1);
    // The host gets three names even when the job gives none; unused places hold a blank.
    EXPECT_EQ(m_host.m_imports[0].size(), 3);
    EXPECT_EQ(m_sleeper.m_pauses, (QList<int>{2000, 2000, 2000}));
    EXPECT_EQ(m_host.m_nCloses, 1);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
}

// A job that asks for the spreadsheet program where none opens the file writes the
// information to standard error and still passes.
TEST_F(AutoJobTest, AWorkbookNoProgramOpensDoesNotFailTheJob)
{
    // Plays a system without a program for .xlsx files: the launcher answers false each time, and
    // nothing is started by the test.
    struct NoProgram : IFileLauncher {
        bool OpenWithAssociatedProgram(const QString&) override { return false; }
    } noProgram;
    // The launcher is set for the whole process and points to a local object, so the old one must
    // be put back before the test ends. No fatal assertion of this test stands between the two
    // calls.
    IFileLauncher* before = SetFileLauncher(&noProgram);
    QStringList lines;
    // Each output line is kept by reference in the list above. The list is declared first, so it
    // outlives the prompt that writes to it.
    auto unattended = std::make_shared<CUnattendedPrompt>([&lines](const QString& line) { lines.append(line); });
    CPromptService::CScopedForm form(unattended);
    const QString save = Path(QStringLiteral("Pump.vqa"));
    setJob(QStringLiteral("[Settings]\nm_bLaunchExcel=1\nm_sSaveFile=%1\n").arg(save));
    run();
    SetFileLauncher(before);

    EXPECT_TRUE(QFileInfo::exists(save + QStringLiteral(".xlsx")));
    ASSERT_EQ(lines.size(), 1) << lines.join(QString()).toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("information: ")));
    EXPECT_TRUE(lines[0].contains(QDir::toNativeSeparators(save + QStringLiteral(".xlsx"))));
    // The message was an information, not an error, so the prompt does not mark the job as failed.
    EXPECT_FALSE(unattended->JobFailed());
}

TEST_F(AutoJobTest, NamedFilesWithoutAnImportAreAFailureOfTheJob)
{
    const QString save = Path(QStringLiteral("Pump.vqa"));
    setJob(QStringLiteral("[Settings]\nm_sDataFile=C:\\Data\\pump.qzk\nm_sSaveFile=%1\n").arg(save));
    run();
    ASSERT_EQ(m_host.m_imports.size(), 1);
    // The host receives the name exactly as the job file spells it, with its backslashes, and
    // blanks for the other two places.
    EXPECT_EQ(m_host.m_imports[0], (QStringList{QStringLiteral("C:\\Data\\pump.qzk"), QStringLiteral(" "), QStringLiteral(" ")}));
    // The host answered false and no such file exists, so the job reports it once, naming it as
    // written.
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(QStringLiteral("C:\\Data\\pump.qzk")));
    // The rest of the job still runs.
    EXPECT_TRUE(QFileInfo::exists(save));
    EXPECT_EQ(m_host.m_nCloses, 1);

    // With the tree's import the names are handed over and nothing is reported.
    m_prompt->Clear();
    // The host now claims the import, so the job must not complain about the same missing file.
    m_host.m_bHasImport = true;
    // Clears the modified mark so that the second run starts from a project without unsaved
    // changes.
    m_app->Workspace().SetModified(false);
    run();
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(AutoJobTest, AJobFileThatCannotBeReadOrNamesNoProjectFileIsRefusedBeforeAnything)
{
    // The message column holds a part of the expected text. For the garbage case it is empty and
    // matches any message, so there only the closing sentence about the job not being run is
    // decisive.
    const struct {
        const char* name;
        const char* job; // nullptr: no file; "/": a folder in its place; "|": a FIFO
        const char* message;
    } cases[] = {
        {"no m_sSaveFile", "[Settings]\nm_nPopupWindow=103\n[Report]\nm_sClient=X\n", "m_sSaveFile"},
        {"a blank m_sSaveFile", "[Settings]\nm_sSaveFile=   \nm_nPopupWindow=103\n", "m_sSaveFile"},
        {"an empty file", "", "m_sSaveFile"},
        {"garbage", "\x01\xff\xfe[[=\n\x00\x7f", ""}, // read or not: no project file
        {"no job file", nullptr, "does not exist"},
        {"a folder", "/", "is a folder"},
        {"a FIFO", "|", "is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, so whatever the last one left there must go first.
        // QFile::remove() takes away a file or FIFO but not a folder, which needs
        // removeRecursively().
        m_prompt->Clear();
        m_host = FakeHost();
        const QString path = Path(QStringLiteral("Job.ini"));
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (c.job && QByteArray(c.job) == "/") {
            ASSERT_TRUE(QDir().mkpath(path));
        } else if (c.job && QByteArray(c.job) == "|") {
            // Opening a FIFO for reading waits until someone writes to it. The job has to
            // recognise the kind of file before opening it, or this case would hang.
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (c.job) {
            ASSERT_TRUE(writeAll(path, QByteArray(c.job)));
        }
        m_app->SetAutoFile(path);
        // A snapshot of the working directory, taken after the job file is made. It shows below
        // that a job without a usable save path writes nothing there either.
        const QStringList before = QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        run();
        ASSERT_EQ(errors().size(), 1);
        EXPECT_TRUE(errors()[0].contains(QString::fromLatin1(c.message))) << errors()[0].toStdString();
        EXPECT_TRUE(errors()[0].contains(QStringLiteral("The unattended analysis was not run.")));
        // A refused job also counts as failed. The reverse does not hold: a job that ran but could
        // not save is failed and not refused.
        EXPECT_TRUE(m_app->IsJobRefused());
        EXPECT_TRUE(m_app->HasJobFailed());
        // Nothing made, imported or written, and no setting taken from the file.
        EXPECT_TRUE(m_app->GetProjects().isEmpty());
        EXPECT_TRUE(m_host.m_imports.isEmpty());
        EXPECT_TRUE(m_app->Workspace().ProjectPath().isEmpty());
        EXPECT_EQ(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        // Some of the files ask for 103, so the 102 from SetUp() proves that the refusal comes
        // before any setting is taken over.
        EXPECT_EQ(m_app->GetSettings().m_nPopupWindow, 102);
        EXPECT_TRUE(m_app->GetSettings().m_bLaunchExcel);
        // The close is posted even after a refusal, so an unattended program does not stay open.
        EXPECT_EQ(m_host.m_nCloses, 1);
        EXPECT_TRUE(m_sleeper.m_pauses.isEmpty());
    }
}

TEST_F(AutoJobTest, AProjectFileThatCannotBeWrittenFailsTheJobWhichStillExportsAndCloses)
{
    // A plain file stands where the save path needs a folder. Writing below it fails whatever
    // rights the test runs with, which a write-protected folder would not ensure.
    ASSERT_TRUE(writeAll(Path(QStringLiteral("plain")), "a file, not a folder"));
    const QString save = Path(QStringLiteral("plain/Pump.vqa"));
    setJob(QStringLiteral("[Settings]\nm_sSaveFile=%1\n").arg(save));
    run();
    EXPECT_FALSE(m_app->Workspace().LastSaveWritten());
    EXPECT_TRUE(m_app->HasJobFailed());
    EXPECT_FALSE(m_app->IsJobRefused());
    const QStringList shown = errors();
    // Other errors may be shown beside this one, so it is enough that one of them names both the
    // failure and the path.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const QString& t) {
        return t.contains(QStringLiteral("was not saved completely")) && t.contains(save);
    })) << shown.join(QLatin1Char('\n')).toStdString();
    // The export was still tried, and the close follows.
    EXPECT_EQ(m_sleeper.m_pauses, (QList<int>{2000, 2000, 2000}));
    EXPECT_EQ(m_host.m_nCloses, 1);
    // Nothing was saved, so the project must keep its modified mark.
    EXPECT_TRUE(m_app->IsProjectModified());
}

TEST_F(AutoJobTest, TheSavePathIsAPathOfThisSystem)
{
    QDir().mkpath(Path(QStringLiteral("Jobs")));
    EXPECT_EQ(CAutoJob::SavePath(QStringLiteral(" ")), QString());
    // Backslashes become slashes, and the folder is matched without regard to case: JOBS finds the
    // existing Jobs. Pump.vqa does not exist yet and keeps its spelling.
    EXPECT_EQ(CAutoJob::SavePath(Path(QStringLiteral("JOBS")) + QStringLiteral("\\Pump.vqa")),
              Path(QStringLiteral("Jobs/Pump.vqa")));
    // The suffix is added to the whole name, so .vqa stays in it. This path ends in .xls, while
    // the workbook of a finished run ends in .xlsx.
    EXPECT_EQ(CAutoJob::ExportTarget(QStringLiteral("/j/Pump.vqa")), QStringLiteral("/j/Pump.vqa.xls"));
}

TEST(EventLoopSleeperTest, ThePauseRunsTheProgramsOwnEvents)
{
    bool bRan = false;
    // A zero timer fires only when an event loop runs. A pause that merely blocked the thread
    // would leave the flag false.
    QTimer::singleShot(0, [&bRan] { bRan = true; });
    QElapsedTimer clock;
    clock.start();
    CEventLoopSleeper().Sleep(50);
    EXPECT_GE(clock.elapsed(), 50);
    EXPECT_TRUE(bRan);
}

TEST(EventLoopSleeperTest, TheScaleLengthensOrShortensEveryPauseAndNoneSkipsTheEvents)
{
    // The wait is scale times pause: 0.5 x 400 and 2.0 x 100 both give at least 200 ms. A scale of
    // zero or below waits for nothing but still runs the pending events.
    const struct {
        double scale;
        int pause;
        // The upper bound is wide so that a slow machine does not fail the test, yet half of the
        // two minutes that an unscaled pause would take.
        qint64 atLeast, below; // ms
    } cases[] = {
        {0.0, 120000, 0, 60000}, // two minutes, none of them waited
        {-1.0, 120000, 0, 60000},
        {0.5, 400, 200, 60000},
        {2.0, 100, 200, 60000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        bool bRan = false;
        QTimer::singleShot(0, [&bRan] { bRan = true; });
        QElapsedTimer clock;
        clock.start();
        CEventLoopSleeper(c.scale).Sleep(c.pause);
        EXPECT_GE(clock.elapsed(), c.atLeast);
        EXPECT_LT(clock.elapsed(), c.below);
        EXPECT_TRUE(bRan) << "the events posted before the pause ran";
    }
}

} // namespace
} // namespace vt::apptest
