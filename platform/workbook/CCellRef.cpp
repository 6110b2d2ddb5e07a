/*
 * Converts between cell names such as AB12 and row and column numbers that start at 1. Column
 * letters form a base-26 count without a zero, A being 1 and Z 26. Parsing accepts letters
 * followed by digits and nothing else, so a name with dollar signs is refused.
 */
#include "platform/workbook/CCellRef.h"

#include "platform/workbook/CWorkbookLimits.h"

#include <cctype>
#include <cstring>

std::string CCellRef::ColumnName(int column)
{
    std::string name;
    // The minus 1 makes up for the missing zero: 28 gives B, then 27 / 26 = 1 gives A, hence AB.
    for (int c = column; c > 0; c = (c - 1) / 26)
        name.insert(name.begin(), char('A' + (c - 1) % 26));
    return name;
}

std::string CCellRef::Name(int row, int column)
{
    return ColumnName(column) + std::to_string(row);
}

int CCellRef::ColumnOf(const char* name)
{
    int column = 0;
    int letters = 0;
    for (; std::isalpha(static_cast<unsigned char>(*name)); ++name) {
        // Three letters reach at most 18278, so the sum cannot overflow before the limit test.
        if (++letters > 3)
            return 0;
        column = column * 26 + (std::toupper(static_cast<unsigned char>(*name)) - 'A' + 1);
    }
    return column <= CWorkbookLimits::kMaxColumns ? column : 0;
}

bool CCellRef::Parse(const char* name, int* row, int* column)
{
    const int col = ColumnOf(name);
    if (col == 0)
        return false;
    const char* digits = name;
    while (std::isalpha(static_cast<unsigned char>(*digits)))
        ++digits;
    if (!*digits || *digits == '0')
        return false;
    long value = 0;
    for (const char* p = digits; *p; ++p) {
        // At most eight digits pass, which keeps the value within a 32-bit long.
        if (!std::isdigit(static_cast<unsigned char>(*p)) || p - digits > 7)
            return false;
        value = value * 10 + (*p - '0');
    }
    if (value > CWorkbookLimits::kMaxRows)
        return false;
    *row = int(value);
    *column = col;
    return true;
}

bool CCellRef::ParseRange(const char* range, int* row1, int* col1, int* row2, int* col2)
{
    const char* colon = std::strchr(range, ':');
    if (!colon) {
        if (!Parse(range, row1, col1))
            return false;
        *row2 = *row1;
        *col2 = *col1;
        return true;
    }
    const std::string first(range, size_t(colon - range));
    // The corners are not sorted, and the first pair may already be set when the second part
    // fails.
    return Parse(first.c_str(), row1, col1) && Parse(colon + 1, row2, col2);
}

std::string CCellRef::RangeName(int row1, int col1, int row2, int col2)
{
    if (row1 == row2 && col1 == col2)
        return Name(row1, col1);
    return Name(row1, col1) + ":" + Name(row2, col2);
}
