/*
 * Splits path names at either separator as plain text, and finds existing entries on disk whatever
 * their case. Resolve walks a path one component at a time through FindInFolder; WritablePath
 * resolves only the folder, since the file to write need not exist yet.
 */
#include "platform/framework/files/CPathName.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {
qsizetype lastSeparator(const QString& path)
{
    // Gives -1 when there is no separator, so that FileName's + 1 starts at 0 and keeps the whole
    // name.
    return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}
} // namespace

QString CPathName::FileName(const QString& path)
{
    return path.mid(lastSeparator(path) + 1);
}

QString CPathName::Folder(const QString& path)
{
    const qsizetype sep = lastSeparator(path);
    return sep < 0 ? QString() : path.left(sep);
}

bool CPathName::HasSeparator(const QString& path) { return lastSeparator(path) >= 0; }

QString CPathName::Extension(const QString& path)
{
    const QString name = FileName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last dot counts: "a.tar.gz" gives "gz", ".profile" gives "profile" and "a." gives
    // "".
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString CPathName::Normalized(const QString& path)
{
    QString out = path;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

QString CPathName::FindInFolder(const QString& folder, const QString& name)
{
    // Takes a single component: with a separator in it, the name could lead out of folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QString();
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return QString();
}

QString CPathName::Resolve(const QString& path)
{
    const QString normalized = Normalized(path);
    if (normalized.isEmpty())
        return QString();
    if (QFileInfo::exists(normalized))
        return normalized;

    const bool absolute = normalized.startsWith(QLatin1Char('/'));
    // With /srv/data/a.txt on disk, "/srv/Data/A.TXT" moves current from "/" to "/srv",
    // "/srv/data" and "/srv/data/a.txt". The first component without a match ends the walk with
    // "".
    QString current = absolute ? QStringLiteral("/") : QString();
    const QStringList parts = normalized.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QString next;
        if (part == QLatin1String(".") || part == QLatin1String("..")) {
            next = current.isEmpty() ? part : QDir(current).filePath(part);
        } else {
            next = FindInFolder(current, part);
            if (next.isEmpty())
                return QString();
        }
        current = next;
    }
    return QFileInfo::exists(current) ? current : QString();
}

QString CPathName::WritablePath(const QString& path)
{
    if (path.trimmed().isEmpty())
        return QString();
    const QString sPath = Normalized(path.trimmed());
    const QString sFolder = Folder(sPath);
    // The folder is empty for a bare name and also for a file right under the root, such as
    // "/a.txt"; both stay as they are.
    if (sFolder.isEmpty() || QFileInfo(sFolder).isDir())
        return sPath;
    const QString sFound = Resolve(sFolder);
    // Only the folder takes the spelling on disk. The file name keeps its own case, so "A.TXT" is
    // not matched to an existing "a.txt".
    return sFound.isEmpty() ? sPath : sFound + QLatin1Char('/') + FileName(sPath);
}
