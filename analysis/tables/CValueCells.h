#pragma once
// Writing values into the result tables: a value is shown right-aligned with its
// decimals in the user's number format, rounded by the one rounding rule; a value
// of -499.5 or less (or not a number) is shown as an empty cell.
class CUGCtrl;

class CValueCells {
public:
    static void SetValue(CUGCtrl& grid, int col, long row, double value, int decimals);
    // Empty text, right-aligned.
    static void SetEmpty(CUGCtrl& grid, int col, long row);
};
