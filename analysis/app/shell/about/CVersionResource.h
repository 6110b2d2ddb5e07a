#pragma once
// The version resource of one program or library file: its texts by name, its first
// translation and its fixed information. The files of this build take theirs from the
// build's version number.
#include <QHash>
#include <QString>

#include "platform/framework/archive/WinTypes.h"

struct CVersionResource {
    // File flags and operating-system values of the fixed information.
    static constexpr DWORD VS_FF_DEBUG = 0x1;
    static constexpr DWORD VS_FF_PRERELEASE = 0x2;
    static constexpr DWORD VS_FF_PRIVATEBUILD = 0x8;
    static constexpr DWORD VS_FF_SPECIALBUILD = 0x20;
    static constexpr DWORD VOS__WINDOWS32 = 0x4;
    static constexpr DWORD VOS_NT = 0x40000;

    QHash<QString, QString> m_values; // "FileVersion" -> "1.0.0" ...
    bool m_bHasTranslation = false;
    WORD m_wLanguage = 0x0409;
    WORD m_wCodePage = 0x04B0;
    bool m_bHasFixedInfo = false;
    DWORD m_dwFileFlagsMask = 0x3F;
    DWORD m_dwFileFlags = 0;
    DWORD m_dwFileOS = 0;

    // The program's own resource, from the build.
    static CVersionResource OfProgram();
    // The resource of a file by its path: the program itself (an empty path, or the
    // running program's file), the measurement library "QelMeasTool.dll" and the
    // file-interface library "Recfile32.dll", which this build links in; every other
    // file has none.
    static CVersionResource OfFile(const QString& sPath);
    // The build's version number, "1.0.0".
    static QString BuildVersion();
};
