// The instrument link over the programs' own local sockets, end to end: the server
// program's framing (a request above the limit drops the connection, half a frame waits
// for its rest, a client that ends mid-frame leaves the server serving), the client's
// words for the four broken servers, and a connection's worker that is told to stop
// while its server never answers or while it reaches that server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include "platform/framework/system/CLocalSocket.h"
#include "platform/instrument/CInstrumentActivity.h"
#include "platform/instrument/CQelInstrument.h"
#include "platform/instrument/CSocketServer.h"
#include "tests/common/BrokenServers.h"
#include "tests/common/TestSupport.h"

namespace socket_wire_test {

namespace {

const QString kProgram = QStringLiteral(MIRELDA_INSTRUMENT_SERVER);

const QString kBrokenServer = vt::test::BrokenServerScript();

bool waitFile(const QString& path)
{
    const QDeadlineTimer deadline(30000);
    while (!QFileInfo::exists(path) && !deadline.hasExpired())
        CSocketStop::SleepHere(10);
    return QFileInfo::exists(path);
}

QByteArray frame(const QByteArray& payload) { return SocketFrame::Encode(payload); }

// The next whole reply frame on connection, or "" when none comes within 10 s.
QByteArray reply(CLocalConnection& connection, QByteArray& buffer)
{
    const QDeadlineTimer deadline(10000);
    for (;;) {
        QByteArray payload;
        bool bad = false;
        if (SocketFrame::Take(buffer, payload, bad))
            return payload;
        if (bad || deadline.hasExpired() || !connection.IsConnected())
            return QByteArray();
        connection.Read(&buffer, int(deadline.remainingTime()));
    }
}

class SocketWireTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override
    {
        for (QProcess* p : {&server, &broken}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(10000);
            }
        }
    }
    void startServer()
    {
        path = dir.filePath(QStringLiteral("server"));
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start(kProgram, {QStringLiteral("--name"), path, QStringLiteral("--delay"), QStringLiteral("0")});
        ASSERT_TRUE(server.waitForStarted(10000));
        ASSERT_TRUE(waitFile(path));
    }
    // The reply to GetVer on a new connection: the server serves.
    QByteArray version()
    {
        auto c = CLocalConnection::Connect(path, 10000);
        if (!c || !c->WriteAll(frame("GetVer"), 10000))
            return QByteArray();
        QByteArray buffer;
        return reply(*c, buffer);
    }
    std::shared_ptr<CSocketServerFactory> factoryOn(const QString& socket, int callTimeoutMs)
    {
        CSocketServerFactory::Options options;
        options.name = socket;
        options.callTimeoutMs = callTimeoutMs;
        return std::make_shared<CSocketServerFactory>(options);
    }

    QTemporaryDir dir{QStringLiteral("/tmp/sw-XXXXXX")};
    QString path;
    QProcess server;
    QProcess broken;
};

} // namespace

TEST_F(SocketWireTest, TheServersSocketIsTheUsersAloneAndBoundOnce)
{
    startServer();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, mode_t(0600));
    EXPECT_EQ(st.st_uid, ::geteuid());
    const QByteArray answer = version();
    ASSERT_FALSE(answer.isEmpty());
    EXPECT_EQ(answer.at(0), 1);
    // A second server under the same name finds the first serving and leaves it be.
    QProcess second;
    second.start(kProgram, {QStringLiteral("--name"), path});
    ASSERT_TRUE(vt::test::waitForEnd(second, 30000));
    EXPECT_EQ(vt::test::exitCodeOf(second), 0) << vt::test::describeEnd(second).toStdString();
    EXPECT_EQ(version(), answer);
}

// What a client sends that is not a whole request.
TEST_F(SocketWireTest, TheServerDropsARequestAboveTheLimitWaitsForHalfAFrameAndOutlivesAClientThatEnds)
{
    startServer();
    {
        SCOPED_TRACE("above the limit");
        auto c = CLocalConnection::Connect(path, 10000);
        ASSERT_NE(c, nullptr);
        QByteArray head(4, '\0');
        qToBigEndian(quint32(SocketFrame::kMaxFrame + 1), head.data());
        ASSERT_TRUE(c->WriteAll(head + "GetVer", 10000));
        QByteArray buffer;
        EXPECT_EQ(reply(*c, buffer), QByteArray());
        EXPECT_FALSE(c->IsConnected());
        EXPECT_TRUE(buffer.isEmpty());
    }
    {
        SCOPED_TRACE("half a frame, then its rest");
        auto c = CLocalConnection::Connect(path, 10000);
        ASSERT_NE(c, nullptr);
        const QByteArray whole = frame("GetVer");
        ASSERT_TRUE(c->WriteAll(whole.left(5), 10000));
        QByteArray buffer;
        // Nothing is answered for half a request; the connection stays.
        EXPECT_FALSE(c->Read(&buffer, 300));
        EXPECT_TRUE(c->IsConnected());
        ASSERT_TRUE(c->WriteAll(whole.mid(5), 10000));
        const QByteArray answer = reply(*c, buffer);
        ASSERT_FALSE(answer.isEmpty());
        EXPECT_EQ(answer.at(0), 1);
    }
    {
        SCOPED_TRACE("a client that ends mid-frame");
        auto c = CLocalConnection::Connect(path, 10000);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->WriteAll(frame("GetVer").left(7), 10000));
        c.reset();
        const QByteArray answer = version();
        ASSERT_FALSE(answer.isEmpty());
        EXPECT_EQ(answer.at(0), 1);
    }
    EXPECT_EQ(server.state(), QProcess::Running);
}

// The server of this user's that answers wrongly is named with what it did.
TEST_F(SocketWireTest, ABrokenServerIsNamedWithWhatItDid)
{
    const QString perl = QStandardPaths::findExecutable(QStringLiteral("perl"));
    if (perl.isEmpty())
        GTEST_SKIP() << "needs perl for the broken servers";
    const std::vector<vt::test::BrokenServer> cases = vt::test::BrokenServers(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const QString socket = dir.filePath(QLatin1String(c.mode));
        broken.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        broken.start(perl, {QStringLiteral("-e"), kBrokenServer, socket, QLatin1String(c.mode)});
        ASSERT_TRUE(broken.waitForStarted(10000));
        ASSERT_TRUE(waitFile(socket));
        auto factory = factoryOn(socket, 1000);
        auto s = factory->CreateServer();
        ASSERT_NE(s, nullptr) << factory->FailureText().toStdString();
        QString answer;
        EXPECT_FALSE(s->SendCommand(QStringLiteral("GetVer"), answer));
        EXPECT_EQ(s->FailureText(), c.what);
        broken.kill();
        broken.waitForFinished(10000);
    }
}

// A connection let go while its server never answers: its worker stops waiting at once,
// the connection's end waits for it, and nothing is left running.
TEST_F(SocketWireTest, AConnectionLetGoUnderASilentServerEndsItsWorkerAtOnce)
{
    // It reads every request and never answers.
    const QString socket = dir.filePath(QStringLiteral("silent"));
    CLocalListener silent;
    ASSERT_TRUE(silent.Listen(socket));
    std::vector<std::unique_ptr<CLocalConnection>> taken;
    QObject::connect(&silent, &CLocalListener::accepted, [&](CLocalConnection* c) { taken.emplace_back(c); });
    ASSERT_TRUE(CInstrumentActivity::WaitForIdle(30000));
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        taken.clear();
        // Far beyond the test's deadline: only the stop ends the call.
        auto connection = std::make_unique<CQelInstrument>(QString(), factoryOn(socket, 600000));
        connection->SetRequestTimeout(600000);
        // The end's bound keeps nothing from hanging; here it must not be needed.
        connection->SetEndTimeout(600000);
        std::atomic<bool> answered{false};
        QString version;
        std::thread asking([&] {
            version = connection->GetServerVersion();
            answered = true;
        });
        // The request has reached the server: the worker waits for its answer.
        QByteArray request;
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired() && (taken.empty() || request.isEmpty())) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            if (!taken.empty())
                taken.front()->Read(&request, 0);
        }
        EXPECT_FALSE(request.isEmpty());
        EXPECT_FALSE(answered);
        connection->Stop();
        asking.join();
        EXPECT_EQ(version, QStringLiteral("unknown"));
        connection.reset();
        EXPECT_EQ(CInstrumentActivity::Count(), 0) << CInstrumentActivity::Names().toStdString();
    }
}

// A worker told to stop while it reaches a server that never answers: the server's socket
// stays its own and no server of the program's is started. One started there answered the
// next connection's probe at once, and a server that never answers went unnamed.
TEST_F(SocketWireTest, AConnectionToldToStopLeavesTheSocketOfItsServerAlone)
{
    const QString socket = dir.filePath(QStringLiteral("held"));
    CLocalListener silent;
    ASSERT_TRUE(silent.Listen(socket));
    std::vector<std::unique_ptr<CLocalConnection>> taken;
    QObject::connect(&silent, &CLocalListener::accepted, [&](CLocalConnection* c) { taken.emplace_back(c); });
    CSocketServerFactory::Options options;
    options.name = socket;
    options.program = kProgram;
    const auto factory = std::make_shared<CSocketServerFactory>(options);
    {
        const auto stop = std::make_shared<CSocketStop>();
        stop->Raise();
        const CSocketStop::Scope scope(stop);
        EXPECT_EQ(factory->CreateServer(), nullptr);
    }
    const QList<qint64> started = factory->StartedProcesses();
    for (const qint64 pid : started)
        ::kill(pid_t(pid), SIGKILL);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(factory->FailureText(), QString());
    // The next connection reaches the same server.
    auto next = CLocalConnection::Connect(socket, 10000);
    ASSERT_NE(next, nullptr);
    const QDeadlineTimer deadline(30000);
    while (taken.empty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_EQ(taken.size(), 1u);
}

// A server that listens but whose queue of connections is full (it takes none): the
// factory names it and neither removes its socket nor starts a server of its own there.
TEST_F(SocketWireTest, AServerThatTakesNoConnectionIsNamedAndItsSocketLeftAlone)
{
    const QString socket = dir.filePath(QStringLiteral("full"));
    const QByteArray name = QFile::encodeName(socket);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    // Connections it never takes, until the queue is full.
    std::vector<int> waiting;
    for (int i = 0; i < 64; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        ASSERT_GE(fd, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ASSERT_EQ(errno, EAGAIN);
            ::close(fd);
            break;
        }
        waiting.push_back(fd);
    }
    struct stat before {};
    ASSERT_EQ(::lstat(name.constData(), &before), 0);
    CSocketServerFactory::Options options;
    options.name = socket;
    options.program = kProgram;
    options.connectTimeoutMs = 200;
    const auto factory = std::make_shared<CSocketServerFactory>(options);
    EXPECT_EQ(factory->CreateServer(), nullptr);
    const QList<qint64> started = factory->StartedProcesses();
    for (const qint64 pid : started)
        ::kill(pid_t(pid), SIGKILL);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(factory->FailureText(),
              QStringLiteral("The instrument server on %1 took no connection within 0.2 s.").arg(socket));
    struct stat after {};
    EXPECT_EQ(::lstat(name.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    for (const int fd : waiting)
        ::close(fd);
    ::close(listener);
}

} // namespace socket_wire_test
