/*
 * Keeps the settings of up to two boom units in a profile section and drives the units over their
 * serial lines. Both profile directions go through the one list in exchange, so a value is read
 * and written under the same name. OpenCom and sendAll ask unitUsed which units take part, and
 * they handle unit 1 before unit 2. A result other than 0 means failure.
 */
#include "platform/meastool/CBoomSetup.h"

#include "platform/framework/profile/CProfile.h"
#include "platform/meastool/CMeasToolWindows.h"
#include "platform/meastool/DeviceUnits.h"
#include "platform/meastool/ProfileValues.h"

namespace {
// The profile values of the set-up, one list for reading and writing.
template <typename Io, typename Setup>
void exchange(Io& io, Setup& s)
{
    io.Int("m_nType", s.m_nType);
    io.Int("m_nCom", s.m_nCom);
    io.Int("m_nBaud", s.m_nBaud);
    io.Int("m_nType2", s.m_nType2);
    io.Int("m_nCom2", s.m_nCom2);
    io.Int("m_nBaud2", s.m_nBaud2);
    io.Int("m_nMode", s.m_nMode);
    io.Int("m_nTurnTime", s.m_nTurnTime);
}
} // namespace

void CBoomSetup::ReadRegistry(const CProfile& profile)
{
    ReadSection(profile, kSection, *this, [](auto& io, auto& s) { exchange(io, s); });
}

void CBoomSetup::WriteRegistry(CProfile& profile) const
{
    WriteSection(profile, kSection, *this, [](auto& io, auto& s) { exchange(io, s); });
}

void CBoomSetup::ReadRegistry() { ReadRegistry(CProfile::Current()); }

void CBoomSetup::WriteRegistry() const { WriteRegistry(CProfile::Current()); }

bool CBoomSetup::unitUsed(int unit) const
{
    const int type = unit == 1 ? m_nType : m_nType2;
    if (type == TYPE_NONE)
        return false;
    // Setting 0 takes in both units, otherwise only the unit with the channel's own number counts.
    // With setting 2, m_nType 1 and m_nType2 4, neither unit is used and IsActivated gives false.
    return m_nActivateChannel == 0 || m_nActivateChannel == unit;
}

bool CBoomSetup::IsActivated() const { return unitUsed(1) || unitUsed(2); }

QString CBoomSetup::GetModeText() const
{
    if (!IsActivated())
        return QString();
    const QString mode = m_nMode == MODE_SWING ? QStringLiteral("Swinging") : QStringLiteral("Continuous rotation");
    return QStringLiteral("%1, %2 s per turn").arg(mode).arg(m_nTurnTime);
}

int CBoomSetup::OpenCom()
{
    // A failure of unit 1 ends the call before unit 2 is tried, so m_sLastError is not overwritten
    // by the second unit.
    if (DeviceUnits::Open(m_lines.unit[0], unitUsed(1), m_nCom, m_nBaud, m_sLastError) != 0)
        return -1;
    return DeviceUnits::Open(m_lines.unit[1], unitUsed(2), m_nCom2, m_nBaud2, m_sLastError);
}

int CBoomSetup::sendAll(const QString& command)
{
    if (DeviceUnits::Send(m_lines.unit[0].get(), unitUsed(1), command, m_sLastError) != 0)
        return -1;
    return DeviceUnits::Send(m_lines.unit[1].get(), unitUsed(2), command, m_sLastError);
}

int CBoomSetup::ConfigBoom()
{
    // The defaults give "CONFIGURE 0,32".
    return sendAll(QStringLiteral("CONFIGURE %1,%2").arg(m_nMode).arg(m_nTurnTime));
}

int CBoomSetup::SendStart() { return sendAll(QStringLiteral("START")); }

int CBoomSetup::SendStop() { return sendAll(QStringLiteral("STOP")); }

void CBoomSetup::CloseCom() { m_lines.Close(); }

bool CBoomSetup::IsOpen() const { return m_lines.IsOpen(); }

int CBoomSetup::ShowSetup(QWidget* pParent) { return CMeasToolWindows::Form()->ShowBoomSetup(pParent, *this); }
