// The commit record beside a project file (out/pump-job.vqa.saving), read as File > Open,
// a job and every save read it first (CWorkspace::ResolveRecordOf), in a real folder of
// members, one of them a link to a file outside it (FuzzCommitFolder.h); each temporary a
// put line names holds the new bytes of its file. The input is the record; one without a
// right "end" line gets one, so that its lines are read. Whatever it says, no file outside
// the folder is opened, changed or removed (the link is another user's where the process
// is root; else a record that names the outside folder may reach it), the link stays, and
// a record that is refused leaves every file as it was, the record included (so does one
// whose files are neither all new nor all old); one that is obeyed leaves every member
// its index names.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "analysis/app/workspace/core/CProjectIndex.h"
#include "analysis/app/workspace/core/CWorkspace.h"
#include "platform/framework/archive/CException.h"
#include "tests/fuzz/FuzzCommitFolder.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// What a file is: kind, inode, size, time and bytes, or a link's target.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = folder + QLatin1Char('/') + name;
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        QByteArray what = QByteArray::number(st.st_mode) + ' ' + QByteArray::number(qulonglong(st.st_ino)) + ' ' +
                          QByteArray::number(qlonglong(st.st_size)) + ' ' + QByteArray::number(qlonglong(st.st_mtim.tv_nsec));
        if (S_ISLNK(st.st_mode)) {
            what += " -> " + QFile::encodeName(QFileInfo(path).symLinkTarget());
        } else if (S_ISREG(st.st_mode)) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                what += ' ' + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
        }
        files.insert(name, what);
    }
    return files;
}

QByteArray hashOf(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

// The input as a record: as it is when its last line is a right "end" line, else with one.
QByteArray recordOf(QByteArray input)
{
    if (input.endsWith('\n')) {
        const qsizetype start = input.lastIndexOf('\n', input.size() - 2) + 1;
        if (input.mid(start) == "end " + hashOf(input.left(start)) + '\n')
            return input;
    } else {
        input += '\n';
    }
    return input + "end " + hashOf(input) + '\n';
}

} // namespace

VT_FUZZ_TARGET(commit_record)
{
    namespace cf = vt::fuzz::commitfolder;
    static const QString root = vt::fuzz::ScratchPath("commit_record");
    VT_FUZZ_CHECK(QDir().mkpath(root) && cf::Lay(root));
    const QString out = root + QStringLiteral("/out");
    const QString outside = root + QStringLiteral("/outside");
    const QString link = out + QLatin1Char('/') + QLatin1String(cf::kProject) + QStringLiteral(".002");
    const QByteArray record = recordOf(vt::fuzz::Bytes(data, size));
    cf::LayTemporaries(root, record);
    const QString recordPath = out + QLatin1Char('/') + QLatin1String(cf::kProject) + QStringLiteral(".saving");
    VT_FUZZ_CHECK(cf::put(recordPath, record));
    const QMap<QString, QByteArray> before = snapshot(out), outsideBefore = snapshot(outside);
    const QByteArray linkBefore = before.value(QFileInfo(link).fileName());

    // Every opening, change and removal of a file outside.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    VT_FUZZ_CHECK(watch >= 0 && ::inotify_add_watch(watch, QFile::encodeName(outside).constData(), IN_ALL_EVENTS) >= 0);
    const FileWrite::Resolution r = CWorkspace::ResolveRecordOf(out + QLatin1Char('/') + QLatin1String(cf::kProject));
    char events[4096];
    const bool reached = ::read(watch, events, sizeof events) > 0;
    ::close(watch);

    const bool mayReachOutside = ::geteuid() != 0 && record.contains(QFile::encodeName(outside).toPercentEncoding());
    if (!mayReachOutside) {
        VT_FUZZ_CHECK(!reached);
        VT_FUZZ_CHECK(snapshot(outside) == outsideBefore);
    }
    const QMap<QString, QByteArray> after = snapshot(out);
    VT_FUZZ_CHECK(after.value(QFileInfo(link).fileName()) == linkBefore);
    // A record whose files another program changed since is refused as well: nothing moves.
    if (r.outcome == FileWrite::Resolution::unusable || r.outcome == FileWrite::Resolution::busy)
        VT_FUZZ_CHECK(after == before);
    // Else the record is gone, and what it left holds every member its index names.
    if (r.outcome == FileWrite::Resolution::completed || r.outcome == FileWrite::Resolution::undone) {
        VT_FUZZ_CHECK(!after.contains(QFileInfo(recordPath).fileName()));
        QFile index(out + QLatin1Char('/') + QLatin1String(cf::kProject));
        if (index.open(QIODevice::ReadOnly)) {
            try {
                for (const QString& suffix : CProjectIndex::FromBytes(index.readAll(), QLatin1String(cf::kProject)).m_aSuffixes)
                    VT_FUZZ_CHECK(QFileInfo(out + QLatin1Char('/') + QLatin1String(cf::kProject) + suffix).isFile());
            } catch (const CException&) {
                VT_FUZZ_CHECK(false);
            }
        }
    }
    return 0;
}
