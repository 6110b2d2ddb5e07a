#pragma once
// What the workspace tree bar asks of the program's shell: the file dialog that chooses
// the files of an import and the closing of a project's windows before the project goes.
// The program's assembly installs the shell's own (CTreeDlg::SetShell); without one an
// import chooses no file and a deleted project's windows stay, without their project.
#include <QStringList>

#include "analysis/model/appcontext/IFileDialogs.h"

class CDocument;

class IWorkspaceShell {
public:
    virtual ~IWorkspaceShell() = default;

    // Several files to open, in the dialog's order; false when cancelled or none chosen.
    virtual bool GetOpenFileNames(const CFileDialogRequest& request, QStringList* pPaths) = 0;
    // Closes every window that shows the document.
    virtual void CloseWindowsOf(CDocument& doc) = 0;
};
