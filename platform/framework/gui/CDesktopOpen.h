#pragma once
// Opens a file in the desktop's program for its type. Where xdg-open is on the PATH it is
// run here, its output kept off this program's standard error, and its exit status read:
// QDesktopServices only starts it and says true even when no program takes the file.
// Where there is none, QDesktopServices is asked as before.
#include <QString>

namespace CDesktopOpen {
// How long xdg-open is waited for: one still running then has started a program (in a
// plain X session it may run that program in the foreground until it ends).
constexpr int kExitBoundMs = 2500;
// False for a missing file, an xdg-open that does not start or ends with a failure
// within the bound; the path goes over as one argument, never through a shell.
bool File(const QString& sPath);
} // namespace CDesktopOpen
