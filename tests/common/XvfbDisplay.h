// An X server of the test's own (Xvfb), on the first free display, that takes clients.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace vt::test {

class XvfbDisplay {
public:
    explicit XvfbDisplay(const QStringList& extra = {})
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        m_bFound = true;
        // A display number drawn from a wide range, not the first free one: a server that
        // takes the number of one that is just ending (another test's) loses its socket to
        // that one's clean-up and takes no client. A number in use, or a server that takes
        // no client, is tried again with another.
        for (int attempt = 0; attempt < 10 && m_sName.isEmpty(); ++attempt) {
            Stop();
            const QString display = QLatin1Char(':') + QString::number(QRandomGenerator::global()->bounded(1000, 60000));
            // -noreset: a server whose last client ended resets and refuses the clients
            // that come meanwhile ("could not connect to display"); the next program of a
            // round often comes then.
            m_server.start(xvfb, QStringList{display, QStringLiteral("-displayfd"), QStringLiteral("1"),
                                             QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")}
                                     + extra);
            // The server writes its display number once it takes clients.
            const QDeadlineTimer ready(20000);
            QByteArray number;
            while (!number.contains('\n') && !ready.hasExpired()
                   && m_server.waitForReadyRead(int(qMax<qint64>(1, ready.remainingTime()))))
                number += m_server.readAllStandardOutput();
            if (!number.contains('\n')) {
                m_sRefused += display + QLatin1Char(' ');
                continue;
            }
            const QString n = QString::fromLatin1(number.trimmed());
            if (Reachable(QStringLiteral("/tmp/.X11-unix/X") + n))
                m_sName = QLatin1Char(':') + n;
            else
                m_sRefused += QLatin1Char(':') + n + QLatin1Char(' ');
        }
    }
    ~XvfbDisplay() { Stop(); }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool IsValid() const { return !m_sName.isEmpty(); }
    // Xvfb is there, yet none of its servers took a client.
    bool Failed() const { return m_bFound && m_sName.isEmpty(); }
    QString Refused() const { return QStringLiteral("no X server took a client; displays tried: ") + m_sRefused; }
    // ":N"
    const QString& Name() const { return m_sName; }
    QProcess& Server() { return m_server; }

private:
    static bool Reachable(const QString& socketPath)
    {
        const QByteArray path = socketPath.toLocal8Bit();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= qsizetype(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return connected;
    }
    void Stop()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(5000);
    }

    bool m_bFound = false;
    QProcess m_server;
    QString m_sName;
    QString m_sRefused;
};

} // namespace vt::test
