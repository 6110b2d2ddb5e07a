/*
 * Carries blocks from a producing thread to a receiver through Qt's event queue. Deliver stores
 * the newest block in a shared State and posts a call only when none is pending. The posted call
 * clears the flag and copies receiver and block under the mutex; Detach empties the State, so that
 * call then finds no context.
 */
#include "control/instrument/CLiveDataSink.h"

#include <QMetaObject>

namespace mirelda {

CLiveDataSink::CLiveDataSink(QObject* pContext, Receiver receiver) : m_state(std::make_shared<State>())
{
    m_state->context = pContext;
    m_state->receiver = std::move(receiver);
}

CLiveDataSink::~CLiveDataSink() { Detach(); }

bool CLiveDataSink::Deliver(const LiveLevelData& block)
{
    std::lock_guard lock(m_state->mutex);
    if (!m_state->context)
        return false;
    // The copy travels without the thread's handles.
    m_state->latest = block;
    m_state->latest.m_pReader.reset();
    m_state->latest.m_hWndTarget.reset();
    m_state->latest.m_hQuitEvent.reset();
    m_state->latest.m_hDoneEvent.reset();
    if (m_state->pending)
        return true;
    m_state->pending = true;
    // A queued call may outlive the sink; the weak reference then yields nothing and the call
    // returns.
    std::weak_ptr<State> weak = m_state;
    QMetaObject::invokeMethod(
        m_state->context,
        [weak] {
            const std::shared_ptr<State> state = weak.lock();
            if (!state)
                return;
            Receiver receiver;
            LiveLevelData copy;
            {
                std::lock_guard lock(state->mutex);
                state->pending = false;
                if (!state->context)
                    return;
                receiver = state->receiver;
                copy = state->latest;
            }
            // Runs without the mutex, so Deliver never waits for a slow receiver and the receiver
            // may itself call Detach.
            receiver(copy);
        },
        Qt::QueuedConnection);
    return true;
}

void CLiveDataSink::Detach()
{
    std::lock_guard lock(m_state->mutex);
    m_state->context = nullptr;
    m_state->receiver = nullptr;
    m_state->pending = false;
}

} // namespace mirelda
