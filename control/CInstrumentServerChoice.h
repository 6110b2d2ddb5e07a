#pragma once
// The instrument server the program talks to, chosen by the profile value
// "m_sInstrumentServer" of the section "Settings": "simulated" (the default) is the
// simulated instrument; any other name is a server that cannot be started on this
// machine, so that connecting reports it.
#include <QString>

#include <memory>

#include "platform/instrument/IInstrumentServerFactory.h"

class CMeasSetup;

class CInstrumentServerChoice {
public:
    static constexpr const char* kEntry = "m_sInstrumentServer";
    static constexpr const char* kSimulated = "simulated";
    static constexpr const char* kSimulatedPort = "sim.com1,{115200,channel=1}";
    static constexpr int kSimulatedCallDelayMs = 20;

    static std::shared_ptr<IInstrumentServerFactory> Create(const QString& name);
    static bool IsSimulated(const QString& name);
    // For the simulated server: a set-up that names no instrument gets the simulated
    // one (port, type 9) and, without a mode, the surface mode. Others stay as they are.
    static void PrepareSetup(const QString& name, CMeasSetup& setup);
};
