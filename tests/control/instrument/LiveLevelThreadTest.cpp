// The live-level thread against a simulated instrument: idle until the run event, the
// blocks it hands over, a busy lock, a failed request, ending within its bound.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QTemporaryDir>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>

#include "control/instrument/CLiveDataSink.h"
#include "control/instrument/CLiveLevelThread.h"
#include "control/instrument/CReadInstrument.h"
#include "tests/control/MireldaFrameFixture.h"

using namespace mirelda;

namespace {

class LiveLevelThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setup.SetInstrumentType(9, 1);
        setup.SetPortInstrument(QStringLiteral("sim.com1,{115200,channel=1}"), 1);
        setup.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
        reader = std::make_shared<CReadInstrument>(&setup, sim, dir.path());
        reader->SetPauseMs(0);
        reader->SetRequestTimeoutMs(2000);
        block.m_nChannels = 1;
        block.m_nLower1 = 8;
        block.m_nUpper1 = 43;
        block.m_pReader = reader;
        block.m_hRunEvent = std::make_shared<CEvent>(false);
        block.m_pLiveLock = std::make_shared<std::timed_mutex>();
        block.m_hWndTarget = sink;
    }
    void TearDown() override { sink->Detach(); }
    // Runs what was posted to the receiver so far: a mark posted now comes after it.
    bool receivedWhatWasPosted()
    {
        bool marked = false;
        QMetaObject::invokeMethod(&receiver, [&marked] { marked = true; }, Qt::QueuedConnection);
        return ct::waitUntil([&] { return marked; });
    }

    QTemporaryDir dir;
    ct::ScriptedPrompts prompts;
    std::shared_ptr<CSimulatedInstrument> sim = std::make_shared<CSimulatedInstrument>();
    CMeasSetup setup;
    std::shared_ptr<CReadInstrument> reader;
    QObject receiver;
    QList<LiveLevelData> received;
    std::shared_ptr<CLiveDataSink> sink =
        std::make_shared<CLiveDataSink>(&receiver, [this](const LiveLevelData& b) { received.append(b); });
    LiveLevelData block;
};

TEST_F(LiveLevelThreadTest, NothingIsRequestedBeforeTheRunEvent)
{
    CLiveLevelThread thread(block);
    // The second idle round began: the first one ended without a request.
    ASSERT_TRUE(ct::waitUntil([&] { return thread.IdleRounds() >= 2; }));
    ASSERT_TRUE(receivedWhatWasPosted());
    EXPECT_TRUE(received.isEmpty());
    EXPECT_FALSE(ct::commands(*sim).contains(QStringLiteral("GetReportInstantData Global,FRQ_F_SPL")));
    EXPECT_TRUE(thread.Stop(1000));
    EXPECT_TRUE(thread.HasEnded());
}

TEST_F(LiveLevelThreadTest, HandsOverTheSpectrumAgainAndAgain)
{
    ASSERT_EQ(reader->Connect(), 0);
    sim->SetLevel(1, 20, 77.5);
    sim->SetToken(1, 21, QStringLiteral("A"));
    sim->SetToken(1, 22, QStringLiteral("M99.0"));
    CLiveLevelThread thread(block);
    block.m_hRunEvent->SetEvent();
    ASSERT_TRUE(ct::waitUntil([&] { return received.size() >= 3; }));
    EXPECT_TRUE(thread.Stop(2000));
    const LiveLevelData& last = received.last();
    EXPECT_TRUE(last.m_bNewData);
    EXPECT_EQ(last.m_nLiveStatus, 0);
    EXPECT_DOUBLE_EQ(last.m_dLevel1[20 - 8], 77.5);
    EXPECT_DOUBLE_EQ(last.m_dLevel1[21 - 8], -999.0);
    EXPECT_DOUBLE_EQ(last.m_dLevel1[22 - 8], 99.0);
    EXPECT_DOUBLE_EQ(last.m_dLevel1[43 - 8], 30.0 + 10.0 + 0.5 * 43);
    EXPECT_TRUE(last.m_bOverload1);
    // The copies carry no handles of the thread.
    EXPECT_EQ(last.m_pReader, nullptr);
    EXPECT_EQ(last.m_hQuitEvent, nullptr);
}

TEST_F(LiveLevelThreadTest, ABusyLockDropsTheResults)
{
    ASSERT_EQ(reader->Connect(), 0);
    CLiveLevelThread thread(block);
    block.m_pLiveLock->lock();
    block.m_hRunEvent->SetEvent();
    // The thread asks again only when it has given up the lock and dropped the first result.
    ASSERT_TRUE(ct::waitUntil([&] {
        return ct::commands(*sim).count(QStringLiteral("GetReportInstantData Global,FRQ_F_SPL")) >= 2;
    }));
    ASSERT_TRUE(receivedWhatWasPosted());
    EXPECT_TRUE(received.isEmpty());
    block.m_pLiveLock->unlock();
    EXPECT_TRUE(ct::waitUntil([&] { return !received.isEmpty(); }));
    EXPECT_TRUE(thread.Stop(2000));
}

TEST_F(LiveLevelThreadTest, AFailedRequestHandsOverNoValuesAndIdles)
{
    // Not connected: the request fails.
    block.m_dLevel1.fill(50.0);
    CLiveLevelThread thread(block);
    block.m_hRunEvent->SetEvent();
    ASSERT_TRUE(ct::waitUntil([&] { return !received.isEmpty(); }));
    EXPECT_TRUE(ct::waitUntil([&] { return !block.m_hRunEvent->IsSet(); }));
    // Two idle rounds from here: a whole round passed without asking again.
    const int idle = thread.IdleRounds();
    EXPECT_TRUE(ct::waitUntil([&] { return thread.IdleRounds() >= idle + 2; }));
    ASSERT_TRUE(receivedWhatWasPosted());
    EXPECT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].m_nLiveStatus, -1);
    EXPECT_DOUBLE_EQ(received[0].m_dLevel1[0], -999.0);
    EXPECT_DOUBLE_EQ(received[0].m_dLevel1[35], -999.0);
    // Beyond the channel's 36 bands nothing is touched.
    EXPECT_DOUBLE_EQ(received[0].m_dLevel1[36], 50.0);
    EXPECT_FALSE(received[0].m_bOverload1);
    EXPECT_TRUE(thread.Stop(1000));
}

TEST_F(LiveLevelThreadTest, StopEndsWithinItsBoundWhileARequestHangs)
{
    ASSERT_EQ(reader->Connect(), 0);
    auto thread = std::make_unique<CLiveLevelThread>(block);
    block.m_hRunEvent->SetEvent();
    ASSERT_TRUE(ct::waitUntil([&] { return !received.isEmpty(); }));
    sim->SetCallDelay(1500);
    // A call logged from here on takes the delay: the next request is under way.
    sim->ClearLog();
    ASSERT_TRUE(ct::waitUntil([&] { return !sim->Log().isEmpty(); }, 20000));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(thread->Stop(300));
    EXPECT_LT(timer.elapsed(), 800);
    ASSERT_TRUE(receivedWhatWasPosted()); // what was on its way before the stop
    const int before = int(received.size());
    sim->SetCallDelay(0);
    thread.reset();
    block = LiveLevelData();
    reader.reset();
    // The request returns, its result is not handed over, and the thread lets go.
    EXPECT_TRUE(ct::waitUntil([&] { return sim.use_count() == 1; }, 10000));
    ASSERT_TRUE(receivedWhatWasPosted());
    EXPECT_EQ(received.size(), before);
}

TEST_F(LiveLevelThreadTest, ASlowReceiverGetsTheNewestBlockWithoutABacklog)
{
    LiveLevelData b;
    for (int i = 0; i < 50; ++i) {
        b.m_dLevel1[0] = i;
        EXPECT_TRUE(sink->Deliver(b));
    }
    ASSERT_TRUE(receivedWhatWasPosted());
    ASSERT_EQ(received.size(), 1);
    EXPECT_DOUBLE_EQ(received[0].m_dLevel1[0], 49.0);
}

TEST_F(LiveLevelThreadTest, ADetachedSinkDropsWhatWasPosted)
{
    LiveLevelData b;
    EXPECT_TRUE(sink->Deliver(b));
    sink->Detach();
    EXPECT_FALSE(sink->Deliver(b));
    ASSERT_TRUE(receivedWhatWasPosted());
    EXPECT_TRUE(received.isEmpty());
}

TEST(LiveLevelDataTest, BandCountIsBounded)
{
    EXPECT_EQ(LiveLevelData::BandCount(8, 43), 36);
    EXPECT_EQ(LiveLevelData::BandCount(13, 13), 1);
    EXPECT_EQ(LiveLevelData::BandCount(40, 13), 0);
    EXPECT_EQ(LiveLevelData::BandCount(-999, -999), 1);
    EXPECT_EQ(LiveLevelData::BandCount(0, 5000), LiveLevelData::kMaxLevels);
}

// Whether the thread sleeps in a wait, as the kernel sees it.
bool sleeps(pid_t tid)
{
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string::size_type name = stat.rfind(')'); // the state follows the name
    return tid != 0 && name != std::string::npos && name + 2 < stat.size() && stat[name + 2] == 'S';
}

TEST(EventTest, WaitsAreBoundedAndManualReset)
{
    CEvent event(false);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(event.Lock(100));
    EXPECT_GE(timer.elapsed(), 90);
    event.SetEvent();
    EXPECT_TRUE(event.Lock(0));
    EXPECT_TRUE(event.Lock(0)); // stays set
    event.ResetEvent();
    EXPECT_FALSE(event.IsSet());
    // A waiter asleep in Lock wakes when the event is set, long before its bound.
    std::atomic<pid_t> waiterTid{0};
    std::atomic<bool> returned{false};
    bool woke = false;
    std::thread waiter([&] {
        waiterTid = pid_t(::gettid());
        woke = event.Lock(20000);
        returned = true;
    });
    EXPECT_TRUE(ct::waitUntil([&] { return sleeps(waiterTid); }));
    event.SetEvent();
    EXPECT_TRUE(ct::waitUntil([&] { return returned.load(); }));
    waiter.join();
    EXPECT_TRUE(woke);
}

} // namespace
