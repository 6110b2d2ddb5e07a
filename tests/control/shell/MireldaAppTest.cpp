// The program itself: it starts offscreen and quits with status 0, a second copy in the
// same session hands over and ends, the registration switches end it at once, its first
// window does not wait for an instrument server that never answers; and the application
// object's start-up and exit steps in this process, a damaged document on the command
// line among them.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <csignal>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "control/document/CDragDropFile.h"
#include "control/shell/CInstanceGuard.h"
#include "platform/instrument/CSocketServer.h"
#include "control/shell/CMireldaApp.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/profile/CProfile.h"
#include "tests/common/TestSupport.h"
#include "tests/control/ControlTestData.h"
#include "control/shell/CMireldaProgram.h"
#include "tests/control/MireldaFrameFixture.h"
#include "tests/platform/meastool/gui/ModalDriver.h"

using namespace mirelda;

namespace {

// The next message box of this process is accepted; *pShown takes its text.
void acceptNextMessageBox(QString* pShown)
{
    mt::onModal([pShown](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            *pShown = box->text();
            box->accept();
        }
    });
}

class MireldaProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        session = QUuid::createUuid().toString(QUuid::WithoutBraces);
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_SESSION_ID"), session);
        env.insert(QStringLiteral("USER"), QStringLiteral("tester"));
        // Without a session's runtime folder the copies' sockets lie in the cache folder:
        // this test's requests look in the same one. It is short, as a home's is: under a
        // long temporary folder a socket's path would not fit.
        ASSERT_TRUE(cache.isValid());
        env.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
        cacheEnv.emplace("XDG_CACHE_HOME", cache.path());
    }
    void TearDown() override
    {
        for (QProcess* p : {&first, &second}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
            if (p->isOpen())
                vt::test::forwardStandardError(p->readAllStandardError());
        }
    }
    void start(QProcess& p, const QStringList& args = {})
    {
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(MIRELDA_EXE), args);
        ASSERT_TRUE(p.waitForStarted(10000));
    }
    QString instanceName() const
    {
        return QString::fromLatin1(CInstanceGuard::kBaseName) + QStringLiteral("-tester.") + session;
    }
    // Until the running copy answers. Between the requests it waits for the copy's end:
    // a copy that ended is told at once.
    bool waitForAnswer(QProcess& p, const QString& name = QString(), int timeoutMs = 20000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired() && p.state() == QProcess::Running) {
            if (CInstanceGuard::SendRequest(name.isEmpty() ? instanceName() : name, QStringLiteral("show"), 200))
                return true;
            p.waitForFinished(50);
        }
        return false;
    }

    QTemporaryDir home;
    QTemporaryDir cache{QStringLiteral("/tmp/mc-XXXXXX")};
    QString session;
    QProcessEnvironment env;
    QProcess first;
    QProcess second;
    std::optional<ct::ScopedEnv> cacheEnv;
};

TEST_F(MireldaProgram, StartsOffscreenAndQuitsWithStatusZero)
{
    start(first);
    ASSERT_TRUE(waitForAnswer(first));
    ASSERT_TRUE(CInstanceGuard::SendRequest(instanceName(), QStringLiteral("close")));
    ASSERT_TRUE(vt::test::waitForEnd(first, 20000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    // The exit steps wrote the settings.
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("config/Quellmark/Mirelda.ini"))));
}

TEST_F(MireldaProgram, ASecondCopyInTheSameSessionHandsOverAndEnds)
{
    start(first);
    ASSERT_TRUE(waitForAnswer(first));
    start(second);
    ASSERT_TRUE(vt::test::waitForEnd(second, 20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    ASSERT_TRUE(CInstanceGuard::SendRequest(instanceName(), QStringLiteral("close")));
    ASSERT_TRUE(vt::test::waitForEnd(first, 20000));
    EXPECT_EQ(first.exitCode(), 0);
}

// A copy that holds the lock but does not answer (hung, or still starting) is named; a
// job then ends with status 1.
TEST_F(MireldaProgram, ACopyThatDoesNotAnswerIsNamed)
{
    CInstanceGuard holder(instanceName());
    ASSERT_TRUE(holder.TryAcquire());
    start(second, {QStringLiteral("/AUTO:") + home.filePath(QStringLiteral("Job.ini"))});
    ASSERT_TRUE(vt::test::waitForEnd(second, 30000));
    const QString errors = QString::fromLocal8Bit(second.readAllStandardError());
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("Mirelda is already running, but that copy (process %1) does not answer.")
                                    .arg(QCoreApplication::applicationPid())))
        << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("The unattended measurement was not run."))) << errors.toStdString();
}

// A stopped copy takes a request into its socket and never answers: a later start says
// so and ends with status 1, a job on standard error, a window start in its message box.
// Going on, the copy answers again.
TEST_F(MireldaProgram, AStoppedCopyIsACopyThatDoesNotAnswer)
{
    start(first);
    ASSERT_TRUE(waitForAnswer(first));
    const pid_t pid = pid_t(first.processId());
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    const QString silent = QStringLiteral("Mirelda is already running, but that copy (process %1) does not answer.").arg(pid);

    start(second, {QStringLiteral("/AUTO:") + home.filePath(QStringLiteral("Job.ini"))});
    const bool ended = vt::test::waitForEnd(second, 30000);
    const QString errors = QString::fromLocal8Bit(second.readAllStandardError());
    EXPECT_TRUE(ended);
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(errors.contains(silent)) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("The unattended measurement was not run."))) << errors.toStdString();

    QString shown;
    acceptNextMessageBox(&shown);
    int status = -1;
    {
        CAppFolders::SetRoot(home.path());
        CMireldaProgram window;
        window.App().m_sInstanceName = instanceName();
        status = window.Run({});
        CAppFolders::SetRoot(QString());
    }
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(shown.startsWith(silent)) << shown.toStdString();

    ASSERT_EQ(::kill(pid, SIGCONT), 0);
    ASSERT_TRUE(waitForAnswer(first));
    ASSERT_TRUE(CInstanceGuard::SendRequest(instanceName(), QStringLiteral("close")));
    ASSERT_TRUE(vt::test::waitForEnd(first, 20000));
    EXPECT_EQ(first.exitCode(), 0);
}

// Two users on one machine, neither with session variables (cron, ssh), under one
// temporary folder: the other user's running copy, its socket and a file of garbage
// where the lock once lay never stop this user's start; a folder the other user made in
// this user's place in the temporary folder is left alone, and the start takes the
// user's cache folder.
TEST_F(MireldaProgram, AnotherUsersCopyAndFilesNeverStopThisUsersStart)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (::getuid() != 0 || setpriv.isEmpty())
        GTEST_SKIP() << "needs root and setpriv to act as user nobody (65534)";
    QTemporaryDir shared(QStringLiteral("/tmp/mg-XXXXXX"));
    ASSERT_TRUE(shared.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    const QString otherHome = shared.filePath(QStringLiteral("nobody"));
    ASSERT_TRUE(QDir().mkpath(otherHome));
    ASSERT_EQ(::chown(QFile::encodeName(otherHome).constData(), 65534, 65534), 0);

    QProcessEnvironment bare = env;
    for (const char* name : {"XDG_SESSION_ID", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        bare.remove(QString::fromLatin1(name));
    bare.insert(QStringLiteral("TMPDIR"), shared.path());
    QProcessEnvironment other = bare;
    other.insert(QStringLiteral("HOME"), otherHome);
    other.insert(QStringLiteral("XDG_CONFIG_HOME"), otherHome + QStringLiteral("/config"));
    other.insert(QStringLiteral("XDG_DATA_HOME"), otherHome + QStringLiteral("/data"));
    other.insert(QStringLiteral("USER"), QStringLiteral("nobody"));
    // No cache folder to be had: the other user's copy lies in the shared temporary folder.
    other.insert(QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("/proc/no cache"));
    const QStringList asOther = {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                 QStringLiteral("--clear-groups"), QStringLiteral("--")};
    auto runAsOther = [&](const QString& script) {
        QProcess p;
        p.setProcessEnvironment(other);
        p.start(setpriv, asOther + QStringList{QStringLiteral("sh"), QStringLiteral("-c"), script});
        return vt::test::waitForEnd(p, 10000) && vt::test::exitCodeOf(p) == 0;
    };
    const QString win9x = QString::fromLatin1(CInstanceGuard::kBaseName) + QStringLiteral("-Win9x");
    ASSERT_TRUE(runAsOther(QStringLiteral("printf 'garbage' > '%1/%2.lock'").arg(shared.path(), win9x)));

    QProcess otherCopy;
    otherCopy.setProcessEnvironment(other);
    otherCopy.start(setpriv, asOther + QStringList{QStringLiteral(MIRELDA_EXE)});
    ASSERT_TRUE(otherCopy.waitForStarted(10000));
    const QDir otherFolder(shared.filePath(QStringLiteral("mirelda-65534")));
    const bool otherListens = ct::waitUntil(
        [&] { return !otherFolder.entryList(QDir::System).isEmpty() || otherCopy.state() != QProcess::Running; }, 20000);
    EXPECT_TRUE(otherListens && otherCopy.state() == QProcess::Running) << otherCopy.readAllStandardError().toStdString();

    {
        const ct::ScopedEnv tmp("TMPDIR", shared.path());
        const ct::ScopedEnv session("XDG_SESSION_ID", QString());
        const ct::ScopedEnv display("DISPLAY", QString());
        const ct::ScopedEnv wayland("WAYLAND_DISPLAY", QString());
        const ct::ScopedEnv runtime("XDG_RUNTIME_DIR", QString());
        ASSERT_EQ(CInstanceGuard::InstanceName(), win9x);
        env = bare;
        start(first);
        ASSERT_TRUE(waitForAnswer(first, win9x));
        ASSERT_TRUE(CInstanceGuard::SendRequest(win9x, QStringLiteral("close")));
        ASSERT_TRUE(vt::test::waitForEnd(first, 20000));
        EXPECT_EQ(first.exitCode(), 0);
        // Qt's own note on the missing runtime folder, the one line expected here.
        const QString errors = QString::fromLocal8Bit(first.readAllStandardError());
        EXPECT_TRUE(errors.isEmpty() || errors.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set")))
            << errors.toStdString();
    }
    EXPECT_EQ(otherCopy.state(), QProcess::Running);
    otherCopy.kill();
    otherCopy.waitForFinished(5000);

    // The other user takes this user's folder before this user's first start.
    QTemporaryDir squatted(QStringLiteral("/tmp/mg-XXXXXX"));
    ASSERT_TRUE(squatted.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(squatted.path()).constData(), 01777), 0);
    const QString own = squatted.filePath(QStringLiteral("mirelda-") + QString::number(::getuid()));
    ASSERT_TRUE(runAsOther(QStringLiteral("mkdir -m 777 '%1'").arg(own)));
    env.insert(QStringLiteral("TMPDIR"), squatted.path());
    start(second, {QStringLiteral("/AUTO:") + home.filePath(QStringLiteral("Job.ini"))});
    ASSERT_TRUE(vt::test::waitForEnd(second, 30000));
    const QString errors = QString::fromLocal8Bit(second.readAllStandardError());
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("The unattended measurement was not run."))) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("single-copy lock"))) << errors.toStdString();
    EXPECT_TRUE(QDir(own).isEmpty());
}

TEST_F(MireldaProgram, TheFirstWindowDoesNotWaitForAnInstrumentServerThatNeverAnswers)
{
    // It takes every connection into its queue and reads nothing.
    QLocalServer silent;
    const QString name = QStringLiteral("silent-") + session.left(8);
    // Where the program looks for the server of that name.
    ASSERT_TRUE(silent.listen(CSocketServerFactory::SocketPath(name)));
    const QString profile = home.filePath(QStringLiteral("config/Quellmark/Mirelda.ini"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(profile).path()));
    QFile file(profile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Settings]\nm_sInstrumentServer=socket:" + QFile::encodeName(name) + "\n");
    file.close();
    start(first);
    // The window answers once it is shown and its loop runs; waiting for the version's
    // reply held it for the call's time-out of 30 s and more.
    ASSERT_TRUE(waitForAnswer(first, QString(), 10000));
    ASSERT_TRUE(CInstanceGuard::SendRequest(instanceName(), QStringLiteral("close")));
    ASSERT_TRUE(vt::test::waitForEnd(first, 20000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
}

TEST_F(MireldaProgram, TheRegistrationSwitchesEndItAtOnce)
{
    for (const char* sw : {"/RegServer", "-UnregServer", "-Embedding"}) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(MIRELDA_EXE), {QString::fromLatin1(sw)});
        ASSERT_TRUE(vt::test::waitForEnd(p, 20000)) << sw;
        EXPECT_EQ(vt::test::exitCodeOf(p), 0) << sw << ": " << vt::test::describeEnd(p).toStdString();
    }
}

TEST(MireldaAppTest, ExitRemovesTheDragDropFileAndWritesTheSettingsOnlyWhenRead)
{
    QTemporaryDir dir;
    CAppFolders::SetRoot(dir.path());
    const QString dragFile = CDragDropFile::PathIn(CAppFolders::DataDir());
    {
        CMireldaApp app;
        QFile f(dragFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        // Settings never read: nothing is written, the file goes anyway.
        EXPECT_EQ(app.ExitInstance(), 0);
        EXPECT_FALSE(QFile::exists(dragFile));
        EXPECT_FALSE(QFile::exists(CAppFolders::UserProfileFile(QStringLiteral("Mirelda"))));
    }
    CAppFolders::SetRoot(QString());
}

TEST(MireldaAppTest, TheCurrentApplicationObject)
{
    EXPECT_EQ(CMireldaApp::Current(), nullptr);
    {
        CMireldaApp app;
        EXPECT_EQ(CMireldaApp::Current(), &app);
    }
    EXPECT_EQ(CMireldaApp::Current(), nullptr);
}

// The document named on the command line is damaged: the error names it, and the
// program ends with status 1.
TEST(MireldaAppTest, ADamagedDocumentOnTheCommandLineIsNamedAndEndsWithStatusOne)
{
    QTemporaryDir dir;
    CAppFolders::SetRoot(dir.path());
    const QString path = dir.filePath(QStringLiteral("Hall B.mqd"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x10Mirelda.Document\x01\x00\x00\x00\xff\xff\xff\x7f", 25));
    file.close();
    QString shown;
    acceptNextMessageBox(&shown);
    int status = -1;
    {
        CMireldaProgram program;
        program.App().m_sInstanceName = QUuid::createUuid().toString(QUuid::WithoutBraces);
        status = program.Run({path});
    }
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(shown.contains(path)) << shown.toStdString();
    CAppFolders::SetRoot(QString());
}

} // namespace
