/*
 * Runs the options sheet and the frequency range dialog for the main frame. Each method copies the
 * caller's values into the dialog, shows it through DoModal and copies them back only when it was
 * accepted, so a cancelled dialog changes nothing.
 */
#include "analysis/app/shell/frames/CFrameDialogs.h"

#include "analysis/app/wizard/CFreqRangeDlg.h"
#include "analysis/app/options/COptionsSheet.h"

int CFrameDialogs::DoModal(QDialog& dlg) { return dlg.exec(); }

bool CFrameDialogs::RunOptions(CMainFrame::SOptionValues& values)
{
    COptionsSheet sheet(m_pParent);
    // The fields are copied one by one in both directions; a new option must be added to both
    // blocks, or it is not loaded or its change is lost.
    COptionsSheet::Values in;
    in.m_nPopupWindow = values.m_nPopupWindow;
    in.m_nReverbImport = values.m_nReverbImport;
    in.m_bLaunchExcel = values.m_bLaunchExcel;
    in.m_sTemplateDir = values.m_sTemplateDir;
    in.m_sSkin = values.m_sSkin;
    sheet.Load(in);
    if (DoModal(sheet) != QDialog::Accepted)
        return false;
    const COptionsSheet::Values out = sheet.Stored();
    values.m_nPopupWindow = out.m_nPopupWindow;
    values.m_nReverbImport = out.m_nReverbImport;
    values.m_bLaunchExcel = out.m_bLaunchExcel;
    values.m_sTemplateDir = out.m_sTemplateDir;
    values.m_sSkin = out.m_sSkin;
    return true;
}

bool CFrameDialogs::RunFreqRange(int* pLower, int* pUpper, BandScale::Code nFilter)
{
    if (!pLower || !pUpper)
        return false;
    CFreqRangeDlg dlg(m_pParent);
    dlg.m_nLowerFreq = *pLower;
    dlg.m_nUpperFreq = *pUpper;
    dlg.m_nFilter = nFilter;
    if (DoModal(dlg) != QDialog::Accepted)
        return false;
    *pLower = dlg.m_nLowerFreq;
    *pUpper = dlg.m_nUpperFreq;
    return true;
}
