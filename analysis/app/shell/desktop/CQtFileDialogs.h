#pragma once
// The program's file dialogs (QFileDialog): save, open, several files to open and the
// folder choice, owned by the active window.
#include <QStringList>

#include "analysis/model/appcontext/IFileDialogs.h"

class CQtFileDialogs : public IFileDialogs {
public:
    bool GetSaveFileName(const CFileDialogRequest& request, QString* pPath) override;
    bool GetOpenFileName(const CFileDialogRequest& request, QString* pPath) override;
    bool BrowseForFolder(const QString& sTitle, QString* pPath) override;
    // Several files at once; true with at least one path, in the dialog's order.
    virtual bool GetOpenFileNames(const CFileDialogRequest& request, QStringList* pPaths);

    // Several files through whatever dialogs are installed: dialogs of this class ask
    // for several, others for one. False when cancelled or without dialogs.
    static bool GetOpenFileNames(IFileDialogs* pDialogs, const CFileDialogRequest& request, QStringList* pPaths);

    // "text|pattern;pattern|...|" as QFileDialog takes it: "text (pattern pattern);;...".
    static QString ToQtFilter(const QString& sFilter);
};
