#include "platform/framework/gui/CDesktopOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

bool CDesktopOpen::File(const QString& sPath)
{
    if (sPath.isEmpty() || !QFileInfo::exists(sPath))
        return false;
    const QString sAbsolute = QFileInfo(sPath).absoluteFilePath();
    const QString sOpener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (sOpener.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(sAbsolute));

    // No parent: a process still running when this program ends is left running (it may
    // be the spreadsheet program), where a parent's destructor would kill it.
    auto* pProcess = new QProcess;
    pProcess->setStandardInputFile(QProcess::nullDevice());
    pProcess->setStandardOutputFile(QProcess::nullDevice());
    pProcess->setStandardErrorFile(QProcess::nullDevice());
    pProcess->start(sOpener, {sAbsolute});
    if (!pProcess->waitForStarted(kExitBoundMs)) {
        delete pProcess;
        return false;
    }
    if (pProcess->waitForFinished(kExitBoundMs)) {
        const bool bOpened = pProcess->exitStatus() == QProcess::NormalExit && pProcess->exitCode() == 0;
        delete pProcess;
        return bOpened;
    }
    // Still running: it launched. Reaped when it ends.
    QObject::connect(pProcess, &QProcess::finished, pProcess, &QObject::deleteLater);
    return true;
}
