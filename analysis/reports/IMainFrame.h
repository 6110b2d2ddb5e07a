#pragma once
// What the views need of the program's main frame: the check marks of its menu, the
// recalculation of every open project, and the window that owns the views' context
// menus. The program installs its main frame; tests install a fake. Without one the
// views check nothing and recalculate their own project only.
#include "platform/framework/archive/WinTypes.h"

class QWidget;

class IMainFrame {
public:
    virtual ~IMainFrame() = default;

    // Sets or clears the check mark of the command's item in the main window's menu.
    virtual void CheckMenuItem(UINT nID, bool bChecked) = 0;
    // Recalculates every open project with the hint (102 after an option toggle).
    virtual void RecalcAllDocuments(int nHint) = 0;
    // The main window, owner of the context menus; nullptr for none.
    virtual QWidget* GetMenuOwner() const = 0;
};

IMainFrame* GetMainFrame();
// Installs frame (nullptr removes it) and returns the one installed before.
IMainFrame* SetMainFrame(IMainFrame* frame);
