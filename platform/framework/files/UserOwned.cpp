#include "platform/framework/files/UserOwned.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <mutex>

#include <pwd.h>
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

QString systemText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// The user's folder at path, made with mode 0700 when missing; "" when it is one that
// only the user can open, else the reason.
QString ownFolder(const QString& path)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        return systemText(errno);
    return Problem(path, Kind::Folder, true);
}

// This machine's name as a part of a file name: a home that several machines share
// holds a folder for each, as a socket serves only the machine it lies on.
QString machinePart()
{
    QString out;
    for (QChar c : QSysInfo::machineHostName().left(32)) {
        const bool keep = (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') || c == QLatin1Char('.');
        out.append(keep ? c : QLatin1Char('_'));
    }
    return out.isEmpty() ? QStringLiteral("local") : out;
}

// "mirelda-<machine>" in the user's cache folder ($XDG_CACHE_HOME, else ~/.cache), which
// no other user can write into; "" with the reason when it cannot be had.
QString cacheFolder(QString* pProblem)
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(base)) {
        QString home = qEnvironmentVariable("HOME");
        if (!QDir::isAbsolutePath(home)) {
            struct passwd entry {};
            struct passwd* found = nullptr;
            char buffer[4096];
            if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found)
                home = QFile::decodeName(found->pw_dir);
        }
        if (!QDir::isAbsolutePath(home)) {
            *pProblem = QStringLiteral("the user has no home folder");
            return QString();
        }
        base = home + QStringLiteral("/.cache");
    }
    if (::mkdir(QFile::encodeName(base).constData(), 0700) != 0 && errno != EEXIST) {
        *pProblem = QStringLiteral("%1: %2").arg(base, systemText(errno));
        return QString();
    }
    // A cache folder that is a link counts where it leads; one that others may write
    // would let them swap the folder below it.
    const QString real = QFileInfo(base).canonicalFilePath();
    const QString baseProblem = real.isEmpty() ? QStringLiteral("it cannot be resolved")
                                               : Problem(real, Kind::Folder, false);
    if (!baseProblem.isEmpty()) {
        *pProblem = QStringLiteral("%1: %2").arg(base, baseProblem);
        return QString();
    }
    const QString folder = real + QStringLiteral("/mirelda-") + machinePart();
    if (!socketFits(folder)) {
        *pProblem = QStringLiteral("%1: it is too long for the path of a socket").arg(folder);
        return QString();
    }
    if (const QString problem = ownFolder(folder); !problem.isEmpty()) {
        *pProblem = QStringLiteral("%1: %2").arg(folder, problem);
        return QString();
    }
    return folder;
}
} // namespace

QString RuntimeDir(QString* pProblem)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && socketFits(runtime) && Problem(runtime, Kind::Folder, false).isEmpty())
        return runtime;
    // "mirelda-<uid>" in the temporary folder that every user shares can be made first by
    // another user, whose folder this user cannot use: the user's own cache folder comes
    // first, and gives the same place to every copy of the programs.
    QString cacheProblem;
    if (QString folder = cacheFolder(&cacheProblem); !folder.isEmpty())
        return folder;
    QString folder;
    for (const QString& base : {QDir::tempPath(), QStringLiteral("/tmp")}) {
        folder = base + QStringLiteral("/mirelda-") + QString::number(UserId());
        if (socketFits(folder))
            break;
    }
    if (const QString problem = ownFolder(folder); !problem.isEmpty()) {
        if (pProblem)
            *pProblem = QStringLiteral("%1: %2; %3").arg(folder, problem, cacheProblem);
        return QString();
    }
    return folder;
}

namespace {
std::mutex g_shownMutex;
QString g_shown;
} // namespace

void NoteProblemShown(const QString& problem)
{
    std::lock_guard lock(g_shownMutex);
    g_shown = problem;
}

bool ProblemShown(const QString& problem)
{
    std::lock_guard lock(g_shownMutex);
    return !problem.isEmpty() && problem == g_shown;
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
