#pragma once
// Where the serial port numbers of boom and multiplexer lead, and how long a device may
// take to answer. Read from the current profile, section "Devices":
//   "COM<n>"         device path of port n (default "/dev/ttyS<n-1>", "/dev/ttyUSB0" ...
//                    set by hand; a pseudo-terminal of the device simulator works too)
//   "ReplyTimeoutMs" reply time-out in milliseconds (default 1000, bounded 10..60000)
#include <QString>

class CProfile;

class CDevicePorts {
public:
    static constexpr const char* kSection = "Devices";
    static constexpr const char* kTimeoutEntry = "ReplyTimeoutMs";
    static constexpr int kDefaultTimeoutMs = 1000;

    static QString PathFor(int com);
    static int ReplyTimeoutMs();
    static QString PathFor(const CProfile& profile, int com);
    static int ReplyTimeoutMs(const CProfile& profile);
    // Writes a path for a port into the profile (tests, the simulator's instructions).
    static void SetPath(CProfile& profile, int com, const QString& path);
};
