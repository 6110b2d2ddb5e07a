#pragma once
// The pauses of the unattended job; tests install one that only records them.
class IJobSleeper {
public:
    virtual ~IJobSleeper() = default;
    virtual void Sleep(int nMilliseconds) = 0;
};
