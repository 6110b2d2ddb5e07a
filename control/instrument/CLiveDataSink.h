#pragma once
// Where the live-level thread hands its blocks over: the receiver gets a copy of the
// newest block on the thread of its context object (the user-interface thread). At most
// one hand-over is on its way at a time: a block that comes while one waits replaces
// the waiting one's data, so a slow receiver sees fewer blocks and never a backlog.
// Delivering never waits for that thread. Detach before the receiver goes away; what
// was on its way is then dropped unread.
#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

#include "control/instrument/LiveLevelData.h"

namespace mirelda {

class CLiveDataSink {
public:
    using Receiver = std::function<void(const LiveLevelData&)>;

    CLiveDataSink(QObject* pContext, Receiver receiver);
    ~CLiveDataSink();
    CLiveDataSink(const CLiveDataSink&) = delete;
    CLiveDataSink& operator=(const CLiveDataSink&) = delete;

    // From any thread; false when detached.
    bool Deliver(const LiveLevelData& block);
    void Detach();

private:
    struct State {
        std::mutex mutex;
        QObject* context = nullptr;
        Receiver receiver;
        bool pending = false;
        LiveLevelData latest;
    };
    std::shared_ptr<State> m_state;
};

} // namespace mirelda
