#pragma once
// One serial line to a microphone boom or multiplexer unit, speaking our own ASCII line
// protocol:
//
//   command  = word [ " " argument ] CR          (LF after the CR is allowed)
//   words    = "START" | "STOP" | "CONFIGURE <text>" | "CHANNEL <n>" | "IDENTIFY"
//   reply    = "OK" [ " " text ] | "ERR " text, ended by CR, LF or CR LF
//
// Every command gets exactly one reply line of at most kMaxReplyLength characters,
// within the reply time-out (a setting, CDevicePorts::ReplyTimeoutMs). Bytes waiting
// before a command are thrown away. No reply in time, a longer line, or a line that is
// neither "OK" nor "ERR ..." fails the command; LastError() says why. 0 means success.
// One thread at a time.
#include <QByteArray>
#include <QString>

#include <memory>

class QDeadlineTimer;
class QSerialPort;

class CDeviceLine {
public:
    static constexpr int kMaxReplyLength = 128;

    CDeviceLine();
    ~CDeviceLine();
    CDeviceLine(const CDeviceLine&) = delete;
    CDeviceLine& operator=(const CDeviceLine&) = delete;

    // Opens the device path (a serial port or a pseudo-terminal) 8N1 without flow
    // control; an open line stays as it is. 0 or -1.
    int Open(const QString& path, int baud);
    void Close();
    bool IsOpen() const;
    QString Path() const { return m_sPath; }

    // Sends one command line and reads its reply. 0 for "OK", -1 otherwise. The text
    // after "OK " lands in *pReply when given.
    int Command(const QString& command, QString* pReply = nullptr);
    int Start() { return Command(QStringLiteral("START")); }
    int Stop() { return Command(QStringLiteral("STOP")); }
    int Configure(const QString& text) { return Command(QStringLiteral("CONFIGURE ") + text); }
    int Channel(int n) { return Command(QStringLiteral("CHANNEL %1").arg(n)); }
    int Identify(QString* pIdentity) { return Command(QStringLiteral("IDENTIFY"), pIdentity); }

    QString LastError() const { return m_sLastError; }
    void SetTimeoutMs(int ms) { m_nTimeoutMs = ms; }
    int TimeoutMs() const { return m_nTimeoutMs; }

    // Splits a reply line: 0 for OK (text after "OK "), -1 for ERR (its text) or for a
    // line of neither form (error "unexpected reply").
    static int ParseReply(const QByteArray& line, QString* pText, QString* pError);

private:
    int fail(const QString& error);
    void dropRestOfReply(const QDeadlineTimer& deadline);

    std::unique_ptr<QSerialPort> m_pPort;
    QString m_sPath;
    QString m_sLastError;
    int m_nTimeoutMs;
};
