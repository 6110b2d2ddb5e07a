// The simulated instrument server over a local socket (frames of CSocketServer.h).
//   mirelda-instrument-server --name <socket name> [--exit-when-idle] [--status-polls n]
//                             [--delay ms] [--seed n]
// --exit-when-idle ends the server when its last client has gone (or when none came
// within 30 s); --status-polls answers "R" n times after a start instead of timing the
// measurement; --delay is the time each call takes (default 20 ms).
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "platform/framework/system/CLocalSocket.h"
#include "platform/instrument/CSimulatedInstrument.h"
#include "platform/instrument/CServerRequests.h"
#include "platform/instrument/CSimulatedServer.h"
#include "platform/instrument/CSocketServer.h"

namespace {

// One client's connection, read as its requests come.
struct Client {
    std::unique_ptr<CLocalConnection> connection;
    std::unique_ptr<QSocketNotifier> notifier;
    std::unique_ptr<CSimulatedServer> server;
    QByteArray buffer;
};

// How long a reply may take to be written: a client that reads nothing is let go.
constexpr int kWriteTimeoutMs = 30000;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption nameOption(QStringLiteral("name"), QStringLiteral("Local socket name."),
                                        QStringLiteral("name"));
    const QCommandLineOption idleOption(QStringLiteral("exit-when-idle"),
                                        QStringLiteral("End when the last client has gone."));
    const QCommandLineOption pollsOption(QStringLiteral("status-polls"),
                                         QStringLiteral("Status polls answered \"R\" after a start."),
                                         QStringLiteral("n"));
    const QCommandLineOption delayOption(QStringLiteral("delay"), QStringLiteral("Milliseconds per call."),
                                         QStringLiteral("ms"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the room's spread."),
                                        QStringLiteral("n"));
    parser.addOptions({nameOption, idleOption, pollsOption, delayOption, seedOption});
    parser.process(app);
    if (parser.value(nameOption).isEmpty()) {
        std::fprintf(stderr, "mirelda-instrument-server: --name is missing\n");
        return 2;
    }
    QString problem;
    const QString name = CSocketServerFactory::SocketPath(parser.value(nameOption), &problem);
    if (name.isEmpty()) {
        std::fprintf(stderr, "mirelda-instrument-server: no folder of this user's for the socket: %s\n",
                     qPrintable(problem));
        return 1;
    }
    // Only a socket of this user's is used: another user's file there is never replaced,
    // another user's server never counts as this one.
    problem = SocketPlace::SocketProblem(name);
    if (problem.isEmpty()) {
        // Another server of this user's already answers under this name: it serves.
        const auto probe = CLocalConnection::Connect(name, 200);
        if (probe && probe->PeerProblem().isEmpty())
            return 0;
    }
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "mirelda-instrument-server: cannot listen on %s: %s\n", qPrintable(name),
                     qPrintable(problem));
        return 1;
    }

    const int delay = parser.isSet(delayOption) ? parser.value(delayOption).toInt()
                                                : CSimulatedInstrument::kLaboratoryCallDelayMs;
    auto instrument = CSimulatedInstrument::Laboratory(delay);
    if (parser.isSet(seedOption)) {
        CSimulatedRoom room;
        room.m_nSeed = parser.value(seedOption).toUInt();
        instrument->SetRoom(room);
    }
    if (parser.isSet(pollsOption)) {
        instrument->SetRealTimeStatus(false);
        instrument->SetStatusPolls(parser.value(pollsOption).toInt());
    }

    // A socket left by a server that died is replaced; the socket is bound once.
    CLocalListener listener;
    if (!listener.Listen(name, &problem)) {
        std::fprintf(stderr, "mirelda-instrument-server: cannot listen on %s: %s\n", qPrintable(name),
                     qPrintable(problem));
        return 1;
    }
    const bool exitWhenIdle = parser.isSet(idleOption);
    int clients = 0;
    QTimer idle;
    idle.setSingleShot(true);
    QObject::connect(&idle, &QTimer::timeout, &app, [&] {
        if (clients == 0)
            QCoreApplication::quit();
    });
    if (exitWhenIdle)
        idle.start(30000);

    // The listener takes only clients of this user's.
    QObject::connect(&listener, &CLocalListener::accepted, &app, [&](CLocalConnection* pConnection) {
        ++clients;
        auto client = std::make_shared<Client>();
        client->connection.reset(pConnection);
        client->server = std::make_unique<CSimulatedServer>(instrument);
        client->notifier = std::make_unique<QSocketNotifier>(qintptr(pConnection->Descriptor()), QSocketNotifier::Read);
        QObject::connect(client->notifier.get(), &QSocketNotifier::activated, &app, [&, client] {
            CLocalConnection& connection = *client->connection;
            connection.Read(&client->buffer, 0);
            QByteArray replies;
            const bool ok = ServerRequests::Answer(client->buffer, *client->server, replies);
            if (!replies.isEmpty())
                connection.WriteAll(replies, kWriteTimeoutMs);
            // A request above the limit, or a client that ended or stopped reading.
            if (ok && connection.IsConnected())
                return;
            client->notifier->setEnabled(false);
            connection.Close();
            // The notifier goes after its signal has been handled.
            QTimer::singleShot(0, &app, [client] { client->notifier.reset(); });
            if (--clients == 0 && exitWhenIdle)
                QCoreApplication::quit();
        });
    });
    return QCoreApplication::exec();
}
