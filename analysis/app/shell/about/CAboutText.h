#pragma once
// The texts of the About and Version Details dialogs.
#include <QString>

class VersionReader;

class CAboutText {
public:
    // "Vantora Version " and the program's short file version.
    static QString VersionLine(const VersionReader& program);
    // The program's copyright text.
    static QString Copyright(const VersionReader& program);
    // "Version information:\r\n   <program, with build details>\r\n   QelMeasTool.dll:
    // <version>\r\n   Recfile32.dll: <version>"; texts are taken as they are.
    static QString Details(const VersionReader& program, const VersionReader& measTool,
                           const VersionReader& recfile);
    // The same for the files of the running program.
    static QString Details();
};
