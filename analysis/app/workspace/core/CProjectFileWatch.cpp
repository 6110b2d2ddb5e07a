#include "analysis/app/workspace/core/CProjectFileWatch.h"

#include "analysis/app/workspace/core/CProjectIndex.h"
#include "platform/framework/archive/CException.h"

void CProjectFileWatch::Note(const QString& sPath, const QStringList& aSuffixes, bool bHeld, const Stamp* pIndex)
{
    m_sPath = sPath;
    m_bHeld = bHeld;
    m_index = pIndex ? *pIndex : StampOf(sPath, true);
    m_members.clear();
    for (const QString& suffix : aSuffixes)
        m_members.insert(sPath + suffix, StampOf(sPath + suffix, false));
}

void CProjectFileWatch::NoteFiles(const QStringList& aPaths)
{
    for (const QString& path : aPaths)
        if (path == m_sPath)
            m_index = StampOf(path, true);
        else
            m_members.insert(path, StampOf(path, false));
}

void CProjectFileWatch::Forget() { *this = CProjectFileWatch(); }

QStringList CProjectFileWatch::Changes(const QString& sPath, const QStringList& aSuffixes, const QStringList& aPaths) const
{
    QStringList lines;
    if (m_sPath.isEmpty() || sPath != m_sPath)
        return lines;
    const Stamp index = StampOf(sPath, true);
    if (const QString line = CFileStamp::Change(sPath, m_index, index); !line.isEmpty()) {
        lines.append(line);
        // What would be lost: the members that the index lists now and this save would not.
        try {
            QStringList added;
            for (const QString& suffix : CProjectIndex::ReadFile(sPath).m_aSuffixes)
                if (!aSuffixes.contains(suffix))
                    added.append(suffix);
            if (!added.isEmpty())
                lines.append(QStringLiteral("It now lists projects that this workspace does not hold: %1")
                                 .arg(added.join(QStringLiteral(", "))));
        } catch (const CException&) {
            // Deleted or not an index (any more): the line above says so well enough.
        }
    }
    for (const QString& path : aPaths) {
        const auto it = m_members.constFind(path);
        if (it == m_members.constEnd())
            continue;
        if (const QString line = CFileStamp::Change(path, *it, StampOf(path, false)); !line.isEmpty())
            lines.append(line);
    }
    return lines;
}
