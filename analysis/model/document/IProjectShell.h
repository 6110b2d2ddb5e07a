#pragma once
// What the project's own commands ask of the application: the open projects, saving
// the project file, the frequency-range dialog and the workspace tree bar's command
// routing. The program installs its implementation; tests install a fake. Without one
// the commands that need it do nothing.
#include <QList>

#include "analysis/model/document/ProjectCodes.h"
#include "platform/framework/archive/WinTypes.h"

class CCmdUI;
class CVantoraDoc;

class IProjectShell {
public:
    virtual ~IProjectShell() = default;

    // The open projects in the order of the project template's document list.
    virtual QList<CVantoraDoc*> GetProjects() const = 0;

    // File > Save and File > Save As of the project file.
    virtual void OnFileSave() = 0;
    virtual void OnFileSaveAs() = 0;

    // The frequency-range dialog on the two band numbers of the scale nFilter; true on
    // OK with the chosen bands in *pLower and *pUpper.
    virtual bool RunFreqRangeDlg(int* pLower, int* pUpper, BandScale::Code nFilter) = 0;

    // Whether the workspace tree bar has the keyboard focus, and its command routing.
    virtual bool TreeHasFocus() const = 0;
    virtual bool RouteToTree(UINT nID, int nCode, CCmdUI* pCmdUI) = 0;
};

IProjectShell* GetProjectShell();
// Installs shell (nullptr removes it) and returns the one installed before.
IProjectShell* SetProjectShell(IProjectShell* shell);
