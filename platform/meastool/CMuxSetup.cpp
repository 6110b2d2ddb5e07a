/*
 * Stores the multiplexer set-up in archives and in the profile, and drives up to two units over
 * their serial lines. The device calls go through DeviceUnits, which treats an absent unit as
 * success, so the same code serves none, one or two units. OpenCom has to come before SetChannel,
 * as a present unit without a line makes the latter fail.
 */
#include "platform/meastool/CMuxSetup.h"

#include "platform/devices/CDevicePorts.h"
#include "platform/framework/archive/CArchive.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/meastool/CMeasToolWindows.h"
#include "platform/meastool/DeviceUnits.h"
#include "platform/meastool/ProfileValues.h"

IMPLEMENT_SERIAL(CMuxSetup, CObject, CRuntimeClass::VERSIONABLE_SCHEMA | 1)

namespace {
// Written ahead of the values and compared on loading, so it has to change whenever the stored
// list does.
constexpr WORD kSchema = 1;
}

void CMuxSetup::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSchema;
        // The order here is the archive format and must match the pointer list of the loading
        // branch below.
        for (LONG v : {m_nType, m_nCom, m_nBaud, m_nChannel1, m_nType2, m_nCom2, m_nBaud2,
                       m_nChannel2})
            ar << v;
        return;
    }
    WORD schema = 0;
    ar >> schema;
    if (schema != kSchema)
        ar.ThrowSchema(QStringLiteral("CMuxSetup"), schema);
    // Read into a separate object, so that an exception part-way through leaves this set-up as it
    // was.
    CMuxSetup s;
    for (int* p : {&s.m_nType, &s.m_nCom, &s.m_nBaud, &s.m_nChannel1, &s.m_nType2, &s.m_nCom2,
                   &s.m_nBaud2, &s.m_nChannel2}) {
        LONG v = 0;
        ar >> v;
        *p = v;
    }
    *this = s; // the open ports stay
}

namespace {
// The profile values of the set-up, one list for reading and writing.
template <typename Io, typename Setup>
void exchangeMuxSetup(Io& io, Setup& s)
{
    io.Int("m_nType", s.m_nType);
    io.Int("m_nCom", s.m_nCom);
    io.Int("m_nBaud", s.m_nBaud);
    io.Int("m_nChannel1", s.m_nChannel1);
    io.Int("m_nType2", s.m_nType2);
    io.Int("m_nCom2", s.m_nCom2);
    io.Int("m_nBaud2", s.m_nBaud2);
    io.Int("m_nChannel2", s.m_nChannel2);
}
} // namespace

void CMuxSetup::ReadRegistry(const CProfile& profile)
{
    ReadSection(profile, kSection, *this, [](auto& io, auto& s) { exchangeMuxSetup(io, s); });
}

void CMuxSetup::WriteRegistry(CProfile& profile) const
{
    WriteSection(profile, kSection, *this, [](auto& io, auto& s) { exchangeMuxSetup(io, s); });
}

void CMuxSetup::ReadRegistry() { ReadRegistry(CProfile::Current()); }

void CMuxSetup::WriteRegistry() const { WriteRegistry(CProfile::Current()); }

// Opens the first unit, then the second. A failure of the first ends the call before the second is
// tried; when the second fails, the first stays open until CloseCom.
int CMuxSetup::OpenCom()
{
    if (DeviceUnits::Open(m_lines.unit[0], m_nType != TYPE_NONE, m_nCom, m_nBaud, m_sLastError) != 0)
        return -1;
    return DeviceUnits::Open(m_lines.unit[1], m_nType2 != TYPE_NONE, m_nCom2, m_nBaud2, m_sLastError);
}

// Sends in the same order as OpenCom and stops at the first failure. With m_nChannel1 = 3 the
// first unit gets "CHANNEL 3".
int CMuxSetup::SetChannel()
{
    if (DeviceUnits::Send(m_lines.unit[0].get(), m_nType != TYPE_NONE, QStringLiteral("CHANNEL %1").arg(m_nChannel1),
                          m_sLastError)
        != 0)
        return -1;
    return DeviceUnits::Send(m_lines.unit[1].get(), m_nType2 != TYPE_NONE, QStringLiteral("CHANNEL %1").arg(m_nChannel2),
                             m_sLastError);
}

void CMuxSetup::CloseCom() { m_lines.Close(); }

bool CMuxSetup::HasChannelState() const { return m_lines.IsOpen(); }

int CMuxSetup::ShowSetup(QWidget* pParent) { return CMeasToolWindows::Form()->ShowMuxSetup(pParent, *this); }
