#include "platform/framework/files/CFileStamp.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>

#include <sys/stat.h>
#include <sys/vfs.h>

namespace {
// Whether the file system of path keeps a file's inode number while the file lasts.
bool lastingInodes(const QByteArray& path)
{
    constexpr decltype(statfs::f_type) kFat = 0x4d44, kExFat = 0x2011bab0, kFuse = 0x65735546;
    struct statfs fs {};
    return ::statfs(path.constData(), &fs) == 0 && fs.f_type != kFat && fs.f_type != kExFat && fs.f_type != kFuse;
}
} // namespace

CFileStamp CFileStamp::Of(const QString& sPath, bool bHash)
{
    CFileStamp stamp;
    struct stat st {};
    if (::stat(QFile::encodeName(sPath).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.regular = S_ISREG(st.st_mode);
    if (!stamp.regular)
        return stamp;
    stamp.size = qint64(st.st_size);
    stamp.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    if (lastingInodes(QFile::encodeName(sPath))) {
        stamp.device = quint64(st.st_dev);
        stamp.inode = quint64(st.st_ino);
        stamp.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + qint64(st.st_ctim.tv_nsec);
        stamp.links = quint64(st.st_nlink);
    }
    QFile file(sPath);
    if (bHash && file.open(QIODevice::ReadOnly)) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&file);
        stamp.hash = hash.result();
    }
    return stamp;
}

bool CFileStamp::operator==(const CFileStamp& o) const
{
    // A commit gives the old file a second name and a later save removes it: that moves
    // the change time without a write.
    // Where both were hashed the bytes tell: the same bytes in place lose nothing (a save
    // that made its second name and went again leaves only the change time moved).
    const bool sameBytes = !hash.isEmpty() && hash == o.hash;
    return exists == o.exists && regular == o.regular && size == o.size && mtimeNs == o.mtimeNs && device == o.device &&
           inode == o.inode && (ctimeNs == o.ctimeNs || links != o.links || sameBytes) && hash == o.hash;
}

namespace {
QString stampText(const CFileStamp& stamp)
{
    if (!stamp.regular)
        return QStringLiteral("no regular file");
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(stamp.mtimeNs / 1000000);
    return QStringLiteral("%1 bytes of %2").arg(stamp.size).arg(time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
}
} // namespace

QString CFileStamp::Change(const QString& sPath, const CFileStamp& was, const CFileStamp& now)
{
    if (was == now)
        return QString();
    if (!was.exists)
        return QStringLiteral("%1: made since (%2)").arg(sPath, stampText(now));
    if (!now.exists)
        return QStringLiteral("%1: deleted since").arg(sPath);
    if (was.size == now.size && was.mtimeNs == now.mtimeNs && was.hash != now.hash)
        return QStringLiteral("%1: other bytes (%2)").arg(sPath, stampText(now));
    if (was.size == now.size && was.mtimeNs == now.mtimeNs)
        return QStringLiteral("%1: written since, with the same size and time (%2)").arg(sPath, stampText(now));
    return QStringLiteral("%1: written since (was %2, now %3)").arg(sPath, stampText(was), stampText(now));
}
