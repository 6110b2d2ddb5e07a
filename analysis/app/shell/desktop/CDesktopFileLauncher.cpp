#include "analysis/app/shell/desktop/CDesktopFileLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool CDesktopFileLauncher::OpenWithAssociatedProgram(const QString& sPath)
{
    if (sPath.isEmpty() || !QFileInfo::exists(sPath))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(sPath).absoluteFilePath()));
}
