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

bool Open(const QString& path, const std::function<void(const QString&)>& open)
{
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        if (open)
            open(path);
        return true;
    }
    AfxMessageBox(MissingText(path), MB_OK | MB_ICONINFORMATION);
    return false;
}

} // namespace HelpFile
