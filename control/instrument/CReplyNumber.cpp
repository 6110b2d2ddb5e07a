/*
 * Finds the extent of a number by hand and only then converts exactly that stretch of text. The
 * conversion goes through a Latin-1 byte array, which Qt reads in the C locale. Both readers write
 * *value and *end only on success, so a caller's defaults survive a refusal.
 */
#include "control/instrument/CReplyNumber.h"

#include <cmath>

namespace mirelda {

namespace {
// Takes ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

qsizetype digits(QStringView text, qsizetype pos)
{
    qsizetype p = pos;
    while (p < text.size() && isDigit(text[p]))
        ++p;
    return p - pos;
}
} // namespace

bool CReplyNumber::Read(QStringView text, qsizetype pos, double* value, qsizetype* end)
{
    if (pos < 0 || pos >= text.size())
        return false;
    qsizetype p = pos;
    if (text[p] == QLatin1Char('+') || text[p] == QLatin1Char('-'))
        ++p;
    const qsizetype intDigits = digits(text, p);
    p += intDigits;
    qsizetype fracDigits = 0;
    if (p < text.size() && text[p] == QLatin1Char('.')) {
        fracDigits = digits(text, p + 1);
        // Accepts "5." and ".5", but a "." with no digit on either side is not consumed and the
        // number is refused below.
        if (intDigits + fracDigits > 0)
            p += 1 + fracDigits;
    }
    if (intDigits + fracDigits == 0)
        return false;
    if (p < text.size() && (text[p] == QLatin1Char('e') || text[p] == QLatin1Char('E'))) {
        qsizetype q = p + 1;
        if (q < text.size() && (text[q] == QLatin1Char('+') || text[q] == QLatin1Char('-')))
            ++q;
        const qsizetype expDigits = digits(text, q);
        // An "e" without digits is not part of the number: "1.5em" gives 1.5 and *end stands on
        // the "e".
        if (expDigits > 0)
            p = q + expDigits;
    }
    if (p - pos > kMaxDigits)
        return false;
    bool ok = false;
    const double v = text.mid(pos, p - pos).toLatin1().toDouble(&ok);
    // Refuses what has a valid form but no finite value, such as "1e999".
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    if (end)
        *end = p;
    return true;
}

bool CReplyNumber::ReadInt(QStringView text, qsizetype pos, long long* value, qsizetype* end)
{
    if (pos < 0 || pos >= text.size())
        return false;
    qsizetype p = pos;
    if (text[p] == QLatin1Char('+') || text[p] == QLatin1Char('-'))
        ++p;
    const qsizetype n = digits(text, p);
    // Eighteen digits always fit a 64-bit integer, so the conversion cannot overflow.
    if (n == 0 || n > 18)
        return false;
    p += n;
    bool ok = false;
    const long long v = text.mid(pos, p - pos).toLatin1().toLongLong(&ok);
    if (!ok)
        return false;
    *value = v;
    if (end)
        *end = p;
    return true;
}

} // namespace mirelda
