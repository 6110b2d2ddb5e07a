#pragma once
// A pause that keeps the program's own events running (painting, posted updates) and
// takes no input from the user, as the job's handler blocks input while it runs.
#include "analysis/app/job/IJobSleeper.h"

class CEventLoopSleeper : public IJobSleeper {
public:
    // Every pause lasts dScale times as long (0: none).
    explicit CEventLoopSleeper(double dScale = 1.0) : m_dScale(dScale > 0.0 ? dScale : 0.0) {}
    void Sleep(int nMilliseconds) override;

private:
    double m_dScale;
};
