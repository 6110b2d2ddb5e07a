/*
 * Composes the About texts from the VersionReader objects passed in, so the wording is separate
 * from the choice of files. The Details without arguments makes that choice, the running program
 * and two libraries by name, and hands it to the other overload.
 */
#include "analysis/app/shell/about/CAboutText.h"

#include "analysis/app/shell/about/VersionReader.h"

QString CAboutText::VersionLine(const VersionReader& program)
{
    return QStringLiteral("Vantora Version ")
        + program.GetVersionString(VersionReader::keyFileVersion, VersionReader::FLAG_SHORT);
}

QString CAboutText::Copyright(const VersionReader& program)
{
    return program.GetVersionString(VersionReader::keyLegalCopyright, 0);
}

QString CAboutText::Details(const VersionReader& program, const VersionReader& measTool,
                            const VersionReader& recfile)
{
    // Only the program's version is asked for with FLAG_DETAILS; the libraries are read without
    // flags.
    return QStringLiteral("Version information:\r\n   ")
        + program.GetVersionString(VersionReader::keyFileVersion, VersionReader::FLAG_DETAILS)
        + QStringLiteral("\r\n   QelMeasTool.dll: ") + measTool.GetVersionString(VersionReader::keyFileVersion, 0)
        + QStringLiteral("\r\n   Recfile32.dll: ") + recfile.GetVersionString(VersionReader::keyFileVersion, 0);
}

QString CAboutText::Details()
{
    return Details(VersionReader(QString()), VersionReader(QStringLiteral("QelMeasTool.dll")),
                   VersionReader(QStringLiteral("Recfile32.dll")));
}
