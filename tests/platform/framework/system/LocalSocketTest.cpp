// The programs' own local sockets: the socket file is the user's alone, a listener takes
// only its own user's processes and a client tells whose process listens, reads and
// writes end with the peer or with the thread's stop, and a half-sent request stays
// waiting for its rest.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/system/CLocalSocket.h"
#include "tests/common/TestSupport.h"

namespace local_socket_test {

namespace {

// Runs the calling thread's events until done() or the deadline.
bool spinUntil(const std::function<bool()>& done, int ms = 10000)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

// Another user (nobody) where the test runs as root; empty with the reason otherwise.
QString otherUserProblem()
{
    if (::geteuid() != 0)
        return QStringLiteral("needs root to run a process as user nobody");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return QStringLiteral("needs setpriv to run a process as user nobody");
    return QString();
}

QStringList asNobody(const QStringList& command)
{
    return QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")}
           + command;
}

class LocalSocketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("s"));
    }
    // A listener at path and the connections it took.
    void listen()
    {
        ASSERT_TRUE(listener.Listen(path));
        QObject::connect(&listener, &CLocalListener::accepted, [this](CLocalConnection* c) { accepted.emplace_back(c); });
    }
    std::unique_ptr<CLocalConnection> connectAndTake()
    {
        auto client = CLocalConnection::Connect(path, 5000);
        EXPECT_NE(client, nullptr);
        EXPECT_TRUE(spinUntil([&] { return !accepted.empty(); }));
        return client;
    }

    // A socket's name has room for some 100 bytes: /tmp, not a long TMPDIR.
    QTemporaryDir dir{QStringLiteral("/tmp/ls-XXXXXX")};
    QString path;
    CLocalListener listener;
    std::vector<std::unique_ptr<CLocalConnection>> accepted;
};

} // namespace

TEST_F(LocalSocketTest, TheSocketFileIsTheUsersAloneAndGoesWithTheListener)
{
    // Whatever the creation mask lets through.
    const mode_t mask = ::umask(0);
    listen();
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, mode_t(0600));
    EXPECT_EQ(st.st_uid, ::geteuid());
    listener.Close();
    EXPECT_FALSE(QFileInfo::exists(path));
}

// What a listener took and what a client learns of the other end, for a peer of this
// user's and one of another user's.
TEST_F(LocalSocketTest, AListenerTakesOnlyItsUsersProcessesAndAClientTellsWhoseListens)
{
    listen();
    auto mine = connectAndTake();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->PeerUserId(), qint64(::geteuid()));
    EXPECT_EQ(mine->PeerProblem(), QString());
    EXPECT_EQ(accepted.front()->PeerProblem(), QString());

    if (const QString problem = otherUserProblem(); !problem.isEmpty())
        GTEST_SKIP() << problem.toStdString();
    // The mode would keep nobody out: opened here, as a widened mode or root's own
    // reach would, the listener's check is what is left.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    QProcess other;
    other.setProcessChannelMode(QProcess::SeparateChannels);
    other.start(QStringLiteral("setpriv"),
                asNobody({QStringLiteral("perl"), QStringLiteral("-e"),
                          QStringLiteral("use IO::Socket::UNIX; $SIG{PIPE} = 'IGNORE'; my $s = IO::Socket::UNIX->new(Type => "
                                         "SOCK_STREAM(), Peer => $ARGV[0]) or die \"connect: $!\"; print $s \"request\\n\"; "
                                         "my $n = sysread($s, my $b, 100); "
                                         "print((defined $n && $n == 0) || $!{ECONNRESET} ? \"closed\" : \"open\");"),
                          path}));
    ASSERT_TRUE(spinUntil([&] { return other.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    EXPECT_EQ(other.readAllStandardOutput(), "closed");
    QCoreApplication::processEvents();
    EXPECT_EQ(accepted.size(), 1u);

    // A listener of nobody's, in a folder nobody may write.
    QTemporaryDir shared(QStringLiteral("/tmp/ls-shared-XXXXXX"));
    ASSERT_TRUE(shared.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    const QString theirs = shared.filePath(QStringLiteral("theirs"));
    QProcess listening;
    listening.start(QStringLiteral("setpriv"),
                    asNobody({QStringLiteral("perl"), QStringLiteral("-e"),
                              QStringLiteral("use IO::Socket::UNIX; umask 0; my $s = IO::Socket::UNIX->new(Type => "
                                             "SOCK_STREAM(), Local => $ARGV[0], Listen => 5) or die \"$!\"; "
                                             "print \"up\\n\"; STDOUT->flush; my $c = $s->accept; sleep 30;"),
                              theirs}));
    ASSERT_TRUE(listening.waitForReadyRead(30000)) << listening.readAllStandardError().toStdString();
    auto client = CLocalConnection::Connect(theirs, 5000);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->PeerProblem(), QStringLiteral("it runs as user 65534, not as user 0"));
    client.reset();
    listening.kill();
    listening.waitForFinished(10000);
}

// A peer that ends the connection, with or without the rest of what it began to send.
TEST_F(LocalSocketTest, AReadTakesWhatCameAndThenTellsThatThePeerEnded)
{
    listen();
    auto client = connectAndTake();
    ASSERT_NE(client, nullptr);
    CLocalConnection& server = *accepted.front();
    // Half of a request: what came is read, the connection stays, more is waited for.
    ASSERT_TRUE(client->WriteAll("half of", 5000));
    QByteArray got;
    EXPECT_TRUE(server.Read(&got, 5000));
    EXPECT_EQ(got, "half of");
    EXPECT_FALSE(server.Read(&got, 0));
    EXPECT_TRUE(server.IsConnected());
    // The rest, then the end.
    ASSERT_TRUE(client->WriteAll(" a request", 5000));
    client->Close();
    EXPECT_TRUE(spinUntil([&] {
        server.Read(&got, 100);
        return !server.IsConnected();
    }));
    EXPECT_EQ(got, "half of a request");
    // Writing to a peer that ended fails, and raises no SIGPIPE.
    EXPECT_FALSE(server.WriteAll(QByteArray(1 << 20, 'x'), 5000));
    EXPECT_FALSE(server.IsConnected());
}

TEST_F(LocalSocketTest, NobodyListeningFailsAtOnceWithTheSystemsCause)
{
    QString error;
    EXPECT_EQ(CLocalConnection::Connect(path, 5000, &error), nullptr);
    EXPECT_EQ(error, QStringLiteral("No such file or directory"));
    EXPECT_EQ(CLocalConnection::Connect(dir.filePath(QString(200, QLatin1Char('n'))), 5000, &error), nullptr);
    EXPECT_EQ(error, QStringLiteral("File name too long"));
}

// A thread that waits for a peer that never answers is let go by its stop, at once and
// for every later wait; a thread whose stop is not raised keeps waiting.
TEST_F(LocalSocketTest, AThreadsStopEndsItsWaitsForASilentPeer)
{
    listen();
    auto client = connectAndTake();
    ASSERT_NE(client, nullptr);
    auto stop = std::make_shared<CSocketStop>();
    std::atomic<int> phase{0};
    bool readGotNothing = false, laterRead = true, connectRefused = false;
    QString connectError;
    std::thread waiter([&] {
        const CSocketStop::Scope scope(stop);
        phase = 1;
        QByteArray got;
        // Far beyond the test's deadline: only the stop can end it.
        readGotNothing = !client->Read(&got, 600000);
        laterRead = client->Read(&got, 600000);
        connectRefused = CLocalConnection::Connect(path, 600000, &connectError) == nullptr;
        phase = 2;
    });
    ASSERT_TRUE(spinUntil([&] { return phase == 1; }));
    stop->Raise();
    ASSERT_TRUE(spinUntil([&] { return phase == 2; }, 30000));
    waiter.join();
    EXPECT_TRUE(readGotNothing);
    EXPECT_FALSE(laterRead);
    EXPECT_TRUE(client->IsConnected());
    EXPECT_TRUE(connectRefused);
    EXPECT_EQ(connectError, QStringLiteral("Operation canceled"));
    // The stop belongs to its thread: this one still reads.
    ASSERT_TRUE(accepted.front()->WriteAll("answer", 5000));
    QByteArray got;
    EXPECT_TRUE(client->Read(&got, 5000));
    EXPECT_EQ(got, "answer");
}

} // namespace local_socket_test
