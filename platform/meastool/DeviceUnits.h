#pragma once
// The device lines of the boom and multiplexer units: a unit that is present gets its
// line opened on the path its port number maps to, with the reply time-out of the
// settings. Results 0 or -1; the error text names the port.
#include <QString>

#include <memory>

class CDeviceLine;

namespace DeviceUnits {
// Opens the line of a present unit (an open one stays); nothing for an absent unit.
int Open(std::unique_ptr<CDeviceLine>& line, bool present, int com, int baud, QString& error);
// Sends a command to a present unit, whose line must be open.
int Send(CDeviceLine* line, bool present, const QString& command, QString& error);
} // namespace DeviceUnits
