/*
 * Guards one flag with a mutex and wakes the waiting threads through a condition variable; a
 * successful wait leaves the flag set.
 */
#include "control/shell/CEvent.h"

#include <chrono>

namespace mirelda {

void CEvent::SetEvent()
{
    {
        std::lock_guard lock(m_mutex);
        m_bSet = true;
    }
    m_cv.notify_all();
}

void CEvent::ResetEvent()
{
    std::lock_guard lock(m_mutex);
    m_bSet = false;
}

bool CEvent::IsSet() const
{
    std::lock_guard lock(m_mutex);
    return m_bSet;
}

bool CEvent::Lock(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    // A negative timeout counts as 0: the flag is checked without waiting.
    return m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs), [this] { return m_bSet; });
}

} // namespace mirelda
