/*
 * Checks a text against a mask place by place and stops at the first misfit; a shorter text
 * passes, so mask 000 admits 12 but not 1234.
 */
#include "platform/grid/CUGMask.h"

bool CUGMask::Accepts(const QString& mask, const QString& text)
{
    if (mask.isEmpty())
        return true;
    if (text.size() > mask.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar m = mask.at(i);
        const QChar c = text.at(i);
        bool ok = false;
        switch (m.unicode()) {
        case '0':
        case '9': ok = c.isDigit(); break;
        case '#': ok = c.isDigit() || c == '+' || c == '-'; break;
        case 'L':
        case '?': ok = c.isLetter(); break;
        case 'A':
        case 'a': ok = c.isLetterOrNumber(); break;
        case 'C':
        case '&': ok = true; break;
        // Literals must be typed: 00-00 admits 12-3 but not 123, whose 3 meets the dash.
        default: ok = c == m; break;
        }
        if (!ok)
            return false;
    }
    return true;
}
