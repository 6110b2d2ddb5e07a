#pragma once
// The instrument server the program talks to, chosen by the profile value
// "m_sInstrumentServer" of the section "Settings":
//   "simulated" (the default)  the simulated instrument in its simulated room, in process;
//   "socket" or "socket:<name>" the same instrument as the server program
//       mirelda-instrument-server beside the program, over the local socket <name>
//       ("mirelda-instrument" unless given, in the user's own folder of sockets: see
//       DefaultSocketPath; a <name> with a '/' is the socket's path); started when nobody
//       listens there, so that a server that died comes back at the next request;
//   any other name: a server that cannot be started on this machine, so that
//       connecting reports it, naming the choice.
#include <QString>

#include <memory>

#include "platform/instrument/IInstrumentServerFactory.h"

class CMeasSetup;

namespace mirelda {

class CInstrumentServerChoice {
public:
    static constexpr const char* kEntry = "m_sInstrumentServer";
    static constexpr const char* kSimulated = "simulated";
    static constexpr const char* kSocket = "socket";
    static constexpr const char* kDefaultSocketName = "mirelda-instrument";
    static constexpr const char* kServerProgram = "mirelda-instrument-server";
    static constexpr const char* kSimulatedPort = "sim.com1,{115200,channel=1}";
    static constexpr int kSimulatedCallDelayMs = 20;

    // program: the server program's path; empty: kServerProgram in the program's folder.
    static std::shared_ptr<IInstrumentServerFactory> Create(const QString& name, const QString& program = QString());
    // The simulated instrument, in process or as the server program.
    static bool IsSimulated(const QString& name);
    // The socket name of a "socket" choice; empty for the other choices.
    static QString SocketName(const QString& name);
    // Where the socket of the plain "socket" choice lies (CSocketServerFactory::SocketPath
    // of kDefaultSocketName); empty, with the reason, when the user has no folder of
    // sockets of their own.
    static QString DefaultSocketPath(QString* pProblem = nullptr);
    // For the simulated server: a set-up that names no instrument gets the simulated
    // one (port, type 9) and, without a mode, the surface mode. Others stay as they are.
    static void PrepareSetup(const QString& name, CMeasSetup& setup);
};

} // namespace mirelda
