#include "control/shell/CInstanceGuard.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace {
QString cleaned(const QString& text)
{
    QString out;
    for (QChar c : text) {
        const bool keep = (c.isLetterOrNumber() && c.unicode() < 128) || QStringLiteral("._-{}").contains(c);
        out.append(keep ? c : QLatin1Char('_'));
    }
    return out;
}
} // namespace

CInstanceGuard::CInstanceGuard(const QString& name, QObject* pParent) : QObject(pParent), m_sName(cleaned(name)) {}

CInstanceGuard::~CInstanceGuard()
{
    if (m_pServer)
        m_pServer->close();
}

QString CInstanceGuard::SessionName()
{
    QString session = qEnvironmentVariable("XDG_SESSION_ID");
    if (session.isEmpty())
        session = qEnvironmentVariable("DISPLAY");
    if (session.isEmpty())
        session = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (session.isEmpty())
        return QString();
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    return cleaned(user.isEmpty() ? session : user + QLatin1Char('.') + session);
}

QString CInstanceGuard::InstanceName()
{
    const QString session = SessionName();
    return QString::fromLatin1(kBaseName) + QLatin1Char('-') + (session.isEmpty() ? QStringLiteral("Win9x") : session);
}

bool CInstanceGuard::TryAcquire()
{
    if (m_pLock && m_pLock->isLocked())
        return true;
    m_pLock = std::make_unique<QLockFile>(QDir::temp().filePath(m_sName + QStringLiteral(".lock")));
    // A lock left by a copy that no longer runs is taken over.
    m_pLock->setStaleLockTime(0);
    return m_pLock->tryLock(0);
}

bool CInstanceGuard::Publish()
{
    if (m_pServer)
        return m_pServer->isListening();
    m_pServer = new QLocalServer(this);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_pServer, &QLocalServer::newConnection, this, &CInstanceGuard::onNewConnection);
    // A socket left by a copy that ended abnormally; the lock says none runs.
    QLocalServer::removeServer(m_sName);
    return m_pServer->listen(m_sName);
}

bool CInstanceGuard::IsPublished() const { return m_pServer && m_pServer->isListening(); }

void CInstanceGuard::onNewConnection()
{
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // One short request a connection; anything longer is not read.
            if (socket->bytesAvailable() > kMaxRequestBytes) {
                socket->abort();
                return;
            }
            while (socket->canReadLine()) {
                const QString line = QString::fromUtf8(socket->readLine(kMaxRequestBytes)).trimmed();
                if (!line.isEmpty())
                    emit requestReceived(line);
            }
        });
    }
}

bool CInstanceGuard::SendRequest(const QString& name, const QString& request, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(cleaned(name));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(request.toUtf8() + '\n');
    const bool written = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return written;
}
