#pragma once
// A FAT file system of its own for a test: a new image file, formatted and mounted at an
// empty folder (the kernel's vfat through a loop device where the kernel has it and the
// test runs as root, else fusefat), unmounted when it goes. Mount's answer names why
// there is none.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace vt::killsave {

class FatMount {
public:
    FatMount() = default;
    FatMount(const FatMount&) = delete;
    FatMount& operator=(const FatMount&) = delete;
    ~FatMount() { unmount(); }

    // "" when a FAT file system of 64 MB is mounted at folder, else why not.
    QString Mount(const QString& image, const QString& folder)
    {
        const QString mkfs = tool(QStringLiteral("mkfs.vfat"));
        if (mkfs.isEmpty())
            return QStringLiteral("mkfs.vfat is not installed (Debian's dosfstools)");
        QFile f(image);
        if (!f.open(QIODevice::WriteOnly) || !f.resize(qint64(64) << 20))
            return QStringLiteral("no image file at ") + image;
        f.close();
        QString out;
        if (run(mkfs, {image}, &out) != 0)
            return QStringLiteral("mkfs.vfat failed: ") + out;
        m_folder = folder;
        QFile filesystems(QStringLiteral("/proc/filesystems"));
        const bool vfat = filesystems.open(QIODevice::ReadOnly) && filesystems.readAll().contains("\tvfat\n");
        if (vfat && ::geteuid() == 0 && run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("vfat"), QStringLiteral("-o"),
                                                                       QStringLiteral("loop"), image, folder}, &out) == 0
            && mounted())
            return QString();
        const QString fusefat = tool(QStringLiteral("fusefat"));
        if (fusefat.isEmpty())
            return QStringLiteral("the kernel has no vfat for this test and fusefat is not installed");
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            return QStringLiteral("fusefat needs /dev/fuse, which this machine does not let the test use");
        // fusefat returns once the file system is mounted.
        if (run(fusefat, {QStringLiteral("-o"), QStringLiteral("rw+"), image, folder}, &out) != 0 || !mounted())
            return QStringLiteral("fusefat could not mount the image: ") + out;
        m_fuse = true;
        return QString();
    }

private:
    static QString tool(const QString& name)
    {
        const QString found = QStandardPaths::findExecutable(name);
        return found.isEmpty() ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                               : found;
    }
    static int run(const QString& program, const QStringList& args, QString* pOut)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished(5000);
            return -1;
        }
        *pOut = QString::fromLocal8Bit(p.readAll()).trimmed();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    bool mounted() const
    {
        struct stat inner {}, outer {};
        return ::stat(QFile::encodeName(m_folder).constData(), &inner) == 0 &&
               ::stat(QFile::encodeName(QFileInfo(m_folder).absolutePath()).constData(), &outer) == 0 &&
               inner.st_dev != outer.st_dev;
    }
    void unmount()
    {
        if (m_folder.isEmpty() || !mounted())
            return;
        QString out;
        const QString fusermount = m_fuse ? tool(QStringLiteral("fusermount3")).isEmpty() ? tool(QStringLiteral("fusermount"))
                                                                                           : tool(QStringLiteral("fusermount3"))
                                          : QString();
        if (!fusermount.isEmpty())
            run(fusermount, {QStringLiteral("-u"), m_folder}, &out);
        else
            run(QStringLiteral("umount"), {m_folder}, &out);
    }

    QString m_folder;
    bool m_fuse = false;
};

} // namespace vt::killsave
