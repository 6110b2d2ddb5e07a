/*
 * Shows the spectrum editor as a modal dialog, so the caller waits until the user closes it.
 */
#include "analysis/app/shell/commands/CAppCommandUi.h"

#include "analysis/app/options/CSpectrumEditDlg.h"

void CAppCommandUi::EditSpectrum(QSpectrum& spectrum, const QString& sTitle, const QString& sHeading, int nFirstBand,
                                 int nLastBand)
{
    CSpectrumEditDlg dlg(spectrum, sTitle, sHeading, m_pParent, nFirstBand, nLastBand);
    dlg.exec();
}
