/*
 * Turns text into the form a cell stores and reads it back. Encode folds line ends, cuts the text
 * to what a cell holds and then escapes; Decode undoes the escapes alone, so a folded carriage
 * return or a cut tail does not come back. Both ask IsEscapeAt, so Encode protects just those
 * underscores that Decode would take for an escape.
 */
#include "platform/workbook/CCellText.h"

#include "platform/workbook/CWorkbookLimits.h"

#include <cstring>

namespace {

bool IsEscapeAt(const QString& text, qsizetype i)
{
    // "_x0041_": an underscore, x, four hex digits, an underscore.
    if (i + 6 >= text.size() || text[i + 1] != QLatin1Char('x') || text[i + 6] != QLatin1Char('_'))
        return false;
    for (qsizetype k = i + 2; k < i + 6; ++k) {
        const char16_t c = text[k].unicode();
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

QString Escape(char16_t c)
{
    return QStringLiteral("_x%1_").arg(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

} // namespace

std::string CCellText::Encode(const QString& text)
{
    QString folded = text;
    // The pair goes first: the other way round, "\r\n" would become two line feeds.
    folded.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    folded.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (folded.size() > CWorkbookLimits::kMaxCellText) {
        qsizetype keep = CWorkbookLimits::kMaxCellText;
        // A cut between the halves of a surrogate pair would leave half a character.
        if (folded[keep - 1].isHighSurrogate())
            --keep;
        folded.truncate(keep);
    }
    QString out;
    out.reserve(folded.size());
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const char16_t c = folded[i].unicode();
        const bool control = c < 0x20 && c != '\t' && c != '\n';
        if (control || c == 0xFFFE || c == 0xFFFF)
            out += Escape(c);
        else if (c == '_' && IsEscapeAt(folded, i))
            out += QStringLiteral("_x005F_"); // a literal "_x...._" must not read as an escape
        else
            out += folded[i];
    }
    return out.toStdString();
}

std::string CCellText::Decode(const char* stored)
{
    if (!std::strstr(stored, "_x"))
        return stored;
    const QString text = QString::fromUtf8(stored);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('_') && IsEscapeAt(text, i)) {
            out += QChar(char16_t(text.mid(i + 2, 4).toUInt(nullptr, 16)));
            // Six here and one from the loop pass the seven characters of the escape.
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out.toStdString();
}
