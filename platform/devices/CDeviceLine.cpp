/*
 * Exchanges text commands and one-line replies with a device on a serial port. Open must succeed
 * before Command, which clears old input, sends the command with a closing CR and collects
 * characters until a line end, an overlong reply or the timeout. ParseReply then splits the line
 * into success or error. Failures return -1 and leave their reason in m_sLastError, which a
 * successful Open or Command empties.
 */
#include "platform/devices/CDeviceLine.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSerialPort>

#include "platform/devices/CDevicePorts.h"

CDeviceLine::CDeviceLine() : m_nTimeoutMs(CDevicePorts::kDefaultTimeoutMs) {}

CDeviceLine::~CDeviceLine() { Close(); }

// Records the reason and returns -1, so that callers can write "return fail(...)".
int CDeviceLine::fail(const QString& error)
{
    m_sLastError = error;
    return -1;
}

void CDeviceLine::dropRestOfReply(const QDeadlineTimer& deadline)
{
    // The rest of an overlong reply may still be on its way; left on the line it would
    // lead the next command's reply. It ends with an end of line, or when the device
    // falls quiet, or at the command's deadline.
    constexpr int kQuietMs = 50;
    for (;;) {
        while (m_pPort->bytesAvailable() > 0) {
            char c = 0;
            m_pPort->getChar(&c);
            if (c == '\r' || c == '\n')
                return;
        }
        if (deadline.hasExpired() || !m_pPort->waitForReadyRead(kQuietMs))
            return;
    }
}

int CDeviceLine::Open(const QString& path, int baud)
{
    // An open line stays as it is: path and baud are ignored until Close() is called.
    if (IsOpen())
        return 0;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return fail(QStringLiteral("no such device: %1").arg(path));
    // The port stays local until it is open and set up, so a failed attempt leaves m_pPort empty
    // and frees the port on return.
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(path);
    if (!port->open(QIODevice::ReadWrite))
        return fail(QStringLiteral("cannot open %1: %2").arg(path, port->errorString()));
    // A baud of 0 or less selects 9600.
    port->setBaudRate(baud > 0 ? baud : 9600);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    m_pPort = std::move(port);
    m_sPath = path;
    m_sLastError.clear();
    return 0;
}

void CDeviceLine::Close()
{
    if (m_pPort)
        m_pPort->close();
    m_pPort.reset();
}

bool CDeviceLine::IsOpen() const { return m_pPort && m_pPort->isOpen(); }

int CDeviceLine::ParseReply(const QByteArray& line, QString* pText, QString* pError)
{
    const QString text = QString::fromLatin1(line);
    if (text == QLatin1String("OK") || text.startsWith(QLatin1String("OK "))) {
        // "OK 12" gives "12"; a bare "OK" is shorter than three characters and gives an empty
        // text.
        if (pText)
            *pText = text.mid(3);
        return 0;
    }
    if (pError)
        *pError = text.startsWith(QLatin1String("ERR ")) ? text.mid(4) : QStringLiteral("unexpected reply");
    return -1;
}

int CDeviceLine::Command(const QString& command, QString* pReply)
{
    if (!IsOpen())
        return fail(QStringLiteral("port not open"));
    // What an earlier command left unread is not this command's reply.
    m_pPort->clear(QSerialPort::Input);
    m_pPort->readAll();
    const QByteArray out = command.toLatin1() + '\r';
    if (m_pPort->write(out) != out.size())
        return fail(QStringLiteral("write failed: %1").arg(m_pPort->errorString()));
    // One deadline covers sending and waiting for the reply, so slow sending leaves less time for
    // the answer.
    QDeadlineTimer deadline(m_nTimeoutMs);
    // Running out of time here is not reported at once; the reading loop below then ends with the
    // timeout error if no reply is there.
    while (m_pPort->bytesToWrite() > 0 && !deadline.hasExpired())
        m_pPort->waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime())));

    QByteArray line;
    for (;;) {
        // Characters already received are read before the deadline is checked, so a reply that
        // came in at the last moment still counts.
        while (m_pPort->bytesAvailable() > 0) {
            char c = 0;
            m_pPort->getChar(&c);
            if (c == '\r' || c == '\n') {
                if (line.isEmpty())
                    continue; // the LF of a CR LF, or an empty line
                QString error;
                if (ParseReply(line, pReply, &error) != 0)
                    return fail(error);
                m_sLastError.clear();
                return 0;
            }
            // A reply of exactly kMaxReplyLength characters is accepted; one more makes it too
            // long.
            if (line.size() >= kMaxReplyLength) {
                dropRestOfReply(deadline);
                return fail(QStringLiteral("reply too long"));
            }
            line.append(c);
        }
        if (deadline.hasExpired())
            return fail(QStringLiteral("no reply within %1 ms").arg(m_nTimeoutMs));
        // At least 1 ms, as the deadline may pass between the check and this call. The wait's
        // result is not needed, because the loop looks at the input and the deadline again.
        m_pPort->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
}
