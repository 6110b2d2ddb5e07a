/*
 * Reads machine-wide texts from the profile's machine key and falls back to a default for each one
 * that cannot be used.
 */
#include "analysis/app/shell/application/CMachineValues.h"

#include <QDir>

#include "platform/framework/profile/CProfile.h"

namespace {
QString readText(const CProfile& profile, const char* entry, const QString& sDefault)
{
    const QString key = QString::fromLatin1(CProfile::kMachineKey);
    const QString value = profile.GetMachineString(key, QLatin1String(entry), sDefault);
    // The limit counts bytes in the local 8-bit encoding, not characters: 255 bytes pass, 256 give
    // the default.
    if (value.isEmpty() || value.toLocal8Bit().size() > CMachineValues::kMaxTextBytes)
        return sDefault;
    return value;
}
} // namespace

QString CMachineValues::GetAppDir(const CProfile& profile)
{
    return readText(profile, "m_sAppDir", QDir::currentPath());
}

QString CMachineValues::GetLanguage(const CProfile& profile)
{
    return readText(profile, "m_sLanguage", QStringLiteral("E"));
}
