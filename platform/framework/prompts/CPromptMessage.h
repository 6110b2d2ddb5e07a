#pragma once
// One message box as the prompt service hands it to a form: text, caption and type.
#include <QList>
#include <QString>

#include "platform/framework/prompts/PromptTypes.h"

class CPromptMessage {
public:
    QString m_sText;
    QString m_sCaption;
    UINT m_nType = MB_OK;

    // The answers of the buttons in their order: {IDOK}, {IDOK, IDCANCEL}, {IDYES, IDNO},
    // {IDYES, IDNO, IDCANCEL}. A button set other than these four counts as MB_OK.
    QList<int> Answers() const;
    // The answer of the default button (MB_DEFBUTTONn; the first button when n is past
    // the last button).
    int DefaultAnswer() const;
    bool Accepts(int answer) const { return Answers().contains(answer); }
    UINT Icon() const { return m_nType & MB_ICONMASK; }
    bool IsError() const { return Icon() == MB_ICONERROR; }

    // "error", "warning", "question", "information" or "" for no icon.
    QString IconName() const;
    // "OK", "Cancel", "Yes", "No".
    static QString AnswerName(int answer);
};
