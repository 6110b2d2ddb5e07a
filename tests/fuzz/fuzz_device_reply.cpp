// Replies of the microphone boom and the multiplexer on their serial line, read as
// Mirelda reads them (CDeviceLine::Command, which DeviceUnits::Send calls for every
// command) from a pseudo-terminal: the device waits for the command, then sends the
// input, a line end and a line of its own, so that no reply waits out its time-out
// (empty lines are no reply).
#include <QByteArray>

#include <atomic>
#include <cstring>
#include <thread>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include "platform/devices/CDeviceLine.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// The outcome the protocol gives the reply: the first line that is not empty, at most
// kMaxReplyLength characters, is "OK", "OK <text>" or "ERR <text>".
int deviceExpected(const QByteArray& sent, QString* text)
{
    qsizetype at = 0;
    while (at < sent.size() && (sent[at] == '\r' || sent[at] == '\n'))
        ++at;
    qsizetype end = at;
    while (end < sent.size() && sent[end] != '\r' && sent[end] != '\n')
        ++end;
    if (end - at > CDeviceLine::kMaxReplyLength)
        return -1;
    QString error;
    return CDeviceLine::ParseReply(sent.mid(at, end - at), text, &error);
}

} // namespace

VT_FUZZ_TARGET(device_reply)
{
    // More than the terminal's buffer takes would block the device.
    if (size > 1024)
        return 0;
    int master = -1;
    int slave = -1;
    char name[128] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0)
        return 0;
    const QByteArray sent = vt::fuzz::Bytes(data, size) + "\rEND\r";
    std::atomic<bool> done{false};
    std::thread device([&] {
        // The command first, then the reply.
        char buffer[256];
        for (;;) {
            if (done)
                return;
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0 && std::memchr(buffer, '\r', size_t(n)))
                break;
        }
        for (qsizetype at = 0; at < sent.size();) {
            const ssize_t n = ::write(master, sent.constData() + at, size_t(sent.size() - at));
            if (n <= 0)
                return;
            at += n;
        }
    });
    CDeviceLine line;
    line.SetTimeoutMs(10000);
    QString reply;
    const bool opened = line.Open(QString::fromLocal8Bit(name), 9600) == 0;
    const int result = opened ? line.Command(QStringLiteral("IDENTIFY"), &reply) : -1;
    done = true;
    device.join();
    line.Close();
    ::close(slave);
    ::close(master);
    if (!opened)
        return 0;
    QString expected;
    VT_FUZZ_CHECK(result == deviceExpected(sent, &expected));
    VT_FUZZ_CHECK(result != 0 || reply == expected);
    return 0;
}
