// The simulated instrument server over a local socket (frames of CSocketServer.h).
//   mirelda-instrument-server --name <socket name> [--exit-when-idle] [--status-polls n]
//                             [--delay ms] [--seed n]
// --exit-when-idle ends the server when its last client has gone (or when none came
// within 30 s); --status-polls answers "R" n times after a start instead of timing the
// measurement; --delay is the time each call takes (default 20 ms).
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "platform/instrument/CSimulatedInstrument.h"
#include "platform/instrument/CServerRequests.h"
#include "platform/instrument/CSimulatedServer.h"
#include "platform/instrument/CSocketServer.h"

namespace {

struct Client {
    std::unique_ptr<CSimulatedServer> server;
    QByteArray buffer;
};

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
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(200) && SocketPlace::PeerProblem(probe.socketDescriptor()).isEmpty())
            return 0;
        probe.abort();
        // A socket left by a server that died.
        problem = SocketPlace::ListenProblem(name);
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

    QLocalServer server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server.listen(name)) {
        std::fprintf(stderr, "mirelda-instrument-server: cannot listen on %s: %s\n", qPrintable(name),
                     qPrintable(server.errorString()));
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

    QObject::connect(&server, &QLocalServer::newConnection, &app, [&] {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            // Another user's program is not served.
            if (!SocketPlace::PeerProblem(socket->socketDescriptor()).isEmpty()) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            ++clients;
            auto client = std::make_shared<Client>();
            client->server = std::make_unique<CSimulatedServer>(instrument);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, client] {
                client->buffer += socket->readAll();
                QByteArray replies;
                const bool ok = ServerRequests::Answer(client->buffer, *client->server, replies);
                socket->write(replies);
                if (!ok)
                    socket->abort();
            });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, [&, socket] {
                socket->deleteLater();
                if (--clients == 0 && exitWhenIdle)
                    QCoreApplication::quit();
            });
        }
    });
    return QCoreApplication::exec();
}
