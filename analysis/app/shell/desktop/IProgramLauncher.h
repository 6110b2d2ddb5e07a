#pragma once
// Starts another program as its own process with an argument list, never through a
// shell. The program installs CProcessLauncher; tests install a fake.
#include <QString>
#include <QStringList>

class IProgramLauncher {
public:
    virtual ~IProgramLauncher() = default;

    // True when the process was started; else false with the reason in *pError.
    virtual bool StartDetached(const QString& sProgram, const QStringList& arguments, QString* pError) = 0;
};
