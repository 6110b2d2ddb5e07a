/*
 * Turns one file's version resource into texts for display. The constructor that takes a path
 * loads the resource and delegates to the one that takes a ready resource, which also derives the
 * block prefix. Texts are then looked up through GetValue, which treats an empty prefix as the
 * sign that there is no translation. GetVersionString builds on that and reshapes only the two
 * version keys.
 */
#include "analysis/app/shell/about/VersionReader.h"

#include <utility>

namespace {
// The order must match the enum Key, because KeyName uses the key number as the index.
const char* const kKeyNames[VersionReader::kKeyCount] = {
    "CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright", "OriginalFilename",
    "ProductName", "ProductVersion", "Comments", "LegalTrademarks", "PrivateBuild", "SpecialBuild"};
} // namespace

VersionReader::VersionReader(const QString& sPath) : VersionReader(CVersionResource::OfFile(sPath)) {}

VersionReader::VersionReader(CVersionResource resource) : m_resource(std::move(resource))
{
    for (const char* name : kKeyNames)
        m_aKeyName.append(QString::fromLatin1(name));
    if (m_resource.m_bHasTranslation)
        m_sBlockPrefix = QStringLiteral("\\StringFileInfo\\%1%2\\")
                             .arg(m_resource.m_wLanguage, 4, 16, QLatin1Char('0'))
                             .arg(m_resource.m_wCodePage, 4, 16, QLatin1Char('0'));
}

VersionReader::~VersionReader() = default;

QString VersionReader::KeyName(int nKey)
{
    return nKey >= 0 && nKey < kKeyCount ? QString::fromLatin1(kKeyNames[nKey]) : QString();
}

QString VersionReader::GetValue(const QString& sKeyName) const
{
    // Without a translation even texts present in m_values are withheld.
    if (m_sBlockPrefix.isEmpty())
        return QString();
    return m_resource.m_values.value(sKeyName);
}

QString VersionReader::ShortForm(const QString& sVersion)
{
    // The tail runs from the last "(" to the end; the cut is made before the last "." of
    // the whole text, the tail's own points included.
    const qsizetype open = sVersion.lastIndexOf(QLatin1Char('('));
    const QString tail = open < 0 ? QString() : sVersion.mid(open);
    const qsizetype dot = sVersion.lastIndexOf(QLatin1Char('.'));
    // "3.0.12 (test)" has its last point at 3 and gives "3.0" + " " + "(test)". With no "(" the
    // blank stays at the end: "1.0.0" gives "1.0 ".
    return (dot < 0 ? sVersion : sVersion.left(dot)) + QLatin1Char(' ') + tail;
}

QString VersionReader::details(QString s) const
{
    if (!m_resource.m_bHasFixedInfo)
        return s;
    // A flag counts only when its mask bit is set too: flags 0x3 with mask 0x1 leave 0x1.
    const DWORD flags = m_resource.m_dwFileFlags & m_resource.m_dwFileFlagsMask;
    if (flags & CVersionResource::VS_FF_PRERELEASE)
        s += QStringLiteral(" - Pre-release");
    if (flags & CVersionResource::VS_FF_DEBUG)
        s += QStringLiteral(" - Debug build");
    // NT is tested first, so 0x40004, which has both bits, gets the NT line only.
    if (m_resource.m_dwFileOS & CVersionResource::VOS_NT)
        s += QStringLiteral("\r\n   Designed for Windows NT/Windows 2000\r\n");
    else if (m_resource.m_dwFileOS & CVersionResource::VOS__WINDOWS32)
        s += QStringLiteral("\r\n   Designed for the Win32 API\r\n");
    if (flags & CVersionResource::VS_FF_PRIVATEBUILD)
        s += QStringLiteral("   ") + GetValue(KeyName(keyPrivateBuild));
    else if (flags & CVersionResource::VS_FF_SPECIALBUILD)
        s += QStringLiteral("   ") + GetValue(KeyName(keySpecialBuild));
    return s;
}

QString VersionReader::GetVersionString(int nKey, DWORD dwFlags) const
{
    QString s = GetValue(KeyName(nKey));
    if (nKey != keyFileVersion && nKey != keyProductVersion)
        return s;
    // Shortening must come before the details, since a point or "(" in an appended build note
    // would move the cut.
    if (dwFlags & FLAG_SHORT)
        s = ShortForm(s);
    if (dwFlags & FLAG_DETAILS)
        s = details(s);
    return s;
}
