#include "analysis/reports/comparison/CMultiplotInput.h"

#include "analysis/tables/measurements/CLevelInput.h"
#include "analysis/tables/measurements/CReverbInput.h"
#include "platform/meastool/ValueRounding.h"

namespace {
constexpr qsizetype kMaxPastedChars = 64;
} // namespace

bool CMultiplotInput::AcceptsKey(int nGraphType, const QString& text, int selStart, int selEnd, unsigned int key,
                                 QChar decimal)
{
    const bool digit = key >= '0' && key <= '9';
    if (!digit && key != 8 && key != decimal.unicode())
        return false;
    const QString next = CReverbInput::Prospective(text, selStart, selEnd, key);
    QString normalized;
    return Normalize(nGraphType, next, decimal, &normalized);
}

bool CMultiplotInput::Normalize(int nGraphType, const QString& text, QChar decimal, QString* normalized)
{
    if (IsReverb(nGraphType))
        return CReverbInput::Normalize(text, decimal, normalized);
    // Levels of a comparison have no sign.
    if (text.contains(QLatin1Char('-')))
        return false;
    return CLevelInput::Normalize(text, decimal, CLevelInput::Level, normalized);
}

double CMultiplotInput::ToNumber(const QString& normalized, QChar decimal)
{
    return CLevelInput::ToNumber(normalized, decimal);
}

bool CMultiplotInput::ParsePasted(int nGraphType, const QString& line, QChar decimal, double* value)
{
    *value = NO_VALUE;
    const QString t = line.trimmed();
    if (t.isEmpty())
        return true;
    // The leading number: a sign, digits and one separator.
    qsizetype i = 0;
    QString number;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+'))
        number += t[i++];
    int digits = 0;
    bool separator = false;
    for (; i < t.size() && number.size() < kMaxPastedChars; ++i) {
        const QChar c = t[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            number += c;
            ++digits;
        } else if (!separator && (c == decimal || c == QLatin1Char('.') || c == QLatin1Char(','))) {
            // Levels and times have no group separators: '.' and ',' both mark decimals,
            // so that "50,5" is never read as 50 under '.'.
            number += QLatin1Char('.');
            separator = true;
        } else {
            break;
        }
    }
    if (!digits)
        return false;
    bool ok = false;
    const double v = number.toDouble(&ok);
    if (!ok)
        return false;
    const bool inside = IsReverb(nGraphType) ? (v >= 0.01 && v < 60.0) : (v >= 0.1 && v <= 199.9);
    *value = inside ? v : NO_VALUE;
    return true;
}
