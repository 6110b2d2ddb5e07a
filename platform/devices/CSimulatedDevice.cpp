/*
 * Plays a serial device on the master end of a pseudo-terminal. Start opens the pair and launches
 * a thread that polls the master, cuts the bytes into lines, hands each line to Answer and writes
 * the reply back. Answer changes the state under m_mutex, which the getters take as well, so
 * another thread can look at it while the device runs. The descriptors are outside that mutex:
 * Start sets them before the thread exists, and Stop closes them after joining it.
 */
#include "platform/devices/CSimulatedDevice.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

CSimulatedDevice::CSimulatedDevice(Kind kind) : m_kind(kind) {}

CSimulatedDevice::~CSimulatedDevice() { Stop(); }

bool CSimulatedDevice::Start()
{
    if (m_master >= 0)
        return true;
    char name[256] = {};
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
        return false;
    // Raw mode turns off echo and character translation. With echo on, the replies written to the
    // master would come back to it and be read as commands.
    termios raw {};
    if (tcgetattr(slave, &raw) == 0) {
        cfmakeraw(&raw);
        tcsetattr(slave, TCSANOW, &raw);
    }
    // The slave end stays open here, so the master reads no hang-up while a client
    // closes and opens the line again.
    m_master = master;
    m_slave = slave;
    {
        std::lock_guard lock(m_mutex);
        m_sPath = QString::fromLocal8Bit(name);
    }
    // Cleared before the thread starts, since an earlier Stop left it set and run would return at
    // once.
    m_bQuit = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

void CSimulatedDevice::Stop()
{
    // The thread sees the flag after a poll of at most 20 ms. The descriptors are closed after the
    // join, while nothing polls them any more.
    m_bQuit = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = m_slave = -1;
}

QString CSimulatedDevice::Path() const
{
    std::lock_guard lock(m_mutex);
    return m_sPath;
}

void CSimulatedDevice::SetBehaviour(Behaviour behaviour)
{
    std::lock_guard lock(m_mutex);
    m_behaviour = behaviour;
}

CSimulatedDevice::Behaviour CSimulatedDevice::GetBehaviour() const
{
    std::lock_guard lock(m_mutex);
    return m_behaviour;
}

bool CSimulatedDevice::IsTurning() const
{
    std::lock_guard lock(m_mutex);
    return m_bTurning;
}

int CSimulatedDevice::Channel() const
{
    std::lock_guard lock(m_mutex);
    return m_nChannel;
}

QString CSimulatedDevice::Configuration() const
{
    std::lock_guard lock(m_mutex);
    return m_sConfiguration;
}

QStringList CSimulatedDevice::Received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

bool CSimulatedDevice::WaitForLines(int n, int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    // Received takes the lock afresh each round, so Answer can add lines between two looks. An n
    // of 0 or less succeeds at once.
    while (Received().size() < n) {
        if (timer.elapsed() > timeoutMs)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

QString CSimulatedDevice::Answer(const QString& line)
{
    std::lock_guard lock(m_mutex);
    // Recorded before the behaviour is looked at, so WaitForLines also counts lines that get no
    // reply.
    m_received.append(line);
    switch (m_behaviour) {
    case Behaviour::Silent:
        return QString();
    case Behaviour::Garbage:
        return QStringLiteral("#?\x7f garbage");
    case Behaviour::Endless:
        return QString(4096, QLatin1Char('x'));
    case Behaviour::Normal:
        break;
    }
    const bool boom = m_kind == Kind::Boom;
    // Command words match in any letter case. "channel 5" gives the word CHANNEL and the argument
    // "5"; a line without a space has an empty argument.
    const QString word = line.section(QLatin1Char(' '), 0, 0).toUpper();
    const QString argument = line.section(QLatin1Char(' '), 1).trimmed();
    if (word == QLatin1String("IDENTIFY"))
        return boom ? QStringLiteral("OK SIM-BOOM 1.0") : QStringLiteral("OK SIM-MUX 1.0");
    if (word == QLatin1String("CONFIGURE")) {
        m_sConfiguration = argument;
        return QStringLiteral("OK");
    }
    if (boom && (word == QLatin1String("START") || word == QLatin1String("STOP"))) {
        m_bTurning = word == QLatin1String("START");
        return QStringLiteral("OK");
    }
    if (!boom && word == QLatin1String("CHANNEL")) {
        bool ok = false;
        const int n = argument.toInt(&ok);
        // A missing or non-numeric argument leaves ok false; the channel set before then stays.
        if (!ok || n < 1 || n > kChannels)
            return QStringLiteral("ERR channel out of range");
        m_nChannel = n;
        return QStringLiteral("OK");
    }
    return QStringLiteral("ERR unknown command");
}

void CSimulatedDevice::run()
{
    QByteArray pending;
    while (!m_bQuit) {
        pollfd fd {m_master, POLLIN, 0};
        const int ready = ::poll(&fd, 1, 20);
        if (ready <= 0 || !(fd.revents & POLLIN))
            continue;
        char buffer[256];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        pending.append(buffer, int(n));
        for (;;) {
            const int cr = pending.indexOf('\r');
            const int lf = pending.indexOf('\n');
            // The nearer of CR and LF ends the line, -1 meaning that one is absent. In "START\r\n"
            // the CR at 5 ends it, and the LF left behind gives an empty line, which is skipped.
            const int end = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
            if (end < 0)
                break;
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (line.isEmpty())
                continue;
            const Behaviour behaviour = GetBehaviour();
            const QString reply = Answer(QString::fromLatin1(line));
            if (reply.isEmpty())
                continue;
            QByteArray out = reply.toLatin1();
            if (behaviour != Behaviour::Endless)
                out.append("\r\n");
            const ssize_t written = ::write(m_master, out.constData(), size_t(out.size()));
            (void)written;
        }
        // What is left here is a line without its end. It is dropped past 4096 bytes so that the
        // buffer cannot grow without limit.
        if (pending.size() > 4096)
            pending.clear();
    }
}
