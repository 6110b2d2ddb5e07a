#pragma once
// What the application asks of its main frame: the caption, the workspace tree bar and
// the frame's own dialogs and routing. The main frame implements it; without one the
// application keeps the caption itself and the projects have no tree.
#include <QString>

#include "analysis/model/document/ProjectCodes.h"
#include "platform/framework/archive/WinTypes.h"

class CCmdUI;
class IWorkspaceTree;

class IWorkspaceFrame {
public:
    virtual ~IWorkspaceFrame() = default;

    virtual void SetCaption(const QString& sCaption) = 0;
    // The line of the status bar.
    virtual void SetStatusText(const QString& sText) = 0;
    // The tree bar the projects add their branches to.
    virtual IWorkspaceTree* GetWorkspaceTree() = 0;
    // The text of the root node "My Workspace" replaced by the workspace title.
    virtual void SetTreeRootText(const QString& sText) = 0;
    // Deletes every node of the tree and hides the tree control until a project is added.
    virtual void ClearTree() = 0;

    // The frequency-range dialog; true on OK with the chosen bands.
    virtual bool RunFreqRangeDlg(int* pLower, int* pUpper, BandScale::Code nFilter) = 0;
    virtual bool TreeHasFocus() const = 0;
    virtual bool RouteToTree(UINT nID, int nCode, CCmdUI* pCmdUI) = 0;
};
