#pragma once
// Places where a write fails for a real reason, also for a test run as root (which may
// write into any folder whatever its permissions): a small tmpfs that is full, one that
// is mounted read-only, and a "folder" that is a file. Mounting needs root; without it
// the full disk is /dev/full (written in place) and a read-only folder is one without
// write permission, which only holds for other users than root.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>

#include <sys/mount.h>
#include <unistd.h>

namespace vt::test {

class FaultyFolders {
public:
    FaultyFolders()
    {
        m_bMounted = ::geteuid() == 0 && mountAt(QStringLiteral("full"), 0) && mountAt(QStringLiteral("ro"), MS_RDONLY);
        if (m_bMounted) {
            Fill();
        } else {
            QDir(m_dir.path()).mkpath(QStringLiteral("ro"));
            QFile::setPermissions(m_dir.filePath(QStringLiteral("ro")), QFile::ReadOwner | QFile::ExeOwner);
        }
        QFile file(m_dir.filePath(QStringLiteral("plainfile")));
        if (file.open(QIODevice::WriteOnly))
            file.write("not a folder");
    }
    ~FaultyFolders()
    {
        for (const QString& name : m_mounts)
            ::umount2(QFile::encodeName(m_dir.filePath(name)).constData(), MNT_DETACH);
        QFile::setPermissions(m_dir.filePath(QStringLiteral("ro")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    FaultyFolders(const FaultyFolders&) = delete;
    FaultyFolders& operator=(const FaultyFolders&) = delete;

    // A file on a full disk.
    QString FullDisk(const QString& name) const
    {
        return m_bMounted ? m_dir.filePath(QStringLiteral("full/") + name) : QStringLiteral("/dev/full");
    }
    // A file in a folder that may not be written; empty when there is none for root.
    QString ReadOnly(const QString& name) const
    {
        if (!m_bMounted && ::geteuid() == 0)
            return QString();
        return m_dir.filePath(QStringLiteral("ro/") + name);
    }
    // A file in a "folder" that is a file.
    QString UnderAFile(const QString& name) const { return m_dir.filePath(QStringLiteral("plainfile/") + name); }
    bool Mounted() const { return m_bMounted; }
    // The small disk: room for about bytes more, or full to its last byte again.
    void Free(qint64 bytes) const
    {
        const QString fill = m_dir.filePath(QStringLiteral("full/fill"));
        QFile::resize(fill, std::max<qint64>(0, QFileInfo(fill).size() - bytes));
    }
    void Fill() const
    {
        QFile fill(m_dir.filePath(QStringLiteral("full/fill")));
        if (fill.open(QIODevice::Append | QIODevice::Unbuffered))
            while (fill.write(QByteArray(512, 'x')) > 0) {
            }
    }

private:
    bool mountAt(const QString& name, unsigned long flags)
    {
        QDir(m_dir.path()).mkpath(name);
        const QByteArray target = QFile::encodeName(m_dir.filePath(name));
        if (::mount("tmpfs", target.constData(), "tmpfs", flags, "size=64k") != 0)
            return false;
        m_mounts.append(name);
        return true;
    }

    QTemporaryDir m_dir;
    QStringList m_mounts;
    bool m_bMounted = false;
};

} // namespace vt::test
