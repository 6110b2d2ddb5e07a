#pragma once
// Moves the relative cell references of a formula by a number of rows and columns,
// as a formula copied from one cell to another changes ("=B2-H2" one row down is "=B3-H3").
#include <string>

class CFormulaShifter
{
public:
    // References marked absolute with '$' stay; a reference moved off the sheet becomes #REF!.
    static std::string Shift(const std::string& formula, int rowOffset, int columnOffset);
};
