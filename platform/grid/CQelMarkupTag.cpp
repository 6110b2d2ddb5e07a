/*
 * Finds "<:...>" tags in a text and splits a tag's body into a letter and numbered fields. A
 * caller steps through the text with Find, hands the body to Parse and reads the fields, which
 * stay text until GetIntField converts them with Atoi.
 */
#include "platform/grid/CQelMarkupTag.h"

#include <climits>

namespace {
constexpr int kMaxCommas = 29;
}

CQelMarkupTag CQelMarkupTag::Parse(const QString& body)
{
    CQelMarkupTag tag;
    const QString upper = body.toUpper();
    if (upper.isEmpty())
        return tag;
    tag.m_letter = upper.at(0);
    qsizetype comma = upper.indexOf(QChar(','));
    // Keeps at most 29 fields and drops later ones; "f,Arial,12" gives the letter F with fields
    // "ARIAL" and "12".
    for (int n = 0; comma >= 0 && n < kMaxCommas; ++n) {
        const qsizetype next = upper.indexOf(QChar(','), comma + 1);
        tag.m_fields.append(upper.mid(comma + 1, next < 0 ? -1 : next - comma - 1));
        comma = next;
    }
    return tag;
}

bool CQelMarkupTag::Find(const QString& text, qsizetype pos, QString* body, qsizetype* next)
{
    // The outputs are written only on success, and next then lies beyond pos, so a loop over the
    // text moves forward.
    if (pos < 0 || pos + 1 >= text.size() || text.at(pos) != QChar('<') || text.at(pos + 1) != QChar(':'))
        return false;
    const qsizetype close = text.indexOf(QChar('>'), pos + 2);
    if (close < 0) {
        *body = text.mid(pos + 2);
        *next = text.size();
    } else {
        *body = text.mid(pos + 2, close - pos - 2);
        *next = close + 1;
    }
    return true;
}

int CQelMarkupTag::Atoi(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == ' ' || text.at(i) == '\t' || text.at(i) == '\n' || text.at(i) == '\r' ||
                     text.at(i) == '\v' || text.at(i) == '\f'))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == '-' || text.at(i) == '+'))
        negative = text.at(i++) == '-';
    long long value = 0;
    for (; i < n && text.at(i) >= '0' && text.at(i) <= '9'; ++i) {
        value = value * 10 + (text.at(i).unicode() - '0');
        // Capping after each digit keeps value from overflowing, while INT_MAX + 1 still lets
        // "-2147483648" come out exactly.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return int(value);
}

QString CQelMarkupTag::GetField(int k) const { return HasField(k) ? m_fields.at(k - 1) : QString(); }

// A field that is present but empty reads as 0, not as missing.
int CQelMarkupTag::GetIntField(int k, int missing) const { return HasField(k) ? Atoi(m_fields.at(k - 1)) : missing; }
