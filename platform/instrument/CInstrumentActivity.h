#pragma once
// What may still talk to the instrument server: each connection's worker, the threads
// that wait for one (the window's probe, the reader's command threads, the live levels).
// Each is told to stop and waited for by its owner; one that does not end within its
// owner's bound is handed over here (Adopt) and waited for once more when the program
// ends. At exit the process unloads Qt's libraries, so no thread may still run then.
#include <QString>

#include <thread>

class CInstrumentActivity {
public:
    // Counts while it lives; what names the worker ("the window's probe of the instrument
    // server").
    explicit CInstrumentActivity(QString what);
    ~CInstrumentActivity();
    CInstrumentActivity(const CInstrumentActivity&) = delete;
    CInstrumentActivity& operator=(const CInstrumentActivity&) = delete;

    // How many are alive now.
    static int Count();
    // The names of those alive now, in the order they began.
    static QString Names();
    // Waits up to timeoutMs for all of them to end; true when none is left.
    static bool WaitForIdle(int timeoutMs);
    // A worker's thread that its owner could not wait for: joined by EndProcess.
    static void Adopt(std::thread thread);
    // The program's exit status, returned to main when nothing is left after waitMs (the
    // adopted threads then joined). Otherwise, as a last resort against a worker that
    // never ends, the workers left are named on standard error, standard output and error
    // are flushed, and the process ends at once with that status, without the exit
    // handlers.
    static int EndProcess(int status, int waitMs);

private:
    quint64 m_nId;
};
