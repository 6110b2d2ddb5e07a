/*
 * Passes commands to an instrument server on one worker thread per connection while callers wait,
 * with a bound, for the reply. post puts a command into the shared State and raises a counter;
 * Worker copies it out, has Serving make the server calls without holding the lock, then stores
 * the reply and raises a second counter that WaitReply watches. request adds turn-taking between
 * callers on top of this. Connection and worker each hold a reference to State, so it outlives
 * whichever of them ends first.
 */
#include "platform/instrument/CQelCOM.h"

#include "platform/framework/system/CLocalSocket.h"
#include "platform/instrument/CInstrumentActivity.h"

#include <atomic>
#include <chrono>
#include <condition_variable>

namespace {
const QString kSetConnection = QStringLiteral("SetConnection ");
// Shared by all connections, so sequence numbers can be compared between them. The first failure
// gets 1, which leaves 0 for none.
std::atomic<quint64> g_failureSeq{0};

struct CallResult {
    QString reply;
    bool ok = false;
};

QString serverName(const std::shared_ptr<IInstrumentServerFactory>& factory)
{
    const QString server = factory ? factory->Description() : QString();
    return server.isEmpty() ? QStringLiteral("the instrument server") : server;
}
} // namespace

struct CQelCOM::State {
    explicit State(std::shared_ptr<IInstrumentServerFactory> f)
        : factory(std::move(f)), activity(QStringLiteral("the worker of a connection to ") + serverName(factory))
    {
    }

    // Under the lock. "the instrument server" names the server when it says nothing.
    void noteFailure(const QString& what)
    {
        // serverName falls back to a fixed text when the description is empty, so there is always
        // a first character to capitalise.
        QString server = serverName(factory);
        server[0] = server.at(0).toUpper();
        failure = {++g_failureSeq, server + QLatin1Char(' ') + what + QLatin1Char('.')};
    }

    // Must stay declared before activity: members are initialised in this order, and the
    // activity's name is built from factory.
    std::shared_ptr<IInstrumentServerFactory> factory;
    // Alive while the worker or the connection is.
    CInstrumentActivity activity;
    // Raised by Stop: ends the worker's socket waits.
    std::shared_ptr<CSocketStop> stop = std::make_shared<CSocketStop>();
    std::mutex mutex;
    std::condition_variable cv;
    // Request handed over (caller writes, worker reads after waking).
    QString request;
    bool queryErrors = false;
    // Request numbers, with answered <= taken <= posted. Posted 3, taken 3, answered 2 means the
    // worker is busy with request 3. There is one request slot, so a second post before the worker
    // wakes replaces the first, and taken jumps to the newest number.
    quint64 posted = 0;
    quint64 taken = 0;
    // Reply (worker writes before it raises answered).
    quint64 answered = 0;
    QString reply;
    bool replyOk = false;
    QString errors;
    QString message;
    QString connection;
    int failures = 0;
    // Not reset once raised: later requests are answered with the start error without another
    // attempt to create a server.
    bool serverFailed = false;
    CQelCOM::Failure failure;
    bool quit = false;
    bool ended = false;
    int timeoutMs = kDefaultRequestTimeoutMs;
};

namespace {

// The worker's side of one request; touches the shared state only through the lock.
class Serving {
public:
    Serving(CQelCOM::State& state, std::unique_ptr<IInstrumentServer>& server)
        : m_state(state), m_server(server)
    {
    }

    bool create()
    {
        m_server = m_state.factory ? m_state.factory->CreateServer() : nullptr;
        if (m_server)
            return true;
        // A worker told to stop has not found the server failed.
        if (CSocketStop::RaisedHere())
            return false;
        std::lock_guard lock(m_state.mutex);
        m_state.serverFailed = true;
        return false;
    }

    // One server call. A reply above the length bound is dropped and marks the
    // request as failed (the call itself went through).
    bool call(const QString& command, QString& reply)
    {
        // Reset for each call, so the flag describes the latest call alone.
        reply.clear();
        m_bOverlong = false;
        if (!m_server->SendCommand(command, reply)) {
            if (CSocketStop::RaisedHere())
                return false;
            if (const QString what = m_server->FailureText(); !what.isEmpty()) {
                std::lock_guard lock(m_state.mutex);
                m_state.noteFailure(what);
            }
            return false;
        }
        // Still returns true, so an overlong reply starts no recovery round and even resets the
        // failure counter; serve reports the request as failed through the flag.
        if (reply.size() > CQelCOM::kMaxReplyLength) {
            reply.clear();
            m_bOverlong = true;
        }
        return true;
    }

    // Each pass tries the command on the current server and, if that fails, once more after a
    // reconnect. Starting from 0 failures, a server that accepts the connection but fails the
    // command every time goes through three passes and ends with failures at 3; the next request
    // then skips the loop and returns an empty, failed result. A command that succeeds only after
    // the reconnect leaves the counter raised until a later first call succeeds.
    CallResult serve(const QString& command, const QString& connection, int& failures)
    {
        CallResult result;
        bool failedCall = true;
        while (failedCall && failures < CQelCOM::kMaxFailures) {
            if (!m_server && !create())
                return {CSocketStop::RaisedHere() ? QString() : QString::fromLatin1(CQelCOM::kServerStartFailed), false};
            QString reply;
            if (call(command, reply)) {
                failures = 0;
                return {reply, !m_bOverlong};
            }
            // Told to stop: no recovery round.
            if (CSocketStop::RaisedHere())
                return {QString(), false};
            // Recovery round: a new server object, the connection again, the command again.
            m_server.reset();
            ++failures;
            if (!create())
                return {QString::fromLatin1(CQelCOM::kServerStartFailed), false};
            QString connReply;
            const bool connOk = call(kSetConnection + connection, connReply);
            if (connOk && connReply.toLower() == QStringLiteral("ok")) {
                failedCall = !call(command, reply);
                result = {reply, !failedCall && !m_bOverlong};
            } else {
                // The command was not carried out: its reply is that of the connection.
                failedCall = !connOk;
                // A connection that is answered but refused ends the loop, since failedCall is
                // then false; a connection call that itself fails allows another round.
                result = {connReply, false};
            }
        }
        return result;
    }

    // A failed query gives an empty text and starts no recovery, so it leaves the failure counter
    // alone. The server is null here when it could not be started.
    QString query(const QString& command)
    {
        QString reply;
        if (!m_server || !call(command, reply))
            return QString();
        return reply == QStringLiteral("OK") ? QString() : reply;
    }

private:
    CQelCOM::State& m_state;
    std::unique_ptr<IInstrumentServer>& m_server;
    bool m_bOverlong = false;
};

} // namespace

CQelCOM::CQelCOM(std::shared_ptr<IInstrumentServerFactory> factory)
    : m_state(std::make_shared<State>(std::move(factory)))
{
    // The worker gets its own reference to the state and no pointer to this object, so it can
    // outlast the connection.
    m_worker = std::thread(&CQelCOM::Worker, m_state);
}

void CQelCOM::Stop()
{
    {
        // Set under the mutex so that a thread about to wait cannot miss the wake-up. The flag
        // reaches waits on cv; Raise below reaches a worker that is inside a socket wait.
        std::lock_guard lock(m_state->mutex);
        m_state->quit = true;
        m_state->cv.notify_all();
    }
    m_state->stop->Raise();
}

CQelCOM::~CQelCOM()
{
    Stop();
    std::unique_lock lock(m_state->mutex);
    // Bounded only so that a call that does not look at the stop cannot hold the caller.
    const bool ended = m_state->cv.wait_for(lock, std::chrono::milliseconds(m_nEndTimeoutMs),
                                            [this] { return m_state->ended; });
    lock.unlock();
    // The worker raises ended as its last step, so this join is short. Otherwise the thread must
    // be moved away, because destroying a joinable std::thread terminates the program.
    if (ended)
        m_worker.join();
    else
        CInstrumentActivity::Adopt(std::move(m_worker)); // it holds its own reference to the state
}

void CQelCOM::Worker(std::shared_ptr<State> state)
{
    const CSocketStop::Scope stopScope(state->stop);
    // Created, called and released on this thread alone; callers have no access to it.
    std::unique_ptr<IInstrumentServer> server;
    Serving serving(*state, server);
    for (;;) {
        std::unique_lock lock(state->mutex);
        state->cv.wait(lock, [&] { return state->quit || state->posted > state->taken; });
        if (state->quit)
            break;
        // Everything the request needs is copied so that the lock is free during the server calls,
        // which may take long; Stop and the getters can get through meanwhile.
        const quint64 seq = state->posted;
        state->taken = seq;
        const QString command = state->request;
        const bool queryErrors = state->queryErrors;
        const QString connection = state->connection;
        int failures = state->failures;
        const bool serverFailed = state->serverFailed;
        lock.unlock();

        CallResult result;
        if (serverFailed)
            result = {QString::fromLatin1(kServerStartFailed), false};
        else
            result = serving.serve(command, connection, failures);
        QString errors, message;
        if (queryErrors) {
            errors = serving.query(QStringLiteral("GetErrors"));
            message = serving.query(QStringLiteral("GetMsg"));
        }

        lock.lock();
        // Reply and counter change under one lock, so a waiter that sees the new number also sees
        // the reply that belongs to it. Without error queries, the earlier error and message texts
        // stay.
        state->failures = failures;
        state->reply = result.reply;
        state->replyOk = result.ok;
        if (queryErrors) {
            state->errors = errors;
            state->message = message;
        }
        // An accepted connection is what the recovery sends again.
        if (result.ok && command.startsWith(kSetConnection) && result.reply.toLower() == QStringLiteral("ok"))
            state->connection = command.mid(kSetConnection.size());
        state->answered = seq;
        state->cv.notify_all();
    }
    // Released before ended is raised, so a slow release counts against the destructor's bounded
    // wait and not its unbounded join. The loop's lock is already gone at this point.
    server.reset();
    std::lock_guard lock(state->mutex);
    state->ended = true;
    state->cv.notify_all();
}

bool CQelCOM::stopped() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->quit;
}

void CQelCOM::post(const QString& command, bool queryErrors)
{
    std::lock_guard lock(m_state->mutex);
    m_state->request = command;
    m_state->queryErrors = queryErrors;
    ++m_state->posted;
    m_state->cv.notify_all();
}

bool CQelCOM::PostRequest(const QString& command)
{
    post(command, false);
    return true;
}

bool CQelCOM::PostRequestWithErrors(const QString& command)
{
    post(command, true);
    return true;
}

QString CQelCOM::WaitReply(int timeoutMs, bool* pOk)
{
    std::unique_lock lock(m_state->mutex);
    if (timeoutMs < 0)
        timeoutMs = m_state->timeoutMs;
    // Fixes which request is waited for. If request 1 timed out and request 2 is posted, a late
    // answer to 1 leaves answered at 1 and the wait goes on.
    const quint64 seq = m_state->posted;
    const bool came = m_state->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return m_state->answered >= seq || m_state->ended || m_state->quit;
    });
    // Checked apart from the wake-up, so a reply that arrived before a stop is still returned,
    // while a stop without one gives an empty result.
    const bool answered = came && m_state->answered >= seq;
    if (pOk)
        *pOk = answered && m_state->replyOk;
    return answered ? m_state->reply : QString();
}

QString CQelCOM::request(const QString& command, bool queryErrors, bool* pOk)
{
    // Applied to the turn and then again to the reply, so with the default of 120 s a call can
    // take up to 240 s. The turn is kept until return, so no other call to request can overwrite
    // the slot or the reply.
    const auto bound = std::chrono::milliseconds(RequestTimeout());
    std::unique_lock cs(m_csRequest, std::defer_lock);
    if (!cs.try_lock_for(bound) || stopped()) {
        if (pOk)
            *pOk = false;
        return QString();
    }
    post(command, queryErrors);
    const QString reply = WaitReply(-1, pOk);
    std::lock_guard lock(m_state->mutex);
    // A server that keeps the request waiting (silent, or half an answer sent) is named
    // as such, not left for the cabling to be blamed.
    if (m_state->answered < m_state->posted && !m_state->ended && !m_state->quit)
        m_state->noteFailure(QStringLiteral("did not answer within %1 s").arg(m_state->timeoutMs / 1000.0));
    return reply;
}

QString CQelCOM::Request(const QString& command, bool* pOk) { return request(command, true, pOk); }

QString CQelCOM::RequestWithoutErrors(const QString& command, bool* pOk)
{
    return request(command, false, pOk);
}

QString CQelCOM::GetServerVersion()
{
    // Held during the request, so threads asking at the same time wait for the first answer and
    // share it. The fallback is kept too, so a silent server is not asked again.
    std::lock_guard lock(m_versionMutex);
    if (m_sServerVersion.isEmpty())
        m_sServerVersion = Request(QStringLiteral("getserverversion"));
    if (m_sServerVersion.isEmpty())
        m_sServerVersion = QStringLiteral("unknown");
    return m_sServerVersion;
}

QString CQelCOM::GetErrorText() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->errors;
}

QString CQelCOM::GetMessageText() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->message;
}

QString CQelCOM::GetConnection() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->connection;
}

CQelCOM::Failure CQelCOM::LastFailure() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->failure;
}

quint64 CQelCOM::FailureMark() { return g_failureSeq.load(); }

bool CQelCOM::ServerFailed() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->serverFailed;
}

int CQelCOM::FailureCount() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->failures;
}

int CQelCOM::RequestTimeout() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->timeoutMs;
}

void CQelCOM::SetRequestTimeout(int ms)
{
    std::lock_guard lock(m_state->mutex);
    // Zero means no waiting at all. Waits already running keep the bound they started with.
    m_state->timeoutMs = ms < 0 ? 0 : ms;
}
