#pragma once
// Opens a file in the desktop's program for its type (CDesktopOpen), which reports a file
// that no program took.
#include "analysis/model/appcontext/IFileLauncher.h"

class CDesktopFileLauncher : public IFileLauncher {
public:
    bool OpenWithAssociatedProgram(const QString& sPath) override;
};
