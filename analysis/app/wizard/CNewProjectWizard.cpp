/*
 * Runs the new-project sheet and the spectrum editor as modal dialogs, both through DoModal, so
 * that a subclass can supply the outcome.
 */
#include "analysis/app/wizard/CNewProjectWizard.h"

#include "analysis/app/wizard/CNewProjectSheet.h"
#include "analysis/app/options/CSpectrumEditDlg.h"
#include "analysis/model/document/CReportInfo.h"

int CNewProjectWizard::DoModal(QDialog& dlg) { return dlg.exec(); }

bool CNewProjectWizard::Run(CReportInfo& values, bool* pAddToProjects)
{
    CNewProjectSheet sheet(m_pParent);
    // Without a pointer the add-to-projects choice starts as true.
    sheet.Load(values, pAddToProjects ? *pAddToProjects : true);
    // Cancel returns before Store, so values and *pAddToProjects stay as the caller passed them.
    if (DoModal(sheet) != QDialog::Accepted)
        return false;
    sheet.Store(values, pAddToProjects);
    return true;
}

void CNewProjectWizard::EditSpectrum(QSpectrum& spectrum, const QString& sTitle, const QString& sHeading,
                                     int nFirstBand, int nLastBand)
{
    CSpectrumEditDlg dlg(spectrum, sTitle, sHeading, m_pParent, nFirstBand, nLastBand);
    DoModal(dlg);
}
