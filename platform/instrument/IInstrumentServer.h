#pragma once
// One server object of the instrument server: a text command in, a text reply out.
// An object is used by one thread at a time (the connection's worker).
#include <QString>

class IInstrumentServer {
public:
    virtual ~IInstrumentServer() = default;

    // true: the call went through and reply holds the server's answer (possibly empty).
    // false: the call failed; the caller drops this object and creates a new one.
    virtual bool SendCommand(const QString& command, QString& reply) = 0;
    // What went wrong in the last failed SendCommand, as words that follow the server's
    // name ("ended the connection"); empty when it is not known.
    virtual QString FailureText() const { return QString(); }
};
