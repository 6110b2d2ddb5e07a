#pragma once
// The print host used while the program has installed none: an untitled project file
// and no Multiple Print.
#include "analysis/reports/printing/IPrintHost.h"

class CPrintHostDefault : public IPrintHost {
public:
    QString GetProjectPath() const override { return QString(); }
    QString GetProjectTitle() const override;
};
