/*
 * Rewrites the relative references in a formula's text without building a syntax tree. Shift walks
 * the text once from left to right: quoted and bracketed runs are copied unchanged, and each run
 * of name characters is taken whole and classified as a cell, a column, a row or something else.
 * References are parsed into Part values, moved and printed back; other tokens are copied as they
 * stand. The parse helpers advance their position only on success.
 */
#include "platform/workbook/CFormulaShifter.h"

#include "platform/workbook/CWorkbookLimits.h"

#include <cctype>

namespace {

// Bytes from 0x80 up count as name characters, so a UTF-8 name stays one token and its ASCII tail
// is not taken for a reference. The cast is needed because std::isalnum is undefined for negative
// values.
bool IsNameChar(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '.' || c == '$' || c == '\\' || c == '?' || u >= 0x80;
}

struct Part
{
    bool m_bAbsolute = false;
    int m_nValue = 0;
};

// "$AB" or "AB" as a column, at most three letters.
bool ParseColumn(const std::string& text, size_t& pos, Part* part)
{
    part->m_bAbsolute = pos < text.size() && text[pos] == '$';
    size_t p = pos + (part->m_bAbsolute ? 1 : 0);
    int value = 0;
    int letters = 0;
    while (p < text.size() && std::isalpha(static_cast<unsigned char>(text[p]))) {
        if (++letters > 3)
            return false;
        value = value * 26 + (std::toupper(static_cast<unsigned char>(text[p])) - 'A' + 1);
        ++p;
    }
    // Three letters can still exceed the sheet: XFD is 24*676 + 6*26 + 4 = 16384 and passes, XFE
    // is 16385 and does not.
    if (letters == 0 || value > CWorkbookLimits::kMaxColumns)
        return false;
    part->m_nValue = value;
    pos = p;
    return true;
}

bool ParseRow(const std::string& text, size_t& pos, Part* part)
{
    part->m_bAbsolute = pos < text.size() && text[pos] == '$';
    size_t p = pos + (part->m_bAbsolute ? 1 : 0);
    long value = 0;
    int digits = 0;
    while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
        // Seven digits are enough for the last row, 1048576, and cannot overflow a long.
        if (++digits > 7)
            return false;
        value = value * 10 + (text[p] - '0');
        ++p;
    }
    if (digits == 0 || value < 1 || value > CWorkbookLimits::kMaxRows)
        return false;
    part->m_nValue = int(value);
    pos = p;
    return true;
}

// Applies an offset; false when the result leaves the sheet.
bool Move(Part* part, int offset, int limit)
{
    if (part->m_bAbsolute)
        return true;
    part->m_nValue += offset;
    return part->m_nValue >= 1 && part->m_nValue <= limit;
}

// The letters stand for 1 to 26 with no zero, hence c - 1 at each step: 28 gives 'B' (27 % 26 =
// 1), then c = 27 / 26 = 1 gives 'A', so "AB".
std::string ColumnText(const Part& part)
{
    std::string name;
    for (int c = part.m_nValue; c > 0; c = (c - 1) / 26)
        name.insert(name.begin(), char('A' + (c - 1) % 26));
    return (part.m_bAbsolute ? "$" : "") + name;
}

std::string RowText(const Part& part)
{
    return (part.m_bAbsolute ? "$" : "") + std::to_string(part.m_nValue);
}

enum class Kind { None, Cell, Column, Row };

// What a whole name token is: a cell ("$B$9"), a bare column ("B") or a bare row ("9").
Kind Classify(const std::string& token, Part* col, Part* row)
{
    size_t pos = 0;
    // The whole token has to be used up, so "B2x" and "1.5" are no references.
    if (ParseColumn(token, pos, col)) {
        if (pos == token.size())
            return Kind::Column;
        if (ParseRow(token, pos, row) && pos == token.size())
            return Kind::Cell;
        return Kind::None;
    }
    pos = 0;
    if (ParseRow(token, pos, row) && pos == token.size())
        return Kind::Row;
    return Kind::None;
}

// Copies a quoted run ("text" or 'sheet name') with its doubled quotes.
size_t CopyQuoted(const std::string& f, size_t i, std::string& out)
{
    const char quote = f[i];
    out += f[i++];
    while (i < f.size()) {
        out += f[i];
        if (f[i] == quote) {
            // A doubled quote belongs to the text, so both are copied and the run goes on. An
            // unclosed run is copied to the end of the formula.
            if (i + 1 < f.size() && f[i + 1] == quote) {
                out += f[++i];
            } else {
                return i + 1;
            }
        }
        ++i;
    }
    return i;
}

// Depth is counted so that a nested table reference such as Table1[[#All],[Net]] is copied as one
// run.
size_t CopyBracketed(const std::string& f, size_t i, std::string& out)
{
    int depth = 0;
    for (; i < f.size(); ++i) {
        out += f[i];
        if (f[i] == '[')
            ++depth;
        else if (f[i] == ']' && --depth == 0)
            return i + 1;
    }
    return i;
}

size_t TokenEnd(const std::string& f, size_t i)
{
    while (i < f.size() && IsNameChar(f[i]))
        ++i;
    return i;
}

} // namespace

std::string CFormulaShifter::Shift(const std::string& formula, int rowOffset, int columnOffset)
{
    const std::string& f = formula;
    std::string out;
    out.reserve(f.size() + 8);
    size_t i = 0;
    while (i < f.size()) {
        const char c = f[i];
        if (c == '"' || c == '\'') {
            i = CopyQuoted(f, i, out);
            continue;
        }
        if (c == '[') {
            i = CopyBracketed(f, i, out);
            continue;
        }
        if (!IsNameChar(c)) {
            out += c;
            ++i;
            continue;
        }
        const size_t end = TokenEnd(f, i);
        const std::string token = f.substr(i, end - i);
        const char next = end < f.size() ? f[end] : '\0';
        Part col, row;
        // A name before '(' is a function and one before '!' a sheet, even if it reads like a
        // cell, as LOG10 does.
        const Kind kind = (next == '(' || next == '!') ? Kind::None : Classify(token, &col, &row);

        // The two ends of a block like A1:B2 come through here as separate tokens. One row down,
        // SUM($B2:C2)*9 becomes SUM($B3:C3)*9: the 9 classifies as a row, but no colon follows it,
        // so it is copied.
        if (kind == Kind::Cell) {
            const bool ok = Move(&col, columnOffset, CWorkbookLimits::kMaxColumns)
                && Move(&row, rowOffset, CWorkbookLimits::kMaxRows);
            out += ok ? ColumnText(col) + RowText(row) : std::string("#REF!");
            i = end;
            continue;
        }
        // Whole columns ("B:D") and whole rows ("2:32") come in pairs around a colon.
        if ((kind == Kind::Column || kind == Kind::Row) && next == ':') {
            const size_t end2 = TokenEnd(f, end + 1);
            const char after = end2 < f.size() ? f[end2] : '\0';
            Part col2, row2;
            const Kind kind2 = after == '(' ? Kind::None : Classify(f.substr(end + 1, end2 - end - 1), &col2, &row2);
            // Only two of the same kind make a pair; otherwise just the first token is copied and
            // the scan resumes at the colon.
            if (kind2 == kind) {
                bool ok = true;
                std::string first, second;
                if (kind == Kind::Column) {
                    ok = Move(&col, columnOffset, CWorkbookLimits::kMaxColumns)
                        && Move(&col2, columnOffset, CWorkbookLimits::kMaxColumns);
                    first = ColumnText(col);
                    second = ColumnText(col2);
                } else {
                    ok = Move(&row, rowOffset, CWorkbookLimits::kMaxRows)
                        && Move(&row2, rowOffset, CWorkbookLimits::kMaxRows);
                    first = RowText(row);
                    second = RowText(row2);
                }
                out += ok ? first + ":" + second : std::string("#REF!");
                i = end2;
                continue;
            }
        }
        out += token;
        i = end;
    }
    return out;
}
