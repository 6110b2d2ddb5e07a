/*
 * Writes a number or an empty text into a grid cell, right-aligned either way. The test for a
 * value comes before rounding, so a missing value never reaches RoundValue.
 */
#include "analysis/tables/CValueCells.h"

#include "platform/grid/CUGCtrl.h"
#include "platform/meastool/ValueRounding.h"

void CValueCells::SetValue(CUGCtrl& grid, int col, long row, double value, int decimals)
{
    if (!HasValue(value)) {
        SetEmpty(grid, col, row);
        return;
    }
    grid.QuickSetNumber(col, row, RoundValue(value, decimals), decimals);
    grid.QuickSetAlignment(col, row, UG_ALIGNRIGHT);
}

void CValueCells::SetEmpty(CUGCtrl& grid, int col, long row)
{
    grid.QuickSetText(col, row, QString());
    grid.QuickSetAlignment(col, row, UG_ALIGNRIGHT);
}
