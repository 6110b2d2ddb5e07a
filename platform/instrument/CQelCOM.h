#pragma once
// One connection to the instrument server. A worker thread of its own creates, calls
// and releases the server object; callers hand a command over and take the reply back.
//
// Recovery: when a call fails, the worker drops the server object, creates a new one,
// sends "SetConnection " with the last accepted connection text and, when the reply
// lower-cased is "ok", sends the command again. Each such round adds 1 to a failure
// counter that lives as long as the connection and is set back to 0 only by a command
// that succeeds at its first call; at 3 no call is made and requests get an empty reply.
//
// Every wait is bounded: a request waits at most the request time-out for its turn and
// again for its reply. Stop (and the destructor) tells the worker to stop: its socket
// waits end at once (CSocketStop), and so do the requests that wait for it. The
// destructor then waits kEndTimeoutMs for the worker; one still inside a call that does
// not look at the stop (an in-process server) is handed to CInstrumentActivity, which
// the program waits for at its end (the worker owns what it still uses).
#include <QString>

#include <memory>
#include <mutex>
#include <thread>

#include "platform/instrument/IInstrumentServerFactory.h"

class CQelCOM {
public:
    static constexpr int kMaxFailures = 3;
    static constexpr int kDefaultRequestTimeoutMs = 120000;
    static constexpr int kEndTimeoutMs = 10000;
    // Longer replies are refused (the request fails with an empty reply).
    static constexpr qsizetype kMaxReplyLength = 1024 * 1024;
    static constexpr const char* kServerStartFailed = "Error starting Pellwick";

    explicit CQelCOM(std::shared_ptr<IInstrumentServerFactory> factory);
    virtual ~CQelCOM();
    CQelCOM(const CQelCOM&) = delete;
    CQelCOM& operator=(const CQelCOM&) = delete;

    // A command followed by "GetErrors" and "GetMsg" (see GetErrorText). *pOk is false
    // when no valid reply came: the server failed, the command was not carried out, the
    // reply was too long, or the wait timed out.
    QString Request(const QString& command, bool* pOk = nullptr);
    // The same without the error queries.
    QString RequestWithoutErrors(const QString& command, bool* pOk = nullptr);

    // For a connection that one thread uses: post, and collect the reply later.
    bool PostRequest(const QString& command);
    bool PostRequestWithErrors(const QString& command);
    // The reply to the last posted request; empty when it does not come within
    // timeoutMs (a negative value: the request time-out).
    QString WaitReply(int timeoutMs, bool* pOk = nullptr);

    // The server's version, asked once; "unknown" when it gives none. Never empty.
    QString GetServerVersion();
    // Reply to the last "GetErrors" / "GetMsg"; empty when it was "OK".
    QString GetErrorText() const;
    QString GetMessageText() const;
    // The connection text the recovery sends after "SetConnection ".
    QString GetConnection() const;

    // The latest thing that went wrong with the server on this connection, in a sentence
    // that names the server ("The instrument server on /run/user/1000/mirelda-instrument
    // did not answer within 120 s."): a request not answered within the request time-out,
    // or a failed call that the server object explains (a malformed answer, the
    // connection ended). seq orders the failures of all connections (FailureMark); 0
    // with no failure yet.
    struct Failure {
        quint64 seq = 0;
        QString text;
    };
    Failure LastFailure() const;
    // The seq of the latest failure of any connection so far.
    static quint64 FailureMark();

    // The server could not be started; every request is then answered at once with
    // kServerStartFailed and fails.
    bool ServerFailed() const;
    int FailureCount() const;

    int RequestTimeout() const;
    void SetRequestTimeout(int ms);
    // How long the destructor waits for the worker (kEndTimeoutMs unless set).
    void SetEndTimeout(int ms) { m_nEndTimeoutMs = ms < 0 ? 0 : ms; }

    // Tells the worker to stop; from any thread. Every request from now on, and the one
    // that waits now, fails at once with an empty reply.
    void Stop();

    // What the callers and the worker share; opaque outside the source file.
    struct State;

private:
    static void Worker(std::shared_ptr<State> state);
    void post(const QString& command, bool queryErrors);
    bool stopped() const;
    QString request(const QString& command, bool queryErrors, bool* pOk);

    std::shared_ptr<State> m_state;
    std::timed_mutex m_csRequest; // one request at a time
    std::thread m_worker;
    std::mutex m_versionMutex;
    int m_nEndTimeoutMs = kEndTimeoutMs;
    QString m_sServerVersion;
};
