/*
 * Keeps one noted folder for the whole process and derives the dialogs' start paths from it.
 * StartFolder looks at the disk at each call, so a folder that is gone is passed over but stays
 * noted, and counts again once it is back.
 */
#include "platform/framework/files/CDialogFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString& noted()
{
    static QString folder;
    return folder;
}
} // namespace

void CDialogFolder::NoteFile(const QString& sPath)
{
    // Made absolute now, so a later change of the current folder does not move it.
    noted() = sPath.isEmpty() ? QString() : QFileInfo(sPath).absolutePath();
}

QString CDialogFolder::DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir::cleanPath(documents);
    return QDir::homePath();
}

QString CDialogFolder::StartFolder()
{
    const QString& folder = noted();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return DocumentsFolder();
}

QString CDialogFolder::StartPath(const QString& sProposed)
{
    if (sProposed.isEmpty())
        return StartFolder();
    const QFileInfo proposed(sProposed);
    // A relative path loses its folder even where that exists: "sub/a.txt" becomes "a.txt" in
    // StartFolder().
    if (proposed.isAbsolute() && QFileInfo(proposed.absolutePath()).isDir())
        return proposed.absoluteFilePath();
    return QDir(StartFolder()).filePath(proposed.fileName());
}
