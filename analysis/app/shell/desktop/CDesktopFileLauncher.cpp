/*
 * Passes the path to CDesktopOpen::File and returns its result unchanged.
 */
#include "analysis/app/shell/desktop/CDesktopFileLauncher.h"

#include "platform/framework/gui/CDesktopOpen.h"

bool CDesktopFileLauncher::OpenWithAssociatedProgram(const QString& sPath)
{
    return CDesktopOpen::File(sPath);
}
