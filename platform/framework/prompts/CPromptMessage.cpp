/*
 * Decodes the bit fields of a box type into answers, a default answer and names. DefaultAnswer
 * indexes the list that Answers builds, so that list must stay in button order.
 */
#include "platform/framework/prompts/CPromptMessage.h"

QList<int> CPromptMessage::Answers() const
{
    switch (m_nType & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    default:
        return {IDOK};
    }
}

int CPromptMessage::DefaultAnswer() const
{
    const QList<int> answers = Answers();
    // The shift turns MB_DEFBUTTON2 (0x100) into index 1, which is IDNO for MB_YESNO.
    // MB_DEFBUTTON3 gives 2, past the end of that list, so the first answer, IDYES, is taken.
    const qsizetype index = (m_nType & MB_DEFMASK) >> 8;
    return index < answers.size() ? answers[index] : answers.front();
}

QString CPromptMessage::IconName() const
{
    switch (Icon()) {
    case MB_ICONERROR:
        return QStringLiteral("error");
    case MB_ICONWARNING:
        return QStringLiteral("warning");
    case MB_ICONQUESTION:
        return QStringLiteral("question");
    case MB_ICONINFORMATION:
        return QStringLiteral("information");
    default:
        return QString();
    }
}

QString CPromptMessage::AnswerName(int answer)
{
    switch (answer) {
    case IDOK:
        return QStringLiteral("OK");
    case IDCANCEL:
        return QStringLiteral("Cancel");
    case IDYES:
        return QStringLiteral("Yes");
    case IDNO:
        return QStringLiteral("No");
    default:
        return QString::number(answer);
    }
}
