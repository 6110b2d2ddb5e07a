#pragma once
// Message boxes of an unattended job: no window. Each box is written as one line (or
// more, for a text with line breaks) to standard error and answered with its default
// button at once. An error box marks the job as failed; information, warnings and
// questions are only written.
#include <QString>

#include <functional>
#include <mutex>

#include "platform/framework/prompts/CPromptForm.h"

class CUnattendedPrompt : public CPromptForm {
public:
    using Sink = std::function<void(const QString&)>;

    // sink receives each box as text ending in '\n'; none: standard error.
    explicit CUnattendedPrompt(Sink sink = Sink());

    int Show(const CPromptMessage& message) override;
    bool JobFailed() const override;

    // A job step that failed without an error box can fail the job itself.
    void MarkFailed();
    int ErrorCount() const;
    void Reset();

    // The line written for a box: "<caption>: <icon>: <text>", with " [<answer>]" for a
    // box of more than one button.
    static QString Describe(const CPromptMessage& message, int answer);

private:
    Sink m_sink;
    mutable std::mutex m_mutex;
    int m_errors = 0;
    bool m_failed = false;
};
