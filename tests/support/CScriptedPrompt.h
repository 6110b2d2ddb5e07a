#pragma once
// Message boxes in tests: answers are queued beforehand, and every box shown is kept
// with the answer it got. A box without a queued answer gets its default answer, and
// so does one whose queued answer it has no button for; both are marked in the record.
#include <QList>
#include <QStringList>

#include <mutex>

#include "platform/framework/prompts/CPromptForm.h"

class CScriptedPrompt : public CPromptForm {
public:
    struct CShown {
        CPromptMessage m_message;
        int m_nAnswer = IDOK;
        bool m_bDefaulted = false; // no queued answer was used
        bool m_bMismatch = false;  // the queued answer was not a button of the box
    };

    void QueueAnswer(int answer);
    int Show(const CPromptMessage& message) override;
    bool JobFailed() const override;

    QList<CShown> Shown() const;
    QStringList Texts() const;
    int PendingAnswers() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    QList<int> m_queue;
    QList<CShown> m_shown;
};
