#include "control/shell/CInstanceGuard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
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

// A local socket's address holds 108 bytes with the closing zero.
constexpr qsizetype kMaxSocketPathBytes = 107;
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

QString CInstanceGuard::SocketPath(const QString& name)
{
    // Named after the whole name, the path outgrew the socket's address under a long
    // temporary folder, and no later copy could reach the first.
    const QString file = QStringLiteral("mirelda-")
                         + QString::fromLatin1(QCryptographicHash::hash(cleaned(name).toUtf8(), QCryptographicHash::Sha256)
                                                   .toHex()
                                                   .left(16));
    const QString tmp = QStringLiteral("/tmp");
    for (const QString& dir : {QDir::tempPath(), qEnvironmentVariable("XDG_RUNTIME_DIR"), tmp}) {
        if (dir.isEmpty())
            continue;
        const QString path = dir + QLatin1Char('/') + file;
        if (QFile::encodeName(path).size() <= kMaxSocketPathBytes)
            return path;
    }
    return tmp + QLatin1Char('/') + file;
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
    const QString path = SocketPath(m_sName);
    QLocalServer::removeServer(path);
    return m_pServer->listen(path);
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
    socket.connectToServer(SocketPath(name));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(request.toUtf8() + '\n');
    const bool written = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return written;
}
