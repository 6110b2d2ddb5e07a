/*
 * Passes an import's questions on to its surroundings: the project and the selected value to the
 * tree's selection, messages to AfxMessageBox, the assignment to the prompt. The selection is
 * asked anew at each call, so a reader that must stay with one project has to keep the pointer.
 */
#include "analysis/app/import/CImportContext.h"

#include "analysis/app/import/IImportSelection.h"
#include "analysis/app/import/IMeasAssignPrompt.h"
#include "platform/framework/prompts/CPromptService.h"

CImportContext::CImportContext(const CAppSettings& settings, IImportSelection& selection, IMeasAssignPrompt* pPrompt)
    : m_settings(settings), m_selection(selection), m_pPrompt(pPrompt)
{
}

CVantoraDoc* CImportContext::Project() const { return m_selection.GetSelectedProject(); }

int CImportContext::SelectedValue() const
{
    return m_nTargetList != 0 ? m_nTargetList : m_selection.GetSelectedItemValue();
}

void CImportContext::ReportFailure(const QString& sText) const { AfxMessageBox(sText, MB_OK | m_nFailureIcon); }

bool CImportContext::AskYesNo(const QString& sText) const
{
    return AfxMessageBox(sText, MB_YESNO | MB_ICONINFORMATION) == IDYES;
}

bool CImportContext::AskAssignment(CMeasAssignChoice& choice) const
{
    return m_pPrompt && m_pPrompt->DoModal(choice);
}
