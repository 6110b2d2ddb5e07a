#pragma once
// Makes a project window the active one of its area, also while a dialog that just closed
// still holds the activation: the area would then give it back to the window it had
// before, so the window is activated once more when the main window is active again.
class QMdiSubWindow;

void ActivateSubWindow(QMdiSubWindow* pWindow);
