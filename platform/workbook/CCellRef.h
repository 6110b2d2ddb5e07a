#pragma once
// A1-style cell names: row and column are 1-based, column 1 is "A".
#include <string>

class CCellRef
{
public:
    static std::string ColumnName(int column);
    static std::string Name(int row, int column);
    // Column of the letters that open a cell name ("B9" -> 2); 0 when there are none or too many.
    static int ColumnOf(const char* name);
    // "B9" -> (9, 2); false for anything that is not a plain cell name within the sheet.
    static bool Parse(const char* name, int* row, int* column);
    // "A1:P60" or "A1"; a single cell gives the same first and last corner.
    static bool ParseRange(const char* range, int* row1, int* col1, int* row2, int* col2);
    static std::string RangeName(int row1, int col1, int row2, int col2);
};
