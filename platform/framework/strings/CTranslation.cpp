/*
 * Tries the folders in order and hands back the first translator that both loads and installs;
 * without an application object there is nothing to install into.
 */
#include "platform/framework/strings/CTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

std::unique_ptr<QTranslator> CTranslation::Install(const QString& sFileName, const QStringList& folders)
{
    if (sFileName.isEmpty() || !QCoreApplication::instance())
        return nullptr;
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QString path = QDir(folder).filePath(sFileName);
        if (!QFileInfo(path).isFile())
            continue;
        auto translator = std::make_unique<QTranslator>();
        // A file that fails here drops its translator, and the next folder is tried.
        if (translator->load(path) && QCoreApplication::installTranslator(translator.get()))
            return translator;
    }
    return nullptr;
}
