#pragma once
// The times the main frame waits or pauses; tests shorten them.
#include <functional>
#include <memory>

#include "control/measure/CMeasTimers.h"
#include "platform/instrument/CQelCOM.h"

class CQelInstrument;

namespace mirelda {

struct MainFrameTuning {
    int nReaderPauseMs = 5000;        // the reader's pause after replacing a connection
    int nRequestTimeoutMs = CQelCOM::kDefaultRequestTimeoutMs;
    int nReconnectPauseMs = 1000;     // Disconnect: after the old reader went
    int nLiveEndWaitMs = 10000;       // connect and disconnect: for the live thread's end
    int nCloseWaitMs = 5000;          // closing: for the live thread's end
    int nConnectLockWaitMs = 10000;   // connect: for the frame's lock
    // The measurement runs' timers: Qt timers with their periods times this scale
    // (0: every step at the next turn of the event loop), unless makeMeasTimers is set.
    double dMeasTimerScale = 1.0;
    std::function<std::unique_ptr<IMeasTimers>()> makeMeasTimers;
    // The unattended job: its pauses times this scale (0: at the next turn of the event
    // loop), unless makeJobTimers is set; and how long past the set-up's duration its
    // runs may poll the status before they are stopped.
    double dJobPauseScale = 1.0;
    int nJobStatusMarginMs = 60000;
    std::function<std::unique_ptr<IMeasTimers>()> makeJobTimers;
    // How the instrument reader makes its connections (unset: CQelInstrument).
    std::function<std::shared_ptr<CQelInstrument>(std::shared_ptr<IInstrumentServerFactory>)> makeConnection;
};

} // namespace mirelda
