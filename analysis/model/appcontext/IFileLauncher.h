#pragma once
// Opens a file in the program the desktop associates with its type. The widget layer
// implements it with QDesktopServices; the file name is passed as one argument, never
// through a shell. Without an installed launcher nothing is opened.
#include <QString>

class IFileLauncher {
public:
    virtual ~IFileLauncher() = default;

    // False when no program could be started for the file.
    virtual bool OpenWithAssociatedProgram(const QString& sPath) = 0;
};

IFileLauncher* GetFileLauncher();
// Installs launcher (nullptr removes it) and returns the one installed before.
IFileLauncher* SetFileLauncher(IFileLauncher* launcher);
