#pragma once
// Creates server objects of the instrument server. Called from connection worker
// threads, so implementations are thread-safe.
#include <QString>

#include <memory>

#include "platform/instrument/IInstrumentServer.h"

class IInstrumentServerFactory {
public:
    virtual ~IInstrumentServerFactory() = default;

    // nullptr when the server cannot be started.
    virtual std::unique_ptr<IInstrumentServer> CreateServer() = 0;
    // Why the latest CreateServer gave nullptr, in words for the user; empty when it did
    // not or the cause is not known.
    virtual QString FailureText() const { return QString(); }
    // The server as the user is told that the program waits for it ("the instrument
    // server on /run/user/1000/mirelda-instrument"); empty when there is nothing to name.
    virtual QString Description() const { return QString(); }
};
