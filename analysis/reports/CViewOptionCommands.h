#pragma once
// Shared pieces of the views' commands: option toggles, their check marks and the context menu.
#include <QPoint>

#include <memory>
#include <span>

#include "analysis/model/appcontext/CAppSettings.h"
#include "platform/framework/archive/WinTypes.h"

class CCmdTarget;
class CVantoraDoc;
class QMenu;
class QWidget;

namespace ViewCommands {

// Flips a calculation option, checks its menu item and recalculates with HINT_OPTIONS.
// Without a main frame only pDoc is recalculated.
void ToggleOption(bool CAppSettings::*pSetting, UINT nID, CVantoraDoc* pDoc);

// Sets the main menu's check marks of the options and column switches.
void CheckOptionMenuItems(bool bComparison);

struct MenuItem {
    UINT id; // 0: a separator
    const char* text;
};

// Menu 176, "Report Context Menu", of the report and result views.
std::span<const MenuItem> ReportMenuItems();

// The context menu of a measurement table; a comparison table has its first part only
// (clipboard, printing, adding and deleting measurements).
std::span<const MenuItem> TableMenuItems(bool bComparison);

// Builds a context menu whose actions carry the states of pTarget's updates and run its
// commands; the action of nCheckID (when not 0) is made checkable with bChecked.
std::unique_ptr<QMenu> BuildMenu(QWidget* pView, CCmdTarget* pTarget, std::span<const MenuItem> items,
                                 UINT nCheckID = 0, bool bChecked = false);

// The point where a context menu opens: the cursor for (0, 0), as from the keyboard.
QPoint MenuPoint(QPoint point);

} // namespace ViewCommands
