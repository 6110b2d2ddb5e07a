#pragma once
// Two simulated instruments behind one server: a server object talks to the second
// one after a "SetConnection" whose port names channel 2, else to the first.
#include "platform/instrument/CSimulatedInstrument.h"

namespace ct {

class RoutingFactory : public IInstrumentServerFactory {
public:
    std::shared_ptr<CSimulatedInstrument> one = std::make_shared<CSimulatedInstrument>();
    std::shared_ptr<CSimulatedInstrument> two = std::make_shared<CSimulatedInstrument>();
    bool creationFails = false;

    std::unique_ptr<IInstrumentServer> CreateServer() override
    {
        return creationFails ? nullptr : std::make_unique<Server>(one, two);
    }

private:
    class Server : public IInstrumentServer {
    public:
        Server(std::shared_ptr<CSimulatedInstrument> a, std::shared_ptr<CSimulatedInstrument> b)
            : m_one(std::move(a)), m_two(std::move(b)), m_target(m_one.get())
        {
        }
        bool SendCommand(const QString& command, QString& reply) override
        {
            if (command.startsWith(QStringLiteral("SetConnection ")))
                m_target = command.contains(QStringLiteral("channel=2")) ? m_two.get() : m_one.get();
            return m_target->Call(command, reply, m_target == m_one.get() ? m_bOne : m_bTwo);
        }

    private:
        std::shared_ptr<CSimulatedInstrument> m_one, m_two;
        CSimulatedInstrument* m_target;
        bool m_bOne = false, m_bTwo = false;
    };
};

// The commands an instrument got, without the error queries.
inline QStringList commands(const CSimulatedInstrument& sim)
{
    QStringList out;
    for (const QString& c : sim.Log())
        if (c != QStringLiteral("GetErrors") && c != QStringLiteral("GetMsg"))
            out.append(c);
    return out;
}

} // namespace ct
