#pragma once
// The print host used while the program has installed none: the page set-up texts of a
// first start (all empty, no legend page), kept in memory, and an untitled project file.
#include "analysis/reports/IPrintHost.h"

class CPrintHostDefault : public IPrintHost {
public:
    CPageSetup GetPageTexts(int nRecord) const override;
    void SetPageTexts(int nRecord, const CPageSetup& texts) override;
    QString GetProjectPath() const override { return QString(); }
    QString GetProjectTitle() const override;

private:
    CPageSetup m_texts[2];
};
