/*
 * Keeps a newest-first list of paths in memory and copies it to and from numbered profile entries.
 * Add and Remove change memory only, so a change reaches the profile with the next WriteList.
 */
#include "platform/framework/profile/CRecentFileList.h"

#include <QFileInfo>

#include "platform/framework/profile/CProfile.h"

namespace {
QString entryName(int nIndex) { return QStringLiteral("File%1").arg(nIndex + 1); }

bool sameFile(const QString& a, const QString& b)
{
    return a == b || QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}
} // namespace

void CRecentFileList::Add(const QString& sPath)
{
    if (sPath.isEmpty())
        return;
    // Removing before prepending moves a known file to the front: adding B to {A, B} gives {B, A}.
    m_entries.removeIf([&](const QString& e) { return sameFile(e, sPath); });
    m_entries.prepend(sPath);
    while (m_entries.size() > kMaxEntries)
        m_entries.removeLast();
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < m_entries.size())
        m_entries.removeAt(nIndex);
}

void CRecentFileList::ReadList(const CProfile& profile)
{
    m_entries.clear();
    const QString section = QString::fromLatin1(kSection);
    for (int i = 0; i < kMaxEntries; ++i) {
        const QString path = profile.GetProfileString(section, entryName(i));
        // A gap is skipped and later paths move up; duplicates are compared as exact text here,
        // not by sameFile.
        if (!path.isEmpty() && !m_entries.contains(path))
            m_entries.append(path);
    }
}

bool CRecentFileList::WriteList(CProfile& profile) const
{
    const QString section = QString::fromLatin1(kSection);
    bool ok = true;
    for (int i = 0; i < kMaxEntries; ++i) {
        // Unused slots are deleted, or a shortened list would bring old paths back at the next
        // ReadList.
        if (i < m_entries.size())
            ok &= profile.WriteProfileString(section, entryName(i), m_entries.at(i));
        else
            ok &= profile.DeleteProfileEntry(section, entryName(i));
    }
    return ok;
}
