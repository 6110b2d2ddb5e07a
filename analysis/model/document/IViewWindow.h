#pragma once
// What the project document needs of an open view of the project: the id of the table
// or report it shows (the control id of its child window) and its frame. Views of a
// project derive from CView and implement this.
#include "platform/framework/archive/WinTypes.h"

class IViewWindow {
public:
    virtual ~IViewWindow() = default;

    // The view id the view shows (102 test report, 103 result table, 122 to 127 lists ...).
    virtual UINT GetControlId() const = 0;

    virtual bool IsFrameVisible() const = 0;
    virtual bool IsFrameMinimized() const = 0;
    virtual void BringFrameToTop() = 0;
    virtual void RestoreFrame() = 0;
    virtual void HideFrame() = 0;
    virtual void ShowFrameMinimized() = 0;
};
