#pragma once
// A FAT or exFAT file system of its own for a test: a new image file, formatted and
// mounted at an empty folder, for root or for the user a stick is mounted for (every file
// then belongs to that user), unmounted when it goes. FAT: the kernel's vfat through a
// loop device where the kernel has it and the test runs as root, else fusefat. exFAT: the
// kernel's exfat the same way, else exfat-fuse, which takes a block device: a loop device
// of the image. Mount's answer names why there is none.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace vt::killsave {

enum class StickKind { fat, exfat };

class FatMount {
public:
    FatMount() = default;
    FatMount(const FatMount&) = delete;
    FatMount& operator=(const FatMount&) = delete;
    ~FatMount() { Unmount(); }

    // "" when a file system of kind, 64 MB, is mounted at folder, its files owned by owner
    // (-1: the test's own user), else why not.
    QString Mount(const QString& image, const QString& folder, StickKind kind = StickKind::fat, int owner = -1)
    {
        const bool exfat = kind == StickKind::exfat;
        const QString mkfs = tool(exfat ? QStringLiteral("mkfs.exfat") : QStringLiteral("mkfs.vfat"));
        if (mkfs.isEmpty())
            return exfat ? QStringLiteral("mkfs.exfat is not installed (Debian's exfatprogs)")
                         : QStringLiteral("mkfs.vfat is not installed (Debian's dosfstools)");
        QFile f(image);
        if (!f.open(QIODevice::WriteOnly) || !f.resize(qint64(64) << 20))
            return QStringLiteral("no image file at ") + image;
        f.close();
        QString out;
        if (run(mkfs, {image}, &out) != 0)
            return QFileInfo(mkfs).fileName() + QStringLiteral(" failed: ") + out;
        m_folder = folder;
        // For another user: the files are theirs, and others than the mounting user may
        // reach a FUSE mount.
        QStringList options;
        if (owner >= 0)
            options << QStringLiteral("uid=%1").arg(owner) << QStringLiteral("gid=%1").arg(owner);
        const QString kernelType = exfat ? QStringLiteral("exfat") : QStringLiteral("vfat");
        QFile filesystems(QStringLiteral("/proc/filesystems"));
        const bool inKernel = filesystems.open(QIODevice::ReadOnly) && filesystems.readAll().contains("\t" + kernelType.toLatin1() + "\n");
        if (inKernel && ::geteuid() == 0
            && run(QStringLiteral("mount"), {QStringLiteral("-t"), kernelType, QStringLiteral("-o"),
                                             (QStringList{QStringLiteral("loop")} + options).join(QLatin1Char(',')), image, folder},
                   &out) == 0
            && mounted())
            return QString();
        if (owner >= 0)
            options << QStringLiteral("allow_other");
        const QString fuse = tool(exfat ? QStringLiteral("mount.exfat-fuse") : QStringLiteral("fusefat"));
        if (fuse.isEmpty())
            return QStringLiteral("the kernel has no %1 for this test and %2 is not installed").arg(kernelType,
                                                                                                   exfat ? QStringLiteral("exfat-fuse")
                                                                                                         : QStringLiteral("fusefat"));
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            return QFileInfo(fuse).fileName() + QStringLiteral(" needs /dev/fuse, which this machine does not let the test use");
        QString device = image;
        if (exfat) {
            if (::geteuid() != 0)
                return QStringLiteral("exfat-fuse mounts a block device, and only root may set up a loop device of the image");
            if (run(QStringLiteral("losetup"), {QStringLiteral("--find"), QStringLiteral("--show"), image}, &out) != 0
                || !out.startsWith(QLatin1String("/dev/")))
                return QStringLiteral("no loop device of the image could be set up: ") + out;
            m_loop = device = out;
        } else {
            options.prepend(QStringLiteral("rw+"));
        }
        // Both return once the file system is mounted.
        QStringList args;
        if (!options.isEmpty())
            args << QStringLiteral("-o") << options.join(QLatin1Char(','));
        if (run(fuse, args << device << folder, &out) != 0 || !mounted())
            return QFileInfo(fuse).fileName() + QStringLiteral(" could not mount the image: ") + out;
        m_fuse = true;
        return QString();
    }

    // Unmounted, and its loop device let go; it may mount again.
    void Unmount()
    {
        QString out;
        if (!m_folder.isEmpty() && mounted()) {
            const QString fusermount = m_fuse ? tool(QStringLiteral("fusermount3")).isEmpty() ? tool(QStringLiteral("fusermount"))
                                                                                               : tool(QStringLiteral("fusermount3"))
                                              : QString();
            if (!fusermount.isEmpty())
                run(fusermount, {QStringLiteral("-u"), m_folder}, &out);
            else
                run(QStringLiteral("umount"), {m_folder}, &out);
        }
        // Our loop device only; one still held is let go by the kernel when its last user ends.
        if (!m_loop.isEmpty())
            run(QStringLiteral("losetup"), {QStringLiteral("--detach"), m_loop}, &out);
        m_folder.clear();
        m_loop.clear();
        m_fuse = false;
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
    QString m_folder;
    QString m_loop;
    bool m_fuse = false;
};

} // namespace vt::killsave
