/*
 * Checks and converts the text of a correction cell. Split breaks a text into sign, whole part and
 * fraction, and the other text checks build on it: AcceptKey judges each keystroke, Normalise
 * turns the finished text into its stored form, and Refuses tells a wrong entry from an empty one.
 * The decimal separator is passed in by the caller.
 */
#include "analysis/tables/correctionspectra/CCorrEditRules.h"

#include <cmath>

#include "analysis/model/document/ValueLimits.h"
#include "platform/grid/UGDefines.h"
#include "platform/meastool/ValueRounding.h"

CCorrEditRules::Parts CCorrEditRules::Split(const QString& text, QChar decimal)
{
    Parts p;
    const QString s = text.trimmed();
    int i = 0;
    if (i < s.size() && s.at(i) == QLatin1Char('-')) {
        p.minus = true;
        ++i;
    }
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // isDigit() also accepts digits of other scripts; only ASCII ones may pass.
        if (c.isDigit() && c.unicode() < 128) {
            (p.hasSeparator ? p.fraction : p.whole).append(c);
        } else if (c == decimal && !p.hasSeparator) {
            p.hasSeparator = true;
        } else {
            return p; // not ok
        }
    }
    p.ok = true;
    return p;
}

// Judges the text as it would be after the key, not the key alone. In "12.5" a 7 typed over the
// selected 5 gives "12.7", whereas at the end it gives "12.57", which has two decimals and is
// refused.
bool CCorrEditRules::AcceptKey(const QString& text, int selStart, int selEnd, unsigned int key, QChar decimal)
{
    if (key == VK_BACK)
        return true;
    const QChar c(char16_t(key & 0xFFFF));
    const bool digit = key >= '0' && key <= '9';
    if (!digit && c != decimal && c != QLatin1Char('-'))
        return false;
    // The selection may run backwards or beyond the text, so it is ordered and clamped.
    const int start = qBound(0, qMin(selStart, selEnd), int(text.size()));
    const int end = qBound(0, qMax(selStart, selEnd), int(text.size()));
    const QString candidate = QString(text).replace(start, end - start, c);
    if (candidate.size() > kMaxChars)
        return false;
    // Split trims blanks, so a minus after a leading blank passes it; the search from index 1
    // below catches that case.
    const Parts p = Split(candidate, decimal);
    // A minus only in front, one separator, at most one decimal.
    if (!p.ok || candidate.indexOf(QLatin1Char('-'), 1) >= 0 || p.fraction.size() > 1)
        return false;
    if (p.whole.isEmpty() && p.fraction.isEmpty())
        return true; // "-", "." or "-." on the way to a number
    const double magnitude = QString(p.whole.isEmpty() ? QStringLiteral("0") : p.whole)
                                 .append('.')
                                 .append(p.fraction.isEmpty() ? QStringLiteral("0") : p.fraction)
                                 .toDouble();
    return magnitude <= kMaxMagnitude;
}

QString CCorrEditRules::Normalise(const QString& text, QChar decimal)
{
    const Parts p = Split(text, decimal);
    // A second decimal is refused, not rounded: "1.25" gives an empty string, while ".5" becomes
    // "0.5".
    if (!p.ok || (p.whole.isEmpty() && p.fraction.isEmpty()) || p.fraction.size() > 1)
        return QString();
    const double value = Value(text, decimal);
    if (!HasValue(value) || std::abs(value) > kMaxMagnitude)
        return QString();
    return Format(value, decimal);
}

bool CCorrEditRules::Refuses(const QString& text, QChar decimal)
{
    if (!Normalise(text, decimal).isEmpty())
        return false;
    // Only an empty text, a lone minus or separator stands for no value.
    const Parts p = Split(text, decimal);
    // Normalise returns an empty string for both cases: "-" means no value and is not refused,
    // "1.25" has digits and is.
    return !p.ok || !p.whole.isEmpty() || !p.fraction.isEmpty();
}

QString CCorrEditRules::LimitsText()
{
    const ValueLimits::Range range{ValueLimits::Quantity::Correction, -kMaxMagnitude, true, kMaxMagnitude, true,
                                   "dB"};
    return range.Text();
}

double CCorrEditRules::Value(const QString& text, QChar decimal)
{
    const Parts p = Split(text, decimal);
    // Looser than Normalise: extra decimals are allowed and cut after 12, but a whole part of more
    // than 12 digits counts as no value.
    if (!p.ok || (p.whole.isEmpty() && p.fraction.isEmpty()) || p.whole.size() > 12)
        return NO_VALUE;
    bool ok = false;
    const QString plain = (p.whole.isEmpty() ? QStringLiteral("0") : p.whole) + QLatin1Char('.')
                          + (p.fraction.isEmpty() ? QStringLiteral("0") : p.fraction.left(12));
    const double value = plain.toDouble(&ok);
    if (!ok)
        return NO_VALUE;
    return p.minus ? -value : value;
}

QString CCorrEditRules::Format(double value, QChar decimal)
{
    if (!HasValue(value))
        return QString();
    // Always one decimal, so 3 becomes "3.0"; the point is then exchanged for the caller's
    // separator.
    QString text = QString::number(RoundValue(value, 1), 'f', 1);
    text.replace(QLatin1Char('.'), decimal);
    return text;
}
