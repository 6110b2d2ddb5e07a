/*
 * Carries bytes over non-blocking Unix sockets, with poll doing the waiting under a deadline.
 * Connecting, writing and reading try the system call first and go to waitFor only when it would
 * block. That wait also watches the stop which a Scope has put into a thread-local pointer, so
 * raising it from another thread wakes the waiter. On the listening side, a socket notifier calls
 * acceptAll from the event loop, which drops peers of other users and passes the remaining
 * connections on by signal.
 */
#include "platform/framework/system/CLocalSocket.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool addressOf(const QString& path, sockaddr_un* address, QString* pError)
{
    const QByteArray bytes = QFile::encodeName(path);
    *address = sockaddr_un {};
    address->sun_family = AF_UNIX;
    // The path must leave room for the closing zero byte: sun_path has 108 bytes on Linux, so 107
    // encoded bytes still fit. An empty path is refused with the same error.
    if (bytes.isEmpty() || bytes.size() >= qsizetype(sizeof address->sun_path)) {
        if (pError)
            *pError = systemError(ENAMETOOLONG);
        return false;
    }
    std::memcpy(address->sun_path, bytes.constData(), size_t(bytes.size()));
    return true;
}

int remainingMs(const QDeadlineTimer& deadline)
{
    // Kept at 0 or above, because poll takes a negative time as no limit, and cut to 2^30 ms so
    // that it fits an int.
    return int(qBound(qint64(0), deadline.remainingTime(), qint64(1) << 30));
}

thread_local CSocketStop* t_pStop = nullptr;

// Waits for events on fd until the deadline or the calling thread's stop; the events
// that came, 0 when none did.
short waitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        CSocketStop* stop = CSocketStop::Here();
        if (stop && stop->IsRaised())
            return 0;
        // poll skips an entry whose descriptor is negative, so the second one does no harm without
        // a stop.
        pollfd p[2] = {{fd, events, 0}, {stop ? stop->Descriptor() : -1, POLLIN, 0}};
        // A stop without a descriptor is looked at every 50 ms.
        int ms = remainingMs(deadline);
        if (stop && stop->Descriptor() < 0)
            ms = qMin(ms, 50);
        const int n = ::poll(p, 2, ms);
        // Errors and hang-ups are reported here too, even when not asked for; the caller's next
        // system call then finds out what happened.
        if (n > 0 && p[0].revents != 0)
            return p[0].revents;
        if (n < 0 && errno != EINTR)
            return 0;
        // Otherwise a signal, the stop or the end of a 50 ms slice ended the poll, and the loop
        // looks at the stop again.
        if (n == 0 && deadline.hasExpired())
            return 0;
    }
}
} // namespace

CSocketStop::CSocketStop() : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CSocketStop::~CSocketStop()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void CSocketStop::Raise()
{
    // Only the first call writes. The flag is set before the write, so a thread woken by the
    // descriptor finds IsRaised() true.
    if (m_bRaised.exchange(true) || m_fd < 0)
        return;
    const quint64 one = 1;
    // Nothing reads the counter back, so the descriptor stays readable and later polls on it
    // return at once.
    [[maybe_unused]] const ssize_t n = ::write(m_fd, &one, sizeof one);
}

// Scopes may nest on a thread: the inner stop replaces the outer until its scope ends. They must
// end on the thread they began on, in reverse order, since the destructor puts the saved pointer
// back.
CSocketStop::Scope::Scope(std::shared_ptr<CSocketStop> stop) : m_stop(std::move(stop)), m_pPrevious(t_pStop)
{
    t_pStop = m_stop.get();
}

CSocketStop::Scope::~Scope() { t_pStop = m_pPrevious; }

CSocketStop* CSocketStop::Here() { return t_pStop; }

bool CSocketStop::SleepHere(int ms)
{
    const QDeadlineTimer deadline(qMax(0, ms));
    CSocketStop* stop = Here();
    if (!stop) {
        QThread::msleep(ulong(qMax(0, ms)));
        return true;
    }
    while (!stop->IsRaised() && !deadline.hasExpired()) {
        pollfd p {stop->Descriptor(), POLLIN, 0};
        ::poll(&p, 1, stop->Descriptor() < 0 ? qMin(50, remainingMs(deadline)) : remainingMs(deadline));
    }
    return !stop->IsRaised();
}

// The descriptor is made non-blocking because WriteAll and Read rely on EAGAIN to reach their
// timed wait.
CLocalConnection::CLocalConnection(int fd) : m_fd(fd)
{
    if (m_fd >= 0)
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
}

CLocalConnection::~CLocalConnection() { Close(); }

qint64 CLocalConnection::PeerUserId() const
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    if (m_fd < 0 || ::getsockopt(m_fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer)
        return -1;
    return qint64(peer.uid);
}

QString CLocalConnection::PeerProblem() const
{
    const qint64 peer = PeerUserId();
    const qint64 self = qint64(::geteuid());
    if (peer == self)
        return QString();
    if (peer < 0)
        return QStringLiteral("the system does not tell whose process it is");
    return QStringLiteral("it runs as user %1, not as user %2").arg(peer).arg(self);
}

void CLocalConnection::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Makes a second Close harmless; the number may by then belong to another open file.
    m_fd = -1;
}

std::unique_ptr<CLocalConnection> CLocalConnection::Connect(const QString& path, int timeoutMs, QString* pError,
                                                           int* pErrno)
{
    int ignored = 0;
    int& err = pErrno ? *pErrno : ignored;
    err = 0;
    sockaddr_un address;
    if (!addressOf(path, &address, pError)) {
        err = ENAMETOOLONG;
        return nullptr;
    }
    const QDeadlineTimer deadline(qMax(0, timeoutMs));
    for (;;) {
        if (CSocketStop::RaisedHere()) {
            err = ECANCELED;
            if (pError)
                *pError = systemError(err);
            return nullptr;
        }
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            err = errno;
            if (pError)
                *pError = systemError(err);
            return nullptr;
        }
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return std::make_unique<CLocalConnection>(fd);
        const int error = errno;
        if (error == EINPROGRESS) {
            // Stays ETIMEDOUT when the wait brings nothing; otherwise getsockopt replaces it with
            // the outcome of the connect, where 0 means connected.
            int result = ETIMEDOUT;
            socklen_t size = sizeof result;
            if ((waitFor(fd, POLLOUT, deadline) & POLLOUT)
                && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &result, &size) == 0 && result == 0)
                return std::make_unique<CLocalConnection>(fd);
            ::close(fd);
            err = CSocketStop::RaisedHere() ? ECANCELED : result;
            if (pError)
                *pError = systemError(err);
            return nullptr;
        }
        ::close(fd);
        // A full queue of connections is full for a moment only.
        if ((error != EAGAIN && error != EINTR) || deadline.hasExpired()) {
            // EAGAIN gets here only once the deadline has passed, so it is reported as a timeout.
            err = error == EAGAIN ? ETIMEDOUT : error;
            if (pError)
                *pError = systemError(err);
            return nullptr;
        }
        // Sleeps 1 to 10 ms before trying with a new socket. A stop raised meanwhile is reported
        // at the top of the loop.
        CSocketStop::SleepHere(qMin(10, remainingMs(deadline) + 1));
    }
}

bool CLocalConnection::WriteAll(const QByteArray& bytes, int timeoutMs)
{
    const QDeadlineTimer deadline(qMax(0, timeoutMs));
    qsizetype done = 0;
    while (IsConnected() && done < bytes.size()) {
        // MSG_NOSIGNAL: a connection the other side ended is a failed write, not SIGPIPE.
        const ssize_t n = ::send(m_fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (waitFor(m_fd, POLLOUT, deadline) != 0)
                continue;
            // The connection does not count as ended here, yet the first done bytes may already be
            // sent; writing the whole again would repeat them.
            return false;
        }
        m_bEnded = true;
    }
    return done == bytes.size();
}

bool CLocalConnection::Read(QByteArray* into, int timeoutMs)
{
    const QDeadlineTimer deadline(qMax(0, timeoutMs));
    bool got = false;
    char buffer[16384];
    while (IsConnected()) {
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            into->append(buffer, qsizetype(n));
            got = true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Waits for the first bytes only: after that it takes what is there and returns when
            // the socket is empty.
            if (got || waitFor(m_fd, POLLIN, deadline) == 0)
                break;
            continue;
        }
        // 0: the other side ended the connection; else it broke.
        m_bEnded = true;
    }
    // Can be true although the connection has just ended, when the last bytes came before the end;
    // handle them before looking at IsConnected().
    return got;
}

CLocalListener::CLocalListener(QObject* pParent) : QObject(pParent) {}

CLocalListener::~CLocalListener() { Close(); }

void CLocalListener::Close()
{
    // The notifier goes first, so that it never watches a closed descriptor.
    delete m_pNotifier;
    m_pNotifier = nullptr;
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(QFile::encodeName(m_sPath).constData());
    }
    m_fd = -1;
}

int CLocalListener::bind(const QString& path, QString* pError)
{
    sockaddr_un address;
    if (!addressOf(path, &address, pError))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Saved at once, because close may change errno.
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        if (pError)
            *pError = systemError(error);
        return -1;
    }
    return fd;
}

bool CLocalListener::Listen(const QString& path, QString* pError)
{
    Close();
    const QByteArray file = QFile::encodeName(path);
    ::unlink(file.constData());
    const int fd = bind(path, pError);
    if (fd < 0)
        return false;
    // Nobody can connect between bind and listen: the mode is the user's alone before.
    if (::chmod(file.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 50) != 0) {
        const int error = errno;
        ::close(fd);
        if (pError)
            *pError = systemError(error);
        return false;
    }
    m_fd = fd;
    m_sPath = path;
    m_pNotifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &CLocalListener::acceptAll);
    return true;
}

void CLocalListener::acceptAll()
{
    // One notification can stand for several waiting connections, so it accepts until none is
    // left. m_fd is checked each time because a receiver of the signal may call Close().
    while (m_fd >= 0) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        auto connection = std::make_unique<CLocalConnection>(fd);
        // Another user's program is not served.
        if (!connection->PeerProblem().isEmpty())
            continue;
        emit accepted(connection.release());
    }
}
