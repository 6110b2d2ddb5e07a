#include "control/shell/CInstanceGuard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/files/UserOwned.h"

namespace mirelda {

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
    if (m_nLockFd >= 0)
        ::close(m_nLockFd);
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

namespace {
QString userId() { return QString::number(::getuid()); }

QString socketFileOf(const QString& name)
{
    return QStringLiteral("mirelda-") + userId() + QLatin1Char('-')
           + QString::fromLatin1(
               QCryptographicHash::hash(cleaned(name).toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}
} // namespace

QString CInstanceGuard::Folder(QString* pProblem) { return UserOwned::RuntimeDir(pProblem); }

QString CInstanceGuard::SocketPath(const QString& name)
{
    const QString folder = Folder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + socketFileOf(name);
}

QString CInstanceGuard::LockPath(const QString& name)
{
    const QString folder = Folder();
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + cleaned(name) + QLatin1Char('-') + userId() + QStringLiteral(".lock");
}

bool CInstanceGuard::TryAcquire()
{
    if (m_nLockFd >= 0)
        return true;
    m_sProblem.clear();
    QString problem;
    if (Folder(&problem).isEmpty()) {
        m_sProblem = problem;
        return false;
    }
    const QString lockPath = LockPath(m_sName);
    const QByteArray path = QFile::encodeName(lockPath);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        m_sProblem = QStringLiteral("%1: %2").arg(lockPath, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        m_sProblem = QStringLiteral("%1: it is not a regular file").arg(lockPath);
        return false;
    }
    // The system's lock ends with the process that holds it: what a copy that ended
    // abnormally left in the file, or anything else written there, does not count.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK)
            m_sProblem = QStringLiteral("%1: %2").arg(lockPath, QString::fromLocal8Bit(std::strerror(err)));
        return false;
    }
    m_nLockFd = fd;
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, pid.constData(), size_t(pid.size()), 0);
    return true;
}

qint64 CInstanceGuard::HolderProcessId() const
{
    QFile file(LockPath(m_sName));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const qint64 pid = file.read(32).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

bool CInstanceGuard::Publish()
{
    if (m_pServer)
        return m_pServer->isListening();
    const QString path = SocketPath(m_sName);
    if (path.isEmpty())
        return false;
    m_pServer = new QLocalServer(this);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_pServer, &QLocalServer::newConnection, this, &CInstanceGuard::onNewConnection);
    // A socket left by a copy that ended abnormally; the lock says none runs.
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
                if (line.isEmpty())
                    continue;
                // Answered before it is handled: a request may open a window that waits
                // for the user (the save question of "close").
                socket->write(kAnswer);
                socket->flush();
                emit requestReceived(line);
            }
        });
    }
}

bool CInstanceGuard::SendRequest(const QString& name, const QString& request, int timeoutMs)
{
    const QString path = SocketPath(name);
    if (path.isEmpty())
        return false;
    QLocalSocket socket;
    // A copy that is still starting holds the lock but does not listen yet: it is
    // asked again until the time is up.
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        socket.connectToServer(path);
        if (socket.waitForConnected(int(deadline.remainingTime())))
            break;
        socket.abort();
        if (deadline.remainingTime() < 50)
            return false;
        QThread::msleep(50);
    }
    socket.write(request.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // Written is not answered: a copy that is stopped or hung still takes the request
    // into its socket. Only its answer tells that it runs.
    const QDeadlineTimer answer(timeoutMs);
    QByteArray reply;
    while (!reply.contains('\n') && reply.size() <= kMaxRequestBytes) {
        const bool more = socket.waitForReadyRead(int(qMax<qint64>(1, answer.remainingTime())));
        reply += socket.readAll();
        if (!more || answer.hasExpired())
            break;
    }
    socket.abort();
    return reply.left(reply.indexOf('\n') + 1) == kAnswer;
}

} // namespace mirelda
