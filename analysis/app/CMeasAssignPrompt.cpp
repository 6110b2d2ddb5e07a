/*
 * Shows the assignment dialog modally; any ending but acceptance returns false.
 */
#include "analysis/app/CMeasAssignPrompt.h"

#include "analysis/app/CMeasAssignDlg.h"

bool CMeasAssignPrompt::DoModal(CMeasAssignChoice& choice)
{
    CMeasAssignDlg dlg(choice, m_pParent);
    return dlg.exec() == QDialog::Accepted;
}
