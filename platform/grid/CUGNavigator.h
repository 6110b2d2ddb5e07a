#pragma once
// The grid's own movement of the current cell for the navigation keys: one step
// to the next visible cell in a direction, over hidden columns and rows and over
// joined fields; Home and End to the first and last visible column of the row.
class CUGGridModel;

class CUGNavigator {
public:
    // The cell reached from (col, row) with the key (VK_LEFT, VK_RIGHT, VK_UP,
    // VK_DOWN, VK_HOME, VK_END); false when there is none, the cell unchanged.
    static bool Step(const CUGGridModel& grid, unsigned int key, int* col, long* row);
    // The cell a page of rows away (VK_PRIOR, VK_NEXT).
    static bool Page(const CUGGridModel& grid, unsigned int key, long rowsPerPage, int* col, long* row);
};
