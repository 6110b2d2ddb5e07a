#pragma once
// The command codes of the instrument reader's command threads: what each code sends,
// which reply fails it, and what the parameter text holds afterwards. Replies are
// compared exactly ("OK", "ERROR", "CANCELED"). A request that got no valid reply (the
// server failed, the command was not carried out, or the wait timed out) fails every
// code but 8, which never fails.
#include <QString>

class CQelInstrument;

namespace mirelda {

class CInstrumentCommand {
public:
    enum Code {
        SEND = 2,              // param; "ERROR" fails
        STOP = 3,              // "Stop" without error queries
        STATUS = 4,            // "GetStatus"; param = first letter, "S" as "E"; "-" on failure
        INSTANT = 5,           // live spectrum without error queries; "CANCELED" fails
        APPLY_SETUP = 6,       // "ApplySetup {filename=<param>,novalidation}"
        VERSION = 7,           // "GetVer"; param = reply
        DISCONNECT = 8,        // "disconnect"; never fails
        CONNECT = 9,           // param; anything but "OK" fails
        REPORT = 10,           // param; param = reply
        NOISE = 11,            // param
        SENSITIVITY_GET = 12,  // "GetSensitivity"; param = reply
        SENSITIVITY_SET = 13,  // param
        PROFILE = 14,          // "GetCurrentprofile <param>,overwrite", '\' doubled
        REVERB_PARAMS = 15,    // param; param = reply
        QUERY = 16,            // param; param = reply
        MODE = 17,             // param without error queries
    };

    // Runs code on the connection; 0 or -1. Any other code runs nothing and gives 0.
    static int Run(CQelInstrument& instrument, int code, QString& param);
};

} // namespace mirelda
