#pragma once
// The shell as the workspace tree bar reaches it: the installed file dialogs (several
// files where they can) and the project windows of the main frame's MDI area.
#include "analysis/app/workspace/IWorkspaceShell.h"

class CWorkspaceShell : public IWorkspaceShell {
public:
    bool GetOpenFileNames(const CFileDialogRequest& request, QStringList* pPaths) override;
    void CloseWindowsOf(CDocument& doc) override;
};
