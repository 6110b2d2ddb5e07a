#include "platform/instrument/CSocketServer.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <QtEndian>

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

CSocketServerFactory::CSocketServerFactory(Options options) : m_options(std::move(options)) {}

std::unique_ptr<QLocalSocket> CSocketServerFactory::connect(int timeoutMs) const
{
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(m_options.name);
    if (socket->waitForConnected(timeoutMs))
        return socket;
    return nullptr;
}

std::unique_ptr<IInstrumentServer> CSocketServerFactory::CreateServer()
{
    if (auto socket = connect(m_options.connectTimeoutMs))
        return std::make_unique<CSocketServer>(std::move(socket), m_options.callTimeoutMs);
    if (m_options.program.isEmpty() || !QFileInfo(m_options.program).isExecutable())
        return nullptr;

    // One start at a time: a second connection waits and then finds the server.
    std::lock_guard lock(m_mutex);
    if (auto socket = connect(m_options.connectTimeoutMs))
        return std::make_unique<CSocketServer>(std::move(socket), m_options.callTimeoutMs);
    QStringList arguments{QStringLiteral("--name"), m_options.name, QStringLiteral("--exit-when-idle")};
    arguments += m_options.arguments;
    qint64 pid = 0;
    if (!QProcess::startDetached(m_options.program, arguments, QString(), &pid))
        return nullptr;
    m_started.append(pid);
    QDeadlineTimer deadline(m_options.startTimeoutMs);
    while (!deadline.hasExpired()) {
        if (auto socket = connect(100))
            return std::make_unique<CSocketServer>(std::move(socket), m_options.callTimeoutMs);
        QThread::msleep(20);
    }
    return nullptr;
}

QList<qint64> CSocketServerFactory::StartedProcesses() const
{
    std::lock_guard lock(m_mutex);
    return m_started;
}
