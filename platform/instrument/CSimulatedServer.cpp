/*
 * Forwards every command to an instrument that several server objects can share, while the
 * connection flag stays per object.
 */
#include "platform/instrument/CSimulatedServer.h"

#include "platform/instrument/CSimulatedInstrument.h"

CSimulatedServer::CSimulatedServer(std::shared_ptr<CSimulatedInstrument> instrument)
    : m_instrument(std::move(instrument))
{
}

bool CSimulatedServer::SendCommand(const QString& command, QString& reply)
{
    return m_instrument->Call(command, reply, m_bConnected);
}
