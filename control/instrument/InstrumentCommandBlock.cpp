/*
 * Runs instrument commands one at a time on a separate thread and lets the caller wait for each
 * with a time limit. Start leaves a request in the shared State, Thread takes it and runs it
 * without the lock, then stores the result and wakes Wait. One mutex guards the State and one
 * condition variable serves both directions, so each wait tests its own condition. Block and
 * thread both own the State, so a thread that outlives the block can still use it.
 */
#include "control/instrument/InstrumentCommandBlock.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "control/instrument/CInstrumentCommand.h"
#include "platform/instrument/CInstrumentActivity.h"
#include "platform/instrument/CQelInstrument.h"

namespace mirelda {

struct InstrumentCommandBlock::State {
    std::mutex mutex;
    std::condition_variable cv;
    std::shared_ptr<CQelInstrument> instrument;
    int nCommand = -1;
    QString sParam;
    int nResult = 0;
    // Set from Start until the thread takes the request; busy then covers the run, and Start
    // refuses during both.
    bool requested = false;
    bool busy = false;
    bool done = false;
    bool quit = false;
    bool ended = false;
};

InstrumentCommandBlock::InstrumentCommandBlock() : m_state(std::make_shared<State>())
{
    m_thread = std::thread(&InstrumentCommandBlock::Thread, m_state);
}

// Destroying a joinable std::thread would terminate the program; End leaves it joined or handed
// over.
InstrumentCommandBlock::~InstrumentCommandBlock() { End(5000); }

void InstrumentCommandBlock::Thread(std::shared_ptr<State> state)
{
    const CInstrumentActivity activity(QStringLiteral("a command thread of the instrument reader"));
    std::unique_lock lock(state->mutex);
    for (;;) {
        state->cv.wait(lock, [&] { return state->quit || state->requested; });
        // Tested before the request, so a command not yet taken is dropped when the block ends.
        if (state->quit)
            break;
        state->requested = false;
        state->busy = true;
        const int code = state->nCommand;
        QString param = state->sParam;
        // This reference keeps the connection alive during the unlocked run, even if SetInstrument
        // replaces it meanwhile.
        const std::shared_ptr<CQelInstrument> instrument = state->instrument;
        lock.unlock();
        const int result = instrument ? CInstrumentCommand::Run(*instrument, code, param) : -1;
        lock.lock();
        state->busy = false;
        // The result of a command that returns after End began is dropped: done stays false, so
        // Wait reports failure.
        if (state->quit)
            break;
        state->nResult = result;
        state->sParam = param;
        state->done = true;
        state->cv.notify_all();
    }
    state->ended = true;
    state->cv.notify_all();
}

void InstrumentCommandBlock::SetInstrument(std::shared_ptr<CQelInstrument> instrument)
{
    std::lock_guard lock(m_state->mutex);
    m_state->instrument = std::move(instrument);
}

std::shared_ptr<CQelInstrument> InstrumentCommandBlock::GetInstrument() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->instrument;
}

bool InstrumentCommandBlock::Start(int nCommand, const QString& sParam)
{
    std::lock_guard lock(m_state->mutex);
    if (!m_state->instrument || m_state->busy || m_state->requested || m_state->ended)
        return false;
    m_state->nCommand = nCommand;
    m_state->sParam = sParam;
    m_state->nResult = 0;
    // Without this, Wait would return at once on the mark of the previous command.
    m_state->done = false;
    m_state->requested = true;
    m_state->cv.notify_all();
    return true;
}

bool InstrumentCommandBlock::Wait(int timeoutMs)
{
    // A timeout does not cancel the command, so Wait can be called again for it.
    std::unique_lock lock(m_state->mutex);
    return m_state->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                [this] { return m_state->done || m_state->ended; })
           && m_state->done;
}

bool InstrumentCommandBlock::Ended() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->ended;
}

int InstrumentCommandBlock::Result() const
{
    std::lock_guard lock(m_state->mutex);
    // Reads 0 from Start until the command finishes, so it counts only after Wait has returned
    // true.
    return m_state->nResult;
}

QString InstrumentCommandBlock::Param() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->sParam;
}

bool InstrumentCommandBlock::End(int timeoutMs)
{
    if (!m_thread.joinable())
        return true;
    std::unique_lock lock(m_state->mutex);
    m_state->quit = true;
    m_state->cv.notify_all();
    // A command that waits for the server is not waited out: its connection stops.
    const std::shared_ptr<CQelInstrument> running = m_state->busy ? m_state->instrument : nullptr;
    // The thread needs the mutex to report its end, so it is not held during Stop.
    lock.unlock();
    if (running)
        running->Stop();
    lock.lock();
    const bool ended = m_state->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_state->ended; });
    lock.unlock();
    if (ended)
        m_thread.join();
    else
        CInstrumentActivity::Adopt(std::move(m_thread));
    return ended;
}

} // namespace mirelda
