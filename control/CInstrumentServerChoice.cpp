/*
 * Turns a server name into the factory that creates the server, and fills in a set-up to match.
 * Create and PrepareSetup both decide through IsSimulated, so they agree on which names mean the
 * simulation.
 */
#include "control/CInstrumentServerChoice.h"

#include "platform/instrument/CSimulatedInstrument.h"
#include "platform/meastool/CMeasSetup.h"

namespace {
// Creates no server at all, so an unknown name ends in a failed connection and not in simulated
// values taken for real ones.
class CUnavailableServer : public IInstrumentServerFactory {
public:
    std::unique_ptr<IInstrumentServer> CreateServer() override { return nullptr; }
};
} // namespace

bool CInstrumentServerChoice::IsSimulated(const QString& name)
{
    return name.isEmpty() || name.compare(QLatin1String(kSimulated), Qt::CaseInsensitive) == 0;
}

std::shared_ptr<IInstrumentServerFactory> CInstrumentServerChoice::Create(const QString& name)
{
    if (IsSimulated(name)) {
        auto simulated = std::make_shared<CSimulatedInstrument>();
        simulated->SetMemAvail(QStringLiteral("{4000000}"));
        // An instrument takes its time to answer; so the live levels come at its pace.
        simulated->SetCallDelay(kSimulatedCallDelayMs);
        return simulated;
    }
    return std::make_shared<CUnavailableServer>();
}

void CInstrumentServerChoice::PrepareSetup(const QString& name, CMeasSetup& setup)
{
    // A port already named for instrument 1 marks a set-up as configured, and then its mode is
    // left alone too, even when it is NONE.
    if (!IsSimulated(name) || !setup.GetPortInstrument(1).isEmpty())
        return;
    setup.SetPortInstrument(QString::fromLatin1(kSimulatedPort), 1);
    setup.SetInstrumentType(9, 1);
    setup.SetNameInstrument(QStringLiteral("Simulated instrument"), 1);
    if (setup.GetMeasurementMode() == CMeasSetup::NONE)
        setup.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
}
