/*
 * Holds the sheet setup, the keyboard rules and the text fitting of the form sheets as free
 * functions on a grid. The functions keep no state of their own. Fields are joined ranges of small
 * cells, so movement and width are worked out from the joined range around a cell and not from the
 * cell alone.
 */
#include "analysis/reports/CFormGridSupport.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QPainter>

#include "platform/grid/CUGCell.h"
#include "platform/grid/CUGCellType.h"
#include "platform/grid/CUGCtrl.h"
#include "platform/grid/CUGMultiSelect.h"

namespace FormGrid {

// Returns the index of the default font, which CFormGrid::BeginSetup keeps for the form.
int SetupSheet(CUGCtrl& grid, const SheetLayout& layout, const CPageSetup& margins)
{
    const int defFont = grid.AddFont(QStringLiteral("Arial"), 13, 500);
    grid.SetDefFont(defFont);
    CUGCell cell;
    grid.GetGridDefault(&cell);
    cell.SetBorderColor(Qt::black);
    // Cells start as read-only, so a form has to open each input field itself, as with
    // SetCellReadOnly.
    cell.SetReadOnly(1);
    grid.SetGridDefault(&cell);

    grid.SetDefColWidth(layout.colWidth);
    grid.SetDefRowHeight(layout.rowHeight);
    grid.SetNumberCols(layout.numCols, 0);
    grid.SetNumberRows(layout.numRows, 0);
    grid.SetTH_Height(0);
    grid.SetSH_Width(0);
    // The page frame's column and row are the exceptions to the default sizes set above.
    grid.SetColWidth(layout.edgeCol, 2);
    grid.SetRowHeight(layout.edgeRow, 2);
    grid.SetMultiSelectMode(1);
    grid.SetGridLines(0);
    grid.EnableCellOverLap(0);
    grid.SetUserSizingMode(0);

    grid.PrintSetOption(UG_PRINT_FRAME, 0);
    grid.PrintSetOption(UG_PRINT_TOPHEADING, 0);
    grid.PrintSetOption(UG_PRINT_SIDEHEADING, 0);
    grid.PrintSetOption(UG_PRINT_LEFTMARGIN, margins.m_nLeftMargin);
    grid.PrintSetOption(UG_PRINT_TOPMARGIN, margins.m_nTopMargin);
    grid.PrintSetOption(UG_PRINT_RIGHTMARGIN, 0);
    grid.PrintSetOption(UG_PRINT_BOTTOMMARGIN, 0);
    grid.PrintSetOption(UG_PRINT_FITTOPAGE, 1);
    return defFont;
}

void StartEditOnChar(CUGCtrl& grid, unsigned int* vcKey)
{
    // Tab and Escape must not open the editor; any other key is handed to it as its first
    // character.
    if (!vcKey || *vcKey == VK_TAB || *vcKey == VK_ESCAPE)
        return;
    grid.StartEdit(int(*vcKey));
}

// Moves the current cell by fields. Setting *vcKey to 0 marks a key as used up; a key left as it
// is remains for the caller. vcKey must not be null.
void ApplyFieldKey(CUGCtrl& grid, unsigned int* vcKey, int lastCol, long lastRow)
{
    const int cur = grid.GetCurrentCol();
    const long curRow = grid.GetCurrentRow();
    // The field that holds the current cell.
    int c0 = cur, c1 = cur;
    long r0 = curRow, r1 = curRow;
    grid.GetJoinRange(&c0, &r0, &c1, &r1);
    // The key state has its high bit set while the key is down, which makes the value negative.
    const bool bCtrl = grid.GetKeyState(VK_CONTROL) < 0;
    const bool bShift = grid.GetKeyState(VK_SHIFT) < 0;

    int col = cur;
    long row = curRow;
    switch (*vcKey) {
    // With a field over columns 10 to 14 and the cursor in 12, Tab goes to 15 and Shift+Tab to 9.
    // At the edges it wraps within the same row.
    case VK_TAB:
        // To the next field of the row (a column inside the same field is the same cell).
        col = bShift ? (c0 > 0 ? c0 - 1 : lastCol) : (c1 < lastCol ? c1 + 1 : 0);
        *vcKey = 0;
        break;
    // End changes the row only from the last column, and Home only from the first; the key itself
    // stays set in either case.
    case VK_END:
        if (cur == lastCol)
            row = lastRow;
        break;
    case VK_HOME:
        if (cur == 0)
            row = 0;
        break;
    case VK_LEFT:
        if (bCtrl) {
            col = 0;
            *vcKey = 0;
        }
        break;
    case VK_UP:
        if (bCtrl) {
            row = 0;
            *vcKey = 0;
        }
        break;
    // A field that reaches the last column swallows the key, even if the current cell lies further
    // left within it.
    case VK_RIGHT:
        if (bCtrl) {
            col = lastCol;
            *vcKey = 0;
        } else if (c1 >= lastCol) {
            *vcKey = 0;
        }
        break;
    case VK_DOWN:
        if (bCtrl) {
            row = lastRow;
            *vcKey = 0;
        } else if (r1 >= lastRow) {
            *vcKey = 0;
        }
        break;
    // Delete acts as a backspace typed into the field; in a read-only field it is swallowed
    // without effect.
    case VK_DELETE: {
        CUGCell cell;
        grid.GetCellIndirect(cur, curRow, &cell);
        *vcKey = 0;
        if (!cell.GetReadOnly()) {
            unsigned int back = VK_BACK;
            grid.OnCharDown(&back, 0);
        }
        return;
    }
    default: return;
    }
    if (col == cur && row == curRow)
        return;
    // The selection starts at the top-left cell of the target field, while the current cell
    // becomes the column and row worked out above.
    int startCol = col;
    long startRow = row;
    grid.GetModel().GetJoinStartCell(&startCol, &startRow);
    grid.ClearSelections();
    grid.GetMultiSelect()->StartBlock(startCol, startRow);
    grid.GotoCell(col, row);
}

// The event is posted and not sent, so the menu opens after the grid has finished its own
// handling. Qt's event queue takes ownership of the event, which is why it is created with new.
void PostContextMenu(CUGCtrl& grid)
{
    // The view opens its menu at the cursor when the position is (0, 0).
    if (QWidget* parent = grid.parentWidget())
        QApplication::postEvent(parent, new QContextMenuEvent(QContextMenuEvent::Other, QPoint(0, 0), QPoint(0, 0)));
}

QString FittedResultLine(const CUGCtrl& grid, int col, long row, const QString& body)
{
    return FittedLine(grid, col, row, body, 800, 13, 10);
}

QString FittedLine(const CUGCtrl& grid, int col, long row, const QString& body, int nWeight, int nLargest,
                   int nSmallest)
{
    // The largest height and weight 800 give "<:F,Arial,13,800>" before the text. The body is
    // added after both arg calls, so a %1 inside it is not replaced.
    return FittedText(
        grid, col, row, [&](int height) { return QStringLiteral("<:F,Arial,%1,%2>").arg(height).arg(nWeight) + body; },
        nLargest, nSmallest);
}

// Returns the text at the largest height that fits the field's width. The cell must already have
// its type and joined range, since both enter the measurement; the grid itself is not changed.
QString FittedText(const CUGCtrl& grid, int col, long row, const std::function<QString(int)>& text, int nLargest,
                   int nSmallest)
{
    CUGCell cell;
    grid.GetCellIndirect(col, row, &cell);
    CUGCellType* type = grid.GetCellType(cell.GetCellType());
    int c0 = col, c1 = col;
    long r0 = row, r1 = row;
    grid.GetJoinRange(&c0, &r0, &c1, &r1);
    int width = 0;
    for (int c = c0; c <= c1; ++c)
        width += grid.GetColWidth(c);
    // Without a cell type or a visible width nothing can be measured, so the largest height is
    // used.
    if (!type || width <= 0)
        return text(nLargest);
    // The image only gives the painter a device to measure with; nothing of it is shown.
    QImage image(1, 1, QImage::Format_ARGB32);
    QPainter painter(&image);
    // With 13 and 10 the heights 13, 12 and 11 are measured; 10 is returned unmeasured, so a very
    // long text may still be too wide.
    for (int height = nLargest; height > nSmallest; --height) {
        cell.SetText(text(height));
        QSize best;
        type->GetBestSize(&painter, &best, &cell);
        if (best.width() <= width)
            return text(height);
    }
    return text(nSmallest);
}

} // namespace FormGrid
