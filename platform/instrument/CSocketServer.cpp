#include "platform/instrument/CSocketServer.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <QtEndian>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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
// The system's cause when no socket can listen at path; empty when one can. A file left
// there by a server that died goes first, as the server program removes it too.
QString listenFailure(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (bytes.size() >= qsizetype(sizeof address.sun_path))
        return QString::fromLocal8Bit(std::strerror(ENAMETOOLONG));
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    QLocalServer::removeServer(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int error = errno;
    ::close(fd);
    if (bound != 0)
        return QString::fromLocal8Bit(std::strerror(error));
    ::unlink(bytes.constData());
    return QString();
}
} // namespace

CSocketServer::CSocketServer(std::unique_ptr<QLocalSocket> socket, int callTimeoutMs)
    : m_socket(std::move(socket)), m_nCallTimeoutMs(callTimeoutMs)
{
}

CSocketServer::~CSocketServer()
{
    if (m_socket) {
        m_socket->abort();
        m_socket.reset();
    }
}

bool CSocketServer::SendCommand(const QString& command, QString& reply)
{
    reply.clear();
    if (m_bBroken || !m_socket || m_socket->state() != QLocalSocket::ConnectedState)
        return false;
    const QByteArray frame = SocketFrame::Encode(command.toUtf8());
    if (m_socket->write(frame) != frame.size()) {
        m_bBroken = true;
        return false;
    }
    QDeadlineTimer deadline(m_nCallTimeoutMs);
    while (m_socket->bytesToWrite() > 0) {
        if (!m_socket->waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime())))) {
            m_bBroken = true;
            return false;
        }
    }
    for (;;) {
        QByteArray payload;
        bool bad = false;
        if (SocketFrame::Take(m_buffer, payload, bad)) {
            if (payload.isEmpty()) {
                m_bBroken = true;
                return false;
            }
            const bool ok = payload.at(0) == 1;
            reply = QString::fromUtf8(payload.mid(1));
            return ok;
        }
        if (bad || deadline.hasExpired() || m_socket->state() != QLocalSocket::ConnectedState) {
            m_bBroken = true;
            return false;
        }
        if (!m_socket->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            // Data may have come with the disconnection.
            m_buffer += m_socket->readAll();
            if (!SocketFrame::Take(m_buffer, payload, bad)) {
                m_bBroken = true;
                return false;
            }
            const bool ok = !payload.isEmpty() && payload.at(0) == 1;
            reply = QString::fromUtf8(payload.mid(1));
            return ok;
        }
        m_buffer += m_socket->readAll();
    }
}

CSocketServerFactory::CSocketServerFactory(Options options)
    : m_options(std::move(options)), m_sPath(SocketPath(m_options.name))
{
}

QString CSocketServerFactory::SocketPath(const QString& name)
{
    if (name.contains(QLatin1Char('/')))
        return name;
    // A socket's address holds 108 bytes with the closing zero: under a long temporary
    // folder the plain name did not fit, and no server could listen.
    constexpr qsizetype kMaxPathBytes = 107;
    const QString tmp = QStringLiteral("/tmp");
    for (const QString& dir : {QDir::tempPath(), qEnvironmentVariable("XDG_RUNTIME_DIR"), tmp}) {
        const QString path = dir + QLatin1Char('/') + name;
        if (!dir.isEmpty() && QFile::encodeName(path).size() <= kMaxPathBytes)
            return path;
    }
    return tmp + QStringLiteral("/mirelda-instrument-")
           + QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

std::unique_ptr<QLocalSocket> CSocketServerFactory::connect(int timeoutMs) const
{
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(m_sPath);
    if (socket->waitForConnected(timeoutMs))
        return socket;
    return nullptr;
}

std::unique_ptr<IInstrumentServer> CSocketServerFactory::failed(const QString& cause)
{
    std::lock_guard lock(m_failureMutex);
    m_sFailure = cause;
    return nullptr;
}

QString CSocketServerFactory::FailureText() const
{
    std::lock_guard lock(m_failureMutex);
    return m_sFailure;
}

std::unique_ptr<IInstrumentServer> CSocketServerFactory::CreateServer()
{
    const auto served = [this](std::unique_ptr<QLocalSocket> socket) -> std::unique_ptr<IInstrumentServer> {
        failed(QString());
        return std::make_unique<CSocketServer>(std::move(socket), m_options.callTimeoutMs);
    };
    if (auto socket = connect(m_options.connectTimeoutMs))
        return served(std::move(socket));
    if (m_options.program.isEmpty())
        return failed(QStringLiteral("No instrument server listens on %1.").arg(m_sPath));
    if (!QFileInfo(m_options.program).isExecutable())
        return failed(QStringLiteral("The instrument server program %1 cannot be run.").arg(m_options.program));

    // One start at a time: a second connection waits and then finds the server.
    std::lock_guard lock(m_mutex);
    if (auto socket = connect(m_options.connectTimeoutMs))
        return served(std::move(socket));
    // The program would meet the same cause and tell it to nobody: it is tried here.
    const QString cause = listenFailure(m_sPath);
    if (!cause.isEmpty())
        return failed(QStringLiteral("The instrument server cannot listen on %1: %2.").arg(m_sPath, cause));
    QStringList arguments{QStringLiteral("--name"), m_sPath, QStringLiteral("--exit-when-idle")};
    arguments += m_options.arguments;
    qint64 pid = 0;
    if (!QProcess::startDetached(m_options.program, arguments, QString(), &pid))
        return failed(QStringLiteral("The instrument server program %1 could not be started.").arg(m_options.program));
    m_started.append(pid);
    QDeadlineTimer deadline(m_options.startTimeoutMs);
    while (!deadline.hasExpired()) {
        if (auto socket = connect(100))
            return served(std::move(socket));
        QThread::msleep(20);
    }
    return failed(QStringLiteral("The instrument server did not answer on %1 within %2 s.")
                      .arg(m_sPath, QString::number(m_options.startTimeoutMs / 1000.0)));
}

QList<qint64> CSocketServerFactory::StartedProcesses() const
{
    std::lock_guard lock(m_mutex);
    return m_started;
}
