#pragma once
// The windows of File > New as the application asks for them: the new-project wizard
// (CNewProjectSheet) and the spectrum editor of the calibrated reference sound source.
#include "analysis/app/wizard/INewProjectWizard.h"

class QDialog;
class QWidget;

class CNewProjectWizard : public INewProjectWizard {
public:
    explicit CNewProjectWizard(QWidget* pParent = nullptr) : m_pParent(pParent) {}

    bool Run(CReportInfo& values, bool* pAddToProjects) override;
    void EditSpectrum(QSpectrum& spectrum, const QString& sTitle, const QString& sHeading, int nFirstBand,
                      int nLastBand) override;

protected:
    // Runs a dialog modally; tests replace it.
    virtual int DoModal(QDialog& dlg);

private:
    QWidget* m_pParent;
};
