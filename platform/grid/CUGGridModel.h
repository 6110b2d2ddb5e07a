#pragma once
// Everything a grid holds, without any widget: sizes, cells, fonts, cell types,
// joined fields, the current cell, the selection and the print options. Row -1 is
// the top heading, column -1 the side heading, (-1, -1) the corner button.
#include "platform/grid/CUGCell.h"
#include "platform/grid/CUGCellType.h"
#include "platform/grid/CUGFontTable.h"
#include "platform/grid/CUGJoinTable.h"
#include "platform/grid/CUGMultiSelect.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CUGGridModel {
public:
    CUGGridModel();
    CUGGridModel(const CUGGridModel&) = delete;
    CUGGridModel& operator=(const CUGGridModel&) = delete;

    // Counts. Cells, joins and the selection outside a smaller grid are dropped.
    int SetNumberCols(int cols);
    int GetNumberCols() const { return m_numCols; }
    // Room for a grid that will grow to cols columns, so adding columns one group at a
    // time moves nothing.
    void ReserveCols(int cols);
    int SetNumberRows(long rows);
    long GetNumberRows() const { return m_numRows; }

    // Sizes in grid pixels; 0 hides. Column -1 is the side heading, row -1 the top heading.
    void SetDefColWidth(int width);
    void SetDefRowHeight(int height);
    int SetColWidth(int col, int width);
    int GetColWidth(int col) const;
    int SetRowHeight(long row, int height);
    int GetRowHeight(long row) const;
    void SetTH_Height(int height) { SetRowHeight(-1, height); }
    int GetTH_Height() const { return GetRowHeight(-1); }
    void SetSH_Width(int width) { SetColWidth(-1, width); }
    int GetSH_Width() const { return GetColWidth(-1); }
    // Offset of a column's left edge from column 0 (the side heading starts at minus
    // its width); GetColPos(numCols) is the width of all columns. Rows alike.
    long GetColPos(int col) const;
    long GetRowPos(long row) const;

    // Columns and rows that do not scroll, counted from 0.
    int LockColumns(int numCols);
    int LockRows(long numRows);
    int GetLockedColumns() const { return m_lockCols; }
    long GetLockedRows() const { return m_lockRows; }

    // Cells. GetCell gives the properties the cell sets itself; GetCellIndirect
    // what it shows: the default cell, then the cell's own properties.
    bool IsValidCell(int col, long row) const;
    int GetCell(int col, long row, CUGCell* cell) const;
    int SetCell(int col, long row, const CUGCell* cell);
    int GetCellIndirect(int col, long row, CUGCell* cell) const;
    // Removes every property of a cell and the join that holds it.
    int DeleteCell(int col, long row);
    // Gives every cell of a range the properties that cell sets.
    int SetRange(int startCol, long startRow, int endCol, long endRow, const CUGCell* cell);
    // A cell that sets nothing is not held: PeekCell gives the one empty cell for it, and
    // EditCell makes its column's cells, which stay in place until the row count changes
    // or the column is dropped.
    const CUGCell* PeekCell(int col, long row) const;
    CUGCell* EditCell(int col, long row);

    // Columns whose cells their owner makes when they are first asked for. DeferColumns
    // drops the cells of first..last; the first PeekCell or EditCell of one of them calls
    // the maker once with that range, which sets the range's cells as they are now.
    using ColumnMaker = std::function<void(int first, int last)>;
    void SetColumnMaker(ColumnMaker maker) { m_maker = std::move(maker); }
    int DeferColumns(int first, int last);
    bool IsDeferred(int col) const;
    // Columns whose cells are held, headings included.
    int GetHeldColumnCount() const;

    int GetGridDefault(CUGCell* cell) const;
    int SetGridDefault(const CUGCell* cell);
    int GetHeadingDefault(CUGCell* cell) const;
    int SetHeadingDefault(const CUGCell* cell);

    // Fonts and cell types.
    int AddFont(const QString& face, int height, int weight);
    const CUGFont* GetFont(int index) const { return m_fonts.Get(index); }
    const CUGFontTable& GetFontTable() const { return m_fonts; }
    int SetDefFont(int index);
    int GetDefFont() const { return m_defFont; }
    // Index of a registered cell type; registering one again gives the same index.
    // Index 0 is the normal cell type. The grid does not own the cell types.
    int AddCellType(CUGCellType* type);
    CUGCellType* GetCellType(int index) const;
    int GetCellTypeCount() const { return int(m_cellTypes.size()); }

    // Joined fields.
    int JoinCells(int startCol, long startRow, int endCol, long endRow);
    int UnJoinCells(int col, long row);
    // Moves (col, row) to the top-left cell of its join; UG_ERROR when not joined.
    int GetJoinStartCell(int* col, long* row) const;
    int GetJoinRange(int* startCol, long* startRow, int* endCol, long* endRow) const;
    const CUGJoinTable& GetJoins() const { return m_joins; }

    // The current cell; a cell inside a join gives the join's top-left cell.
    int SetCurrentCell(int col, long row);
    int GetCurrentCol() const { return m_currentCol; }
    long GetCurrentRow() const { return m_currentRow; }

    CUGMultiSelect& GetMultiSelect() { return m_multiSelect; }
    const CUGMultiSelect& GetMultiSelect() const { return m_multiSelect; }
    int SelectRange(int startCol, long startRow, int endCol, long endRow);
    void ClearSelections() { m_multiSelect.ClearAll(); }
    // Selected cells, or the current cell when no block is selected.
    bool IsSelected(int col, long row) const;
    // Texts of the selected cells (hidden ones too): tabs between cells, line feeds
    // between rows, no line feed at the end.
    QString GetSelectedText() const;

    void SetMultiSelectMode(int state) { m_multiSelectMode = state != 0; }
    bool GetMultiSelectMode() const { return m_multiSelectMode; }
    void SetCurrentCellMode(int mode) { m_currentCellMode = mode; }
    int GetCurrentCellMode() const { return m_currentCellMode; }
    // Light lines between all cells; off, only the borders set per cell are drawn.
    void SetGridLines(int state) { m_gridLines = state != 0; }
    bool GetGridLines() const { return m_gridLines; }
    // Text never runs over neighbouring cells; the setting is kept for the callers.
    void EnableCellOverLap(int state) { m_overlap = state != 0; }
    void SetUserSizingMode(int state) { m_userSizing = state != 0; }

    int PrintSetOption(int option, long param);
    int PrintGetOption(int option, long* param) const;
    long PrintGetOption(int option) const;

private:
    // The cells of one column, headings included, or null while it holds none.
    using Column = std::unique_ptr<CUGCell[]>;
    const CUGCell* HeldCell(int col, long row) const;
    CUGCell& CellForWrite(int col, long row);
    // Calls the maker for the deferred range that holds col.
    void MakeDeferred(int col) const;
    void Relayout(int cols, long rows);
    void ClampCurrent();
    void InvalidatePositions() { m_colPosValid = m_rowPosValid = false; }
    // A column's width leaves the rows' positions, a row's height the columns'.
    void InvalidateColPositions() { m_colPosValid = false; }
    void InvalidateRowPositions() { m_rowPosValid = false; }
    void UpdatePositions() const;

    int m_numCols = 0;
    long m_numRows = 0;
    int m_defColWidth = 75;
    int m_defRowHeight = 20;
    std::vector<int> m_colWidths;   // index col + 1; -1 takes the default
    std::vector<int> m_rowHeights;  // index row + 1
    int m_lockCols = 0;
    long m_lockRows = 0;
    std::vector<Column> m_columns;  // index col + 1
    // Index col + 1: the first column of the deferred range that holds col, or -2;
    // empty while nothing is deferred.
    mutable std::vector<int> m_deferredFrom;
    ColumnMaker m_maker;
    CUGCell m_gridDefault;
    CUGCell m_headingDefault;
    CUGFontTable m_fonts;
    int m_defFont = -1;
    CUGCellType m_normalType;
    std::vector<CUGCellType*> m_cellTypes;
    CUGJoinTable m_joins;
    CUGMultiSelect m_multiSelect;
    int m_currentCol = 0;
    long m_currentRow = 0;
    bool m_multiSelectMode = false;
    int m_currentCellMode = UG_CELLMODE_FOCUS;
    bool m_gridLines = true;
    bool m_overlap = false;
    bool m_userSizing = false;
    std::map<int, long> m_printOptions;

    mutable bool m_colPosValid = false;
    mutable bool m_rowPosValid = false;
    mutable std::vector<long> m_colPos; // index col + 1, numCols + 2 entries
    mutable std::vector<long> m_rowPos;
};
