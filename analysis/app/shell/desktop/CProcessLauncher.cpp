/*
 * Starts a program detached through QProcess and passes on its error text on failure.
 */
#include "analysis/app/shell/desktop/CProcessLauncher.h"

#include <QProcess>

bool CProcessLauncher::StartDetached(const QString& sProgram, const QStringList& arguments, QString* pError)
{
    QProcess process;
    process.setProgram(sProgram);
    process.setArguments(arguments);
    // Keeps the started program from reading this program's standard input.
    process.setStandardInputFile(QProcess::nullDevice());
    if (process.startDetached())
        return true;
    if (pError)
        *pError = process.errorString();
    return false;
}
