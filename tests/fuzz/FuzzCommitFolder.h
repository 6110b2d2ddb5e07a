#pragma once
// The folder of members that the commit record target reads records in, laid the same for
// its seeds: out/pump-job.vqa, an index of .001 and .003, those members, and .002 a link to
// ../outside/lab-notes.txt (another user's where the process is root), as the folder of the
// finding of a record that removed the file outside through that link. Neither index names
// .002: a record of a save of the others can then be completed or undone, as a reader
// leaves alone one whose index names a member that is another user's link.
// The new bytes of a name are what a save of it writes, and what a temporary that a put
// line of a record names holds.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <unistd.h>

#include "analysis/app/workspace/core/CProjectIndex.h"

namespace vt::fuzz::commitfolder {

inline const char kProject[] = "pump-job.vqa";
inline const QByteArray kNotes = "Lab notes of 2026-12-01: calibrator 94.0 dB, all microphones within 0.2 dB.\n";

inline QByteArray indexOf(const QStringList& suffixes)
{
    CProjectIndex index;
    index.m_aSuffixes = suffixes;
    index.m_sTitle = QString::fromLatin1(kProject);
    return index.ToBytes();
}

inline QByteArray OldBytes(const QString& name)
{
    if (name == QLatin1String(kProject))
        return indexOf({QStringLiteral(".001"), QStringLiteral(".003")});
    return "old " + name.toUtf8();
}

// The new index names .001 and .004 (.003 removed).
inline QByteArray NewBytes(const QString& name)
{
    if (name == QLatin1String(kProject))
        return indexOf({QStringLiteral(".001"), QStringLiteral(".004")});
    return "new " + name.toUtf8();
}

inline bool put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Lays root/out and root/outside afresh; false when it could not.
inline bool Lay(const QString& root)
{
    for (const char* sub : {"out", "outside"}) {
        QDir dir(root + QLatin1Char('/') + QLatin1String(sub));
        if (dir.exists() && !dir.removeRecursively())
            return false;
        if (!QDir().mkpath(dir.path()))
            return false;
    }
    const QString out = root + QStringLiteral("/out/");
    const QString link = out + QLatin1String(kProject) + QStringLiteral(".002");
    bool ok = put(root + QStringLiteral("/outside/lab-notes.txt"), kNotes) &&
              put(out + QLatin1String(kProject), OldBytes(QString::fromLatin1(kProject)));
    for (const char* suffix : {".001", ".003"}) {
        const QString name = QLatin1String(kProject) + QLatin1String(suffix);
        ok = ok && put(out + name, OldBytes(name));
    }
    ok = ok && QFile::link(QStringLiteral("../outside/lab-notes.txt"), link);
    if (ok && ::geteuid() == 0)
        ok = ::lchown(QFile::encodeName(link).constData(), 65534, 65534) == 0;
    return ok;
}

// Each temporary that a put line of record names beside out/, holding the new bytes of its name.
inline void LayTemporaries(const QString& root, const QByteArray& record)
{
    for (const QByteArray& line : record.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() < 7 || f[0] != "put")
            continue;
        const QByteArray name = QByteArray::fromPercentEncoding(f[1]);
        const QByteArray temp = QByteArray::fromPercentEncoding(f[2]);
        if (temp.contains('/') || temp.isEmpty() || temp == "." || temp == ".." || !temp.startsWith(kProject))
            continue;
        const QString path = root + QStringLiteral("/out/") + QFile::decodeName(temp);
        if (!QFileInfo::exists(path))
            (void)put(path, NewBytes(QFile::decodeName(name)));
    }
}

} // namespace vt::fuzz::commitfolder
