#pragma once
// IProgramLauncher through QProcess: the program and each argument as they are, the
// started process not waited for.
#include "analysis/app/shell/desktop/IProgramLauncher.h"

class CProcessLauncher : public IProgramLauncher {
public:
    bool StartDetached(const QString& sProgram, const QStringList& arguments, QString* pError) override;
};
