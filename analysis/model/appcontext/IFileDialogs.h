#pragma once
// The file dialogs of the export: save as, open (browsing for a template) and the
// folder choice. The program installs its implementation at start-up; tests install a
// fake. Without one every dialog counts as cancelled.
#include <QString>

// What a file dialog shows.
struct CFileDialogRequest {
    QString m_sDefExt;   // added to a typed name without extension, without the dot
    QString m_sFileName; // proposed file name or path
    QString m_sFilter;   // "text|pattern|text|pattern|" pairs
    QString m_sTitle;
    bool m_bHideReadOnly = true;     // no read-only check box
    bool m_bOverwritePrompt = false; // ask before an existing file is chosen for saving
};

class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;

    // True with the chosen path in *pPath; false when the user cancels.
    virtual bool GetSaveFileName(const CFileDialogRequest& request, QString* pPath) = 0;
    virtual bool GetOpenFileName(const CFileDialogRequest& request, QString* pPath) = 0;
    // The folder dialog (no root folder); true with the chosen folder in *pPath.
    virtual bool BrowseForFolder(const QString& sTitle, QString* pPath) = 0;
};

// The installed dialogs; nullptr until the program or a test installs them.
IFileDialogs* GetFileDialogs();
// Installs dialogs (nullptr removes them) and returns the ones installed before.
IFileDialogs* SetFileDialogs(IFileDialogs* dialogs);
