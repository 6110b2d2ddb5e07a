/*
 * Answers message boxes from a queue, oldest answer first, and keeps a record of each box. Every
 * method takes the same mutex, so boxes may be shown from one thread while another queues answers
 * or reads the record. The record grows until Clear, which also drops answers not yet used.
 */
#include "tests/support/CScriptedPrompt.h"

void CScriptedPrompt::QueueAnswer(int answer)
{
    std::lock_guard lock(m_mutex);
    m_queue.append(answer);
}

int CScriptedPrompt::Show(const CPromptMessage& message)
{
    std::lock_guard lock(m_mutex);
    CShown shown;
    shown.m_message = message;
    if (m_queue.isEmpty()) {
        shown.m_nAnswer = message.DefaultAnswer();
        shown.m_bDefaulted = true;
    } else {
        // The answer leaves the queue even if the box does not accept it, so the next box gets the
        // next one.
        const int queued = m_queue.takeFirst();
        if (message.Accepts(queued)) {
            shown.m_nAnswer = queued;
        } else {
            shown.m_nAnswer = message.DefaultAnswer();
            shown.m_bDefaulted = true;
            shown.m_bMismatch = true;
        }
    }
    m_shown.append(shown);
    return shown.m_nAnswer;
}

bool CScriptedPrompt::JobFailed() const
{
    // Looks at all boxes since the last Clear, whatever their answers were.
    std::lock_guard lock(m_mutex);
    for (const CShown& s : m_shown) {
        if (s.m_message.IsError())
            return true;
    }
    return false;
}

QList<CScriptedPrompt::CShown> CScriptedPrompt::Shown() const
{
    std::lock_guard lock(m_mutex);
    return m_shown;
}

QStringList CScriptedPrompt::Texts() const
{
    std::lock_guard lock(m_mutex);
    QStringList texts;
    for (const CShown& s : m_shown)
        texts.append(s.m_message.m_sText);
    return texts;
}

int CScriptedPrompt::PendingAnswers() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_queue.size());
}

void CScriptedPrompt::Clear()
{
    std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_shown.clear();
}
