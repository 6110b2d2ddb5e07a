// The program itself: it starts offscreen and quits with status 0, a second copy in the
// same session hands over and ends, the registration switches end it at once, its first
// window does not wait for an instrument server that never answers; and the application
// object's start-up and exit steps in this process, a damaged document on the command
// line among them.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include "control/document/CDragDropFile.h"
#include "control/shell/CInstanceGuard.h"
#include "control/shell/CMireldaApp.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/profile/CProfile.h"
#include "tests/common/TestSupport.h"
#include "control/shell/CMireldaProgram.h"
#include "tests/control/MireldaFrameFixture.h"
#include "tests/platform/meastool/gui/ModalDriver.h"

namespace {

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
    // Until the running copy answers.
    bool waitForAnswer(QProcess& p, int timeoutMs = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs && p.state() == QProcess::Running) {
            if (CInstanceGuard::SendRequest(instanceName(), QStringLiteral("show"), 200))
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    QTemporaryDir home;
    QString session;
    QProcessEnvironment env;
    QProcess first;
    QProcess second;
};

TEST_F(MireldaProgram, StartsOffscreenAndQuitsWithStatusZero)
{
    start(first);
    ASSERT_TRUE(waitForAnswer(first));
    ASSERT_TRUE(CInstanceGuard::SendRequest(instanceName(), QStringLiteral("close")));
    ASSERT_TRUE(first.waitForFinished(20000));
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
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    ASSERT_TRUE(CInstanceGuard::SendRequest(instanceName(), QStringLiteral("close")));
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitCode(), 0);
}

TEST_F(MireldaProgram, TheFirstWindowDoesNotWaitForAnInstrumentServerThatNeverAnswers)
{
    // It takes every connection into its queue and reads nothing.
    QLocalServer silent;
    const QString name = QStringLiteral("silent-") + session.left(8);
    ASSERT_TRUE(silent.listen(name));
    const QString profile = home.filePath(QStringLiteral("config/Quellmark/Mirelda.ini"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(profile).path()));
    QFile file(profile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Settings]\nm_sInstrumentServer=socket:" + name.toUtf8() + "\n");
    file.close();
    start(first);
    // The window answers once it is shown and its loop runs; waiting for the version's
    // reply held it for the call's time-out of 30 s and more.
    ASSERT_TRUE(waitForAnswer(first, 10000));
    ASSERT_TRUE(CInstanceGuard::SendRequest(instanceName(), QStringLiteral("close")));
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
}

TEST_F(MireldaProgram, TheRegistrationSwitchesEndItAtOnce)
{
    for (const char* sw : {"/RegServer", "-UnregServer", "-Embedding"}) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(MIRELDA_EXE), {QString::fromLatin1(sw)});
        ASSERT_TRUE(p.waitForFinished(20000)) << sw;
        EXPECT_EQ(p.exitCode(), 0) << sw;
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
    mt::onModal([&shown](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            shown = box->text();
            box->accept();
        }
    });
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
