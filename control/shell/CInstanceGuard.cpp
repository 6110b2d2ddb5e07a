/*
 * Keeps one copy per name by holding a file lock, and lets later copies reach the holder through a
 * local socket. TryAcquire comes first and decides who holds the name; the holder then calls
 * Publish, whose listener hands each connection to onAccepted, where complete lines are answered
 * and emitted as requestReceived. A copy that was refused uses the static SendRequest, which needs
 * only the name, since both sides derive the same socket path from it.
 */
#include "control/shell/CInstanceGuard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QPointer>
#include <QSocketNotifier>

#include <memory>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/files/UserOwned.h"
#include "platform/framework/system/CLocalSocket.h"

namespace mirelda {

namespace {
// Each character outside the kept set becomes one "_", so "a/b:0" gives "a_b_0" and no "/" can add
// a folder level to a path. Cleaning a cleaned name changes nothing, so the path functions take
// either form.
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

// Closing the descriptor gives up the lock; the lock file itself stays in the folder.
CInstanceGuard::~CInstanceGuard()
{
    if (m_pServer)
        m_pServer->Close();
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
    // USER "user1" with DISPLAY ":0" gives "user1._0"; without a user name the session stands
    // alone.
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
    // The first 16 hex digits of the hash keep the file name equally short for a name of any
    // length.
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
    // Opening the file again would make a second lock request that conflicts with the lock this
    // object already holds.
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
    // Opened without truncating, as the file may still carry the process id of a running holder.
    // O_NOFOLLOW makes a symbolic link at this path fail, and O_CLOEXEC keeps the lock from
    // passing to programs this one starts.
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
        // Saved first, as close may overwrite errno.
        const int err = errno;
        ::close(fd);
        // EWOULDBLOCK means another copy holds the lock: m_sProblem stays empty, which tells this
        // case from a real failure.
        if (err != EWOULDBLOCK)
            m_sProblem = QStringLiteral("%1: %2").arg(lockPath, QString::fromLocal8Bit(std::strerror(err)));
        return false;
    }
    m_nLockFd = fd;
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    // Emptied before writing, or "99" over "12345" would leave the line "45" behind it. The number
    // is only information: the name is held even if writing it fails.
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
    // An empty file, text that is not a number, or a number below 1 gives 0. The lock is not
    // tested here, so the id may be that of a copy that has ended.
    const qint64 pid = file.read(32).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

bool CInstanceGuard::Publish()
{
    // The listener is kept even when Listen failed, so a further call reports its state and does
    // not try again.
    if (m_pServer)
        return m_pServer->IsListening();
    const QString path = SocketPath(m_sName);
    if (path.isEmpty())
        return false;
    m_pServer = new CLocalListener(this);
    connect(m_pServer, &CLocalListener::accepted, this, &CInstanceGuard::onAccepted);
    // A socket left by a copy that ended abnormally (the lock says none runs) is replaced.
    return m_pServer->Listen(path);
}

bool CInstanceGuard::IsPublished() const { return m_pServer && m_pServer->IsListening(); }

namespace {
// One later copy's connection while its request comes.
class Caller : public QObject {
public:
    Caller(CLocalConnection* pConnection, QObject* pParent)
        : QObject(pParent), m_connection(pConnection),
          m_notifier(qintptr(pConnection->Descriptor()), QSocketNotifier::Read, this)
    {
    }
    CLocalConnection& Connection() { return *m_connection; }
    QSocketNotifier& Notifier() { return m_notifier; }
    QByteArray m_buffer;

    void End()
    {
        // Called from the notifier's own signal, so the object is only marked for deletion and
        // goes once control is back in the event loop.
        m_notifier.setEnabled(false);
        m_connection->Close();
        deleteLater();
    }

private:
    std::unique_ptr<CLocalConnection> m_connection;
    // Declared after the connection and so destroyed before it: the notifier never outlives the
    // connection whose descriptor it watches.
    QSocketNotifier m_notifier;
};
} // namespace

void CInstanceGuard::onAccepted(CLocalConnection* pConnection)
{
    // The caller takes ownership of the connection and, as a child of the guard, goes with it at
    // the latest.
    auto* caller = new Caller(pConnection, this);
    connect(&caller->Notifier(), &QSocketNotifier::activated, this, [this, caller] {
        CLocalConnection& connection = caller->Connection();
        connection.Read(&caller->m_buffer, 0);
        // One short request a connection; anything longer is not read.
        if (caller->m_buffer.size() > kMaxRequestBytes) {
            caller->End();
            return;
        }
        // A request may open a window that waits for the user (the save question of
        // "close"): the connection is not read meanwhile.
        const QPointer<Caller> alive(caller);
        caller->Notifier().setEnabled(false);
        // Only complete lines are taken: "show\nclo" emits "show" and keeps "clo" for the next
        // read. A handler may destroy the guard and this caller with it, so alive is tested before
        // the buffer is touched again.
        for (qsizetype end; alive && (end = caller->m_buffer.indexOf('\n')) >= 0;) {
            const QString line = QString::fromUtf8(caller->m_buffer.left(end)).trimmed();
            caller->m_buffer.remove(0, end + 1);
            if (line.isEmpty())
                continue;
            // Answered before it is handled.
            connection.WriteAll(kAnswer, kRequestTimeoutMs);
            emit requestReceived(line);
        }
        if (!alive)
            return;
        if (!connection.IsConnected())
            caller->End();
        else
            caller->Notifier().setEnabled(true);
    });
}

bool CInstanceGuard::SendRequest(const QString& name, const QString& request, int timeoutMs)
{
    const QString path = SocketPath(name);
    if (path.isEmpty())
        return false;
    // A copy that is still starting holds the lock but does not listen yet: it is
    // asked again until the time is up.
    const QDeadlineTimer deadline(timeoutMs);
    std::unique_ptr<CLocalConnection> connection;
    for (;;) {
        connection = CLocalConnection::Connect(path, int(qMax<qint64>(0, deadline.remainingTime())));
        if (connection)
            break;
        // With less than 50 ms left, another pause would run past the deadline.
        if (deadline.remainingTime() < 50)
            return false;
        QThread::msleep(50);
    }
    if (!connection->WriteAll(request.toUtf8() + '\n', timeoutMs))
        return false;
    // Written is not answered: a copy that is stopped or hung still takes the request
    // into its socket. Only its answer tells that it runs.
    const QDeadlineTimer answer(timeoutMs);
    QByteArray reply;
    while (!reply.contains('\n') && reply.size() <= kMaxRequestBytes) {
        const bool more = connection->Read(&reply, int(qMax<qint64>(1, answer.remainingTime())));
        if (!more || answer.hasExpired())
            break;
    }
    // Without a newline indexOf gives -1, so left(0) is empty and does not match: "ok" alone
    // fails, "ok\n" passes.
    return reply.left(reply.indexOf('\n') + 1) == kAnswer;
}

} // namespace mirelda
