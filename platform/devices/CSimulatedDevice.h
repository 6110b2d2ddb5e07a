#pragma once
// A simulated microphone boom or multiplexer behind a pseudo-terminal pair (openpty).
// Start() gives the slave's path, which a CDeviceLine opens like a serial port. A
// thread of its own answers the line protocol of CDeviceLine.h:
//
//   IDENTIFY         -> "OK <identity>" ("SIM-BOOM 1.0" or "SIM-MUX 1.0")
//   START, STOP      -> boom only: turning or not; "OK"
//   CONFIGURE <text> -> "OK"; the text is kept
//   CHANNEL <n>      -> multiplexer only, n from 1 to kChannels; "OK"
//   anything else    -> "ERR unknown command" (or "ERR channel out of range" ...)
//
// It keeps its state (turning, channel, configuration, the lines received) and can be
// told to stop answering (Silent), to answer a line that is not in the protocol
// (Garbage) or to send bytes without a line end (Endless). Thread-safe.
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>

class CSimulatedDevice {
public:
    enum class Kind { Boom, Multiplexer };
    enum class Behaviour { Normal, Silent, Garbage, Endless };
    static constexpr int kChannels = 16;

    explicit CSimulatedDevice(Kind kind);
    ~CSimulatedDevice();
    CSimulatedDevice(const CSimulatedDevice&) = delete;
    CSimulatedDevice& operator=(const CSimulatedDevice&) = delete;

    // Opens the pseudo-terminal and starts answering; false when no pty could be had.
    bool Start();
    void Stop();
    // The path to open, such as "/dev/pts/7"; empty before Start.
    QString Path() const;

    void SetBehaviour(Behaviour behaviour);
    Behaviour GetBehaviour() const;

    Kind GetKind() const { return m_kind; }
    bool IsTurning() const;
    int Channel() const;
    QString Configuration() const;
    QStringList Received() const;
    // Blocks until n lines were received or timeoutMs passed; whether they were.
    bool WaitForLines(int n, int timeoutMs) const;

    // The reply to one line (without the line end); empty: none. Changes the state.
    QString Answer(const QString& line);

private:
    void run();

    const Kind m_kind;
    int m_master = -1;
    int m_slave = -1;
    QString m_sPath;
    std::thread m_thread;
    std::atomic<bool> m_bQuit{false};
    mutable std::mutex m_mutex;
    Behaviour m_behaviour = Behaviour::Normal;
    bool m_bTurning = false;
    int m_nChannel = 1;
    QString m_sConfiguration;
    QStringList m_received;
};
