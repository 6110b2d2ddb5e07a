#include "platform/framework/gui/CFileDialogStart.h"

#include <QFileDialog>
#include <QFileInfo>

#include "platform/framework/CDialogFolder.h"

void CFileDialogStart::Prepare(QFileDialog& dialog, const QString& sProposed)
{
    if (sProposed.isEmpty()) {
        dialog.setDirectory(CDialogFolder::StartFolder());
        return;
    }
    const QFileInfo start(CDialogFolder::StartPath(sProposed));
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
}

bool CFileDialogStart::Run(QFileDialog& dialog, QStringList* pPaths)
{
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.constFirst().isEmpty())
        return false;
    CDialogFolder::NoteFile(chosen.constFirst());
    if (pPaths)
        *pPaths = chosen;
    return true;
}

QString CFileDialogStart::ChooseFolder(QWidget* pParent, const QString& sTitle, const QString& sFolder)
{
    const QString start = !sFolder.isEmpty() && QFileInfo(sFolder).isDir() ? sFolder : CDialogFolder::StartFolder();
    return QFileDialog::getExistingDirectory(pParent, sTitle, start);
}
