// The simulated instrument as a program of its own over a local socket: requests go
// through, and a server that dies during a measurement neither hangs the connection
// nor goes unnoticed: without a program to start the next request fails with the
// server-start text, with one the connection's recovery brings a new server up.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QFile>
#include <QUuid>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/instrument/CQelInstrument.h"
#include "platform/framework/files/UserOwned.h"
#include "platform/instrument/CSocketServer.h"
#include "tests/common/TestSupport.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace instrument_server_program_test {

namespace {

const QString kPort = QStringLiteral("sim.com1,{115200,channel=1}");
const QString kProgram = QStringLiteral(MIRELDA_INSTRUMENT_SERVER);

bool processAlive(qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) == 0; }

class InstrumentServerProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        name = QStringLiteral("vt-instrument-test-") + QUuid::createUuid().toString(QUuid::Id128);
        server.setProgram(kProgram);
        server.setArguments({QStringLiteral("--name"), name, QStringLiteral("--status-polls"), QStringLiteral("50"),
                             QStringLiteral("--delay"), QStringLiteral("0")});
        server.start();
        ASSERT_TRUE(server.waitForStarted(5000));
    }
    void TearDown() override
    {
        if (server.state() != QProcess::NotRunning) {
            server.kill();
            server.waitForFinished(5000);
        }
        for (qint64 pid : started)
            if (processAlive(pid))
                ::kill(pid_t(pid), SIGKILL);
        // A killed server leaves its socket behind.
        QFile::remove(CSocketServerFactory::SocketPath(name));
    }
    std::shared_ptr<CSocketServerFactory> factory(bool withProgram)
    {
        CSocketServerFactory::Options options;
        options.name = name;
        options.program = withProgram ? kProgram : QString();
        options.arguments = {QStringLiteral("--delay"), QStringLiteral("0")};
        options.connectTimeoutMs = 500;
        options.callTimeoutMs = 3000;
        // The test's server needs a moment to listen (a factory that starts none waits).
        CSocketServerFactory::Options probe = options;
        probe.program.clear();
        CSocketServerFactory waiting(probe);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000 && !waiting.CreateServer()) {
        }
        return std::make_shared<CSocketServerFactory>(options);
    }
    // A connection in the middle of a measurement.
    std::unique_ptr<CQelInstrument> measuring(std::shared_ptr<CSocketServerFactory> f)
    {
        auto c = std::make_unique<CQelInstrument>(QString(), f);
        c->SetRequestTimeout(10000);
        EXPECT_EQ(c->Send(QStringLiteral("SetConnection ") + kPort), "OK");
        EXPECT_EQ(c->Send(QStringLiteral("Start")), "OK");
        EXPECT_EQ(c->SendWithoutErrors(QStringLiteral("GetStatus")), "R");
        return c;
    }
    void killServer()
    {
        server.kill();
        ASSERT_TRUE(vt::test::waitForEnd(server, 5000));
    }

    QString name;
    QProcess server;
    QList<qint64> started;
};

TEST_F(InstrumentServerProgramTest, AnswersLikeTheInProcessInstrument)
{
    auto c = std::make_unique<CQelInstrument>(QString(), factory(false));
    bool ok = false;
    EXPECT_EQ(c->SendWithoutErrors(QStringLiteral("getserverversion"), &ok), "Simulated server 1.0");
    EXPECT_TRUE(ok);
    EXPECT_EQ(c->SendWithoutErrors(QStringLiteral("GetVer")), "ERROR"); // not connected yet
    EXPECT_EQ(c->Send(QStringLiteral("SetConnection ") + kPort), "OK");
    EXPECT_EQ(c->SendWithoutErrors(QStringLiteral("GetMemAvail FLASH_VOLUME")), "{4000000}");
    EXPECT_EQ(c->Send(QStringLiteral("GetReportData Global,0,1,{FRQ_LEQ,FRQ_F_MAX}")), "ERROR"); // nothing measured
    EXPECT_EQ(c->Send(QStringLiteral("Start")), "OK");
    EXPECT_EQ(c->Send(QStringLiteral("Stop")), "OK");
    EXPECT_EQ(c->SendWithoutErrors(QStringLiteral("GetStatus")), "S");
    const QString report = c->Send(QStringLiteral("GetReportData Global,0,1,{FRQ_LEQ,FRQ_F_MAX}"));
    EXPECT_TRUE(report.startsWith(QStringLiteral("{Global,0,1},{{"))) << qPrintable(report);
}

TEST_F(InstrumentServerProgramTest, ServerKilledDuringAMeasurementFailsTheNextRequestAtOnce)
{
    auto c = measuring(factory(false));
    killServer();
    QElapsedTimer timer;
    timer.start();
    bool ok = true;
    const QString reply = c->SendWithoutErrors(QStringLiteral("GetStatus"), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(reply, QString::fromLatin1(CQelCOM::kServerStartFailed));
    EXPECT_TRUE(c->ServerFailed());
    EXPECT_LT(timer.elapsed(), 5000);
    // And every later one too, without waiting.
    timer.restart();
    EXPECT_EQ(c->Send(QStringLiteral("Stop"), &ok), QString::fromLatin1(CQelCOM::kServerStartFailed));
    EXPECT_FALSE(ok);
    EXPECT_LT(timer.elapsed(), 1000);
}

TEST_F(InstrumentServerProgramTest, ServerKilledDuringAMeasurementIsStartedAgainByTheRecovery)
{
    auto f = factory(true);
    auto c = measuring(f);
    killServer();
    bool ok = false;
    // The new server has lost the measurement: it reports the instrument idle.
    EXPECT_EQ(c->SendWithoutErrors(QStringLiteral("GetStatus"), &ok), "E");
    EXPECT_TRUE(ok);
    EXPECT_EQ(c->FailureCount(), 1);
    EXPECT_EQ(c->GetConnection(), kPort);
    started = f->StartedProcesses();
    ASSERT_EQ(started.size(), 1);
    EXPECT_TRUE(processAlive(started[0]));

    // The started server ends with its last client.
    c.reset();
    QElapsedTimer timer;
    timer.start();
    while (processAlive(started[0]) && timer.elapsed() < 5000) {
        QCoreApplication::processEvents();
        // A detached child of this process stays a zombie until reaped.
        int status = 0;
        ::waitpid(pid_t(started[0]), &status, WNOHANG);
    }
    EXPECT_FALSE(processAlive(started[0]));
}

// A plain name lies in the user's own folder of sockets, a path where it is given. Only a
// socket of the user's is used there: a file or a link in its place is named and left
// as it is, never removed; a socket of the user's that nobody answers on is replaced by
// the server started.
TEST_F(InstrumentServerProgramTest, OnlyASocketOfTheUsersOwnIsUsed)
{
    const QString folder = UserOwned::RuntimeDir();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(CSocketServerFactory::SocketPath(QStringLiteral("plain")), folder + QStringLiteral("/plain"));
    EXPECT_EQ(CSocketServerFactory::SocketPath(QStringLiteral("/a/path")), QStringLiteral("/a/path"));
    const QString longName = QString(120, QLatin1Char('n'));
    EXPECT_TRUE(CSocketServerFactory::SocketPath(longName).startsWith(folder + QStringLiteral("/mirelda-instrument-")));
    EXPECT_LE(QFile::encodeName(CSocketServerFactory::SocketPath(longName)).size(), UserOwned::kMaxSocketPathBytes);

    QTemporaryDir dir(QStringLiteral("/tmp/vi-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("file"));
    const QString link = dir.filePath(QStringLiteral("link"));
    const QString open = dir.filePath(QStringLiteral("open"));
    const QString stale = dir.filePath(QStringLiteral("stale"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's notes");
    }
    ASSERT_TRUE(QFile::link(file, link));
    // Sockets of this user's that nobody listens on: one open to every user.
    for (const QString& path : {open, stale}) {
        const QByteArray bytes = QFile::encodeName(path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    const struct {
        const char* name;
        QString path;
        QString failure;
    } cases[] = {
        {"a file", file, QStringLiteral("The instrument server's socket %1 cannot be used: it is not a socket.").arg(file)},
        {"a link", link, QStringLiteral("The instrument server's socket %1 cannot be used: it is a link.").arg(link)},
        {"a socket others may write", open,
         QStringLiteral("The instrument server's socket %1 cannot be used: its mode is 0777.").arg(open)},
        {"a socket nobody answers on", stale, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSocketServerFactory::Options options;
        options.name = c.path;
        options.program = kProgram;
        options.connectTimeoutMs = 500;
        CSocketServerFactory f(options);
        std::unique_ptr<IInstrumentServer> object = f.CreateServer();
        started += f.StartedProcesses();
        EXPECT_EQ(f.FailureText(), c.failure);
        EXPECT_EQ(object != nullptr, c.failure.isEmpty());
        QString reply;
        if (object) {
            EXPECT_TRUE(object->SendCommand(QStringLiteral("getserverversion"), reply));
            EXPECT_EQ(reply, QStringLiteral("Simulated server 1.0"));
        }
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("the user's notes"));
}

} // namespace

}  // namespace instrument_server_program_test
