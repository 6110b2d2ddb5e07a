#include "platform/instrument/CSocketServer.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QtEndian>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/files/UserOwned.h"
#include "platform/framework/system/CLocalSocket.h"

QByteArray SocketFrame::Encode(const QByteArray& payload)
{
    QByteArray out(4, '\0');
    qToBigEndian(static_cast<quint32>(payload.size()), out.data());
    return out + payload;
}

bool SocketFrame::Take(QByteArray& buffer, QByteArray& payload, bool& bad)
{
    bad = false;
    if (buffer.size() < 4)
        return false;
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    if (length > kMaxFrame) {
        bad = true;
        return false;
    }
    if (buffer.size() < 4 + qint64(length))
        return false;
    payload = buffer.mid(4, length);
    buffer.remove(0, 4 + length);
    return true;
}

namespace {
bool present(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}
} // namespace

QString SocketPlace::SocketProblem(const QString& path)
{
    if (!present(path))
        return QString();
    return UserOwned::Problem(path, UserOwned::Kind::Socket, false);
}

QString SocketPlace::ListenProblem(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    if (bytes.size() > UserOwned::kMaxSocketPathBytes)
        return QString::fromLocal8Bit(std::strerror(ENAMETOOLONG));
    if (const QString problem = SocketProblem(path); !problem.isEmpty())
        return problem;
    // A socket of this user's left by a server that died goes first, as the server
    // program removes it too; nothing else is ever removed.
    if (present(path) && ::unlink(bytes.constData()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    // The server binds there itself: its folder must let this user make the socket.
    if (::access(QFile::encodeName(QFileInfo(path).path()).constData(), W_OK | X_OK) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QString();
}

CSocketServer::CSocketServer(std::unique_ptr<CLocalConnection> connection, int callTimeoutMs)
    : m_connection(std::move(connection)), m_nCallTimeoutMs(callTimeoutMs)
{
}

CSocketServer::~CSocketServer() = default;

bool CSocketServer::fail(const QString& what)
{
    m_bBroken = true;
    m_sFailure = what;
    return false;
}

bool CSocketServer::SendCommand(const QString& command, QString& reply)
{
    reply.clear();
    if (m_bBroken || !m_connection || !m_connection->IsConnected())
        return fail(m_sFailure.isEmpty() ? QStringLiteral("ended the connection") : m_sFailure);
    const QString late = QStringLiteral("did not answer within %1 s").arg(m_nCallTimeoutMs / 1000.0);
    QDeadlineTimer deadline(m_nCallTimeoutMs);
    // The worker was told to stop: the answer is not waited for any longer.
    const QString stopped = QStringLiteral("was not waited for any longer");
    if (!m_connection->WriteAll(SocketFrame::Encode(command.toUtf8()), m_nCallTimeoutMs))
        return fail(CSocketStop::RaisedHere()       ? stopped
                    : m_connection->IsConnected() ? late
                                                  : QStringLiteral("ended the connection"));
    for (;;) {
        QByteArray payload;
        bool bad = false;
        if (SocketFrame::Take(m_buffer, payload, bad)) {
            // A server of another make, or one gone wrong, is not taken at its word.
            if (payload.isEmpty())
                return fail(QStringLiteral("sent a malformed answer (an empty frame)"));
            if (payload.at(0) != 0 && payload.at(0) != 1)
                return fail(QStringLiteral("sent a malformed answer (it begins with the byte %1, not with 0 or 1)")
                                .arg(quint8(payload.at(0))));
            reply = QString::fromUtf8(payload.mid(1));
            if (payload.at(0) == 1)
                return true;
            m_sFailure = QStringLiteral("failed the command");
            return false;
        }
        if (bad)
            return fail(QStringLiteral("sent a malformed answer (a frame of %1 bytes, above the %2 allowed)")
                            .arg(qFromBigEndian<quint32>(m_buffer.constData()))
                            .arg(SocketFrame::kMaxFrame));
        // What came with the end of the connection has been read: no frame is whole.
        if (!m_connection->IsConnected())
            return fail(QStringLiteral("ended the connection"));
        if (CSocketStop::RaisedHere())
            return fail(stopped);
        if (deadline.hasExpired())
            return fail(late);
        if (!m_connection->Read(&m_buffer, int(qMax<qint64>(1, deadline.remainingTime())))
            && !m_connection->IsConnected())
            return fail(QStringLiteral("ended the connection"));
    }
}

CSocketServerFactory::CSocketServerFactory(Options options)
    : m_options(std::move(options)), m_sPath(SocketPath(m_options.name, &m_sPathProblem))
{
}

QString CSocketServerFactory::SocketPath(const QString& name, QString* pProblem)
{
    if (name.contains(QLatin1Char('/')))
        return name;
    // In the temporary folder that every user shares, another user could listen there
    // first, or leave a file that no server of this user's can replace.
    const QString folder = UserOwned::RuntimeDir(pProblem);
    if (folder.isEmpty())
        return QString();
    const QString path = folder + QLatin1Char('/') + name;
    if (QFile::encodeName(path).size() <= UserOwned::kMaxSocketPathBytes)
        return path;
    return folder + QStringLiteral("/mirelda-instrument-")
           + QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

std::unique_ptr<CLocalConnection> CSocketServerFactory::connect(int timeoutMs, int* pErrno) const
{
    return CLocalConnection::Connect(m_sPath, timeoutMs, nullptr, pErrno);
}

std::unique_ptr<IInstrumentServer> CSocketServerFactory::failed(const QString& cause)
{
    std::lock_guard lock(m_failureMutex);
    m_sFailure = cause;
    return nullptr;
}

QString CSocketServerFactory::Description() const
{
    return QStringLiteral("the instrument server on %1").arg(m_sPath.isEmpty() ? m_options.name : m_sPath);
}

QString CSocketServerFactory::tookNoConnection() const
{
    return QStringLiteral("The instrument server on %1 took no connection within %2 s.")
        .arg(m_sPath)
        .arg(m_options.connectTimeoutMs / 1000.0);
}

QString CSocketServerFactory::FailureText() const
{
    std::lock_guard lock(m_failureMutex);
    return m_sFailure;
}

std::unique_ptr<IInstrumentServer> CSocketServerFactory::CreateServer()
{
    // Only a server of this user's is talked to: another user's would take the commands
    // and hand out measurements of its own.
    const auto served = [this](std::unique_ptr<CLocalConnection> socket) -> std::unique_ptr<IInstrumentServer> {
        if (const QString problem = socket->PeerProblem(); !problem.isEmpty())
            return failed(QStringLiteral("The instrument server on %1 is not this user's: %2.").arg(m_sPath, problem));
        failed(QString());
        return std::make_unique<CSocketServer>(std::move(socket), m_options.callTimeoutMs);
    };
    if (m_sPath.isEmpty()) {
        // The folders and their owners once in a run: the single-copy lock meets the
        // same ones first.
        if (UserOwned::ProblemShown(m_sPathProblem))
            return failed(QStringLiteral("The instrument server's socket has no folder of this user's, for the reason "
                                         "given for Mirelda's single-copy lock."));
        UserOwned::NoteProblemShown(m_sPathProblem);
        return failed(QStringLiteral("The instrument server's socket has no folder of this user's: %1.").arg(m_sPathProblem));
    }
    if (const QString problem = SocketPlace::SocketProblem(m_sPath); !problem.isEmpty())
        return failed(QStringLiteral("The instrument server's socket %1 cannot be used: %2.").arg(m_sPath, problem));
    int connectError = 0;
    if (auto socket = connect(m_options.connectTimeoutMs, &connectError))
        return served(std::move(socket));
    // A worker told to stop meets no server: it neither removes the socket of the one it
    // was reaching nor starts one of its own, which would answer the next connection.
    if (CSocketStop::RaisedHere())
        return nullptr;
    // A server that listens there but takes no connection is not replaced either.
    if (connectError == ETIMEDOUT)
        return failed(tookNoConnection());
    if (m_options.program.isEmpty())
        return failed(QStringLiteral("No instrument server listens on %1.").arg(m_sPath));
    if (!QFileInfo(m_options.program).isExecutable())
        return failed(QStringLiteral("The instrument server program %1 cannot be run.").arg(m_options.program));

    // One start at a time: a second connection waits and then finds the server.
    std::lock_guard lock(m_mutex);
    if (auto socket = connect(m_options.connectTimeoutMs, &connectError))
        return served(std::move(socket));
    if (CSocketStop::RaisedHere())
        return nullptr;
    if (connectError == ETIMEDOUT)
        return failed(tookNoConnection());
    // The program would meet the same cause and tell it to nobody: it is tried here.
    const QString cause = SocketPlace::ListenProblem(m_sPath);
    if (!cause.isEmpty())
        return failed(QStringLiteral("The instrument server cannot listen on %1: %2.").arg(m_sPath, cause));
    QStringList arguments{QStringLiteral("--name"), m_sPath, QStringLiteral("--exit-when-idle")};
    arguments += m_options.arguments;
    qint64 pid = 0;
    if (!QProcess::startDetached(m_options.program, arguments, QString(), &pid))
        return failed(QStringLiteral("The instrument server program %1 could not be started.").arg(m_options.program));
    m_started.append(pid);
    // Waited for until it listens or ends: a loaded machine may take seconds to start it,
    // and a program that ended will not listen.
    QDeadlineTimer deadline(m_options.startTimeoutMs);
    while (!deadline.hasExpired()) {
        // A worker told to stop waits no longer; the program started ends when idle.
        if (CSocketStop::RaisedHere())
            return nullptr;
        if (auto socket = connect(100))
            return served(std::move(socket));
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) {
            if (auto socket = connect(100))
                return served(std::move(socket));
            return failed(QStringLiteral("The instrument server program %1 ended before it listened on %2.")
                              .arg(m_options.program, m_sPath));
        }
        CSocketStop::SleepHere(20);
    }
    return failed(QStringLiteral("The instrument server did not answer on %1 within %2 s.")
                      .arg(m_sPath, QString::number(m_options.startTimeoutMs / 1000.0)));
}

QList<qint64> CSocketServerFactory::StartedProcesses() const
{
    std::lock_guard lock(m_mutex);
    return m_started;
}
