#pragma once
// Another program of the installation, found in a folder and started through an
// IProgramLauncher. A program that is not there, or does not start, is reported in a
// message box with the reason and the path, and nothing is started.
#include <QString>
#include <QStringList>

class IProgramLauncher;

class CExternalProgram {
public:
    // The executable file of sFolder named sBaseName, with or without ".exe", found
    // without regard to case; "" when there is none.
    static QString Find(const QString& sFolder, const QString& sBaseName);

    // Starts sPath with the arguments. An empty or missing sPath shows sMissingText and
    // the path looked for (sLookedFor); a failed start shows the launcher's reason and
    // the path. True when started.
    static bool Launch(IProgramLauncher* pLauncher, const QString& sPath, const QStringList& arguments,
                       const QString& sMissingText, const QString& sLookedFor);
};
