// The unattended analysis as a user starts it (the vantora program with "/AUTO:<job>",
// offscreen, a profile of its own) when a file it saves is a named pipe: a pipe that
// nothing reads ends the job at once with status 1 and a message that names the pipe;
// a pipe with a reader gets the file as a file would.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "analysis/app/workspace/core/CProjectIndex.h"
#include "platform/framework/archive/CCompoundFile.h"
#include "tests/common/PipeReader.h"
#include "tests/common/TestSupport.h"

namespace {

// Runs the vantora program as a child process on a job file and puts a named pipe where one of its
// output files belongs. SetUp lays out one temporary folder with the settings, the job and an
// output folder, and the runs of a test share it. Each case therefore empties the output folder,
// puts its pipe in place, calls runJob and then judges the exit status together with the error
// text or the bytes that came through the pipe.
class JobSaveTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(path(QStringLiteral("config/Quellmark")));
        QDir().mkpath(path(QStringLiteral("out")));
        // runJob gives the child this config folder as XDG_CONFIG_HOME, so the two paths must
        // change together.
        writeFile(path(QStringLiteral("config/Quellmark/Vantora.ini")),
                  "[Settings]\nm_sTemplateDir=" VT_BINARY_DIR "/templates\nm_nPopupWindow=0\nJobPauseScale=0\n");
        writeFile(path(QStringLiteral("job.ini")),
                  QStringLiteral("[Settings]\nm_sSaveFile=%1\n").arg(save()).toUtf8());
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString save() const { return path(QStringLiteral("out/Pump.vqa")); }
    static void writeFile(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        // A fatal assertion leaves only this function, not its caller: SetUp goes on, but the
        // failure is recorded and the test body does not run.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // The job run to its end, at most a minute: its status (-1: it did not end, did not
    // start or crashed).
    int runJob(QString* pErrors)
    {
        QProcess process;
        // The child starts from the caller's environment, and only the entries below are replaced,
        // so that the user's own settings and data folders stay out of the run.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), path(QStringLiteral("system")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(VT_BINARY_DIR "/analysis/app/main/vantora"),
                      {QStringLiteral("/AUTO:") + path(QStringLiteral("job.ini"))});
        const bool ended = vt::test::waitForEnd(process, 60000);
        if (!ended) {
            // A child that outlived the minute is killed and reaped before its error output is
            // read, so the text it wrote up to then still reaches the caller.
            process.kill();
            process.waitForFinished(5000);
        }
        *pErrors = QString::fromLocal8Bit(process.readAllStandardError());
        // Having ended is not enough: a program that did not start also counts as ended, and
        // exitCodeOf turns that and a crash into -1.
        return ended ? vt::test::exitCodeOf(process) : -1;
    }

    void clearOutput() const
    {
        QDir out(path(QStringLiteral("out")));
        // QDir::System is needed because Qt lists pipes under it and not under QDir::Files. A file
        // left from the case before would make mkfifo fail, as the name must not exist yet.
        for (const QString& name : out.entryList(QDir::Files | QDir::System | QDir::Hidden))
            QFile::remove(out.filePath(name));
    }

    QTemporaryDir m_dir;
};

TEST_F(JobSaveTargetTest, APipeThatNothingReadsEndsTheJobAtOnceNamingThePipe)
{
    const struct {
        const char* what;
        const char* suffix;
    } cases[] = {
        {"the project file", ""},
        {"the member file", ".001"},
        {"the export", ".xlsx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearOutput();
        const QString pipe = save() + QLatin1String(c.suffix);
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QString errors;
        // A job that blocked on the pipe would use up runJob's minute and give -1, so status 1
        // also shows that it did not hang.
        EXPECT_EQ(runJob(&errors), 1) << errors.toStdString();
        EXPECT_TRUE(errors.contains(pipe)) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("a pipe that no program reads from"))) << errors.toStdString();
        // The pipe is still a pipe.
        struct stat st {};
        // Guards against a save that replaces the pipe with an ordinary file of the same name.
        ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        QFile::remove(pipe);
    }
}

TEST_F(JobSaveTargetTest, APipeWithAReaderGetsTheFileAndTheJobEndsWell)
{
    const struct {
        const char* what;
        const char* suffix;
        // The first entry passes its length, 7, because its second byte is zero and a plain C
        // string would end after one byte.
        QByteArray head; // how the file starts
    } cases[] = {
        {"the project file", "", QByteArray("\x01\x00\x04.001", 7)},
        {"the member file", ".001", QByteArray::fromHex("D0CF11E0A1B11AE1")},
        {"the export", ".xlsx", QByteArray("PK\x03\x04")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearOutput();
        const QString pipe = save() + QLatin1String(c.suffix);
        // The reader has to be open before the job starts, since a pipe without one ends the job
        // with status 1.
        vt::test::PipeReader reader(pipe);
        ASSERT_TRUE(reader.IsOpen());
        QString errors;
        EXPECT_EQ(runJob(&errors), 0) << errors.toStdString();
        EXPECT_TRUE(reader.Bytes().startsWith(c.head)) << reader.Bytes().left(16).toHex().toStdString();
        if (c.suffix[0] == '\0') {
            // The project file must name its one member by suffix alone, ".001", although it was
            // written into a pipe.
            EXPECT_EQ(CProjectIndex::FromBytes(reader.Bytes(), pipe).m_aSuffixes, QStringList{QStringLiteral(".001")});
        }
        if (QLatin1String(c.suffix) == QLatin1String(".001")) {
            EXPECT_FALSE(CCompoundFile::Extract(reader.Bytes(), pipe).isEmpty());
        }
        QFile::remove(pipe);
    }
}

} // namespace
