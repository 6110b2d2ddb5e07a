/*
 * Finds a program file in a folder, starts it through the given launcher and reports what went
 * wrong. Start only returns a result, for callers with their own error report; Launch wraps it and
 * shows a message for both kinds of failure. A path from Find is tested again by Start, which also
 * covers paths that come from elsewhere.
 */
#include "analysis/app/shell/desktop/CExternalProgram.h"

#include <QDir>
#include <QFileInfo>

#include "analysis/app/shell/desktop/IProgramLauncher.h"
#include "platform/framework/prompts/CPromptService.h"

namespace {
// The isFile test is needed because a folder can carry the executable permission too.
bool isProgram(const QFileInfo& info) { return info.isFile() && info.isExecutable(); }

void report(const QString& sReason, const QString& sPath)
{
    AfxMessageBox(QStringLiteral("%1\n%2").arg(sReason, QDir::toNativeSeparators(sPath)), MB_OK | MB_ICONINFORMATION);
}
} // namespace

QString CExternalProgram::Find(const QString& sFolder, const QString& sBaseName)
{
    // An empty folder name would make QDir search the current directory.
    if (sFolder.isEmpty() || sBaseName.isEmpty())
        return QString();
    const QString exe = sBaseName + QStringLiteral(".exe");
    // For "Mirelda" the first loop takes "Mirelda" or "Mirelda.exe"; only if neither is there does
    // the second accept a name such as "mirelda.EXE".
    const QFileInfoList entries = QDir(sFolder).entryInfoList(QDir::Files | QDir::Executable);
    // An exact name first, then the same name in another case.
    for (const QFileInfo& info : entries)
        if ((info.fileName() == sBaseName || info.fileName() == exe) && isProgram(info))
            return info.absoluteFilePath();
    for (const QFileInfo& info : entries)
        if ((info.fileName().compare(sBaseName, Qt::CaseInsensitive) == 0
             || info.fileName().compare(exe, Qt::CaseInsensitive) == 0)
            && isProgram(info))
            return info.absoluteFilePath();
    return QString();
}

CExternalProgram::Result CExternalProgram::Start(IProgramLauncher* pLauncher, const QString& sPath,
                                                 const QStringList& arguments, QString* pError)
{
    if (sPath.isEmpty() || !isProgram(QFileInfo(sPath)))
        return missing;
    QString sError;
    // Without a launcher the result is failed, not missing, with the general text below as its
    // reason.
    if (pLauncher && pLauncher->StartDetached(sPath, arguments, &sError))
        return started;
    if (pError)
        *pError = sError.isEmpty() ? QStringLiteral("The program could not be started.") : sError;
    return failed;
}

void CExternalProgram::ReportMissing(const QString& sMissingText, const QString& sLookedFor)
{
    report(sMissingText, sLookedFor);
}

bool CExternalProgram::Launch(IProgramLauncher* pLauncher, const QString& sPath, const QStringList& arguments,
                              const QString& sMissingText, const QString& sLookedFor)
{
    QString sError;
    switch (Start(pLauncher, sPath, arguments, &sError)) {
    case started: return true;
    case missing: ReportMissing(sMissingText, sPath.isEmpty() ? sLookedFor : sPath); return false;
    case failed: break;
    }
    // Start has set sError to a text that is not empty whenever it returns failed.
    report(sError, sPath);
    return false;
}
