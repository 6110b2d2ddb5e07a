/*
 * Opens the help file through a function the caller supplies and tells the user in a box when the
 * file is missing or was not taken. The texts are built apart from Open and show the path with the
 * platform's separators.
 */
#include "platform/framework/files/CHelpFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/framework/prompts/CPromptService.h"

namespace HelpFile {

QString MissingText(const QString& path)
{
    return QCoreApplication::translate("HelpFile", "The help file is missing. It was looked for at:\n%1")
        .arg(QDir::toNativeSeparators(path));
}

QString NotOpenedText(const QString& path)
{
    return QCoreApplication::translate("HelpFile", "The help file\n%1\ncould not be opened: no program is set up to "
                                                   "open this type of file.")
        .arg(QDir::toNativeSeparators(path));
}

bool Open(const QString& path, const std::function<bool(const QString&)>& open)
{
    // A folder at path counts as missing too, since isFile is false for it.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        // A failure to open went only to standard error, where the window's user never looks.
        if (open && !open(path)) {
            AfxMessageBox(NotOpenedText(path), MB_OK | MB_ICONINFORMATION);
            return false;
        }
        // An empty open also ends here: nothing is called, and the result is true.
        return true;
    }
    AfxMessageBox(MissingText(path), MB_OK | MB_ICONINFORMATION);
    return false;
}

} // namespace HelpFile
