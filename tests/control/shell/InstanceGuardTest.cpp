// The single-instance rule in one process: the name, the lock, the requests.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <atomic>
#include <functional>
#include <thread>

#include <cstring>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "control/shell/CInstanceGuard.h"
#include "tests/control/ControlTestData.h"
#include "tests/control/MireldaFrameFixture.h"

using namespace mirelda;

namespace {

QString uniqueName() { return QStringLiteral("mirelda-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces); }

// A later copy's request, sent from a thread of its own while this one runs its loop, as
// the copy that is asked does.
bool sendRequest(const QString& name, const QString& request, int timeoutMs = CInstanceGuard::kRequestTimeoutMs)
{
    std::atomic<bool> done{false};
    bool answered = false;
    std::thread later([&] {
        answered = CInstanceGuard::SendRequest(name, request, timeoutMs);
        done = true;
    });
    ct::waitUntil([&] { return done.load(); }, 2 * timeoutMs + 5000);
    later.join();
    return answered;
}

TEST(InstanceGuardTest, TheSecondGuardOfANameIsRefusedUntilTheFirstGoes)
{
    const QString name = uniqueName();
    auto first = std::make_unique<CInstanceGuard>(name);
    ASSERT_TRUE(first->TryAcquire());
    CInstanceGuard second(name);
    EXPECT_FALSE(second.TryAcquire());
    first.reset();
    EXPECT_TRUE(second.TryAcquire());
}

TEST(InstanceGuardTest, RequestsReachThePublishedCopyOnly)
{
    const QString name = uniqueName();
    CInstanceGuard guard(name);
    ASSERT_TRUE(guard.TryAcquire());
    // Still starting: nobody answers.
    EXPECT_FALSE(sendRequest(name, QStringLiteral("show"), 200));
    QStringList requests;
    QObject::connect(&guard, &CInstanceGuard::requestReceived, [&](const QString& r) { requests.append(r); });
    ASSERT_TRUE(guard.Publish());
    EXPECT_TRUE(sendRequest(name, QStringLiteral("show")));
    EXPECT_TRUE(sendRequest(name, QStringLiteral("close")));
    EXPECT_TRUE(ct::waitUntil([&] { return requests.size() == 2; }));
    EXPECT_EQ(requests, QStringList({"show", "close"}));

    // Published but not running its loop (stopped, hung): the request goes into its
    // socket, and still it does not answer.
    EXPECT_FALSE(CInstanceGuard::SendRequest(name, QStringLiteral("show"), 300));
    EXPECT_TRUE(ct::waitUntil([&] { return requests.size() == 3; }));
}

// The socket that answers is the user's alone, replaces what a copy that ended abnormally
// left, and takes one short request a connection: a caller that sends more is cut off
// unanswered, and the next caller is answered as ever.
TEST(InstanceGuardTest, TheSocketIsTheUsersAloneAndAnOverlongRequestIsCutOff)
{
    const QString name = uniqueName();
    const QByteArray path = QFile::encodeName(CInstanceGuard::SocketPath(name));
    {
        QFile left(QString::fromLocal8Bit(path));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    }
    CInstanceGuard guard(name);
    ASSERT_TRUE(guard.TryAcquire());
    QStringList requests;
    QObject::connect(&guard, &CInstanceGuard::requestReceived, [&](const QString& r) { requests.append(r); });
    ASSERT_TRUE(guard.Publish());
    struct stat st {};
    ASSERT_EQ(::lstat(path.constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0077, 0u);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const QByteArray overlong(CInstanceGuard::kMaxRequestBytes + 44, 'x');
    ASSERT_EQ(::write(fd, overlong.constData(), size_t(overlong.size())), overlong.size());
    QByteArray answer;
    std::atomic<bool> ended{false};
    std::thread reader([&] {
        char buffer[64];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            answer.append(buffer, qsizetype(n));
        ended = true;
    });
    EXPECT_TRUE(ct::waitUntil([&] { return ended.load(); }));
    if (!ended)
        ::shutdown(fd, SHUT_RDWR);
    reader.join();
    ::close(fd);
    EXPECT_TRUE(answer.isEmpty()) << answer.constData();

    EXPECT_TRUE(sendRequest(name, QStringLiteral("show")));
    EXPECT_TRUE(ct::waitUntil([&] { return requests.size() == 1; }));
    EXPECT_EQ(requests, QStringList({"show"}));
}

// The socket's path holds at most 107 bytes: under a long temporary folder the copy that
// runs was never reached (the name alone is over 80 characters in a session). The
// folders are made under /tmp, so that the short ones stay short under a long TMPDIR.
TEST(InstanceGuardTest, RequestsReachTheCopyWhateverTheTemporaryFolder)
{
    QTemporaryDir base(QStringLiteral("/tmp/mg-XXXXXX"));
    ASSERT_TRUE(base.isValid());
    const QString runtime = base.filePath(QStringLiteral("run"));
    const QString open = base.filePath(QStringLiteral("open"));
    const QString shortTmp = base.filePath(QStringLiteral("t"));
    for (const QString& folder : {runtime, open, shortTmp})
        ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    const QString own = QStringLiteral("/mirelda-") + QString::number(::getuid());
    const QString name = QString::fromLatin1(CInstanceGuard::kBaseName) + QStringLiteral("-tester.")
                         + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A cache folder that cannot be made: the temporary folder's turn.
    const QString noCache = base.filePath(QStringLiteral("a file/cache"));
    ASSERT_TRUE(QFile(base.filePath(QStringLiteral("a file"))).open(QIODevice::WriteOnly));
    const QString cache = base.filePath(QStringLiteral("cache"));
    const struct {
        const char* name;
        QString tmp;
        QString runtime;
        QString cache;
        QString socketFolder; // the folder, or the start of its path
    } cases[] = {
        {"the user's runtime folder", shortTmp, runtime, cache, runtime},
        {"a long temporary folder and the runtime folder", base.filePath(QString(200, QLatin1Char('y'))), runtime,
         noCache, runtime},
        {"no runtime folder", shortTmp, QString(), cache, cache + QStringLiteral("/mirelda-")},
        {"no runtime folder and no cache folder", shortTmp, QString(), noCache, shortTmp + own},
        {"a runtime folder that others may write", shortTmp, open, noCache, shortTmp + own},
        {"a cache folder of 100 characters", shortTmp, QString(), base.filePath(QString(100, QLatin1Char('c'))),
         shortTmp + own},
        {"a temporary folder of 100 characters and no runtime folder", base.filePath(QString(100, QLatin1Char('x'))),
         QString(), noCache, QStringLiteral("/tmp") + own},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir().mkpath(c.tmp));
        const ct::ScopedEnv tmp("TMPDIR", c.tmp);
        const ct::ScopedEnv run("XDG_RUNTIME_DIR", c.runtime);
        const ct::ScopedEnv cacheEnv("XDG_CACHE_HOME", c.cache);
        const QString path = CInstanceGuard::SocketPath(name);
        EXPECT_LE(QFile::encodeName(path).size(), 107) << path.toStdString();
        if (c.socketFolder.endsWith(QLatin1Char('-')))
            EXPECT_TRUE(QFileInfo(path).path().startsWith(c.socketFolder)) << path.toStdString();
        else
            EXPECT_EQ(QFileInfo(path).path(), c.socketFolder);
        EXPECT_EQ(QFileInfo(CInstanceGuard::LockPath(name)).path(), QFileInfo(path).path());
        // Both names carry the user's id.
        EXPECT_TRUE(QFileInfo(path).fileName().contains(QString::number(::getuid())));
        EXPECT_TRUE(CInstanceGuard::LockPath(name).endsWith(QLatin1Char('-') + QString::number(::getuid())
                                                            + QStringLiteral(".lock")));

        CInstanceGuard guard(name);
        ASSERT_TRUE(guard.TryAcquire());
        EXPECT_FALSE(CInstanceGuard(name).TryAcquire());
        QStringList requests;
        QObject::connect(&guard, &CInstanceGuard::requestReceived, [&](const QString& r) { requests.append(r); });
        ASSERT_TRUE(guard.Publish());
        EXPECT_TRUE(QFileInfo::exists(path));
        EXPECT_TRUE(sendRequest(name, QStringLiteral("show")));
        EXPECT_TRUE(ct::waitUntil([&] { return requests.size() == 1; }));
    }
}

// Without a runtime or cache folder, the folder of its own under the temporary folder is
// made private, and one that is not this user's alone is never used: no lock, no socket,
// and the reasons.
TEST(InstanceGuardTest, AFolderThatIsNotTheUsersAloneIsRefused)
{
    QTemporaryDir base(QStringLiteral("/tmp/mg-XXXXXX"));
    ASSERT_TRUE(base.isValid());
    const ct::ScopedEnv tmp("TMPDIR", base.path());
    const ct::ScopedEnv run("XDG_RUNTIME_DIR", QString());
    // Nor a cache folder: the one under the temporary folder is the last place.
    const QString noCache = base.filePath(QStringLiteral("a file/cache"));
    ASSERT_TRUE(QFile(base.filePath(QStringLiteral("a file"))).open(QIODevice::WriteOnly));
    const ct::ScopedEnv cacheEnv("XDG_CACHE_HOME", noCache);
    const QString folder = base.filePath(QStringLiteral("mirelda-") + QString::number(::getuid()));
    const QByteArray path = QFile::encodeName(folder);

    ASSERT_EQ(CInstanceGuard::Folder(), folder);
    struct stat st {};
    ASSERT_EQ(::lstat(path.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ASSERT_EQ(::rmdir(path.constData()), 0);

    const QString elsewhere = base.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0700), 0);
    const struct {
        const char* name;
        std::function<bool()> make;
        const char* reason;
    } cases[] = {
        {"a link to a folder", [&] { return ::symlink(QFile::encodeName(elsewhere).constData(), path.constData()) == 0; },
         "it is not a folder"},
        {"a file", [&] { return QFile(folder).open(QIODevice::WriteOnly); }, "it is not a folder"},
        {"a folder others may enter", [&] { return ::mkdir(path.constData(), 0755) == 0; }, "its mode is 0755"},
        {"another user's folder",
         [&] { return ::getuid() == 0 && ::mkdir(path.constData(), 0700) == 0 && ::chown(path.constData(), 65534, 65534) == 0; },
         "it belongs to user 65534"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(path.constData());
        ::rmdir(path.constData());
        if (!c.make())
            continue; // another user's folder needs root
        QString problem;
        EXPECT_TRUE(CInstanceGuard::Folder(&problem).isEmpty());
        EXPECT_EQ(problem, folder + QStringLiteral(": ") + QLatin1String(c.reason) + QStringLiteral("; ") + noCache
                               + QStringLiteral(": Not a directory"));
        CInstanceGuard guard(uniqueName());
        EXPECT_FALSE(guard.TryAcquire());
        EXPECT_EQ(guard.Problem(), problem);
        EXPECT_FALSE(guard.Publish());
        EXPECT_FALSE(CInstanceGuard::SendRequest(guard.Name(), QStringLiteral("show"), 100));
    }
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

// A lock file that no running copy holds is taken over, whatever it holds: a copy that
// was killed, another copy's leftovers, garbage. A copy that runs holds it until it ends.
TEST(InstanceGuardTest, OnlyARunningCopyHoldsTheLock)
{
    QTemporaryDir base(QStringLiteral("/tmp/mg-XXXXXX"));
    ASSERT_TRUE(base.isValid());
    const ct::ScopedEnv tmp("TMPDIR", base.path());
    const ct::ScopedEnv run("XDG_RUNTIME_DIR", QString());
    const QString name = uniqueName();
    const QString lock = CInstanceGuard::LockPath(name);
    ASSERT_FALSE(lock.isEmpty());

    const struct {
        const char* name;
        QByteArray bytes;
    } leftovers[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("\xff\xfe\0garbage\n", 11) + QByteArray(5000, 'x')},
        {"the id of a process that ended", "999999999\n"},
        {"another program's lock", "1\nsystemd\nhost\n"},
    };
    for (const auto& c : leftovers) {
        SCOPED_TRACE(c.name);
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        CInstanceGuard guard(name);
        EXPECT_TRUE(guard.TryAcquire());
        EXPECT_EQ(guard.HolderProcessId(), qint64(::getpid()));
    }

    // Another process holds it, then is killed.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        CInstanceGuard held(name);
        const char result = held.TryAcquire() ? 'y' : 'n';
        (void)!::write(ready[1], &result, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char result = 0;
    EXPECT_EQ(::read(ready[0], &result, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(result, 'y');
    {
        CInstanceGuard guard(name);
        EXPECT_FALSE(guard.TryAcquire());
        EXPECT_TRUE(guard.Problem().isEmpty());
        EXPECT_EQ(guard.HolderProcessId(), qint64(child));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    {
        CInstanceGuard guard(name);
        EXPECT_TRUE(guard.TryAcquire());
    }

    // A link in the lock's place is not followed.
    ASSERT_TRUE(QFile::remove(lock));
    const QString target = base.filePath(QStringLiteral("target"));
    ASSERT_TRUE(QFile(target).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(target, lock));
    CInstanceGuard linked(name);
    EXPECT_FALSE(linked.TryAcquire());
    EXPECT_TRUE(linked.Problem().startsWith(lock)) << linked.Problem().toStdString();
    EXPECT_EQ(QFileInfo(target).size(), 0);
}

TEST(InstanceGuardTest, TheNameCarriesTheSession)
{
    const QByteArray saved = qgetenv("XDG_SESSION_ID");
    qputenv("XDG_SESSION_ID", "c7");
    EXPECT_TRUE(CInstanceGuard::InstanceName().startsWith(QStringLiteral("{CFECD328-7E95-433F-842A-F00A10139312}-")));
    EXPECT_TRUE(CInstanceGuard::InstanceName().endsWith(QStringLiteral("c7")));
    qputenv("XDG_SESSION_ID", "a/b c");
    EXPECT_FALSE(CInstanceGuard::SessionName().contains(QLatin1Char('/')));
    if (saved.isNull())
        qunsetenv("XDG_SESSION_ID");
    else
        qputenv("XDG_SESSION_ID", saved);
}

} // namespace
