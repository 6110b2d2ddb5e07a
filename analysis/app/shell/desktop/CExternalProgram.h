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

    enum Result { started, missing, failed };
    // Starts sPath with the arguments and says nothing: missing for an empty sPath or
    // one that is no program, failed with the launcher's reason in *pError.
    static Result Start(IProgramLauncher* pLauncher, const QString& sPath, const QStringList& arguments,
                        QString* pError);
    // Reports a program that is not there: sMissingText and the path looked for.
    static void ReportMissing(const QString& sMissingText, const QString& sLookedFor);

    // Starts sPath with the arguments. An empty or missing sPath shows sMissingText and
    // the path looked for (sLookedFor); a failed start shows the launcher's reason and
    // the path. True when started.
    static bool Launch(IProgramLauncher* pLauncher, const QString& sPath, const QStringList& arguments,
                       const QString& sMissingText, const QString& sLookedFor);
};
