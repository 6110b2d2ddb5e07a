#pragma once
// What may still talk to the instrument server: each connection's worker, and threads that
// wait for a server. A server that does not answer holds them for its time-out, past the
// window that started them. At exit the process unloads Qt's libraries under any thread
// still running in them, so a program ends through EndProcess.
class CInstrumentActivity {
public:
    CInstrumentActivity();
    ~CInstrumentActivity();
    CInstrumentActivity(const CInstrumentActivity&) = delete;
    CInstrumentActivity& operator=(const CInstrumentActivity&) = delete;

    // How many are alive now.
    static int Count();
    // Waits up to timeoutMs for all of them to end; true when none is left.
    static bool WaitForIdle(int timeoutMs);
    // The program's exit status, returned to main when nothing is left after waitMs;
    // otherwise standard output and error are flushed and the process ends at once with
    // that status, without the exit handlers.
    static int EndProcess(int status, int waitMs);
};
