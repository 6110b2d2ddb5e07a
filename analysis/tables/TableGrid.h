#pragma once
// Set-up shared by the value tables (measurements, corrections, comparison).

class CUGCtrl;

namespace TableGrid {

// The grid's default cell read-only and right-aligned, its default font nFont and
// several cells selectable at once.
void SetValueDefaults(CUGCtrl& grid, int nFont);

} // namespace TableGrid
