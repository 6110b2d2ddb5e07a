#include "analysis/app/workspace/core/CProjectFileWatch.h"

#include <QDir>
#include <QFileInfo>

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
    // Every member file that lies beside it, also those the index does not list (a job's
    // target is noted with none): a save then names each member that another program
    // wrote or made since, not the index alone.
    const QFileInfo info(sPath);
    const QString sName = info.fileName();
    for (const QString& name : info.dir().entryList({sName + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = sPath + name.mid(sName.size());
        if (CProjectIndex::IsValidSuffix(name.mid(sName.size())) && !m_members.contains(path))
            m_members.insert(path, StampOf(path, false));
    }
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
        // A member file that was not there when the project file was noted was absent then.
        const auto it = m_members.constFind(path);
        const bool isMember = path.startsWith(sPath) && CProjectIndex::IsValidSuffix(path.mid(sPath.size()));
        if (it == m_members.constEnd() && !isMember)
            continue;
        const Stamp now = StampOf(path, false);
        // What is not a file there is not another program's save: the save tells of it.
        if (it == m_members.constEnd() && !now.regular)
            continue;
        const Stamp was = it == m_members.constEnd() ? Stamp() : *it;
        if (const QString line = CFileStamp::Change(path, was, now); !line.isEmpty())
            lines.append(line);
    }
    return lines;
}
