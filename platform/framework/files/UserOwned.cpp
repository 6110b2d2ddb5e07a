#include "platform/framework/files/UserOwned.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace UserOwned {

qint64 UserId() { return qint64(::getuid()); }

QString Problem(const QString& path, Kind kind, bool bPrivate)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    // Whose it is first: that is what the user can act on.
    if (st.st_uid != ::getuid())
        return QStringLiteral("it belongs to user %1").arg(st.st_uid);
    if (kind == Kind::Folder && !S_ISDIR(st.st_mode))
        return QStringLiteral("it is not a folder");
    if (kind == Kind::Socket && S_ISLNK(st.st_mode))
        return QStringLiteral("it is a link");
    if (kind == Kind::Socket && !S_ISSOCK(st.st_mode))
        return QStringLiteral("it is not a socket");
    if ((st.st_mode & (bPrivate ? 077 : 022)) != 0)
        return QStringLiteral("its mode is %1").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return QString();
}

namespace {
bool socketFits(const QString& folder)
{
    return QFile::encodeName(folder).size() + 1 + kMaxNameBytes <= kMaxSocketPathBytes;
}
} // namespace

QString RuntimeDir(QString* pProblem)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && socketFits(runtime) && Problem(runtime, Kind::Folder, false).isEmpty())
        return runtime;
    // Shared by every user: a folder of this user's own, which no one else can put a
    // lock or a socket into.
    QString folder;
    for (const QString& base : {QDir::tempPath(), QStringLiteral("/tmp")}) {
        folder = base + QStringLiteral("/mirelda-") + QString::number(UserId());
        if (socketFits(folder))
            break;
    }
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        if (pProblem)
            *pProblem = QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        return QString();
    }
    const QString problem = Problem(folder, Kind::Folder, true);
    if (!problem.isEmpty()) {
        if (pProblem)
            *pProblem = QStringLiteral("%1: %2").arg(folder, problem);
        return QString();
    }
    return folder;
}

qint64 PeerUserId(qintptr fd)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    if (fd < 0 || ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer)
        return -1;
    return qint64(peer.uid);
}

} // namespace UserOwned
