/*
 * Answers each box at once with its default answer and passes its text to a sink. The error count
 * and the failure flag are shared between threads under m_mutex; the flag stays set until Reset.
 */
#include "platform/framework/prompts/CUnattendedPrompt.h"

#include <cstdio>

CUnattendedPrompt::CUnattendedPrompt(Sink sink) : m_sink(std::move(sink))
{
    if (!m_sink) {
        m_sink = [](const QString& text) {
            const QByteArray bytes = text.toLocal8Bit();
            std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
            std::fflush(stderr);
        };
    }
}

int CUnattendedPrompt::Show(const CPromptMessage& message)
{
    const int answer = message.DefaultAnswer();
    const QString line = Describe(message, answer) + QLatin1Char('\n');
    // Held during the sink call too, so boxes from several threads do not mix. A sink must
    // therefore not call back into a method that locks m_mutex.
    std::lock_guard lock(m_mutex);
    if (message.IsError()) {
        ++m_errors;
        m_failed = true;
    }
    m_sink(line);
    return answer;
}

bool CUnattendedPrompt::JobFailed() const
{
    std::lock_guard lock(m_mutex);
    return m_failed;
}

void CUnattendedPrompt::MarkFailed()
{
    std::lock_guard lock(m_mutex);
    // m_errors stays as it is, so a failed job can have an ErrorCount of 0.
    m_failed = true;
}

int CUnattendedPrompt::ErrorCount() const
{
    std::lock_guard lock(m_mutex);
    return m_errors;
}

void CUnattendedPrompt::Reset()
{
    std::lock_guard lock(m_mutex);
    m_errors = 0;
    m_failed = false;
}

QString CUnattendedPrompt::Describe(const CPromptMessage& message, int answer)
{
    QString line = message.m_sCaption.isEmpty() ? QString() : message.m_sCaption + QStringLiteral(": ");
    const QString icon = message.IconName();
    if (!icon.isEmpty())
        line += icon + QStringLiteral(": ");
    line += message.m_sText;
    // With a single button the answer tells nothing; an MB_YESNO box ends in " [Yes]" or " [No]".
    if (message.Answers().size() > 1)
        line += QStringLiteral(" [") + CPromptMessage::AnswerName(answer) + QLatin1Char(']');
    return line;
}
