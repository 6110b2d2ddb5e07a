#pragma once
// A pause that keeps the program's own events running (painting, posted updates) and
// takes no input from the user, as the job's handler blocks input while it runs.
#include "analysis/app/job/IJobSleeper.h"

class CEventLoopSleeper : public IJobSleeper {
public:
    void Sleep(int nMilliseconds) override;
};
