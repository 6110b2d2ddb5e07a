#pragma once
// Reads a trace of strace -f -y (openat, fsync, fdatasync, link, linkat, rename, renameat,
// renameat2; names relative to a folder's descriptor joined to it) and tells, for every file that took a name under a folder, whether its bytes
// were synced before and its folder after: the order a power cut needs.
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vt::killsave {

struct SyncOrder {
    QStringList named;  // the names files took, in the order they took them
    QStringList faults; // "<name>: ..." for each that missed a sync
};

namespace detail {

// The paths of a call's arguments, unescaped as far as paths here need; a name relative to
// a folder's descriptor (strace -y shows "5</the/folder>") is joined to that folder.
inline QStringList quoted(const QString& args)
{
    QStringList out;
    static const QRegularExpression string(
        QStringLiteral("(?:\\d+<((?:[^>\\\\]|\\\\.)*)>, )?\"((?:[^\"\\\\]|\\\\.)*)\""));
    for (auto it = string.globalMatch(args); it.hasNext();) {
        const auto m = it.next();
        QString path = m.captured(2).replace(QStringLiteral("\\\""), QStringLiteral("\""));
        if (!m.captured(1).isEmpty() && !path.startsWith(QLatin1Char('/')))
            path = m.captured(1) + QLatin1Char('/') + path;
        out.append(path);
    }
    return out;
}

// The call's arguments with each name relative to a folder's descriptor joined to it.
inline QString joinedArgs(const QString& args)
{
    static const QRegularExpression relative(QStringLiteral("\\d+<((?:[^>\\\\]|\\\\.)*)>, \"(?!/)"));
    QString out = args;
    return out.replace(relative, QStringLiteral("\"\\1/"));
}

inline QString folderOf(const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/'))); }

} // namespace detail

// The files of the folders under root (and below them) are checked, named from root;
// our temporary names ("<name>.~<hex>") are not.
inline SyncOrder CheckSyncOrder(const QString& tracePath, const QString& under, const QStringList& folders)
{
    using namespace detail;
    SyncOrder order;
    QFile trace(tracePath);
    if (!trace.open(QIODevice::ReadOnly)) {
        order.faults.append(QStringLiteral("no trace at ") + tracePath);
        return order;
    }
    static const QRegularExpression call(QStringLiteral("^(\\d+) +(\\w+)\\((.*)\\) += (-?\\d+)(?:<([^>]*)>)?"));
    static const QRegularExpression unfinished(QStringLiteral("^(\\d+) +(.*) <unfinished \\.\\.\\.>$"));
    static const QRegularExpression resumed(QStringLiteral("^(\\d+) +<\\.\\.\\. \\w+ resumed>(.*)$"));
    static const QRegularExpression fdArg(QStringLiteral("^(\\d+)<([^>]*)>"));
    static const QRegularExpression temporary(QStringLiteral("\\.~[0-9a-f]{1,8}$"));
    QMap<QString, QString> begun;   // pid: the start of its unfinished call
    QMap<int, QString> fdFile;      // fd: the file it is open on, as strace shows it
    QMap<QString, QString> fileOf;  // name: the file under it (a file linked from an fd)
    QSet<QString> synced;           // files synced so far
    QMap<QString, int> folderSync;  // folder: the last line that synced it
    struct Named {
        QString name;
        int line;
    };
    QList<Named> named;
    const QString root = under.endsWith(QLatin1Char('/')) ? under : under + QLatin1Char('/');
    const auto checked = [&](const QString& path) {
        for (const QString& folder : folders)
            if (path.startsWith(root + folder + QLatin1Char('/')))
                return true;
        return false;
    };
    const auto fileUnder = [&](const QString& name) { return fileOf.value(name, name); };
    int n = 0;
    for (const QByteArray& bytes : trace.readAll().split('\n')) {
        ++n;
        QString line = QString::fromLocal8Bit(bytes);
        if (const auto m = unfinished.match(line); m.hasMatch()) {
            begun[m.captured(1)] = m.captured(1) + QLatin1Char(' ') + m.captured(2);
            continue;
        }
        if (const auto m = resumed.match(line); m.hasMatch())
            line = begun.take(m.captured(1)) + m.captured(2);
        const auto m = call.match(line);
        if (!m.hasMatch() || (m.captured(4) != QLatin1String("0") && !m.captured(2).startsWith(QLatin1String("open"))))
            continue;
        const QString name = m.captured(2);
        const QString args = m.captured(3);
        const QStringList paths = quoted(args);
        if (name.startsWith(QLatin1String("open"))) {
            if (!m.captured(5).isEmpty())
                fdFile[m.captured(4).toInt()] = m.captured(5);
        } else if (name == QLatin1String("fsync") || name == QLatin1String("fdatasync")) {
            if (const auto fd = fdArg.match(args); fd.hasMatch()) {
                synced.insert(fd.captured(2));
                fdFile[fd.captured(1).toInt()] = fd.captured(2);
                folderSync[fd.captured(2)] = n;
            }
        } else if ((name == QLatin1String("link") || name == QLatin1String("linkat")) && paths.size() == 2) {
            static const QRegularExpression procFd(QStringLiteral("^/proc/self/fd/(\\d+)$"));
            const auto fd = procFd.match(paths[0]);
            fileOf[paths[1]] = fd.hasMatch() ? fdFile.value(fd.captured(1).toInt()) : fileUnder(paths[0]);
            if (!temporary.match(paths[1]).hasMatch() && checked(paths[1])) {
                if (!synced.contains(fileOf[paths[1]]) && !synced.contains(paths[1]))
                    order.faults.append(paths[1] + QStringLiteral(": linked from a file not synced (line %1)").arg(n));
                named.append({paths[1], n});
            }
        } else if (name.startsWith(QLatin1String("rename")) && paths.size() == 2) {
            if (!temporary.match(paths[1]).hasMatch() && checked(paths[1])) {
                if (!synced.contains(fileUnder(paths[0])) && !synced.contains(paths[0]))
                    order.faults.append(paths[1] + QStringLiteral(": renamed from %1, not synced (line %2)").arg(paths[0]).arg(n));
                named.append({paths[1], n});
            }
            fileOf[paths[1]] = fileUnder(paths[0]);
        }
    }
    for (const Named& k : named) {
        order.named.append(k.name.mid(root.size()));
        if (folderSync.value(folderOf(k.name), 0) <= k.line)
            order.faults.append(k.name + QStringLiteral(": its folder is not synced after line %1").arg(k.line));
    }
    return order;
}

} // namespace vt::killsave
