/*
 * Builds the report of a failed call as text and shows it. DumpComError displays what ComErrorText
 * lays out, and that takes its meaning line from ComErrorMeaning.
 */
#include "analysis/app/shell/desktop/CComError.h"

#include "platform/framework/prompts/CPromptService.h"

QString ComErrorMeaning(const CComError& error)
{
    QString text = error.m_sSystemText;
    // Strips one line end, "\n" or "\r\n", so that the report gets no blank line.
    if (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
    }
    if (!text.isEmpty())
        return text;
    // 0x80040201 gives #1; 0x80004005 lies below the range and gives "Unknown error 0x80004005".
    if (error.m_hr >= 0x80040201u && error.m_hr <= 0x8004FFFFu)
        return QStringLiteral("IDispatch error #%1").arg(error.m_hr - 0x80040200u);
    return QStringLiteral("Unknown error 0x") + QString::number(error.m_hr, 16).toUpper();
}

QString ComErrorText(const CComError& error)
{
    QString text = QStringLiteral("Error:\n");
    text += QStringLiteral("\tCode = %1\n").arg(error.m_hr, 8, 16, QLatin1Char('0'));
    text += QStringLiteral("\tCode meaning = %1\n").arg(ComErrorMeaning(error));
    text += QStringLiteral("\tSource = %1\n").arg(error.m_sSource);
    text += QStringLiteral("\tDescription = %1\n").arg(error.m_sDescription);
    return text;
}

void DumpComError(const CComError& error)
{
    AfxMessageBox(ComErrorText(error), MB_OK);
}
