/*
 * Passes each message box to one form shared by the whole process and returns an answer that the
 * box has a button for. The AfxMessageBox functions lead to MessageBox, which fills in the
 * caption, fetches the form and checks its answer. The form and the default caption are static
 * state guarded by s_mutex. Shared ownership keeps a form alive for a running box even if SetForm
 * replaces it meanwhile.
 */
#include "platform/framework/prompts/CPromptService.h"

#include <QCoreApplication>

#include <mutex>

#include "platform/framework/strings/CStringTable.h"
#include "platform/framework/prompts/CUnattendedPrompt.h"
#include "platform/framework/strings/FrameworkStrings.h"

namespace {
std::mutex s_mutex;
std::shared_ptr<CPromptForm> s_form;
QString s_caption;

// The caller must hold s_mutex. The form is created on first use, so the result is never null.
std::shared_ptr<CPromptForm> formLocked()
{
    if (!s_form)
        s_form = std::make_shared<CUnattendedPrompt>();
    return s_form;
}
} // namespace

int CPromptService::MessageBox(const QString& text, const QString& caption, UINT nType)
{
    CPromptMessage message;
    message.m_sText = text;
    message.m_sCaption = caption.isEmpty() ? DefaultCaption() : caption;
    message.m_nType = nType;
    // The form runs outside the lock: a widget box may take its time, and may itself
    // lead to another box.
    const std::shared_ptr<CPromptForm> form = Form();
    const int answer = form->Show(message);
    return message.Accepts(answer) ? answer : message.DefaultAnswer();
}

std::shared_ptr<CPromptForm> CPromptService::Form()
{
    std::lock_guard lock(s_mutex);
    return formLocked();
}

std::shared_ptr<CPromptForm> CPromptService::SetForm(std::shared_ptr<CPromptForm> form)
{
    std::lock_guard lock(s_mutex);
    // Form() would lock s_mutex a second time here, and the mutex is not recursive.
    std::shared_ptr<CPromptForm> previous = formLocked();
    s_form = form ? std::move(form) : std::make_shared<CUnattendedPrompt>();
    return previous;
}

bool CPromptService::JobFailed() { return Form()->JobFailed(); }

void CPromptService::SetDefaultCaption(const QString& caption)
{
    std::lock_guard lock(s_mutex);
    s_caption = caption;
}

QString CPromptService::DefaultCaption()
{
    {
        // The inner block releases the lock before the string table is read.
        std::lock_guard lock(s_mutex);
        if (!s_caption.isEmpty())
            return s_caption;
    }
    const QString title = CStringTable::LoadString(AFX_IDS_APP_TITLE);
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

CPromptService::CScopedForm::CScopedForm(std::shared_ptr<CPromptForm> form)
    : m_previous(CPromptService::SetForm(std::move(form)))
{
}

// Nested scopes must end in reverse order, or an older form replaces a newer one.
CPromptService::CScopedForm::~CScopedForm() { CPromptService::SetForm(m_previous); }

int AfxMessageBox(const QString& text, UINT nType, UINT /*nIDHelp*/)
{
    return CPromptService::MessageBox(text, QString(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT /*nIDHelp*/)
{
    return CPromptService::MessageBox(CStringTable::LoadString(nIDPrompt), QString(), nType);
}
