#pragma once
// What printing needs of the application beyond its settings: the path and title of
// the project file for the header codes &P and &F, and the application's Multiple
// Print, to which the views forward File > Multiple Print. The program installs its
// implementation; without one the project file is untitled and Multiple Print is off.
#include <QString>

class IPrintHost {
public:
    virtual ~IPrintHost() = default;

    // The project file's full path ("" before it was saved or opened), and its title as
    // the main window shows it after "Vantora - ".
    virtual QString GetProjectPath() const = 0;
    virtual QString GetProjectTitle() const = 0;

    // Whether the application offers Multiple Print, and the command itself.
    virtual bool CanMultiplePrint() const { return false; }
    virtual void MultiplePrint() {}
};

// The installed host, else the built-in default; never nullptr.
IPrintHost* GetPrintHost();
// Installs host (nullptr: the default again) and returns the one installed before
// (nullptr when that was the default).
IPrintHost* SetPrintHost(IPrintHost* host);
