// Shared set-up and key handling of the form sheets (test report, result table).
#pragma once

#include "analysis/model/appcontext/CAppSettings.h"

#include <QString>

#include <functional>

class CUGCtrl;

namespace FormGrid {

struct SheetLayout {
    int numCols;
    long numRows;
    int colWidth;
    int rowHeight;
    int edgeCol;  // 2 pixels wide: the right page frame
    long edgeRow; // 2 pixels high: the bottom page frame
};

// Default font, read-only black-bordered cells, sheet size, flags and print options.
// Returns the index of the default font.
int SetupSheet(CUGCtrl& grid, const SheetLayout& layout, const CPageSetup& margins);

// Starts an edit with the typed key, except Tab and Escape.
void StartEditOnChar(CUGCtrl& grid, unsigned int* vcKey);

// Moves between the fields for Tab, Home, End, Ctrl+arrows; Delete empties an editable cell.
void ApplyFieldKey(CUGCtrl& grid, unsigned int* vcKey, int lastCol, long lastRow);

// Asks the parent view to open its context menu at the cursor.
void PostContextMenu(CUGCtrl& grid);

// The result line "<:F,Arial,h,800>" + body in the largest height from 13 down to 10 whose
// text, measured in the markup cell type of (col, row), fits the joined field.
QString FittedResultLine(const CUGCtrl& grid, int col, long row, const QString& body);
// The same for "<:F,Arial,h,nWeight>" + body, from nLargest down to nSmallest.
QString FittedLine(const CUGCtrl& grid, int col, long row, const QString& body, int nWeight, int nLargest,
                   int nSmallest);
// The text(h) of the largest height h from nLargest down to nSmallest that fits.
QString FittedText(const CUGCtrl& grid, int col, long row, const std::function<QString(int)>& text, int nLargest,
                   int nSmallest);

} // namespace FormGrid
