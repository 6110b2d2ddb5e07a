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
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kBoundMs = 90000;

// One folder per run: its own home, profile and job.
class JobRun {
public:
    explicit JobRun(const QString& root) : m_root(root)
    {
        QDir().mkpath(path(QStringLiteral("config/Quellmark")));
        QDir().mkpath(path(QStringLiteral("out")));
        write(profilePath(), "[Settings]\nm_sTemplateDir=" VT_BINARY_DIR "/templates\nm_nPopupWindow=0\n");
    }

    QString path(const QString& name) const { return m_root + QLatin1Char('/') + name; }
    QString profilePath() const { return path(QStringLiteral("config/Quellmark/Vantora.ini")); }
    static bool write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Every file and folder under the run's folder with its bytes ("/" for a folder),
    // but the data folder, which start-up makes for every run.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> all;
        QDirIterator it(m_root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            const QString name = QDir(m_root).relativeFilePath(info.filePath());
            if (name == QLatin1String("data") || name.startsWith(QLatin1String("data/")))
                continue;
            all.insert(name, info.isDir() ? QByteArray("/") : read(info.filePath()));
        }
        return all;
    }

    void start(const QString& job, const QString& jobSwitch = QStringLiteral("/AUTO:"))
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), m_root);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), path(QStringLiteral("system")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(m_root);
        m_process.start(QStringLiteral(VT_BINARY_DIR "/analysis/app/main/vantora"), {jobSwitch + job});
    }
    // The exit status, or -1 when the program did not end by the deadline or crashed.
    int wait(const QDeadlineTimer& deadline)
    {
        if (!m_process.waitForFinished(int(qMax<qint64>(1, deadline.remainingTime())))) {
            m_process.kill();
            m_process.waitForFinished(5000);
            m_errors = QString::fromLocal8Bit(m_process.readAllStandardError());
            return -1;
        }
        m_errors = QString::fromLocal8Bit(m_process.readAllStandardError());
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    const QString& errors() const { return m_errors; }

private:
    QString m_root;
    QProcess m_process;
    QString m_errors;
};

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

    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<JobRun>> m_runs;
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
            // The index and the export were written; the folder in the member's place stays.
            EXPECT_TRUE(after.take(saveName).size() > 0);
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
        {"level-difference", "m_nStandard=8\nm_dDeltaLf=100\n", "m_dDeltaLf=100: a level difference lies above -100.0 dB and below 100.0 dB"},
        {"room-beyond-every-number", "m_dTestRoom_Length=1e300\nm_dTestRoom_Width=1e300\n", "m_dTestRoom_Length=1e+300"},
        {"humidity-over-100", "m_dHumidity=150\n", "m_dHumidity=150: its values lie 0.0 % to 100.0 %"},
        {"negative-box", "m_dRefBox_l1=-0.5\n", "m_dRefBox_l1=-0.5: its values lie above 0.0 m to 1000.0 m"},
    };
    QList<QMap<QString, QByteArray>> before;
    for (const auto& c : cases) {
        JobRun& run = addRun(QString::fromLatin1(c.name));
        ASSERT_TRUE(JobRun::write(run.path(QStringLiteral("job.ini")),
                                  QStringLiteral("[Settings]\nm_sSaveFile=%1\n[Report]\n%2")
                                      .arg(run.path(QStringLiteral("out/p.vqa")), QLatin1String(c.report))
                                      .toUtf8()));
        before.append(run.files());
        run.start(run.path(QStringLiteral("job.ini")));
    }
    const QDeadlineTimer deadline(kBoundMs);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        JobRun& run = *m_runs[i];
        EXPECT_EQ(run.wait(deadline), 1) << run.errors().toStdString();
        EXPECT_TRUE(run.errors().contains(QLatin1String(cases[i].told))) << run.errors().toStdString();
        EXPECT_TRUE(run.errors().contains(QStringLiteral("The unattended analysis was not run."))) << run.errors().toStdString();
        // Not a file more or less, not a byte changed: the profile neither.
        EXPECT_TRUE(run.files() == before[qsizetype(i)]);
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

} // namespace
