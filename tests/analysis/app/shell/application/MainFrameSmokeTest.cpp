// The vantora program started offscreen: an unattended job that saves a project ends
// with status 0 after its pauses, one whose job file cannot be read with another status.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class MainFrameSmokeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QFileInfo::exists(program())) << "build the vantora target: " << program().toStdString();
        // The exported spreadsheet needs the generated templates.
        ASSERT_TRUE(QDir().mkpath(path("config/Quellmark")));
        write(path("config/Quellmark/Vantora.ini"),
              "[Settings]\nm_sTemplateDir=" VT_BINARY_DIR "/templates\nm_nPopupWindow=0\n");
    }

    static QString program() { return QStringLiteral(VT_BINARY_DIR "/analysis/app/main/vantora"); }
    QString path(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }
    static void write(const QString& file, const QByteArray& text)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // Runs the program in the folder with its own profile; the exit status, or -1.
    int run(const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), path("system"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_dir.path());
        process.start(program(), arguments);
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        m_stderr = QString::fromLocal8Bit(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QTemporaryDir m_dir;
    QString m_stderr;
};

TEST_F(MainFrameSmokeTest, AJobSavesItsProjectAndEndsWithStatusZero)
{
    const QString save = path("Jobs/Pump.vqa");
    ASSERT_TRUE(QDir().mkpath(path("Jobs")));
    write(path("job.ini"), QStringLiteral("[Settings]\nm_sSaveFile=%1\n[Report]\nm_sClient=Pumpen AG\n").arg(save).toUtf8());

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(run({QStringLiteral("/AUTO:") + path("job.ini")}), 0) << m_stderr.toStdString();
    // A profile that does not scale them keeps the job's three pauses of 2 s.
    EXPECT_GE(clock.elapsed(), 3 * 2000);
    EXPECT_TRUE(QFileInfo::exists(save));
    EXPECT_TRUE(QFileInfo::exists(save + QStringLiteral(".001")));
    EXPECT_TRUE(QFileInfo::exists(save + QStringLiteral(".xlsx")));
    // The settings were written back at the end, with the layout of the windows: a job
    // only skips its restore.
    QFile profile(path("config/Quellmark/Vantora.ini"));
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    const QByteArray text = profile.readAll();
    EXPECT_TRUE(text.contains("m_bExactRating=1"));
    EXPECT_TRUE(text.contains("[Workspace]"));
    EXPECT_TRUE(text.contains("Geometry="));
}

TEST_F(MainFrameSmokeTest, AJobFileThatCannotBeReadFailsTheRun)
{
    EXPECT_NE(run({QStringLiteral("/AUTO:") + path("missing.ini")}), 0);
    EXPECT_TRUE(m_stderr.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << m_stderr.toStdString();
}

TEST_F(MainFrameSmokeTest, TheRegistrationSwitchEndsWithoutAWindow)
{
    EXPECT_EQ(run({QStringLiteral("/RegServer")}), 0) << m_stderr.toStdString();
}

} // namespace
