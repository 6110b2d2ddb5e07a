#pragma once
// Creates server objects of the instrument server. Called from connection worker
// threads, so implementations are thread-safe.
#include <memory>

#include "platform/instrument/IInstrumentServer.h"

class IInstrumentServerFactory {
public:
    virtual ~IInstrumentServerFactory() = default;

    // nullptr when the server cannot be started.
    virtual std::unique_ptr<IInstrumentServer> CreateServer() = 0;
};
