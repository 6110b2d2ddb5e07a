#pragma once
// What every reader of an import works with: the settings, the selection in the
// workspace tree, the Measurement Assignment dialog and how failures are shown.
#include <QString>

#include "platform/framework/prompts/PromptTypes.h"
#include "platform/framework/archive/WinTypes.h"

class CMeasAssignChoice;
class CVantoraDoc;
class IImportSelection;
class IMeasAssignPrompt;
struct CAppSettings;

class CImportContext {
public:
    // pPrompt may be nullptr: then every question of the dialog counts as cancelled.
    CImportContext(const CAppSettings& settings, IImportSelection& selection, IMeasAssignPrompt* pPrompt);

    const CAppSettings& Settings() const { return m_settings; }
    // The project of the selected item, nullptr when none.
    CVantoraDoc* Project() const;
    // The selected item's value, or the list the caller names for the current file.
    int SelectedValue() const;
    IImportSelection& Selection() const { return m_selection; }

    // A list id (122 to 126) that stands for the selected table node while one file is
    // read; 0 lets the selection decide.
    void SetTargetList(int nListId) { m_nTargetList = nListId; }
    // The icon of failure messages: information, or error in a job.
    void SetFailureIcon(UINT nIcon) { m_nFailureIcon = nIcon; }

    // Shows a failure with an OK button.
    void ReportFailure(const QString& sText) const;
    // A Yes/No question; true for Yes.
    bool AskYesNo(const QString& sText) const;
    // The Measurement Assignment dialog; false on Cancel or without a dialog.
    bool AskAssignment(CMeasAssignChoice& choice) const;

private:
    const CAppSettings& m_settings;
    IImportSelection& m_selection;
    IMeasAssignPrompt* m_pPrompt;
    int m_nTargetList = 0;
    UINT m_nFailureIcon = MB_ICONINFORMATION;
};
