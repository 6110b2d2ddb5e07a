/*
 * Opens the line of a unit and sends commands over it, reporting failures as -1 with a text in
 * error; error is left alone on success.
 */
#include "platform/meastool/DeviceUnits.h"

#include "platform/devices/CDeviceLine.h"
#include "platform/devices/CDevicePorts.h"

int DeviceUnits::Open(std::unique_ptr<CDeviceLine>& line, bool present, int com, int baud, QString& error)
{
    if (!present || (line && line->IsOpen()))
        return 0;
    line = std::make_unique<CDeviceLine>();
    line->SetTimeoutMs(CDevicePorts::ReplyTimeoutMs());
    if (line->Open(CDevicePorts::PathFor(com), baud) == 0)
        return 0;
    error = QStringLiteral("COM%1: %2").arg(com).arg(line->LastError());
    // Dropping the failed line makes a later Send report "port not open" and lets the next Open
    // start afresh.
    line.reset();
    return -1;
}

int DeviceUnits::Send(CDeviceLine* line, bool present, const QString& command, QString& error)
{
    if (!present)
        return 0;
    if (!line) {
        error = QStringLiteral("port not open");
        return -1;
    }
    if (line->Command(command) == 0)
        return 0;
    error = QStringLiteral("%1: %2").arg(command, line->LastError());
    return -1;
}
