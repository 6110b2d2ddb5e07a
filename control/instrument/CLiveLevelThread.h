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

private:
    std::shared_ptr<LiveLevelData> m_pData;
    std::thread m_thread;
};

// The thread's body; returns 0.
unsigned LiveLevelThread(std::shared_ptr<LiveLevelData> pData);

} // namespace mirelda
