/*
 * Reads the default cell, changes two properties and writes it back, keeping its other settings.
 */
#include "analysis/tables/TableGrid.h"

#include "platform/grid/CUGCtrl.h"

void TableGrid::SetValueDefaults(CUGCtrl& grid, int nFont)
{
    CUGCell cell;
    grid.GetGridDefault(&cell);
    cell.SetReadOnly(1);
    cell.SetAlignment(UG_ALIGNRIGHT);
    grid.SetGridDefault(&cell);
    grid.SetDefFont(nFont);
    grid.SetMultiSelectMode(1);
}
