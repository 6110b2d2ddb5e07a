/*
 * Checks a level or correction in two stages. AcceptsKey judges each keystroke by the text it
 * would leave and lets unfinished or too large values through; Normalize judges the whole text at
 * commit, completes it and applies the limits. ToNumber then turns the normalized text into a
 * number. The functions keep no state, and LevelRules offers them per kind through the
 * CValueCellRules interface.
 */
#include "analysis/tables/measurements/CLevelInput.h"
#include "analysis/tables/CValueCellRules.h"

#include "platform/meastool/ValueRounding.h"

bool CLevelInput::IsValueKey(unsigned int key, QChar decimal)
{
    return (key >= '0' && key <= '9') || key == 8 || key == '-' || key == decimal.unicode();
}

bool CLevelInput::AcceptsKey(const QString& text, const QString& next, unsigned int key, QChar decimal, Kind kind)
{
    // Backspace goes in also after a minus that is not in front: refusing it would leave
    // such a text no mend but Escape.
    if (key == 8)
        return true;
    // lastIndexOf gives -1 without a minus and 0 for one in front, and both pass. In "6-5" it
    // gives 1, so digits, separator and a further minus are refused.
    if (text.lastIndexOf(QLatin1Char('-')) > 0)
        return false;
    if (key == '-')
        return true;
    if (!((key >= '0' && key <= '9') || key == decimal.unicode()))
        return false;
    // The length includes the sign: the level "-100.5" has six characters and just fits.
    if (next.size() > (kind == Level ? MaxTypedLevelChars : MaxTypedCorrectionChars))
        return false;
    // At most one digit may follow the separator: "65.2" leaves 4 - 2 - 1 = 1 and goes in, "65.25"
    // leaves 2 and does not. A second separator is refused too.
    const qsizetype p = next.indexOf(decimal);
    // A value beyond the limits goes in as typed and is refused when the cell is left, as
    // a too large negative one is: refusing its last digit would store "250" as 25.0 dB.
    return p < 0 || (next.indexOf(decimal, p + 1) < 0 && next.size() - p - 1 <= 1);
}

// Reads as far as the text looks like a number and ignores the rest: with a comma as separator,
// "12,5 dB" gives 12.5. A sign alone fails the conversion and gives 0.
double CLevelInput::LeadingNumber(const QString& text, QChar decimal)
{
    QString number;
    int i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        number += text[i++];
    while (i < text.size() && text[i].unicode() >= '0' && text[i].unicode() <= '9')
        number += text[i++];
    if (i < text.size() && text[i] == decimal) {
        number += QLatin1Char('.');
        ++i;
        while (i < text.size() && text[i].unicode() >= '0' && text[i].unicode() <= '9')
            number += text[i++];
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

bool CLevelInput::Normalize(const QString& text, QChar decimal, Kind kind, QString* normalized)
{
    // Every sign comes off; one goes back in front.
    const bool negative = text.contains(QLatin1Char('-'));
    QString t = text;
    // Since the sign may stand anywhere, "6-5" is taken as "-65.0".
    t.remove(QLatin1Char('-'));
    int separators = 0;
    for (QChar c : t) {
        if (c == decimal)
            ++separators;
        else if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    }
    if (separators > 1)
        return false;
    // An empty text or a sign alone is a valid entry that means no value, so it succeeds with an
    // empty result.
    if (t.isEmpty()) {
        *normalized = QString();
        return true;
    }

    t = Complete(t, decimal);
    // The length is measured after completion and without the sign. "100" becomes "100.0", five
    // characters: it fits a level but is too long for a correction.
    const int maxChars = kind == Level ? MaxLevelChars : MaxCorrectionChars;
    // The text is digits with at most one separator here, so Complete has made sure of a separator
    // and p is not -1.
    const int p = int(t.indexOf(decimal));
    if (t.size() > maxChars || t.size() - p - 1 > 1)
        return false;
    const double value = ToNumber(t, decimal);
    // A value beyond the limits was typed in full: it is refused, never shortened.
    if (!Limits(kind).Holds(negative ? -value : value))
        return false;
    // The sign is dropped with a zero: a correction typed as "-0" is stored as "0.0", with the
    // user's separator.
    if (value == 0.0) {
        // A level of 0 is no value; a correction of 0 is one.
        *normalized = kind == Level ? QString() : QStringLiteral("0") + decimal + QStringLiteral("0");
        return true;
    }
    *normalized = negative ? QStringLiteral("-") + t : t;
    return true;
}

QString CLevelInput::Complete(const QString& text, QChar decimal)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    QString t = negative ? text.mid(1) : text;
    // Anything but digits and one separator after an optional leading minus is handed back
    // untouched, so the caller still sees what was typed.
    if (t.isEmpty() || t.count(decimal) > 1)
        return text;
    for (QChar c : t)
        if (c != decimal && (c.unicode() < '0' || c.unicode() > '9'))
            return text;
    if (!t.contains(decimal))
        t += decimal + QStringLiteral("0");
    // A separator alone gets both zeros in turn: "." becomes "0." and then "0.0".
    if (t.startsWith(decimal))
        t.prepend(QLatin1Char('0'));
    if (t.endsWith(decimal))
        t += QLatin1Char('0');
    return negative ? QStringLiteral("-") + t : t;
}

double CLevelInput::ToNumber(const QString& normalized, QChar decimal)
{
    if (normalized.isEmpty())
        return NO_VALUE;
    QString t = normalized;
    t.replace(decimal, QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? value : NO_VALUE;
}

namespace {
// Binds one kind to the static functions above, so that a cell can work with the rules without
// knowing whether it holds a level or a correction.
class LevelRules final : public CValueCellRules {
public:
    explicit LevelRules(CLevelInput::Kind kind) : m_kind(kind) {}
    bool IsValueKey(unsigned int key, QChar decimal) const override { return CLevelInput::IsValueKey(key, decimal); }
    bool AcceptsKey(const QString& text, const QString& next, unsigned int key, QChar decimal) const override
    {
        return CLevelInput::AcceptsKey(text, next, key, decimal, m_kind);
    }
    QString Complete(const QString& text, QChar decimal) const override { return CLevelInput::Complete(text, decimal); }
    bool Normalize(const QString& text, QChar decimal, QString* normalized) const override
    {
        return CLevelInput::Normalize(text, decimal, m_kind, normalized);
    }
    double ToNumber(const QString& normalized, QChar decimal) const override
    {
        return CLevelInput::ToNumber(normalized, decimal);
    }
    const ValueLimits::Range& Limits() const override { return CLevelInput::Limits(m_kind); }

private:
    CLevelInput::Kind m_kind;
};
} // namespace

const ValueLimits::Range& CLevelInput::Limits(Kind kind)
{
    return ValueLimits::Of(kind == Level ? ValueLimits::Quantity::Level : ValueLimits::Quantity::Correction);
}

const CValueCellRules& CLevelInput::Rules(Kind kind)
{
    // Both objects are built at the first call and last until the program ends, so callers may
    // keep the reference. They hold nothing but their constant kind and can be shared by many
    // cells.
    static const LevelRules level(Level);
    static const LevelRules correction(Correction);
    return kind == Correction ? static_cast<const CValueCellRules&>(correction) : level;
}
