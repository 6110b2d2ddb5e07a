#pragma once
// The live-level thread: while the run event is set it asks the instrument reader for
// the instantaneous spectrum again and again, reads the levels into its block and hands
// the block over (CLiveDataSink) under the frame's lock, which it waits for at most
// kLockTimeoutMs; a result it cannot hand over is dropped. A failed request hands over
// levels without value with status -1 and resets the run event, so the thread stays idle
// until the next connect. The thread never waits for the user-interface thread.
//
// Stop tells the thread to end and waits a bounded time. A thread still inside a request
// then is handed to CInstrumentActivity, which the program waits for at its end; it
// keeps its block, reader and events alive, never hands anything over again, and ends
// when its reader's connections stop (CReadInstrument::Stop).
#include <atomic>
#include <memory>
#include <thread>

#include "control/instrument/LiveLevelData.h"

namespace mirelda {

class CLiveLevelThread {
public:
    static constexpr int kLockTimeoutMs = 500;
    // How long an idle thread sleeps between looks at its quit event.
    static constexpr int kIdleWaitMs = 200;

    // Starts a thread on a copy of the block. The block gets this thread's quit and done
    // events; its run event and lock are shared with the caller.
    explicit CLiveLevelThread(LiveLevelData& block);
    // Stop(kIdleWaitMs * 5).
    ~CLiveLevelThread();
    CLiveLevelThread(const CLiveLevelThread&) = delete;
    CLiveLevelThread& operator=(const CLiveLevelThread&) = delete;

    // Sets the quit and the run event and waits at most timeoutMs for the end; true when
    // the thread has ended. The caller resets the run event afterwards.
    bool Stop(int timeoutMs);
    bool HasEnded() const;
    // How often the thread's wait for the run event ran out so far; for the tests, which
    // wait for idle rounds instead of a time.
    int IdleRounds() const;

private:
    std::shared_ptr<LiveLevelData> m_pData;
    std::shared_ptr<std::atomic<int>> m_pIdleRounds = std::make_shared<std::atomic<int>>(0);
    std::thread m_thread;
};

// The thread's body; returns 0. It counts its idle rounds in pIdleRounds when given.
unsigned LiveLevelThread(std::shared_ptr<LiveLevelData> pData, std::shared_ptr<std::atomic<int>> pIdleRounds = nullptr);

} // namespace mirelda
