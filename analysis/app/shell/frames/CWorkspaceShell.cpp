/*
 * Passes the tree bar's requests on: file choice to the installed dialogs, closing of windows to
 * CViewRegistry, keeping no state itself.
 */
#include "analysis/app/shell/frames/CWorkspaceShell.h"

#include "analysis/app/shell/desktop/CQtFileDialogs.h"
#include "analysis/app/shell/frames/CViewRegistry.h"

bool CWorkspaceShell::GetOpenFileNames(const CFileDialogRequest& request, QStringList* pPaths)
{
    return CQtFileDialogs::GetOpenFileNames(GetFileDialogs(), request, pPaths);
}

void CWorkspaceShell::CloseWindowsOf(CDocument& doc) { CViewRegistry::CloseFramesOf(doc); }
