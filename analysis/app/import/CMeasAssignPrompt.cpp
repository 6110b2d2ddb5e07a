/*
 * Runs the dialog on the caller's choice and reports whether OK closed it.
 */
#include "analysis/app/import/CMeasAssignPrompt.h"

#include "analysis/app/import/CMeasAssignDlg.h"

bool CMeasAssignPrompt::DoModal(CMeasAssignChoice& choice)
{
    CMeasAssignDlg dlg(choice, m_pParent);
    return dlg.exec() == QDialog::Accepted;
}
