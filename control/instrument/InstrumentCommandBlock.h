#pragma once
// One connection's command thread and the block it shares with the instrument reader:
// the reader starts a command (code and parameter text), the thread runs it on the
// connection (CInstrumentCommand) and reports it done. One command at a time; every
// wait is bounded. A thread that does not end in time is left to finish on its own: it
// keeps the connection and the block alive for as long as it still uses them.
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

    // Ends the thread; false when it did not end within timeoutMs.
    bool End(int timeoutMs);

    struct State;

private:
    static void Thread(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

} // namespace mirelda
