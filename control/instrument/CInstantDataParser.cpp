/*
 * Walks the reply's value tokens from comma to comma and fills one level per band. A token is a
 * flag character followed by a number, and the walk ends at the band count, the end of the text or
 * a character that cannot be a flag.
 */
#include "control/instrument/CInstantDataParser.h"

#include <algorithm>
#include <cmath>

#include "control/instrument/CReplyNumber.h"
#include "platform/meastool/ValueRounding.h"

namespace mirelda {

int CInstantDataParser::Parse(const QString& text, int nBands, double* levels, int capacity, bool* overload)
{
    if (text.size() > kMaxTextLength)
        return -1;
    // std::clamp needs a lower bound no greater than the upper one, so a negative capacity is
    // raised to 0 first.
    const int count = std::clamp(nBands, 0, std::max(capacity, 0));
    const qsizetype marker = text.indexOf(QStringLiteral(",{{"));
    // The series lies behind the reply's header; a position of 10 or less means none.
    qsizetype pos = marker < 0 ? 0 : marker + 3;
    int read = 0;
    for (int i = 0; i < count; ++i) {
        if (pos <= 10 || pos >= text.size())
            break;
        const QChar flag = text[pos];
        if (flag == QLatin1Char('{') || flag == QLatin1Char('}') || flag == QLatin1Char(','))
            break;
        if (flag == QLatin1Char('A') || flag == QLatin1Char('U')) {
            levels[i] = NO_VALUE;
        } else {
            double v = 0.0;
            const bool ok = CReplyNumber::Read(text, pos + 1, &v) && std::fabs(v) <= kMaxAbsValue;
            levels[i] = ok ? v : NO_VALUE;
            // The flag counts even when its number is invalid: the level is then NO_VALUE and the
            // overload is still set.
            if (flag != QLatin1Char('E'))
                *overload = true;
        }
        ++read;
        const qsizetype comma = text.indexOf(QLatin1Char(','), pos);
        // Without a further comma the position becomes 0, which the check at the loop's head takes
        // as the end.
        pos = comma < 0 ? 0 : comma + 1;
    }
    return read;
}

} // namespace mirelda
