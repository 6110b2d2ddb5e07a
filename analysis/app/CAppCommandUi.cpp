/*
 * Runs the spectrum editor modally; on OK the dialog itself has already written the levels into
 * spectrum.
 */
#include "analysis/app/CAppCommandUi.h"

#include "analysis/app/CSpectrumEditDlg.h"

void CAppCommandUi::EditSpectrum(QSpectrum& spectrum, const QString& sTitle, const QString& sHeading)
{
    CSpectrumEditDlg dlg(spectrum, sTitle, sHeading, m_pParent);
    dlg.exec();
}
