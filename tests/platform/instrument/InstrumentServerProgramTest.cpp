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

#include <csignal>
#include <sys/wait.h>
#include <memory>

#include "platform/instrument/CQelInstrument.h"
#include "platform/instrument/CSocketServer.h"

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
        ASSERT_TRUE(server.waitForFinished(5000));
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

} // namespace

}  // namespace instrument_server_program_test
