/*
 * Decides which keys may enter a time cell and turns the finished text into the form to store. A
 * key is judged by the text it would leave, which Prospective works out. Normalize completes the
 * text before it tests length, decimals and limits, so the checks run on the final form. The
 * functions keep no state, and a small rules object forwards to them.
 */
#include "analysis/tables/measurements/CReverbInput.h"

#include "analysis/tables/measurements/CLevelInput.h"
#include "analysis/tables/CValueCellRules.h"

#include "platform/meastool/ValueRounding.h"

QString CReverbInput::Prospective(const QString& text, int selStart, int selEnd, unsigned int key)
{
    const int length = int(text.size());
    // The ends may come in either order or lie outside the text; sorting and clamping keep the cut
    // within it.
    int start = qBound(0, qMin(selStart, selEnd), length);
    const int end = qBound(0, qMax(selStart, selEnd), length);
    QString result = text;
    if (key == 8) {
        // Without a selection Backspace takes the character before the caret: "12.5" with the
        // caret at 4 gives "12.". At position 0 nothing goes.
        if (start == end && start > 0)
            --start;
        return result.remove(start, end - start);
    }
    // An empty selection makes this a plain insertion at the caret.
    return result.replace(start, end - start, QString(QChar(char16_t(key))));
}

bool CReverbInput::IsValueKey(unsigned int key, QChar decimal)
{
    return (key >= '0' && key <= '9') || key == 8 || key == decimal.unicode();
}

bool CReverbInput::AcceptsKey(const QString& next, unsigned int key, QChar decimal)
{
    // Backspace passes before the limits, so a text that is already too long can still be
    // shortened.
    if (key == 8)
        return true;
    if (!((key >= '0' && key <= '9') || key == decimal.unicode()))
        return false;
    if (next.size() > MaxTypedChars)
        return false;
    // The decimals are counted in the whole resulting text, so a separator put into "1234" after
    // the 1 is refused: "1.234" would have three.
    const qsizetype p = next.indexOf(decimal);
    // A time of 60 s or more goes in as typed and is refused when the cell is left:
    // refusing its last digit would store "100" as 10 s.
    return p < 0 || (next.indexOf(decimal, p + 1) < 0 && next.size() - p - 1 <= MaxDecimals);
}

bool CReverbInput::Normalize(const QString& text, QChar decimal, QString* normalized)
{
    if (text.isEmpty()) {
        *normalized = QString();
        return true;
    }
    int separators = 0;
    for (QChar c : text) {
        // Only the digits 0 to 9 pass; a sign, a space or a digit of another script refuses the
        // text.
        if (c == decimal)
            ++separators;
        else if (!c.isDigit() || c.unicode() > '9')
            return false;
    }
    if (separators > 1)
        return false;

    // With at most one separator and digits otherwise, the completed text has exactly one, so q is
    // a valid index. "100" becomes "100.00", six characters, and fails the length test.
    const QString t = Complete(text, decimal);
    const int q = int(t.indexOf(decimal));
    if (t.size() > MaxChars || t.size() - q - 1 > MaxDecimals)
        return false;
    const double value = ToNumber(t, decimal);
    // A zero removes the time; one beyond the limits was typed in full: it is refused,
    // never shortened.
    if (value == 0.0) {
        *normalized = QString();
        return true;
    }
    // Tested after the zero, which empties the cell whatever the lower limit is.
    if (!ValueLimits::Of(ValueLimits::Quantity::ReverbTime).Holds(value))
        return false;
    *normalized = t;
    return true;
}

QString CReverbInput::Complete(const QString& text, QChar decimal)
{
    if (text.isEmpty() || text.count(decimal) > 1)
        return text;
    for (QChar c : text)
        if (c != decimal && (c.unicode() < '0' || c.unicode() > '9'))
            return text;
    QString t = text;
    // Only a missing or trailing separator gets two zeros; "2.5" stays as it is. A lone separator
    // ends as "0.00", which Normalize treats as zero.
    const int p = int(t.indexOf(decimal));
    if (p < 0)
        t += decimal + QStringLiteral("00");
    else if (p == t.size() - 1)
        t += QStringLiteral("00");
    if (t.startsWith(decimal))
        t.prepend(QLatin1Char('0'));
    return t;
}

double CReverbInput::ToNumber(const QString& normalized, QChar decimal)
{
    return CLevelInput::ToNumber(normalized, decimal);
}

namespace {
class ReverbRules final : public CValueCellRules {
public:
    bool IsValueKey(unsigned int key, QChar decimal) const override { return CReverbInput::IsValueKey(key, decimal); }
    // The time's limits look at the text the key leaves alone.
    bool AcceptsKey(const QString&, const QString& next, unsigned int key, QChar decimal) const override
    {
        return CReverbInput::AcceptsKey(next, key, decimal);
    }
    QString Complete(const QString& text, QChar decimal) const override { return CReverbInput::Complete(text, decimal); }
    bool Normalize(const QString& text, QChar decimal, QString* normalized) const override
    {
        return CReverbInput::Normalize(text, decimal, normalized);
    }
    double ToNumber(const QString& normalized, QChar decimal) const override
    {
        return CReverbInput::ToNumber(normalized, decimal);
    }
    const ValueLimits::Range& Limits() const override { return ValueLimits::Of(ValueLimits::Quantity::ReverbTime); }
};
} // namespace

const CValueCellRules& CReverbInput::Rules()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const ReverbRules rules;
    return rules;
}
