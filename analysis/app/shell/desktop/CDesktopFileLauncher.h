#pragma once
// Opens a file in the desktop's program for its type (QDesktopServices); the path is
// handed over as a file URL, never through a shell.
#include "analysis/model/appcontext/IFileLauncher.h"

class CDesktopFileLauncher : public IFileLauncher {
public:
    bool OpenWithAssociatedProgram(const QString& sPath) override;
};
