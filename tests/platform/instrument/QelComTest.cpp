// The connection's worker: lazy server start, the recovery rule, error queries,
// bounded waits and concurrent callers, against the simulated instrument.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <thread>
#include <vector>

#include "platform/instrument/CInstrumentActivity.h"
#include "platform/instrument/CQelInstrument.h"
#include "platform/instrument/CSimulatedInstrument.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace qel_com_test {

namespace {

const QString kPort = QStringLiteral("qel360.com1,{115200,dtr/dsr,channel=1,retries=3,timeout=5}");

class QelComTest : public ::testing::Test {
protected:
    std::shared_ptr<CSimulatedInstrument> sim = std::make_shared<CSimulatedInstrument>();

    // A connection whose port the instrument has accepted; the log starts empty.
    std::unique_ptr<CQelInstrument> connected()
    {
        auto c = std::make_unique<CQelInstrument>(QString(), sim);
        EXPECT_EQ(c->Send(QStringLiteral("SetConnection ") + kPort), "OK");
        sim->ClearLog();
        return c;
    }
};

TEST_F(QelComTest, ServerIsStartedOnlyByTheFirstRequest)
{
    {
        CQelInstrument idle(QString(), sim);
    }
    EXPECT_EQ(sim->Creations(), 0);

    CQelInstrument c(QString(), sim);
    bool ok = false;
    EXPECT_EQ(c.SendWithoutErrors(QStringLiteral("getserverversion"), &ok), "Simulated server 1.0");
    EXPECT_TRUE(ok);
    EXPECT_EQ(c.SendWithoutErrors(QStringLiteral("GetVer")), "ERROR"); // not connected yet
    EXPECT_EQ(sim->Creations(), 1);
    EXPECT_EQ(sim->Log(), QStringList({"getserverversion", "GetVer"}));
}

TEST_F(QelComTest, ConnectionGivenAtConstructionIsSentAndRemembered)
{
    CQelInstrument c(kPort, sim);
    EXPECT_EQ(sim->Log(), QStringList({QStringLiteral("SetConnection ") + kPort, "GetErrors", "GetMsg"}));
    EXPECT_EQ(c.GetConnection(), kPort);
}

TEST_F(QelComTest, FailedCallIsRecoveredWithTheAcceptedConnection)
{
    auto c = connected();
    sim->FailNextCalls(1);
    bool ok = false;
    EXPECT_EQ(c->SendWithoutErrors(QStringLiteral("GetVer"), &ok), "SIM-360 V1.00");
    EXPECT_TRUE(ok);
    // A new server object, the port again, then the command again.
    EXPECT_EQ(sim->Log(), QStringList({"GetVer", QStringLiteral("SetConnection ") + kPort, "GetVer"}));
    EXPECT_EQ(sim->Creations(), 2);
    EXPECT_EQ(c->FailureCount(), 1);

    // Only a success at the first call sets the counter back.
    EXPECT_EQ(c->SendWithoutErrors(QStringLiteral("GetVer")), "SIM-360 V1.00");
    EXPECT_EQ(c->FailureCount(), 0);
}

TEST_F(QelComTest, RecoveryRoundsStopAtThree)
{
    auto c = connected();
    sim->SetFailAlways(true);
    bool ok = true;
    EXPECT_EQ(c->SendWithoutErrors(QStringLiteral("Start"), &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(c->FailureCount(), CQelCOM::kMaxFailures);
    EXPECT_EQ(sim->FailedCalls(), 6); // three rounds of command and connection
    EXPECT_EQ(sim->Creations(), 4);

    // From now on nothing is called; requests fail at once, also after the server healed.
    sim->SetFailAlways(false);
    sim->ClearLog();
    ok = true;
    EXPECT_EQ(c->SendWithoutErrors(QStringLiteral("GetVer"), &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(sim->Log().isEmpty());
}

TEST_F(QelComTest, ConnectionRefusedDuringRecoveryIsNotCountedAsTheCommand)
{
    auto c = connected();
    sim->SetReply(QStringLiteral("SetConnection ") + kPort, QStringLiteral("Port busy"));
    sim->FailNextCalls(1);
    bool ok = true;
    EXPECT_EQ(c->SendWithoutErrors(QStringLiteral("Start"), &ok), "Port busy");
    EXPECT_FALSE(ok); // the command was never carried out
    EXPECT_EQ(sim->Log(), QStringList({"Start", QStringLiteral("SetConnection ") + kPort}));
    EXPECT_EQ(c->FailureCount(), 1);
}

TEST_F(QelComTest, RecoveryWithLowerCaseOkResendsTheCommand)
{
    auto c = connected();
    sim->SetReply(QStringLiteral("SetConnection ") + kPort, QStringLiteral("ok"));
    sim->FailNextCalls(1);
    bool ok = false;
    EXPECT_EQ(c->SendWithoutErrors(QStringLiteral("Start"), &ok), "OK");
    EXPECT_TRUE(ok);
}

TEST_F(QelComTest, ErrorQueriesAreKeptWithoutTheirOk)
{
    auto c = connected();
    c->Send(QStringLiteral("GetVer"));
    EXPECT_EQ(sim->Log(), QStringList({"GetVer", "GetErrors", "GetMsg"}));
    EXPECT_EQ(c->GetErrorText(), "");
    EXPECT_EQ(c->GetMessageText(), "");

    sim->SetReply(QStringLiteral("GetErrors"), QStringLiteral("E12 overload"));
    sim->SetReply(QStringLiteral("GetMsg"), QStringLiteral("ok"));
    c->Send(QStringLiteral("GetVer"));
    EXPECT_EQ(c->GetErrorText(), "E12 overload");
    EXPECT_EQ(c->GetMessageText(), "ok"); // only "OK" means nothing to report
}

TEST_F(QelComTest, ServerVersionIsAskedOnceAndNeverEmpty)
{
    sim->SetReply(QStringLiteral("getserverversion"), QString());
    CQelInstrument c(QString(), sim);
    EXPECT_EQ(c.GetServerVersion(), "unknown");
    EXPECT_EQ(c.GetServerVersion(), "unknown");
    EXPECT_EQ(sim->Log().count(QStringLiteral("getserverversion")), 1);
}

TEST_F(QelComTest, ServerThatCannotStartAnswersEveryRequestAtOnce)
{
    sim->SetCreationFails(true);
    auto c = std::make_unique<CQelInstrument>(QString(), sim);
    bool ok = true;
    EXPECT_EQ(c->Send(QStringLiteral("GetVer"), &ok), CQelCOM::kServerStartFailed);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(c->ServerFailed());
    EXPECT_EQ(c->Send(QStringLiteral("GetVer"), &ok), CQelCOM::kServerStartFailed);
    EXPECT_EQ(sim->Creations(), 1);
    QElapsedTimer t;
    t.start();
    c.reset();
    EXPECT_LT(t.elapsed(), 2000);
}

TEST_F(QelComTest, SlowServerTimesOutAndTheNextRequestGetsItsOwnReply)
{
    auto c = connected();
    c->SetRequestTimeout(50);
    sim->SetCallDelay(400);
    QElapsedTimer t;
    t.start();
    bool ok = true;
    EXPECT_EQ(c->SendWithoutErrors(QStringLiteral("GetVer"), &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_LT(t.elapsed(), 300);

    sim->SetCallDelay(0);
    c->SetRequestTimeout(5000);
    // The late reply to GetVer must not be taken for this one.
    EXPECT_EQ(c->SendWithoutErrors(QStringLiteral("GetSensitivity"), &ok), "50.0");
    EXPECT_TRUE(ok);
}

// A connection let go while its server still works on a request keeps counting until its
// worker ends: a program that ends waits for it, or ends without the exit handlers that
// unload the libraries the worker runs in.
TEST_F(QelComTest, AConnectionLetGoUnderASlowServerCountsUntilItsWorkerEnds)
{
    ASSERT_TRUE(CInstrumentActivity::WaitForIdle(5000));
    {
        auto c = connected();
        c->SetRequestTimeout(50);
        c->SetEndTimeout(0);
        sim->SetCallDelay(600);
        bool ok = true;
        c->SendWithoutErrors(QStringLiteral("GetVer"), &ok);
        EXPECT_FALSE(ok);
    }
    EXPECT_EQ(CInstrumentActivity::Count(), 1);
    EXPECT_FALSE(CInstrumentActivity::WaitForIdle(50));
    EXPECT_TRUE(CInstrumentActivity::WaitForIdle(5000));
    EXPECT_EQ(CInstrumentActivity::EndProcess(3, 0), 3);
}

// The last resort: a worker inside a call that does not look at its stop (an in-process
// server) and outlives the program's wait ends the process without its exit handlers,
// and the message names the worker.
TEST_F(QelComTest, AWorkerThatOutlivesTheEndsWaitIsNamedAsTheProcessEndsWithoutItsExitHandlers)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto c = connected();
            c->SetRequestTimeout(50);
            c->SetEndTimeout(0);
            sim->SetCallDelay(600000);
            c->SendWithoutErrors(QStringLiteral("GetVer"));
            c.reset();
            CInstrumentActivity::EndProcess(3, 100);
            std::exit(4);
        },
        ::testing::ExitedWithCode(3),
        "Mirelda ends without its exit handlers: the worker of a connection to the simulated instrument did not end "
        "within 0.1 s.");
}

TEST_F(QelComTest, OverlongReplyIsRefused)
{
    auto c = connected();
    sim->SetReply(QStringLiteral("GetOptions"), QString(CQelCOM::kMaxReplyLength + 1, QLatin1Char('x')));
    bool ok = true;
    EXPECT_EQ(c->SendWithoutErrors(QStringLiteral("GetOptions"), &ok), "");
    EXPECT_FALSE(ok);
}

TEST_F(QelComTest, PostAndWaitReplyOnOneThread)
{
    auto c = connected();
    EXPECT_TRUE(c->Post(QStringLiteral("GetVer")));
    bool ok = false;
    EXPECT_EQ(c->WaitReply(5000, &ok), "SIM-360 V1.00");
    EXPECT_TRUE(ok);
    sim->SetCallDelay(300);
    c->Post(QStringLiteral("GetSensitivity"));
    EXPECT_EQ(c->WaitReply(20, &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(c->WaitReply(5000, &ok), "50.0"); // the reply that came later
}

TEST_F(QelComTest, RequestsFromSeveralThreadsEachGetTheirOwnReply)
{
    auto c = connected();
    constexpr int kThreads = 4, kRequests = 25;
    for (int t = 0; t < kThreads; ++t)
        for (int r = 0; r < kRequests; ++r)
            sim->SetReply(QStringLiteral("Q%1-%2").arg(t).arg(r), QStringLiteral("A%1-%2").arg(t).arg(r));
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int r = 0; r < kRequests; ++r) {
                const QString reply = c->Send(QStringLiteral("Q%1-%2").arg(t).arg(r));
                if (reply != QStringLiteral("A%1-%2").arg(t).arg(r))
                    ++wrong[t];
            }
        });
    }
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

} // namespace

}  // namespace qel_com_test
