#pragma once
// The instrument server as a program of its own, reached over a local socket. One server
// object is one socket connection; the server program keeps one connection state per
// socket, as it keeps one per server object in process.
//
// Frames, both directions: a 4-byte big-endian length, then that many bytes of UTF-8.
// Request: the command text. Reply: one byte (1 the call went through, 0 it failed),
// then the reply text. A frame above kMaxFrame bytes is refused.
//
// A call that cannot be written, whose reply does not come within the call time-out, is
// malformed (a frame above kMaxFrame, an empty one, a first byte other than 0 or 1) or
// whose connection breaks fails and says which in FailureText; the connection's recovery
// then drops the object and creates a new one. CSocketServerFactory connects to the server's name and, when
// nobody listens there and a program is given, starts that program as the server
// (as an out-of-process server is started on first use) and waits a bounded time for it.
// A server that cannot be reached or started leaves its cause in FailureText.
//
// The socket is the user's own: on a machine that others share, another user's file,
// link or server at its path would take the commands and hand out its measurements.
// Client and server use only a socket of their user (SocketPlace), the client talks only
// to a server process of its user, and the server takes only clients of its user.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

#include "platform/instrument/IInstrumentServerFactory.h"

class QIODevice;
class CLocalConnection;

namespace SocketFrame {
constexpr qint64 kMaxFrame = 16 * 1024 * 1024;
QByteArray Encode(const QByteArray& payload);
// Takes one whole frame off the front of buffer into payload; false while incomplete.
// A frame announcing more than kMaxFrame sets bad.
bool Take(QByteArray& buffer, QByteArray& payload, bool& bad);
} // namespace SocketFrame

namespace SocketPlace {
// Why the file at path is not a socket of this user's that others cannot write ("it
// belongs to user 65534", "it is a link", ...); "" when it is one, or nothing is there.
QString SocketProblem(const QString& path);
// Why no server can listen at path: the SocketProblem of what is there, or the system's
// cause (the path too long, a folder this user cannot make the socket in); "" when one
// can. A socket of this user's that nobody answers on is removed. Nothing is bound: the
// server program binds once, through CLocalListener.
QString ListenProblem(const QString& path);
} // namespace SocketPlace

class CSocketServer : public IInstrumentServer {
public:
    CSocketServer(std::unique_ptr<CLocalConnection> connection, int callTimeoutMs);
    ~CSocketServer() override;
    bool SendCommand(const QString& command, QString& reply) override;
    QString FailureText() const override { return m_sFailure; }

private:
    bool fail(const QString& what);

    std::unique_ptr<CLocalConnection> m_connection;
    int m_nCallTimeoutMs;
    QByteArray m_buffer;
    bool m_bBroken = false;
    QString m_sFailure;
};

class CSocketServerFactory : public IInstrumentServerFactory {
public:
    struct Options {
        QString name;           // local socket name
        QString program;        // started when nobody listens; empty: never started
        QStringList arguments;  // extra arguments for the program
        int connectTimeoutMs = 2000;
        int startTimeoutMs = 30000; // a started program that ends is told at once
        int callTimeoutMs = 30000;
    };
    explicit CSocketServerFactory(Options options);

    std::unique_ptr<IInstrumentServer> CreateServer() override;
    QString FailureText() const override;
    QString Description() const override;

    // The path of the local socket of name: the name itself when it holds a '/' (where
    // the user put it), else the name in the user's own folder of sockets
    // (UserOwned::RuntimeDir); a name too long for a socket's address becomes a hash of
    // itself there. The server program and its clients agree on it. Empty, with the
    // reason in *pProblem, when the user has no such folder.
    static QString SocketPath(const QString& name, QString* pProblem = nullptr);

    // Processes this factory started (their ids), for whoever wants to end them.
    QList<qint64> StartedProcesses() const;
    const Options& GetOptions() const { return m_options; }

private:
    // *pErrno: ETIMEDOUT where a server listens there but took no connection in time.
    std::unique_ptr<CLocalConnection> connect(int timeoutMs, int* pErrno = nullptr) const;
    QString tookNoConnection() const;
    std::unique_ptr<IInstrumentServer> failed(const QString& cause);

    Options m_options;
    // Before m_sPath, which fills it as it is made.
    QString m_sPathProblem;
    QString m_sPath;
    mutable std::mutex m_mutex;
    QList<qint64> m_started;
    mutable std::mutex m_failureMutex;
    QString m_sFailure;
};
