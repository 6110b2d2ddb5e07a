// The unattended analysis as a user starts it: the vantora program with "/AUTO:<job>" as
// a process of its own, offscreen, each with a profile of its own. A project file that
// cannot be written ends the job with status 1 after its export, and the settings and
// the layout are still written; a job file that cannot be read or names no project file
// is refused before anything is written, the profile included. Every run ends within
// its bound, and the files before and after are compared.
#include <gtest/gtest.h>

#include <QDir>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

#include <dlfcn.h>
#include <link.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/profile/CProfile.h"
#include "tests/analysis/app/ImportFixture.h"
#include "tests/analysis/app/JobRun.h"
#include "tests/platform/workbook/WorkbookFixture.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kBoundMs = 90000;

using vt::jobtest::JobRun;

class JobProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QFileInfo::exists(QStringLiteral(VT_BINARY_DIR "/analysis/app/main/vantora")))
            << "build the vantora target";
    }
    JobRun& addRun(const QString& name)
    {
        m_runs.push_back(std::make_unique<JobRun>(m_dir.filePath(name)));
        return *m_runs.back();
    }
    // A run of its own with the job sJob (%1: the run's out/p.vqa), started; its files as
    // they were before go to m_before.
    // locale: the program's LC_ALL, when given.
    JobRun& startJob(const QString& name, const QString& sJob, const char* locale = nullptr)
    {
        JobRun& run = addRun(name);
        EXPECT_TRUE(JobRun::write(run.path(QStringLiteral("job.ini")),
                                  sJob.arg(run.path(QStringLiteral("out/p.vqa"))).toUtf8()));
        m_before.append(run.files());
        QProcessEnvironment env;
        if (locale)
            env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        run.start(run.path(QStringLiteral("job.ini")), QStringLiteral("/AUTO:"), env);
        return run;
    }

    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<JobRun>> m_runs;
    QList<QMap<QString, QByteArray>> m_before;
};

// Whether this process can create files in a folder whose permissions forbid it (root can).
bool permissionsBind(const QString& folder)
{
    const QString probe = folder + QStringLiteral("/probe");
    const bool written = JobRun::write(probe, "x");
    QFile::remove(probe);
    return !written;
}

TEST_F(JobProgramTest, AProjectThatCannotBeWrittenEndsTheJobWithStatusOneAfterItsExport)
{
    enum Fault { readOnlyFolder, folderIsAFile, memberIsAFolder };
    const struct {
        const char* name;
        Fault fault;
    } cases[] = {
        {"a read-only output folder", readOnlyFolder},
        {"an output path whose folder is a file", folderIsAFile},
        {"a folder where the member file goes", memberIsAFolder},
    };
    struct Started {
        const char* name;
        Fault fault;
        JobRun* run;
        QString save;
        QMap<QString, QByteArray> before;
        bool cannotWrite;
    };
    QList<Started> started;
    for (const auto& c : cases) {
        JobRun& run = addRun(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        QString save = run.path(QStringLiteral("out/Pump.vqa"));
        bool cannotWrite = true;
        switch (c.fault) {
        case readOnlyFolder:
            ASSERT_TRUE(QFile::setPermissions(run.path(QStringLiteral("out")), QFile::ReadOwner | QFile::ExeOwner));
            cannotWrite = permissionsBind(run.path(QStringLiteral("out")));
            break;
        case folderIsAFile:
            ASSERT_TRUE(JobRun::write(run.path(QStringLiteral("out/plain")), "a file, not a folder"));
            save = run.path(QStringLiteral("out/plain/Pump.vqa"));
            break;
        case memberIsAFolder:
            ASSERT_TRUE(QDir().mkpath(save + QStringLiteral(".001/kept")));
            break;
        }
        ASSERT_TRUE(JobRun::write(run.path(QStringLiteral("job.ini")),
                                  QStringLiteral("[Settings]\nm_sSaveFile=%1\nm_nPopupWindow=103\n").arg(save).toUtf8()));
        started.append({c.name, c.fault, &run, save, run.files(), cannotWrite});
    }
    // The runs go side by side; each has the same bound.
    for (const Started& s : started)
        s.run->start(s.run->path(QStringLiteral("job.ini")));
    const QDeadlineTimer deadline(kBoundMs);
    for (const Started& s : started) {
        SCOPED_TRACE(s.name);
        const int status = s.run->wait(deadline);
        ASSERT_NE(status, -1) << "the job did not end: " << s.run->errors().toStdString();
        QMap<QString, QByteArray> after = s.run->files();
        // The settings are written at exit, the layout of the windows with them.
        const QByteArray profile = after.take(QStringLiteral("config/Quellmark/Vantora.ini"));
        EXPECT_TRUE(profile.contains("m_nPopupWindow=103")) << profile.constData();
        EXPECT_TRUE(profile.contains("[Workspace]")) << profile.constData();
        QMap<QString, QByteArray> before = s.before;
        before.remove(QStringLiteral("config/Quellmark/Vantora.ini"));
        if (!s.cannotWrite) {
            // Permissions do not hold this process back: the job saves as ever.
            EXPECT_EQ(status, 0) << s.run->errors().toStdString();
            EXPECT_TRUE(QFileInfo::exists(s.save + QStringLiteral(".001")));
            continue;
        }
        EXPECT_EQ(status, 1) << s.run->errors().toStdString();
        EXPECT_TRUE(s.run->errors().contains(QStringLiteral("was not saved completely"))) << s.run->errors().toStdString();
        // No question is asked and answered at the close: no second save.
        EXPECT_FALSE(s.run->errors().contains(QStringLiteral("Save changes"))) << s.run->errors().toStdString();
        const QString saveName = QDir(s.run->path(QString())).relativeFilePath(s.save);
        if (s.fault == memberIsAFolder) {
            // The export was written, but no index that names a member never written; the
            // folder in the member's place stays.
            EXPECT_FALSE(after.contains(saveName));
            EXPECT_TRUE(after.take(saveName + QStringLiteral(".xlsx")).size() > 0) << s.run->errors().toStdString();
        }
        EXPECT_EQ(after.keys(), before.keys());
        EXPECT_TRUE(after == before);
    }
    QFile::setPermissions(m_dir.filePath(QStringLiteral("a-read-only-output-folder/out")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(JobProgramTest, AJobFileThatCannotBeReadOrNamesNoProjectFileIsRefusedAndWritesNothing)
{
    const struct {
        const char* name;
        const char* job; // nullptr: no file; "/": a folder in its place
    } cases[] = {
        {"no m_sSaveFile", "[Settings]\nm_nPopupWindow=103\n[Report]\nm_sClient=Pumpen AG\n"},
        {"a blank m_sSaveFile", "[Settings]\nm_sSaveFile= \nm_nPopupWindow=103\n"},
        {"garbage", "\x01\x02\xff\xfe[[=\n\x7f"},
        {"no job file", nullptr},
        {"a folder as job file", "/"},
    };
    QList<std::pair<const char*, QMap<QString, QByteArray>>> before;
    for (const auto& c : cases) {
        JobRun& run = addRun(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        const QString job = run.path(QStringLiteral("job.ini"));
        if (c.job && QByteArray(c.job) == "/") {
            ASSERT_TRUE(QDir().mkpath(job));
        } else if (c.job) {
            ASSERT_TRUE(JobRun::write(job, c.job));
        }
        before.append({c.name, run.files()});
        run.start(job);
    }
    const QDeadlineTimer deadline(kBoundMs);
    for (int i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].first);
        JobRun& run = *m_runs[size_t(i)];
        EXPECT_EQ(run.wait(deadline), 1) << run.errors().toStdString();
        EXPECT_TRUE(run.errors().contains(QStringLiteral("The unattended analysis was not run."))) << run.errors().toStdString();
        if (QByteArray(before[i].first) == "a folder as job file") {
            EXPECT_TRUE(run.errors().contains(run.path(QStringLiteral("job.ini")) + QStringLiteral(" is a folder")))
                << run.errors().toStdString();
        }
        // Not a file more or less, not a byte changed: the profile neither.
        EXPECT_TRUE(run.files() == before[i].second);
    }
}

// A value that a project cannot hold hung the job, or wrote a project that never opened
// again: such a job is refused before anything is made, naming its key, and writes nothing.
TEST_F(JobProgramTest, AJobValueThatAProjectCannotHoldIsRefusedNamingItsKey)
{
    const struct {
        const char* name;
        const char* report;
        const char* told;
    } cases[] = {
        {"octave-with-third-octave-bands", "m_nStandard=1\nm_nFilter=1\nm_nLowerFreq=20\nm_nUpperFreq=40\n",
         "m_nLowerFreq=20: the bands of the octave scale are 0 to 14"},
        {"upper-band-one-past-scale", "m_nStandard=1\nm_nFilter=0\nm_nLowerFreq=20\nm_nUpperFreq=44\n",
         "m_nUpperFreq=44: the bands of the 1/3-octave scale are 0 to 43"},
        {"upper-band-int-max", "m_nFilter=0\nm_nLowerFreq=20\nm_nUpperFreq=2147483647\n", "m_nUpperFreq=2147483647"},
        {"lower-band-int-min", "m_nFilter=1\nm_nLowerFreq=-2147483648\nm_nUpperFreq=5\n", "m_nLowerFreq=-2147483648"},
        {"lower-above-upper", "m_nLowerFreq=30\nm_nUpperFreq=25\n", "m_nLowerFreq=30: the lowest band lies above m_nUpperFreq=25"},
        {"unknown-standard", "m_nStandard=10\n", "m_nStandard=10: the standard codes are 0 to 9 and 20"},
        {"unknown-band-scale", "m_nFilter=2\n", "m_nFilter=2"},
        {"beyond-every-int", "m_nUpperFreq=99999999999\n", "m_nUpperFreq=99999999999: a number beyond"},
        {"beyond-every-double", "m_dTemperature=1e999\n", "m_dTemperature=1e999: a number beyond"},
        {"standard-not-a-number", "m_nStandard=ISO 3744\n", "m_nStandard=ISO 3744: not a number"},
        {"temperature-not-a-number", "m_dTemperature=21 C\n", "m_dTemperature=21 C: not a number"},
        {"level-difference", "m_nStandard=8\nm_dDeltaLf=100\n", "m_dDeltaLf=100: a level difference lies above -100.0 dB and below 100.0 dB"},
        {"room-beyond-every-number", "m_dTestRoom_Length=1e300\nm_dTestRoom_Width=1e300\n", "m_dTestRoom_Length=1e+300"},
        {"humidity-over-100", "m_dHumidity=150\n", "m_dHumidity=150: its values lie from 0.0 % to 100.0 %"},
        {"negative-box", "m_dRefBox_l1=-0.5\n", "m_dRefBox_l1=-0.5: its values lie above 0.0 m to 1000.0 m"},
        {"shape-below-table", "m_nShape=-1\n", "m_nShape=-1: the shape codes are 0 to 10"},
        {"shape-above-table", "m_nStandard=5\nm_nShape=11\n", "m_nShape=11: the shape codes are 0 to 10"},
        {"correction-above-table", "m_nEnvCorrType=11\n",
         "m_nEnvCorrType=11: the environmental-correction codes are -1 (none chosen), 0 (reference sound source), 1 (room "
         "absorption) and 2 (free field)"},
        {"correction-below-table", "m_nStandard=4\nm_nEnvCorrType=-2\n", "m_nEnvCorrType=-2: the environmental-correction codes"},
    };
    for (const auto& c : cases)
        startJob(QString::fromLatin1(c.name),
                 QStringLiteral("[Settings]\nm_sSaveFile=%1\n[Report]\n") + QLatin1String(c.report));
    const QDeadlineTimer deadline(kBoundMs);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        JobRun& run = *m_runs[i];
        EXPECT_EQ(run.wait(deadline), 1) << run.errors().toStdString();
        EXPECT_TRUE(run.errors().contains(QLatin1String(cases[i].told))) << run.errors().toStdString();
        EXPECT_TRUE(run.errors().contains(QStringLiteral("The unattended analysis was not run."))) << run.errors().toStdString();
        // Not a file more or less, not a byte changed: the profile neither.
        EXPECT_TRUE(run.files() == m_before[qsizetype(i)]);
    }
}

// A misspelt name took its default without a word (a room of 24 m³, 20 °C, no client):
// a key of a section the job reads that it does not know, and a section one or two
// letters from a known one, refuse the job with the line and the nearest known name
// before anything is written; a laboratory's own section is named as ignored, and a key
// that the job itself does not read (start-up's window switch) is taken.
TEST_F(JobProgramTest, AMisspeltNameIsNamedWithItsLineAndTheNearestKnownName)
{
    const struct {
        const char* name;
        const char* job; // %1: the project file
        int status;
        const char* told; // %1: the job file; "": standard error stays empty
    } cases[] = {
        {"misspelt-key", "[Settings]\nm_sSaveFile=%1\n[Report]\nm_sClient=Pumpen AG\nm_dTemprature=21.5\n", 1,
         "error: The job file %1, line 5: \"m_dTemprature\" is no key of the section [Report]; the nearest known "
         "key is \"m_dTemperature\".\nThe unattended analysis was not run.\n"},
        {"misspelt-section", "[Settings]\r\nm_sSaveFile=%1\r\n\r\n[Reprot]\r\nm_dTemperature=21.5\r\n", 1,
         "error: The job file %1, line 4: [Reprot] is no section that the job reads; the nearest known section is "
         "[Report].\nThe unattended analysis was not run.\n"},
        {"foreign-section", "; the lab's own\n[Laboratory]\nOperator=J. Smith\n[settings]\nM_SSAVEFILE=%1\n", 0,
         "information: The job file %1, line 2: [Laboratory] is no section that the job reads and is ignored.\n"},
        {"start-up-key", "[Settings]\nm_sSaveFile=%1\nm_bShowMinimized=1\n", 0, ""},
    };
    for (const auto& c : cases)
        startJob(QString::fromLatin1(c.name), QString::fromLatin1(c.job));
    const QDeadlineTimer deadline(kBoundMs);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        JobRun& run = *m_runs[i];
        EXPECT_EQ(run.wait(deadline), cases[i].status) << run.errors().toStdString();
        const QString told = *cases[i].told ? QString::fromUtf8(cases[i].told).arg(run.path(QStringLiteral("job.ini")))
                                            : QString();
        if (told.isEmpty())
            EXPECT_TRUE(run.errors().isEmpty()) << run.errors().toStdString();
        else
            EXPECT_TRUE(run.errors().contains(told)) << run.errors().toStdString();
        EXPECT_EQ(run.errors().contains(QStringLiteral("error: ")), cases[i].status == 1) << run.errors().toStdString();
        if (cases[i].status == 1) {
            // Not a file more or less, not a byte changed: the profile neither.
            EXPECT_TRUE(run.files() == m_before[qsizetype(i)]);
        } else {
            EXPECT_TRUE(QFileInfo(run.path(QStringLiteral("out/p.vqa.001"))).isFile());
        }
    }
}

// A line that gives no value left its default without a word (an unclosed [Report took
// the default room, 20 °C and no client), and so did the second of a key given twice: each
// is named with the file and its line, and the job is refused before anything is written.
// A section one edit from a known one, two neighbours swapped counting as one, is a slip
// and refused; one further is a laboratory's own, named as ignored, and the job runs.
TEST_F(JobProgramTest, ALineThatGivesNoValueOrASlipOfASectionIsRefusedALaboratorysOwnSectionIsIgnored)
{
    const QString kHead = QStringLiteral("[Settings]\nm_sSaveFile=%1\n");
    const struct {
        const char* name;
        QString job; // %1: the project file
        const char* told; // %2: the job file
    } cases[] = {
        {"unclosed-section", kHead + "[Report\nm_dTemperature=30.5\nm_sClient=Pumpen AG\n",
         "error: The job file %2, line 3: \"[Report\" is no section name (a section is written [name]), and the 2 "
         "lines under it are not read.\n"},
        {"no-equals", kHead + "[Report]\nm_dTemperature 30.5\n",
         "error: The job file %2, line 4: \"m_dTemperature 30.5\" is no key=value line (a value is written "
         "key=value).\n"},
        {"colon", kHead + "[Report]\nm_dTemperature: 30.5\n",
         "error: The job file %2, line 4: \"m_dTemperature: 30.5\" is no key=value line (a value is written "
         "key=value).\n"},
        {"above-the-first-section", "m_dTemperature=30.5\n" + kHead,
         "error: The job file %2, line 1: \"m_dTemperature=30.5\" lies outside any section (a key=value line "
         "follows a [section] line).\n"},
        {"given-twice", kHead + "[Report]\nm_dTemperature=30.5\nm_sClient=Pumpen AG\nM_DTEMPERATURE=20\n",
         "error: The job file %2, line 6: \"M_DTEMPERATURE\" is given again in the section [Report]; line 4 gave "
         "it first, and a key has one value.\n"},
        {"a-key-near-none", kHead + "m_Com=3\n",
         "error: The job file %2, line 3: \"m_Com\" is no key of the section [Settings]; no key of that section is "
         "near it.\n"},
        {"Reprot", kHead + "[Reprot]\nm_dTemperature=30.5\n",
         "error: The job file %2, line 3: [Reprot] is no section that the job reads; the nearest known section is "
         "[Report].\n"},
        {"Reports", kHead + "[Reports]\n", "line 3: [Reports] is no section that the job reads; the nearest known "
                                              "section is [Report].\n"},
        {"Setting", kHead + "[Setting]\n", "line 3: [Setting] is no section that the job reads; the nearest known "
                                              "section is [Settings].\n"},
        {"Setings", kHead + "[Setings]\n", "line 3: [Setings] is no section that the job reads; the nearest known "
                                              "section is [Settings].\n"},
        {"Settigns", kHead + "[Settigns]\n", "line 3: [Settigns] is no section that the job reads; the nearest "
                                                "known section is [Settings].\n"},
        {"Export", kHead + "[Export]\nFormat=csv\n",
         "information: The job file %2, line 3: [Export] is no section that the job reads and is ignored.\n"},
        {"Import", kHead + "[Import]\n", "line 3: [Import] is no section that the job reads and is ignored.\n"},
        {"Rapport", kHead + "[Rapport]\n", "line 3: [Rapport] is no section that the job reads and is ignored.\n"},
        {"Laboratory", kHead + "[Laboratory]\n",
         "line 3: [Laboratory] is no section that the job reads and is ignored.\n"},
        {"Notes", kHead + "[Notes]\n", "line 3: [Notes] is no section that the job reads and is ignored.\n"},
        // Further off, yet with the report's keys: the job ran on the defaults (80.9 dB, 24 m³).
        {"ReportInfo", kHead + "[ReportInfo]\nm_sClient=Pumpen AG\nm_dTemperature=30.5\n",
         "error: The job file %2, line 3: [ReportInfo] is no section that the job reads, yet line 4 gives "
         "\"m_sClient\", a key of [Report]; write it under [Report].\n"},
        // A number deleted by mistake: a room of 4 m in place of the one measured.
        {"empty-value", kHead + "[Report]\nm_dTestRoom_Length=\n",
         "line 4: m_dTestRoom_Length=: no value; write a number, or leave the line out for the default"},
    };
    for (const auto& c : cases)
        startJob(QString::fromLatin1(c.name), c.job);
    const QDeadlineTimer deadline(kBoundMs);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        JobRun& run = *m_runs[i];
        const bool ignored = QByteArray(cases[i].told).contains("ignored");
        EXPECT_EQ(run.wait(deadline), ignored ? 0 : 1) << run.errors().toStdString();
        const QString told = QString::fromUtf8(cases[i].told).replace(QStringLiteral("%2"), run.path(QStringLiteral("job.ini")));
        EXPECT_TRUE(run.errors().contains(told)) << run.errors().toStdString();
        if (ignored) {
            EXPECT_EQ(run.errors().count(QLatin1Char('\n')), 1) << run.errors().toStdString();
            EXPECT_TRUE(QFileInfo(run.path(QStringLiteral("out/p.vqa.001"))).isFile());
            continue;
        }
        EXPECT_TRUE(run.errors().contains(QStringLiteral("The unattended analysis was not run."))) << run.errors().toStdString();
        // Not a file more or less, not a byte changed: the profile neither.
        EXPECT_TRUE(run.files() == m_before[qsizetype(i)]);
    }
}

// A value is read whole: "5x" ran as ISO 3745. A comma is never guessed at: under the
// point "1,500" made a room of 90 m³ instead of 900 and gave no word; under the comma a
// point before three digits may separate thousands. Each is refused with its key, its line
// and how to write it before anything is written; a point that can only be a decimal
// point, and the user's own separator, are read.
TEST_F(JobProgramTest, AValueIsReadWholeAndACommaIsNeverGuessed)
{
    const QString kHead = QStringLiteral("[Settings]\nm_sSaveFile=%1\n[Report]\nm_dTestRoom_Length=15.0\n");
    const struct {
        const char* name;
        const char* locale;
        const char* report; // the lines from line 5 on
        const char* told; // "": the job runs
    } cases[] = {
        {"standard-with-a-letter", "en_GB.UTF-8", "m_nStandard=5x\n",
         "line 5: m_nStandard=5x: not a whole number; write digits only.\n"},
        {"standard-in-words", "en_GB.UTF-8", "m_nStandard=five\n",
         "line 5: m_nStandard=five: not a number; write a whole number in digits.\n"},
        {"flag-in-words", "en_GB.UTF-8", "m_nStandard=1\nm_bDirectInput=yes\n",
         "line 6: m_bDirectInput=yes: not a number; write a whole number in digits.\n"},
        {"room-with-a-comma", "en_GB.UTF-8", "m_dTestRoom_Width=1,500\n",
         "line 5: m_dTestRoom_Width=1,500: a comma is not read where the decimal separator is the point: write the "
         "decimal with a point, such as 1.500, and thousands without a separator.\n"},
        {"temperature-with-a-comma", "en_GB.UTF-8", "m_dTemperature=21,5\n",
         "line 5: m_dTemperature=21,5: a comma is not read where the decimal separator is the point: write the "
         "decimal with a point, such as 21.5, and thousands without a separator.\n"},
        {"room-with-a-point-under-the-comma", "de_DE.UTF-8", "m_dTemperature=21,5\nm_dTestRoom_Width=1.500\n",
         "line 6: m_dTestRoom_Width=1.500: a point before three digits may separate thousands where the decimal "
         "separator is the comma: write the decimal with a comma, such as 1,500, and thousands without a separator, "
         "such as 1500.\n"},
        {"the-comma-under-the-comma", "de_DE.UTF-8", "m_dTemperature=21,5\nm_dBaroPressure=101.3\nm_dHumidity=0.500\n", ""},
        {"points-under-the-point", "en_GB.UTF-8", "m_dTemperature=21.5\nm_dBaroPressure=101.3\nm_dHumidity=0.500\n", ""},
    };
    for (const auto& c : cases)
        startJob(QString::fromLatin1(c.name), kHead + QLatin1String(c.report), c.locale);
    const QDeadlineTimer deadline(kBoundMs);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        JobRun& run = *m_runs[i];
        const bool runs = !*cases[i].told;
        EXPECT_EQ(run.wait(deadline), runs ? 0 : 1) << run.errors().toStdString();
        if (runs) {
            EXPECT_TRUE(run.errors().isEmpty()) << run.errors().toStdString();
            const std::unique_ptr<CVantoraDoc> saved = CVantoraDoc::OpenMember(run.path(QStringLiteral("out/p.vqa.001")));
            ASSERT_NE(saved, nullptr);
            EXPECT_DOUBLE_EQ(saved->m_ReportInfo.m_dTemperature, 21.5);
            EXPECT_DOUBLE_EQ(saved->m_ReportInfo.m_dBaroPressure, 101.3);
            EXPECT_DOUBLE_EQ(saved->m_ReportInfo.m_dHumidity, 0.5);
            EXPECT_DOUBLE_EQ(saved->m_ReportInfo.m_dVolume, 90.0);
            continue;
        }
        const QString told = QStringLiteral("error: The job file %1 gives a value that a project cannot hold:\n")
                                 .arg(run.path(QStringLiteral("job.ini")))
                           + QLatin1String(cases[i].told) + QStringLiteral("The unattended analysis was not run.");
        EXPECT_TRUE(run.errors().contains(told)) << run.errors().toStdString();
        // Not a file more or less, not a byte changed: the profile neither.
        EXPECT_TRUE(run.files() == m_before[qsizetype(i)]);
    }
}

// Two job files whose names differ in case only, in one folder: each switch, in any case,
// runs the file it names, and the messages show the path as given.
TEST_F(JobProgramTest, TheJobRunsTheFileItIsGivenWhereNamesDifferInCaseOnly)
{
    const QString jobs = m_dir.filePath(QStringLiteral("jobs"));
    ASSERT_TRUE(QDir().mkpath(jobs));
    const struct {
        const char* file;
        const char* jobSwitch;
        const char* output;
    } cases[] = {
        {"Job.ini", "/AUTO:", "lower.vqa"},
        {"JOB.INI", "/auto:", "upper.vqa"},
    };
    for (const auto& c : cases) {
        JobRun& run = addRun(QString::fromLatin1(c.output));
        const QString save = run.path(QStringLiteral("out/") + QString::fromLatin1(c.output));
        ASSERT_TRUE(JobRun::write(jobs + QLatin1Char('/') + QString::fromLatin1(c.file),
                                  QStringLiteral("[Settings]\nm_sSaveFile=%1\n").arg(save).toUtf8()));
    }
    if (QDir(jobs).entryList(QDir::Files).size() < 2)
        GTEST_SKIP() << "this file system does not tell names apart by case";
    for (size_t i = 0; i < std::size(cases); ++i)
        m_runs[i]->start(jobs + QLatin1Char('/') + QString::fromLatin1(cases[i].file), QString::fromLatin1(cases[i].jobSwitch));
    const QDeadlineTimer deadline(kBoundMs);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].file);
        JobRun& run = *m_runs[i];
        EXPECT_EQ(run.wait(deadline), 0) << run.errors().toStdString();
        const QString output = QString::fromLatin1(cases[i].output);
        const QString other = QString::fromLatin1(cases[1 - i].output);
        EXPECT_TRUE(QFileInfo(run.path(QStringLiteral("out/") + output)).isFile());
        EXPECT_TRUE(QFileInfo(run.path(QStringLiteral("out/") + output + QStringLiteral(".001"))).isFile());
        EXPECT_FALSE(QFileInfo::exists(run.path(QStringLiteral("out/") + other)));
        EXPECT_FALSE(QFileInfo::exists(m_runs[1 - i]->path(QStringLiteral("out/") + output)));
        EXPECT_FALSE(run.errors().contains(run.path(QString()).toUpper())) << run.errors().toStdString();
    }
}

// The job's export into a folder in the way: standard error, where a lab's script reads
// the job's errors, names the workbook and the cause.
TEST_F(JobProgramTest, AnExportThatCannotBeSavedIsToldWithItsCause)
{
    JobRun& run = addRun(QStringLiteral("export-in-the-way"));
    const QString save = run.path(QStringLiteral("out/Pump.vqa"));
    const QString workbook = save + QStringLiteral(".xlsx");
    ASSERT_TRUE(QDir().mkpath(workbook + QStringLiteral("/kept")));
    ASSERT_TRUE(JobRun::write(run.path(QStringLiteral("job.ini")), QStringLiteral("[Settings]\nm_sSaveFile=%1\n").arg(save).toUtf8()));
    run.start(run.path(QStringLiteral("job.ini")));
    EXPECT_NE(run.wait(QDeadlineTimer(kBoundMs)), -1) << run.errors().toStdString();
    EXPECT_TRUE(run.errors().contains(QStringLiteral("The following file could not be saved:\n") + workbook))
        << run.errors().toStdString();
    EXPECT_TRUE(run.errors().contains(workbook + QStringLiteral(" is a folder"))) << run.errors().toStdString();
    EXPECT_TRUE(QFileInfo(workbook + QStringLiteral("/kept")).isDir());
    EXPECT_TRUE(QFileInfo(save + QStringLiteral(".001")).isFile());
}

// A job whose documents a project takes only in part: standard error names the file and
// the count of each data set left out, the saved project holds the others, and the job
// ends with status 1; a document that fits whole, given twice, is taken once with 0.
TEST_F(JobProgramTest, AJobThatLeavesDataSetsOutNamesThemAndEndsWithStatusOne)
{
    struct Started {
        vt::importtest::PartialDocument doc;
        JobRun* run;
        QString file;
        QString save;
    };
    QList<Started> started;
    for (const vt::importtest::PartialDocument& d : vt::importtest::partialDocuments()) {
        JobRun& run = addRun(QString::fromLatin1(d.name));
        const QString file = run.path(QString::fromLatin1(d.name));
        const QString save = run.path(QStringLiteral("out/Pump.vqa"));
        ASSERT_TRUE(JobRun::write(file, vt::importtest::ctrlListBytes(d.sets, true)));
        // The same file as the reverberation file too: its data sets are in the project already.
        ASSERT_TRUE(JobRun::write(run.path(QStringLiteral("job.ini")),
                                  QStringLiteral("[Settings]\nm_sDataFile=%1\nm_sReverbFile=%2\nm_sSaveFile=%3\n"
                                                 "m_bLaunchExcel=0\n[Report]\nm_nStandard=%4\nm_nEnvCorrType=%5\n")
                                      .arg(file, d.named == 0 ? file : QString(), save)
                                      .arg(d.standard)
                                      .arg(d.envCorr)
                                      .toUtf8()));
        started.append({d, &run, file, save});
    }
    for (const Started& s : started)
        s.run->start(s.run->path(QStringLiteral("job.ini")));
    const QDeadlineTimer deadline(kBoundMs);
    for (const Started& s : started) {
        SCOPED_TRACE(s.doc.name);
        const int status = s.run->wait(deadline);
        const QString errors = s.run->errors();
        ASSERT_NE(status, -1) << "the job did not end: " << errors.toStdString();
        EXPECT_EQ(status, s.doc.named > 0 ? 1 : 0) << errors.toStdString();
        const int named = vt::importtest::namedLeftOut(errors, s.file);
        EXPECT_EQ(named, s.doc.named) << errors.toStdString();
        // Kept out of the tree's sight: told, as information.
        EXPECT_EQ(vt::importtest::namedUnshown(errors, s.file), s.doc.unshown) << errors.toStdString();
        if (s.doc.named == 0) {
            EXPECT_FALSE(errors.contains(QStringLiteral("error: "))) << errors.toStdString();
            EXPECT_EQ(errors.isEmpty(), s.doc.unshown == 0) << errors.toStdString();
        }
        if (!s.doc.firstLine.isEmpty()) {
            EXPECT_TRUE(errors.contains(QStringLiteral("error: ") + s.doc.firstLine)) << errors.toStdString();
        }
        const std::unique_ptr<CVantoraDoc> saved = CVantoraDoc::OpenMember(s.save + QStringLiteral(".001"));
        ASSERT_NE(saved, nullptr);
        const int in = vt::importtest::measurementCount(*saved);
        EXPECT_EQ(in, s.doc.in);
        EXPECT_EQ(in + named, s.doc.sets.size()) << "a data set went missing without a word";
    }
}

// A comparison of measurements has no results and no template: its job saved the project
// and then failed on "The template file could not be found". It saves, writes no
// workbook, says so in one line and ends with 0.
TEST_F(JobProgramTest, AComparisonJobSavesItsProjectWritesNoWorkbookAndEndsWithZero)
{
    JobRun& run = addRun(QStringLiteral("comparison"));
    QList<QMeasCtrlData> curves;
    for (int i = 0; i < 5; ++i)
        curves.append(vt::importtest::ctrlData(CMeasSetup::MODE_SURFACE, 1, 60.0 + i, i));
    const QString file = run.path(QStringLiteral("Curves.mqd"));
    ASSERT_TRUE(JobRun::write(file, vt::importtest::ctrlListBytes(curves, true)));
    const QString save = run.path(QStringLiteral("out/Compare.vqa"));
    ASSERT_TRUE(JobRun::write(run.path(QStringLiteral("job.ini")),
                              QStringLiteral("[Settings]\nm_sDataFile=%1\nm_sSaveFile=%2\n[Report]\nm_nStandard=20\n")
                                  .arg(file, save)
                                  .toUtf8()));
    run.start(run.path(QStringLiteral("job.ini")));
    EXPECT_EQ(run.wait(QDeadlineTimer(kBoundMs)), 0) << run.errors().toStdString();
    EXPECT_EQ(run.errors().count(QLatin1Char('\n')), 1) << run.errors().toStdString();
    EXPECT_TRUE(run.errors().contains(QStringLiteral("information: The project of %1 is a comparison of measurements, "
                                                     "which has no results to export: no workbook was written.\n")
                                          .arg(save)))
        << run.errors().toStdString();
    EXPECT_EQ(QDir(run.path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Compare.vqa", "Compare.vqa.001"}));
    const std::unique_ptr<CVantoraDoc> saved = CVantoraDoc::OpenMember(save + QStringLiteral(".001"));
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->IsMultiplot());
    EXPECT_EQ(saved->m_lstMultiplot.GetCount(), 5);
}

// A folder or a pipe where the job names its file is told as what it is, not as missing.
TEST_F(JobProgramTest, AFolderOrAPipeNamedAsAFileIsToldAsSuch)
{
    JobRun& run = addRun(QStringLiteral("not-files"));
    const QString folder = run.path(QStringLiteral("Data.qzk"));
    const QString pipe = run.path(QStringLiteral("quiet.qzk"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString save = run.path(QStringLiteral("out/Pump.vqa"));
    ASSERT_TRUE(JobRun::write(run.path(QStringLiteral("job.ini")),
                              QStringLiteral("[Settings]\nm_sDataFile=%1\nm_sBackgroundFile=%2\nm_sSaveFile=%3\n")
                                  .arg(folder, pipe, save)
                                  .toUtf8()));
    run.start(run.path(QStringLiteral("job.ini")));
    EXPECT_EQ(run.wait(QDeadlineTimer(kBoundMs)), 1) << run.errors().toStdString();
    EXPECT_TRUE(
        run.errors().contains(QStringLiteral("The file %1 named by the job (m_sDataFile) is a folder").arg(folder)))
        << run.errors().toStdString();
    EXPECT_TRUE(run.errors().contains(
        QStringLiteral("The file %1 named by the job (m_sBackgroundFile) is not a regular file").arg(pipe)))
        << run.errors().toStdString();
    EXPECT_FALSE(run.errors().contains(QStringLiteral("does not exist"))) << run.errors().toStdString();
    EXPECT_TRUE(QFileInfo(save + QStringLiteral(".001")).isFile());
}

// Where no program opens a workbook (no xdg-open on the PATH) on a lab's virtual display,
// the export says so once in its own words; the toolkit's notice "Unable to detect a
// launcher" stays off standard error, where a job's caller reads its errors.
TEST_F(JobProgramTest, AWorkbookThatNoProgramOpensIsToldWithoutTheToolkitsNotice)
{
    vt::test::XvfbDisplay display;
    ASSERT_FALSE(display.Failed()) << display.Refused().toStdString();
    if (!display.IsValid())
        GTEST_SKIP() << "no Xvfb for a display";
    JobRun& run = addRun(QStringLiteral("no-launcher"));
    ASSERT_TRUE(QDir().mkpath(run.path(QStringLiteral("bin"))));
    const QString save = run.path(QStringLiteral("out/Pump.vqa"));
    ASSERT_TRUE(JobRun::write(run.path(QStringLiteral("job.ini")),
                              QStringLiteral("[Settings]\nm_sSaveFile=%1\nm_bLaunchExcel=1\n").arg(save).toUtf8()));
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display.Name());
    env.insert(QStringLiteral("PATH"), run.path(QStringLiteral("bin")));
    run.start(run.path(QStringLiteral("job.ini")), QStringLiteral("/AUTO:"), env);
    const int status = run.wait(QDeadlineTimer(kBoundMs));
    EXPECT_EQ(status, 0) << "a workbook saved but not opened fails no job: " << run.errors().toStdString();
    EXPECT_TRUE(run.errors().contains(QStringLiteral("but the file could not be opened")))
        << run.errors().toStdString();
    EXPECT_FALSE(run.errors().contains(QStringLiteral("Unable to detect a launcher"))) << run.errors().toStdString();
    EXPECT_TRUE(QFileInfo(save + QStringLiteral(".xlsx")).isFile());
}

// Where xdg-open is on the PATH the export runs it and reads how it ended: one that fails
// (no program for the file) is told, one that succeeds or still runs after a while (the
// program in the foreground) counts as opened, the job is not held by it, nothing it
// prints reaches the job's standard error, and it is handed the workbook's absolute path.
TEST_F(JobProgramTest, AWorkbookIsToldAsOpenedOnlyWhenXdgOpenDidNotFail)
{
    const QString sleepProgram = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    ASSERT_FALSE(sleepProgram.isEmpty());
    const struct {
        const char* name;
        const char* end; // the script's last line
        bool told;
    } cases[] = {
        {"no-program", "exit 3", true},
        {"opened", "exit 0", false},
        {"foreground", "echo $$ >\"$0.pid\"; exec SLEEP 300", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JobRun& run = addRun(QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkpath(run.path(QStringLiteral("bin"))));
        const QString script = run.path(QStringLiteral("bin/xdg-open"));
        const QString end = QString::fromLatin1(c.end).replace(QStringLiteral("SLEEP"), sleepProgram);
        ASSERT_TRUE(JobRun::write(script, QStringLiteral("#!/bin/sh\necho \"$1\" >\"$0.args\"\n"
                                                         "echo 'xdg-open: no method available' >&2\necho noise\n%1\n")
                                              .arg(end)
                                              .toUtf8()));
        ASSERT_TRUE(QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner));
        const QString save = run.path(QStringLiteral("out/Pump.vqa"));
        ASSERT_TRUE(JobRun::write(run.path(QStringLiteral("job.ini")),
                                  QStringLiteral("[Settings]\nm_sSaveFile=%1\nm_bLaunchExcel=1\n").arg(save).toUtf8()));
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), run.path(QStringLiteral("bin")));
        run.start(run.path(QStringLiteral("job.ini")), QStringLiteral("/AUTO:"), env);
        const int status = run.wait(QDeadlineTimer(kBoundMs));
        // The foreground program outlives the job: neither waited for nor killed by it.
        const pid_t foreground = pid_t(JobRun::read(script + QStringLiteral(".pid")).trimmed().toLongLong());
        if (foreground > 0) {
            EXPECT_EQ(::kill(foreground, 0), 0) << "the program xdg-open ran is still running";
            ::kill(foreground, SIGKILL);
        }
        EXPECT_EQ(status, 0) << run.errors().toStdString();
        EXPECT_EQ(run.errors().contains(QStringLiteral("but the file could not be opened")), c.told)
            << run.errors().toStdString();
        EXPECT_FALSE(run.errors().contains(QStringLiteral("no method available"))) << run.errors().toStdString();
        EXPECT_EQ(JobRun::read(script + QStringLiteral(".args")).trimmed().toStdString(),
                  QFileInfo(save + QStringLiteral(".xlsx")).absoluteFilePath().toStdString());
    }
}

// Two jobs on one project file: the later one found no file there at its start, or the
// output of an earlier job, and is held while the other saves its project there; let go,
// it asks before it replaces that project, is answered no, names each file that changed
// (the index and the member) and ends with status 1, and the other's project file and its
// export stay as it saved them.
TEST_F(JobProgramTest, TwoJobsOnOneProjectFileLoseNoProject)
{
    const struct {
        const char* what;
        bool existing;
    } cases[] = {{"a new project file", false}, {"an existing project file", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString shared = m_dir.filePath(QStringLiteral("shared-%1").arg(c.existing));
        ASSERT_TRUE(QDir().mkpath(shared));
        const QString save = shared + QStringLiteral("/Pump.vqa");
        const QString name = QStringLiteral("-%1").arg(c.existing);
        JobRun& held = addRun(QStringLiteral("held") + name);
        JobRun& other = addRun(QStringLiteral("other") + name);
        // The reference source's levels are missing: File > New says so, after the job noted
        // what lies at its project file, and the job then pauses before it imports and saves.
        ASSERT_TRUE(JobRun::write(held.path(QStringLiteral("job.ini")),
                                  QStringLiteral("[Settings]\nm_sSaveFile=%1\n[Report]\nm_nEnvCorrType=0\n").arg(save).toUtf8()));
        ASSERT_TRUE(JobRun::write(other.path(QStringLiteral("job.ini")), QStringLiteral("[Settings]\nm_sSaveFile=%1\n").arg(save).toUtf8()));
        const QDeadlineTimer deadline(kBoundMs);
        if (c.existing) {
            JobRun& earlier = addRun(QStringLiteral("earlier"));
            earlier.start(other.path(QStringLiteral("job.ini")));
            ASSERT_EQ(earlier.wait(deadline), 0) << earlier.errors().toStdString();
        }
        held.start(held.path(QStringLiteral("job.ini")));
        ASSERT_TRUE(held.waitForError(QStringLiteral("reference sound source are missing"), deadline)) << held.errors().toStdString();
        ASSERT_EQ(::kill(pid_t(held.pid()), SIGSTOP), 0);
        other.start(other.path(QStringLiteral("job.ini")));
        const int otherStatus = other.wait(deadline);
        ::kill(pid_t(held.pid()), SIGCONT);
        ASSERT_EQ(otherStatus, 0) << other.errors().toStdString();
        const QByteArray index = JobRun::read(save);
        const QByteArray member = JobRun::read(save + QStringLiteral(".001"));
        const QByteArray exported = JobRun::read(save + QStringLiteral(".xlsx"));
        ASSERT_FALSE(index.isEmpty());
        ASSERT_FALSE(member.isEmpty());
        ASSERT_FALSE(exported.isEmpty());

        EXPECT_EQ(held.wait(deadline), 1) << held.errors().toStdString();
        const QString errors = held.errors();
        EXPECT_TRUE(errors.contains(save + QStringLiteral(" was changed on disk"))) << errors.toStdString();
        const QString changed = c.existing ? QStringLiteral(": written since") : QStringLiteral(": made since");
        EXPECT_TRUE(errors.contains(save + changed)) << errors.toStdString();
        EXPECT_TRUE(errors.contains(save + QStringLiteral(".001") + changed)) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("was not saved completely"))) << errors.toStdString();
        EXPECT_EQ(JobRun::read(save), index);
        EXPECT_EQ(JobRun::read(save + QStringLiteral(".001")), member);
        // The export beside them is the other job's as well, and the held job says so.
        EXPECT_EQ(JobRun::read(save + QStringLiteral(".xlsx")), exported);
        EXPECT_TRUE(errors.contains(QStringLiteral("The results were not exported beside ") + save)) << errors.toStdString();
    }
}

// A job's first save of a new project file on a nearly full disk writes the whole
// project or nothing: with room for the index but not for the member, no index is left
// that names a member never written (a tmpfs of its own, which needs root).
TEST_F(JobProgramTest, AJobsFirstSaveOnAFullDiskLeavesNoProjectFile)
{
    JobRun& run = addRun(QStringLiteral("full"));
    const QString disk = run.path(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    const QByteArray target = QFile::encodeName(disk);
    if (::geteuid() != 0 || ::mount("tmpfs", target.constData(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "needs a small disk of its own (root)";
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{target};
    // One page left: an index fits, a member does not.
    {
        QFile fill(disk + QStringLiteral("/fill"));
        ASSERT_TRUE(fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (fill.write(QByteArray(4096, 'x')) > 0) {
        }
        fill.close();
        ASSERT_TRUE(fill.resize(fill.size() - 4096));
    }
    const QString save = disk + QStringLiteral("/Pump.vqa");
    ASSERT_TRUE(JobRun::write(run.path(QStringLiteral("job.ini")), QStringLiteral("[Settings]\nm_sSaveFile=%1\n").arg(save).toUtf8()));
    run.start(run.path(QStringLiteral("job.ini")));
    EXPECT_EQ(run.wait(QDeadlineTimer(kBoundMs)), 1) << run.errors().toStdString();
    EXPECT_TRUE(run.errors().contains(save + QStringLiteral(".001"))) << run.errors().toStdString();
    EXPECT_TRUE(run.errors().contains(QStringLiteral("not enough space"))) << run.errors().toStdString();
    EXPECT_FALSE(QFileInfo::exists(save));
    EXPECT_FALSE(QFileInfo::exists(save + QStringLiteral(".001")));
}

// The project of the example job in octaves (ISO 3744, 125 Hz to 8 kHz, room absorption).
QByteArray octaveJob(const QString& data, const QString& save)
{
    return QStringLiteral("[Settings]\nm_bLaunchExcel=0\nm_sDataFile=%1\nm_sSaveFile=%2\n[Report]\nm_nStandard=1\n"
                          "m_nFilter=1\nm_nLowerFreq=5\nm_nUpperFreq=14\nm_nEnvCorrType=1\nm_nShape=3\n"
                          "m_dRefBox_l1=1.2\nm_dRefBox_l2=0.8\nm_dRefBox_l3=0.9\nm_dDistance=1.0\n")
        .arg(data, save)
        .toUtf8();
}

// A control-program document with a level no project holds (8.5e25 dB in one band of one
// data set, infinite once its bands are joined to octaves) imported into a project in
// octaves: the job names the data set it leaves out and ends with 1; the project it
// saved opens again, in a second job that imports it and ends with 0.
TEST_F(JobProgramTest, AnImportLeavesOutWhatAProjectCannotHoldAndItsProjectOpensAgain)
{
    const QByteArray finding = JobRun::read(QStringLiteral(VT_SOURCE_DIR "/tests/fuzz/findings/import/octave-import-unreadable-member"));
    ASSERT_GT(finding.size(), 1);
    JobRun& run = addRun(QStringLiteral("import"));
    const QString document = run.path(QStringLiteral("pump.mqd"));
    const QString save = run.path(QStringLiteral("out/Pump.vqa"));
    ASSERT_TRUE(JobRun::write(document, finding.mid(1))); // its first byte picks the fuzzed project
    ASSERT_TRUE(JobRun::write(run.path(QStringLiteral("import.ini")), octaveJob(document, save)));
    run.start(run.path(QStringLiteral("import.ini")));
    EXPECT_EQ(run.wait(QDeadlineTimer(kBoundMs)), 1) << run.errors().toStdString();
    EXPECT_TRUE(run.errors().contains(QStringLiteral("1 with a value that a project cannot hold:"))) << run.errors().toStdString();
    EXPECT_TRUE(run.errors().contains(QStringLiteral("\"#02 pump\": the level 8.53502e+25 dB in the 500 Hz band")))
        << run.errors().toStdString();
    const std::unique_ptr<CVantoraDoc> saved = CVantoraDoc::OpenMember(save + QStringLiteral(".001"));
    ASSERT_NE(saved, nullptr) << "the saved project does not open";
    EXPECT_EQ(vt::importtest::measurementCount(*saved), 8);

    JobRun& again = addRun(QStringLiteral("reopen"));
    const QString saveAgain = again.path(QStringLiteral("out/Pump.vqa"));
    ASSERT_TRUE(JobRun::write(again.path(QStringLiteral("reopen.ini")), octaveJob(save, saveAgain)));
    again.start(again.path(QStringLiteral("reopen.ini")));
    EXPECT_EQ(again.wait(QDeadlineTimer(kBoundMs)), 0) << again.errors().toStdString();
    EXPECT_TRUE(again.errors().isEmpty()) << again.errors().toStdString();
    // The job's own project first, then the one it opened.
    const std::unique_ptr<CVantoraDoc> reopened = CVantoraDoc::OpenMember(saveAgain + QStringLiteral(".002"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(vt::importtest::measurementCount(*reopened), 8);
}

// Export templates whose formulas build ever longer texts: each cell four times the one
// before, with & and with CONCATENATE; four cells each joining the one before 2000 times;
// the same chain on the second sheet of the ISO 3744 template. The job runs under a bound
// of memory and processor time: it ends with 0 within it and its workbook holds #VALUE!
// where a text outgrows a cell, as a spreadsheet program's recalculation gives it.
TEST_F(JobProgramTest, TemplatesWhoseFormulasBuildEverLongerTextsEndTheJobWithinItsBounds)
{
    const QString name = QStringLiteral("ISO3744_1_3_Absorption.xlsx");
    const QByteArray original = vt::test::ReadBytes(vt::test::TemplateDir() + QLatin1Char('/') + name);
    ASSERT_FALSE(original.isEmpty());
    auto reportOf = [&original](const char* file) {
        const QString text = QString::fromUtf8(
            JobRun::read(QStringLiteral(VT_SOURCE_DIR "/tests/analysis/app/job/templates/") + QLatin1String(file)));
        return vt::test::WithSheetData(original, QStringLiteral("xl/worksheets/sheet1.xml"),
                                       vt::test::CellLinesSheetData(text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)));
    };
    const struct {
        const char* name;
        QByteArray workbook;
        const char* sheet;      // the part that holds the chain
        QByteArray firstError;  // the first cell whose text outgrows a cell
    } cases[] = {
        {"text-doubling", reportOf("text-doubling-formulas.txt"), "xl/worksheets/sheet1.xml", "C2"},
        {"concatenate-doubling", reportOf("concatenate-doubling-formulas.txt"), "xl/worksheets/sheet1.xml", "C2"},
        {"four-cells", reportOf("four-cells-doubling.txt"), "xl/worksheets/sheet1.xml", "C1"},
        {"doubling-template",
         JobRun::read(QStringLiteral(VT_SOURCE_DIR "/tests/fuzz/findings/xlsx_template/doubling-template.xlsx")),
         "xl/worksheets/sheet2.xml", "Z306"},
    };
    struct Started {
        const char* name;
        JobRun* run;
        QString save;
        QString sheet;
        QByteArray firstError;
    };
    QList<Started> started;
    for (const auto& c : cases) {
        ASSERT_FALSE(c.workbook.isEmpty()) << c.name;
        JobRun& run = addRun(QString::fromLatin1(c.name));
        const QString templates = run.path(QStringLiteral("templates"));
        ASSERT_TRUE(QDir().mkpath(templates));
        ASSERT_TRUE(JobRun::write(templates + QLatin1Char('/') + name, c.workbook));
        ASSERT_TRUE(JobRun::write(run.profilePath(),
                                  QStringLiteral("[Settings]\nm_sTemplateDir=%1\nm_nPopupWindow=0\nJobPauseScale=0\n").arg(templates).toUtf8()));
        const QString save = run.path(QStringLiteral("out/Pump.vqa"));
        ASSERT_TRUE(JobRun::write(run.path(QStringLiteral("job.ini")),
                                  QStringLiteral("[Settings]\nm_bLaunchExcel=0\nm_sDataFile=" VT_BINARY_DIR
                                                 "/examples/pump.mqd\nm_sSaveFile=%1\n[Report]\nm_nStandard=1\n"
                                                 "m_nFilter=0\nm_nLowerFreq=20\nm_nUpperFreq=40\nm_nEnvCorrType=1\n")
                                      .arg(save)
                                      .toUtf8()));
        // 2 GB of address space and 60 s of processor time: the ordinary job takes a
        // fraction of either.
        run.setLimits({QStringLiteral("-v 2000000"), QStringLiteral("-t 60")});
        started.append({c.name, &run, save, QString::fromLatin1(c.sheet), c.firstError});
    }
    for (const Started& s : started)
        s.run->start(s.run->path(QStringLiteral("job.ini")));
    const QDeadlineTimer deadline(kBoundMs);
    for (const Started& s : started) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.run->wait(deadline), 0) << s.run->errors().toStdString();
        EXPECT_TRUE(s.run->errors().isEmpty()) << s.run->errors().toStdString();
        const QByteArray sheet = vt::test::PartOf(s.save + QStringLiteral(".xlsx"), s.sheet);
        const QByteArray cell = "<c r=\"" + s.firstError + "\"";
        const qsizetype at = sheet.indexOf(cell);
        if (at < 0) {
            ADD_FAILURE() << "no workbook, or no cell " << s.firstError.constData();
            continue;
        }
        const QByteArray xml = sheet.mid(at, sheet.indexOf("</c>", at) - at);
        EXPECT_TRUE(xml.contains("t=\"e\"") && xml.contains("#VALUE!")) << xml.left(200).constData();
    }
}

// A drag-and-drop file with a reverberation time of 3.4e154 s at 63 Hz: its average's
// deviation overflowed, and every save of the project failed. The job saves the project,
// which opens with that average, and names only the measurement it refuses.
TEST_F(JobProgramTest, AHugeReverberationTimeAveragesToAProjectThatSaves)
{
    JobRun& run = addRun(QStringLiteral("huge-reverb"));
    // The fuzz finding is the file after the byte that picks the fuzz target's project.
    const QByteArray finding =
        JobRun::read(QStringLiteral(VT_SOURCE_DIR "/tests/fuzz/findings/import/reverb-time-average-overflow"));
    ASSERT_GT(finding.size(), 1);
    const QString file = run.path(QStringLiteral("drop.tmp"));
    ASSERT_TRUE(JobRun::write(file, finding.mid(1)));
    QByteArray job = JobRun::read(QStringLiteral(VT_BINARY_DIR "/examples/pump-job.ini"));
    ASSERT_FALSE(job.isEmpty());
    const QString save = run.path(QStringLiteral("out/pump-job.vqa"));
    QStringList lines = QString::fromUtf8(job).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.startsWith(QLatin1String("m_sDataFile=")))
            line = QStringLiteral("m_sDataFile=") + file;
        if (line.startsWith(QLatin1String("m_sSaveFile=")))
            line = QStringLiteral("m_sSaveFile=") + save;
    }
    ASSERT_TRUE(JobRun::write(run.path(QStringLiteral("job.ini")), lines.join(QLatin1Char('\n')).toUtf8()));
    run.start(run.path(QStringLiteral("job.ini")));
    // 1 for the measurement left out, with its reason; nothing else is an error.
    EXPECT_EQ(run.wait(QDeadlineTimer(kBoundMs)), 1) << run.errors().toStdString();
    EXPECT_EQ(run.errors().count(QStringLiteral("error: ")), 1) << run.errors().toStdString();
    EXPECT_TRUE(run.errors().contains(QStringLiteral("\"#2 ch2\": the level 416 dB in the 3150 Hz band lies beyond the limits")))
        << run.errors().toStdString();
    EXPECT_TRUE(QFileInfo(save + QStringLiteral(".xlsx")).isFile());
    const std::unique_ptr<CVantoraDoc> saved = CVantoraDoc::OpenMember(save + QStringLiteral(".001"));
    ASSERT_NE(saved, nullptr);
    const QSpectrum& average = saved->GetList(CVantoraDoc::LIST_REVERB)->GetHead().m_Spectrum;
    constexpr int k63Hz = 18;
    EXPECT_GT(average.GetSpecLine(k63Hz), 1e153);
    EXPECT_GT(average.GetSD(k63Hz), 1e153);
    EXPECT_TRUE(std::isfinite(average.GetSD(k63Hz)));
}

// Every job's values become the user's stored defaults, also for the keys its file leaves
// out (the example job's m_bBgnCorrection=0 and m_bLaunchExcel=0 switch the user's off):
// the switches, the pop-up window, the company and the report defaults the profile
// keeps. Whatever else the user set stays, and the report's texts and test conditions
// are not kept.
TEST_F(JobProgramTest, EveryJobSetsItsSettingsAsTheUsersStoredDefaults)
{
    const QByteArray userProfile = "[Settings]\nm_sTemplateDir=" VT_BINARY_DIR "/templates\nJobPauseScale=0\n"
                                   "m_bBgnCorrection=1\nm_bLaunchExcel=1\nm_nPopupWindow=103\nm_sFirm=Own Lab\n"
                                   "m_bExactRating=1\n"
                                   "[ReportInfo]\nm_nStandard=5\nm_nEnvCorrType=2\nm_nShape=0\nm_dRadius=2.5\n"
                                   "m_dTestRoom_Length=8.0\n";
    QByteArray example = JobRun::read(QStringLiteral(VT_BINARY_DIR "/examples/pump-job.ini"));
    ASSERT_FALSE(example.isEmpty());
    const struct {
        const char* name;
        QByteArray job; // %1: the run's project file
        QMap<QString, QString> settings;
        QMap<QString, QString> report;
    } cases[] = {
        {"the example job",
         QString::fromUtf8(example)
             .replace(QRegularExpression(QStringLiteral("m_sSaveFile=[^\n]*")), QStringLiteral("m_sSaveFile=%1"))
             .toUtf8(),
         {{"m_bBgnCorrection", "0"}, {"m_bLaunchExcel", "0"}, {"m_nPopupWindow", "0"},
          {"m_sFirm", "Acoustics Laboratory North"}},
         {{"m_nStandard", "1"}, {"m_nEnvCorrType", "1"}, {"m_nShape", "3"}, {"m_dRadius", "1"},
          {"m_dTestRoom_Length", "15"}, {"m_dRefBox_l1", "1.2"}, {"m_dDistance", "1"}}},
        {"a job that names its project file alone",
         "[Settings]\nm_sSaveFile=%1\n",
         {{"m_bBgnCorrection", "0"}, {"m_bLaunchExcel", "0"}, {"m_nPopupWindow", "0"}, {"m_sFirm", "Firma:"}},
         {{"m_nStandard", "1"}, {"m_nEnvCorrType", "1"}, {"m_nShape", "3"}, {"m_dRadius", "1"},
          {"m_dTestRoom_Length", "4"}, {"m_dRefBox_l1", "1"}, {"m_dDistance", "1"}}},
    };
    std::vector<JobRun*> runs;
    for (const auto& c : cases) {
        JobRun& run = addRun(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        ASSERT_TRUE(JobRun::write(run.profilePath(), userProfile));
        ASSERT_TRUE(JobRun::write(run.path(QStringLiteral("job.ini")),
                                  QString::fromUtf8(c.job).arg(run.path(QStringLiteral("out/p.vqa"))).toUtf8()));
        run.start(run.path(QStringLiteral("job.ini")));
        runs.push_back(&run);
    }
    const QDeadlineTimer deadline(kBoundMs);
    for (size_t i = 0; i < runs.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runs[i]->wait(deadline), 0) << runs[i]->errors().toStdString();
        const CProfile profile(runs[i]->profilePath(), runs[i]->path(QStringLiteral("machine.ini")));
        const QString none = QStringLiteral("(none)");
        for (auto it = c.settings.begin(); it != c.settings.end(); ++it)
            EXPECT_EQ(profile.GetProfileString(QStringLiteral("Settings"), it.key(), none), it.value()) << it.key().toStdString();
        for (auto it = c.report.begin(); it != c.report.end(); ++it)
            EXPECT_DOUBLE_EQ(profile.GetProfileDouble(QStringLiteral("ReportInfo"), it.key(), -1.0), it.value().toDouble())
                << it.key().toStdString();
        // The user's own settings stay; the texts and the test conditions are not kept.
        EXPECT_EQ(profile.GetProfileString(QStringLiteral("Settings"), QStringLiteral("m_bExactRating"), none), "1");
        for (const char* key : {"m_dTemperature", "m_dBaroPressure", "m_dHumidity", "m_sClient", "m_sFirm"})
            EXPECT_EQ(profile.GetProfileString(QStringLiteral("ReportInfo"), QLatin1String(key), none), none) << key;
    }
}

// Where the program finds a library through the dynamic linker: the file a load of its
// soname opens.
QString libraryFile(const char* soname)
{
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return QString();
    link_map* map = nullptr;
    QString path;
    if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map)
        path = QFile::decodeName(map->l_name);
    ::dlclose(handle);
    return path;
}

// A library opened at its first use that does not load (an empty file under its name), or
// another library in its place: the export said "The template file could not be found"
// for a template that is there, and a library without the functions aborted the program.
// Its name and the loader's reason reach the user, and the job ends with 1. A save that
// cannot hash its files for their record (libcrypto) or write its members (GObject)
// replaces none of the old project.
TEST_F(JobProgramTest, ALibraryThatDoesNotLoadIsNamedAndTheJobEndsWithOne)
{
    const QString zip = libraryFile(VT_LIBZIP_SONAME);
    const QString gsf = libraryFile(VT_GSF_SONAME);
    ASSERT_FALSE(zip.isEmpty());
    ASSERT_FALSE(gsf.isEmpty());
    const QString noExport = QStringLiteral("The results cannot be exported: no workbook can be opened.\nThe library ");
    const QStringList project = {QStringLiteral("pump-job.vqa"), QStringLiteral("pump-job.vqa.001")};
    const QStringList workbook = {QStringLiteral("pump-job.vqa.xlsx")};
    const struct {
        const char* name;
        const char* soname;
        QString standIn; // empty: an empty file
        QString text;
        QStringList written;
        bool oldProject = false; // a project lies at the save's path before: it stays as it was
    } cases[] = {
        {"empty libzip", VT_LIBZIP_SONAME, QString(),
         noExport + QStringLiteral(VT_LIBZIP_SONAME " could not be loaded: "), project},
        {"libgsf as libzip", VT_LIBZIP_SONAME, gsf, noExport + QStringLiteral(VT_LIBZIP_SONAME " has no function zip_"),
         project},
        {"empty libgsf", VT_GSF_SONAME, QString(), QStringLiteral("(The library " VT_GSF_SONAME " could not be loaded: "),
         {QStringLiteral("pump-job.vqa.xlsx")}},
        {"libzip as libgsf", VT_GSF_SONAME, zip, QStringLiteral("(The library " VT_GSF_SONAME " has no function gsf_"),
         {QStringLiteral("pump-job.vqa.xlsx")}},
        {"empty libcrypto", VT_CRYPTO_SONAME, QString(), QStringLiteral("(The library " VT_CRYPTO_SONAME " could not be loaded: "),
         project, true},
        // GObject, which libgsf needs too: the save names GObject, not libgsf.
        {"empty libgobject", VT_GOBJECT_SONAME, QString(),
         QStringLiteral("(The library " VT_GOBJECT_SONAME " could not be loaded: "), project + workbook, true},
        {"libzip as libgobject", VT_GOBJECT_SONAME, zip, QStringLiteral("(The library " VT_GOBJECT_SONAME " has no function g_"),
         project + workbook, true},
    };
    const QByteArray example = JobRun::read(QStringLiteral(VT_BINARY_DIR "/examples/pump-job.ini"));
    ASSERT_FALSE(example.isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JobRun& run = addRun(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        const QString libs = run.path(QStringLiteral("libs"));
        ASSERT_TRUE(QDir().mkpath(libs));
        const QString place = libs + QLatin1Char('/') + QLatin1String(c.soname);
        if (c.standIn.isEmpty())
            ASSERT_TRUE(JobRun::write(place, QByteArray()));
        else
            ASSERT_TRUE(QFile::link(c.standIn, place));
        const QString save = run.path(QStringLiteral("out/pump-job.vqa"));
        QMap<QString, QByteArray> old;
        if (c.oldProject) {
            ASSERT_TRUE(QDir().mkpath(run.path(QStringLiteral("out"))));
            for (const QString& suffix : {QString(), QStringLiteral(".001")}) {
                old.insert(save + suffix, JobRun::read(QStringLiteral(VT_BINARY_DIR "/examples/pump-iso3744.vqa") + suffix));
                ASSERT_TRUE(JobRun::write(save + suffix, old.value(save + suffix)));
            }
        }
        QStringList lines = QString::fromUtf8(example).split(QLatin1Char('\n'));
        for (QString& line : lines)
            if (line.startsWith(QLatin1String("m_sSaveFile=")))
                line = QStringLiteral("m_sSaveFile=") + save;
        ASSERT_TRUE(JobRun::write(run.path(QStringLiteral("job.ini")), lines.join(QLatin1Char('\n')).toUtf8()));
        QProcessEnvironment env;
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), libs);
        run.start(run.path(QStringLiteral("job.ini")), QStringLiteral("/AUTO:"), env);
        EXPECT_EQ(run.wait(QDeadlineTimer(kBoundMs)), 1) << run.errors().toStdString();
        EXPECT_TRUE(run.errors().contains(c.text)) << run.errors().toStdString();
        EXPECT_FALSE(run.errors().contains(QStringLiteral("could not be found"))) << run.errors().toStdString();
        EXPECT_EQ(QDir(run.path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden, QDir::Name), c.written);
        for (auto it = old.begin(); it != old.end(); ++it)
            EXPECT_TRUE(JobRun::read(it.key()) == it.value()) << it.key().toStdString();
    }
}

} // namespace
