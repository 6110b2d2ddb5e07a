/*
 * Works out the per-user, machine-wide and data folders from one replaceable root, or from the
 * standard locations of QStandardPaths while that root is empty. The folder methods take a copy of
 * the root under the mutex and build on that copy, so a SetRoot on another thread changes the next
 * call, not one under way. Paths are worked out anew at each call.
 */
#include "platform/framework/files/CAppFolders.h"

#include <QDir>
#include <QStandardPaths>

#include <mutex>

namespace {
std::mutex s_appFoldersMutex;
QString s_root;

QString root()
{
    std::lock_guard lock(s_appFoldersMutex);
    return s_root;
}

QString maker() { return QString::fromLatin1(CAppFolders::kMaker); }
} // namespace

QString CAppFolders::UserConfigDir()
{
    const QString r = root();
    if (!r.isEmpty())
        return r + QStringLiteral("/config/") + maker();
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::currentPath();
    return base + QLatin1Char('/') + maker();
}

QString CAppFolders::SystemConfigDir()
{
    const QString r = root();
    if (!r.isEmpty())
        return r + QStringLiteral("/system/") + maker();
    // The last of the config locations is the machine-wide one (/etc/xdg, ProgramData).
    const QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QString base;
    // There is no break, so a later folder replaces an earlier one: of /home/u/.config, /opt/xdg
    // and /etc/xdg the last is taken. A list with only the user's folder leaves base empty for the
    // fallback.
    for (const QString& dir : all) {
        if (dir != user)
            base = dir;
    }
    if (base.isEmpty())
        base = QStringLiteral("/etc/xdg");
    return base + QLatin1Char('/') + maker();
}

QString CAppFolders::UserProfileFile(const QString& appName)
{
    return UserConfigDir() + QLatin1Char('/') + appName + QStringLiteral(".ini");
}

QString CAppFolders::MachineProfileFile()
{
    return SystemConfigDir() + QStringLiteral("/Machine.ini");
}

QString CAppFolders::DataDir()
{
    const QString r = root();
    QString base = r.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                               : r + QStringLiteral("/data");
    // Only a missing standard location gets here: under a root, base ends in "/data".
    if (base.isEmpty())
        base = QDir::currentPath();
    const QString dir = base + QStringLiteral("/Vantora");
    QDir().mkpath(dir); // a failure leaves the name in use
    return dir;
}

void CAppFolders::SetRoot(const QString& newRoot)
{
    std::lock_guard lock(s_appFoldersMutex);
    s_root = newRoot;
}

QString CAppFolders::Root() { return root(); }
