#pragma once
// The folders the programs keep their files in: the per-user profile in the user's
// config folder under the maker's name, the machine-wide values in the system config
// folder, and the data folder that Vantora and Mirelda share. Tests move all three
// under one folder with SetRoot.
#include <QString>

class CAppFolders {
public:
    static constexpr const char* kMaker = "Quellmark";

    // <user config>/Quellmark
    static QString UserConfigDir();
    // <system config>/Quellmark
    static QString SystemConfigDir();
    // UserConfigDir()/<appName>.ini
    static QString UserProfileFile(const QString& appName);
    // SystemConfigDir()/Machine.ini: the machine-wide values, in sections named by the
    // key, such as "Software\Quellmark\Vantora". The programs only read it.
    static QString MachineProfileFile();
    // The user's data location followed by "/Vantora" (the current folder followed by
    // "/Vantora" when there is no data location). Created when missing; a folder that
    // cannot be created is still the data folder.
    static QString DataDir();

    // Puts the user config, system config and data locations under root ("config",
    // "system" and "data"); an empty root returns to the standard locations.
    static void SetRoot(const QString& root);
    static QString Root();
};
