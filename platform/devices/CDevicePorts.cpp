/*
 * Looks up a port's device path and the reply time-out in a profile; the overloads without a
 * profile argument pass the current one on.
 */
#include "platform/devices/CDevicePorts.h"

#include <algorithm>

#include "platform/framework/profile/CProfile.h"

namespace {
QString entryFor(int com) { return QStringLiteral("COM%1").arg(com); }
} // namespace

QString CDevicePorts::PathFor(int com) { return PathFor(CProfile::Current(), com); }

int CDevicePorts::ReplyTimeoutMs() { return ReplyTimeoutMs(CProfile::Current()); }

QString CDevicePorts::PathFor(const CProfile& profile, int com)
{
    // Port 1 falls back to /dev/ttyS0. A number below 1 has no default, so its path is empty
    // unless the profile names one.
    const QString fallback = com >= 1 ? QStringLiteral("/dev/ttyS%1").arg(com - 1) : QString();
    return profile.GetProfileString(QString::fromLatin1(kSection), entryFor(com), fallback).trimmed();
}

int CDevicePorts::ReplyTimeoutMs(const CProfile& profile)
{
    const int ms = profile.GetProfileInt(QString::fromLatin1(kSection), QString::fromLatin1(kTimeoutEntry),
                                         kDefaultTimeoutMs);
    return std::clamp(ms, 10, 60000);
}

void CDevicePorts::SetPath(CProfile& profile, int com, const QString& path)
{
    profile.WriteProfileString(QString::fromLatin1(kSection), entryFor(com), path);
}
