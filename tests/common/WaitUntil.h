#pragma once
// Waits for a state through the event loop, for the tests and the programs they drive.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace vt::test {

// Runs the event loop until the condition holds or msecs passed; whether it holds. It
// looks again at each event the loop handles (a timer's, a socket's, a queued signal's)
// and, for a state another thread changes without one, at least every 10 ms.
inline bool waitUntil(const std::function<bool()>& condition, int msecs)
{
    const QDeadlineTimer deadline(msecs);
    QTimer look; // wakes the loop when no event comes
    look.start(10);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace vt::test
