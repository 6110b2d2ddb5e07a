#pragma once
// A server object of the simulated instrument server. It knows whether a connection
// was set on it: a new object answers instrument commands with "ERROR" until it gets
// "SetConnection <port>", as a freshly started server would.
#include <memory>

#include "platform/instrument/IInstrumentServer.h"

class CSimulatedInstrument;

class CSimulatedServer : public IInstrumentServer {
public:
    explicit CSimulatedServer(std::shared_ptr<CSimulatedInstrument> instrument);
    bool SendCommand(const QString& command, QString& reply) override;

private:
    std::shared_ptr<CSimulatedInstrument> m_instrument;
    bool m_bConnected = false;
};
