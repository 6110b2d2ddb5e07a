// The unattended measurement as a user starts it (the mirelda program with "/AUTO:<job>",
// offscreen, a profile of its own, no instrument) when its m_sSaveFile is a named pipe:
// a pipe that nothing reads ends the job at once with a message naming the pipe; a pipe
// with a reader gets the document the job saves, and the pipe stays a pipe.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <sys/stat.h>

#include "platform/meastool/CMeasListFile.h"
#include "tests/common/PipeReader.h"
#include "tests/common/TestSupport.h"

namespace {

class JobSavePipeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        QDir().mkpath(m_home.filePath(QStringLiteral("config/Quellmark")));
        QDir().mkpath(m_home.filePath(QStringLiteral("work")));
        put(m_home.filePath(QStringLiteral("config/Quellmark/Mirelda.ini")),
            "[Settings]\nm_sInstrumentServer=absent\nJobPauseScale=10\n");
        put(job(), "[MuxSetup]\nm_nType=4\n[Settings]\nm_sSaveFile=" + QFile::encodeName(pipe()) + "\n");
    }
    QString job() const { return m_home.filePath(QStringLiteral("Job.ini")); }
    QString pipe() const { return m_home.filePath(QStringLiteral("Run.mqd")); }
    static void put(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // The job's exit status (-1: it did not end within a minute, did not start or crashed)
    // and standard error.
    int runJob(QString* pErrors)
    {
        QProcess mirelda;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_SESSION_ID"), QUuid::createUuid().toString(QUuid::WithoutBraces));
        env.insert(QStringLiteral("USER"), QStringLiteral("tester"));
        mirelda.setProcessEnvironment(env);
        mirelda.setWorkingDirectory(m_home.filePath(QStringLiteral("work")));
        mirelda.start(QStringLiteral(MIRELDA_EXE), {QStringLiteral("/AUTO:") + job()});
        const bool ended = vt::test::waitForEnd(mirelda, 60000);
        if (!ended) {
            mirelda.kill();
            mirelda.waitForFinished(5000);
        }
        *pErrors = QString::fromLocal8Bit(mirelda.readAllStandardError());
        return ended ? vt::test::exitCodeOf(mirelda) : -1;
    }
    bool isPipe() const
    {
        struct stat st {};
        return ::stat(QFile::encodeName(pipe()).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    }

    QTemporaryDir m_home;
};

TEST_F(JobSavePipeTest, APipeThatNothingReadsEndsTheJobAtOnceNamingIt)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe()).constData(), 0600), 0);
    QString errors;
    const int status = runJob(&errors);
    EXPECT_NE(status, -1) << "the job waited: " << errors.toStdString();
    EXPECT_NE(status, 0);
    EXPECT_TRUE(errors.contains(pipe() + QStringLiteral(". (a pipe that no program reads from)"))) << errors.toStdString();
    EXPECT_TRUE(isPipe());
}

TEST_F(JobSavePipeTest, APipeWithAReaderGetsTheSavedDocument)
{
    vt::test::PipeReader reader(pipe());
    ASSERT_TRUE(reader.IsOpen());
    QString errors;
    // No instrument: the job ends with its failure after the save.
    const int status = runJob(&errors);
    EXPECT_NE(status, -1) << "the job waited: " << errors.toStdString();
    EXPECT_NE(status, 0);
    EXPECT_FALSE(errors.contains(QStringLiteral("pipe"))) << errors.toStdString();
    EXPECT_EQ(reader.Bytes(), CMeasListFile::ToBytes(CMeasListFile::kindDocument, CMeasListFile::Contents()));
    EXPECT_TRUE(isPipe());
}

} // namespace
