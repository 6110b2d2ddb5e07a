#pragma once
// A manual-reset event: set until it is reset; waiting is always bounded.
#include <condition_variable>
#include <mutex>

namespace mirelda {

class CEvent {
public:
    explicit CEvent(bool bInitiallySet = false) : m_bSet(bInitiallySet) {}
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    void SetEvent();
    void ResetEvent();
    bool IsSet() const;
    // Waits at most timeoutMs for the event; true when it is set.
    bool Lock(int timeoutMs);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bSet;
};

} // namespace mirelda
