#pragma once
// The connection class the program creates: a CQelCOM with the names the instrument
// reader and the radio-link panel use.
#include "platform/instrument/CQelCOM.h"

class CQelInstrument : public CQelCOM {
public:
    // A non-empty connection text is sent at once as "SetConnection <text>"; when the
    // instrument accepts it the recovery sends it again after a failed call.
    CQelInstrument(const QString& connection, std::shared_ptr<IInstrumentServerFactory> factory);
    ~CQelInstrument() override = default;

    QString Send(const QString& command, bool* pOk = nullptr) { return Request(command, pOk); }
    QString SendWithoutErrors(const QString& command, bool* pOk = nullptr)
    {
        return RequestWithoutErrors(command, pOk);
    }
    bool Post(const QString& command) { return PostRequest(command); }
};
