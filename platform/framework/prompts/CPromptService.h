#pragma once
// The one way every part of the programs shows a message box. The form in use decides
// how: CWidgetPrompt (framework_gui) for the desktop, CUnattendedPrompt for jobs (the
// default, as it never waits), CScriptedPrompt for tests.
#include <QString>

#include <memory>

#include "platform/framework/prompts/CPromptForm.h"
#include "platform/framework/prompts/PromptTypes.h"

class CPromptService {
public:
    // Shows a box; an empty caption gives the default caption. An answer the box has no
    // button for is replaced by the box's default answer.
    static int MessageBox(const QString& text, const QString& caption, UINT nType);

    static std::shared_ptr<CPromptForm> Form();
    // Installs a form (nullptr: the unattended form); returns the previous one.
    static std::shared_ptr<CPromptForm> SetForm(std::shared_ptr<CPromptForm> form);
    // Whether the form in use has failed the job (error boxes in the unattended form).
    static bool JobFailed();

    // The caption of boxes without one: set here, else string AFX_IDS_APP_TITLE, else
    // the application name.
    static void SetDefaultCaption(const QString& caption);
    static QString DefaultCaption();

    // Installs a form for the lifetime of the object and puts the previous one back.
    class CScopedForm {
    public:
        explicit CScopedForm(std::shared_ptr<CPromptForm> form);
        ~CScopedForm();
        CScopedForm(const CScopedForm&) = delete;
        CScopedForm& operator=(const CScopedForm&) = delete;

    private:
        std::shared_ptr<CPromptForm> m_previous;
    };
};

// A box with the default caption.
int AfxMessageBox(const QString& text, UINT nType = MB_OK, UINT nIDHelp = 0);
// A box with a string-table text.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));
