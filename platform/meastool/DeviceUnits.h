#pragma once
// The device lines of the boom and multiplexer units: a unit that is present gets its
// line opened on the path its port number maps to, with the reply time-out of the
// settings. Results 0 or -1; the error text names the port.
#include <QString>

#include <memory>

#include "platform/devices/CDeviceLine.h"

// The lines of a set-up's two units. A copy of a set-up gets none, and assigning a
// set-up keeps the lines of the object assigned to.
struct DeviceUnitLines {
    std::unique_ptr<CDeviceLine> unit[2];

    DeviceUnitLines() = default;
    DeviceUnitLines(const DeviceUnitLines&) {}
    DeviceUnitLines& operator=(const DeviceUnitLines&) { return *this; }
    void Close()
    {
        unit[0].reset();
        unit[1].reset();
    }
    bool IsOpen() const { return (unit[0] && unit[0]->IsOpen()) || (unit[1] && unit[1]->IsOpen()); }
};

namespace DeviceUnits {
// Opens the line of a present unit (an open one stays); nothing for an absent unit.
int Open(std::unique_ptr<CDeviceLine>& line, bool present, int com, int baud, QString& error);
// Sends a command to a present unit, whose line must be open.
int Send(CDeviceLine* line, bool present, const QString& command, QString& error);
} // namespace DeviceUnits
