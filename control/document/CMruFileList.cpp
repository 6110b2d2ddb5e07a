/*
 * Keeps the recently used paths in one list ordered by age: adding moves a path to the front and
 * drops the tail, and position n - 1 maps to the profile entry File n. Changes reach the profile
 * only through WriteList, so a caller has to write after adding or removing.
 */
#include "control/document/CMruFileList.h"

#include <QFileInfo>

#include "platform/framework/CProfile.h"

namespace {
QString entryName(int n) { return QStringLiteral("File%1").arg(n); }

bool samePath(const QString& a, const QString& b)
{
    // Both paths are made absolute but links are not resolved, so two names of one file stay two
    // entries.
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}
} // namespace

void CMruFileList::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    m_entries.removeIf([&](const QString& e) { return samePath(e, path); });
    m_entries.prepend(path);
    while (m_entries.size() > kMaxEntries)
        m_entries.removeLast();
}

void CMruFileList::Remove(int index)
{
    if (index >= 0 && index < m_entries.size())
        m_entries.removeAt(index);
}

void CMruFileList::ReadList(const CProfile& profile)
{
    m_entries.clear();
    for (int n = 1; n <= kMaxEntries; ++n) {
        const QString path = profile.GetProfileString(QString::fromLatin1(kSection), entryName(n));
        if (!path.isEmpty() && !m_entries.contains(path))
            m_entries.append(path);
    }
}

bool CMruFileList::WriteList(CProfile& profile) const
{
    bool ok = true;
    for (int n = 1; n <= kMaxEntries; ++n) {
        const QString path = m_entries.value(n - 1);
        const QString section = QString::fromLatin1(kSection);
        // Entries past the list's end are deleted, or a shortened list would bring old paths back
        // at the next read.
        ok &= path.isEmpty() ? profile.DeleteProfileEntry(section, entryName(n))
                             : profile.WriteProfileString(section, entryName(n), path);
    }
    return ok;
}
