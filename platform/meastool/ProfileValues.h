#pragma once
// Reading and writing the members of a set-up in one profile section. A value that is
// missing or cannot be read keeps the member as it is; doubles are stored with '.'.
#include <QString>

#include "platform/framework/profile/CProfile.h"

class ProfileValues {
public:
    ProfileValues(const CProfile& profile, QString section) : m_profile(profile), m_section(std::move(section)) {}
    void Int(const char* name, int& v) const { v = m_profile.GetProfileInt(m_section, QString::fromLatin1(name), v); }
    void Double(const char* name, double& v) const
    {
        v = m_profile.GetProfileDouble(m_section, QString::fromLatin1(name), v);
    }
    void String(const char* name, QString& v) const
    {
        v = m_profile.GetProfileString(m_section, QString::fromLatin1(name), v);
    }

private:
    const CProfile& m_profile;
    QString m_section;
};

class ProfileWriter {
public:
    // One write of the file for all values.
    ProfileWriter(CProfile& profile, QString section) : m_profile(profile), m_section(std::move(section))
    {
        m_profile.BeginBatch();
    }
    ~ProfileWriter() { m_profile.EndBatch(); }
    ProfileWriter(const ProfileWriter&) = delete;
    ProfileWriter& operator=(const ProfileWriter&) = delete;
    void Int(const char* name, int v) { m_profile.WriteProfileInt(m_section, QString::fromLatin1(name), v); }
    void Double(const char* name, double v) { m_profile.WriteProfileDouble(m_section, QString::fromLatin1(name), v); }
    void String(const char* name, const QString& v)
    {
        m_profile.WriteProfileString(m_section, QString::fromLatin1(name), v);
    }

private:
    CProfile& m_profile;
    QString m_section;
};

// A set-up's values with one list for both directions: exchange(io, setup).
template <typename Setup, typename Exchange>
void ReadSection(const CProfile& profile, const char* section, Setup& setup, Exchange exchange)
{
    ProfileValues in(profile, QString::fromLatin1(section));
    exchange(in, setup);
}

template <typename Setup, typename Exchange>
void WriteSection(CProfile& profile, const char* section, const Setup& setup, Exchange exchange)
{
    ProfileWriter out(profile, QString::fromLatin1(section));
    exchange(out, setup);
}
