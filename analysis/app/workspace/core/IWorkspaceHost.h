#pragma once
// What the workspace shows of itself in the program's windows: the caption, the tree's
// root node and the recent-file list. The application implements it and passes it on to
// the main frame while there is one.
#include <QString>

class IWorkspaceTree;

class IWorkspaceHost {
public:
    virtual ~IWorkspaceHost() = default;

    // The main window's caption for the workspace title: "Vantora - <title>".
    virtual void ShowTitleCaption(const QString& sTitle) = 0;
    // The text of the root node "My Workspace" replaced by the workspace title.
    virtual void SetTreeRootText(const QString& sText) = 0;
    // Deletes every node of the tree.
    virtual void ClearTree() = 0;
    // The tree the projects add their branches to; nullptr without windows.
    virtual IWorkspaceTree* GetWorkspaceTree() const = 0;
    // Whether the projects have windows that show the workspace title.
    virtual bool HasWindows() const = 0;
    // The project file read or written last.
    virtual void AddToRecentFileList(const QString& sPath) = 0;
};
