#pragma once
// One connection's command thread and the block it shares with the instrument reader:
// the reader starts a command (code and parameter text), the thread runs it on the
// connection (CInstrumentCommand) and reports it done. One command at a time; every
// wait is bounded. End stops the connection of a command that still runs, so the thread
// ends at once; one that still does not end in time is handed to CInstrumentActivity,
// which the program waits for at its end (it keeps the connection and the block alive
// for as long as it still uses them).
#include <QString>

#include <memory>
#include <thread>

class CQelInstrument;

namespace mirelda {

class InstrumentCommandBlock {
public:
    InstrumentCommandBlock();
    ~InstrumentCommandBlock();
    InstrumentCommandBlock(const InstrumentCommandBlock&) = delete;
    InstrumentCommandBlock& operator=(const InstrumentCommandBlock&) = delete;

    void SetInstrument(std::shared_ptr<CQelInstrument> instrument);
    std::shared_ptr<CQelInstrument> GetInstrument() const;

    // false when there is no connection or the previous command still runs.
    bool Start(int nCommand, const QString& sParam);
    // true when the started command has finished within timeoutMs.
    bool Wait(int timeoutMs);
    // The thread has ended: nothing started will finish any more.
    bool Ended() const;
    int Result() const;  // 0 or -1 of the last finished command
    QString Param() const;

    // Ends the thread, stopping the connection of a command that still runs (the
    // connection is of no further use then); false when it did not end within timeoutMs.
    bool End(int timeoutMs);

    struct State;

private:
    static void Thread(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

} // namespace mirelda
