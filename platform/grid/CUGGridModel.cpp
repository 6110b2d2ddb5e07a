/*
 * Keeps a grid's contents in per-column cell arrays that are made on the first write, with the
 * headings at index 0, so column or row n sits at index n + 1. Cell reads go through HeldCell and
 * writes through CellForWrite; both first let the owner's maker fill a deferred column. A changed
 * count goes through Relayout, which brings cells, sizes, joins, selection and current cell in
 * line. Positions are running sums, dropped when counts or default sizes change and rebuilt when
 * next asked for.
 */
#include "platform/grid/CUGGridModel.h"

#include <algorithm>

namespace {
// Bounds for counts and sizes taken from callers. Cells are held only where set: the
// level table of 100 000 measurements has 500 005 columns of 55 rows.
constexpr int kMaxCols = 1000000;
constexpr long kMaxRows = 1000000;
// Headings count too: 500 005 columns of 55 rows make 500 006 x 56 = 28 000 336 cells, well within
// the bound, while both counts at their maximum would exceed it.
constexpr long kMaxCells = 100000000;
constexpr int kMaxSize = 100000;
} // namespace

CUGGridModel::CUGGridModel()
{
    m_headingDefault.SetBackColor(QColor(240, 240, 240));
    m_headingDefault.SetAlignment(UG_ALIGNCENTER | UG_ALIGNVCENTER);
    m_headingDefault.SetBorder(UG_BDR_RTHIN | UG_BDR_BTHIN);
    m_headingDefault.SetBorderColor(QColor(160, 160, 160));
    m_headingDefault.SetReadOnly(1);
    // The normal type has to be first: GetCellType falls back on the front entry and relies on the
    // list not being empty.
    m_cellTypes.push_back(&m_normalType);
    m_normalType.SetGrid(this);
    // Entry 0 of each list is the heading's own size. Relayout resizes at the end only, so it
    // survives every change of the counts.
    m_colWidths.assign(1, 30);
    m_rowHeights.assign(1, 20);
    Relayout(0, 0);
}

void CUGGridModel::Relayout(int cols, long rows)
{
    // This has to run while m_numRows still holds the old count, which tells how many cells can be
    // moved.
    if (rows != m_numRows) {
        // Every held column takes the new row count; cells below it go.
        const long keepRows = std::min(rows, m_numRows);
        for (Column& column : m_columns) {
            if (!column)
                continue;
            Column cells = std::make_unique<CUGCell[]>(size_t(rows + 1));
            for (long r = -1; r < keepRows; ++r)
                cells[size_t(r + 1)] = std::move(column[size_t(r + 1)]);
            column = std::move(cells);
        }
    }
    // Columns come and go at the end; a column added starts with no cells.
    m_columns.resize(size_t(cols + 1));
    // A deferred range cut by the new end is made with the columns it keeps.
    if (!m_deferredFrom.empty())
        m_deferredFrom.resize(size_t(cols + 1), -2);
    m_numCols = cols;
    m_numRows = rows;
    // New entries get -1 and follow the default, so a column removed and added again has lost its
    // own width.
    m_colWidths.resize(size_t(cols + 1), -1);
    m_rowHeights.resize(size_t(rows + 1), -1);
    m_joins.Resize(cols, rows);
    m_multiSelect.Clip(cols, rows);
    // Comes after the joins were resized, since the current cell is moved to the start of the join
    // that holds it.
    ClampCurrent();
    InvalidatePositions();
}

int CUGGridModel::SetNumberCols(int cols)
{
    if (cols < 0 || cols > kMaxCols || long(cols + 1) * (m_numRows + 1) > kMaxCells)
        return UG_ERROR;
    if (cols != m_numCols)
        Relayout(cols, m_numRows);
    return UG_SUCCESS;
}

void CUGGridModel::ReserveCols(int cols)
{
    if (cols <= m_numCols || cols > kMaxCols || long(cols + 1) * (m_numRows + 1) > kMaxCells)
        return;
    m_columns.reserve(size_t(cols + 1));
    m_colWidths.reserve(size_t(cols + 1));
}

int CUGGridModel::SetNumberRows(long rows)
{
    if (rows < 0 || rows > kMaxRows || (rows + 1) * long(m_numCols + 1) > kMaxCells)
        return UG_ERROR;
    if (rows != m_numRows)
        Relayout(m_numCols, rows);
    return UG_SUCCESS;
}

void CUGGridModel::ClampCurrent()
{
    // In an empty grid the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; the max makes it 0.
    m_currentCol = std::clamp(m_currentCol, 0, std::max(0, m_numCols - 1));
    m_currentRow = std::clamp(m_currentRow, 0L, std::max(0L, m_numRows - 1));
    GetJoinStartCell(&m_currentCol, &m_currentRow);
}

void CUGGridModel::SetDefColWidth(int width)
{
    m_defColWidth = std::clamp(width, 0, kMaxSize);
    InvalidateColPositions();
}

void CUGGridModel::SetDefRowHeight(int height)
{
    m_defRowHeight = std::clamp(height, 0, kMaxSize);
    InvalidateRowPositions();
}

int CUGGridModel::SetColWidth(int col, int width)
{
    if (col < -1 || col >= m_numCols)
        return UG_ERROR;
    const int before = GetColWidth(col);
    // A negative width ends up as 0 and hides the column; it does not bring back the default.
    m_colWidths[size_t(col + 1)] = std::clamp(width, 0, kMaxSize);
    // The columns after it move by the change: a print that narrows the last column for
    // each page and widens it again reckons no other column anew.
    if (m_colPosValid) {
        // Entry col + 1 is the column's own left edge and stays. Widening column 1 from 75 to 100
        // among columns of 75 leaves entry 2 at 75 and turns entry 3 from 150 into 175.
        const long delta = GetColWidth(col) - before;
        // The side heading ends at 0, so its width moves only its own start.
        if (col < 0)
            m_colPos[0] = -GetColWidth(-1);
        else
            for (size_t i = size_t(col + 2); i < m_colPos.size(); ++i)
                m_colPos[i] += delta;
    }
    return UG_SUCCESS;
}

int CUGGridModel::GetColWidth(int col) const
{
    if (col < -1 || col >= m_numCols)
        return 0;
    const int w = m_colWidths[size_t(col + 1)];
    return w < 0 ? m_defColWidth : w;
}

int CUGGridModel::SetRowHeight(long row, int height)
{
    if (row < -1 || row >= m_numRows)
        return UG_ERROR;
    const int before = GetRowHeight(row);
    m_rowHeights[size_t(row + 1)] = std::clamp(height, 0, kMaxSize);
    // Stale positions are left alone, as the next UpdatePositions sums them anew.
    if (m_rowPosValid) {
        const long delta = GetRowHeight(row) - before;
        if (row < 0)
            m_rowPos[0] = -GetRowHeight(-1);
        else
            for (size_t i = size_t(row + 2); i < m_rowPos.size(); ++i)
                m_rowPos[i] += delta;
    }
    return UG_SUCCESS;
}

int CUGGridModel::GetRowHeight(long row) const
{
    if (row < -1 || row >= m_numRows)
        return 0;
    const int h = m_rowHeights[size_t(row + 1)];
    return h < 0 ? m_defRowHeight : h;
}

void CUGGridModel::UpdatePositions() const
{
    if (!m_colPosValid) {
        // Entry 0 is the heading's start, entry 1 is column 0 and the last one the total. A
        // heading of 30 and two columns of 75 give -30, 0, 75, 150.
        m_colPos.assign(size_t(m_numCols + 2), 0);
        m_colPos[0] = -GetColWidth(-1);
        for (int c = 0; c <= m_numCols; ++c)
            m_colPos[size_t(c + 1)] = c == 0 ? 0 : m_colPos[size_t(c)] + GetColWidth(c - 1);
        m_colPosValid = true;
    }
    if (!m_rowPosValid) {
        m_rowPos.assign(size_t(m_numRows + 2), 0);
        m_rowPos[0] = -GetRowHeight(-1);
        for (long r = 0; r <= m_numRows; ++r)
            m_rowPos[size_t(r + 1)] = r == 0 ? 0 : m_rowPos[size_t(r)] + GetRowHeight(r - 1);
        m_rowPosValid = true;
    }
}

long CUGGridModel::GetColPos(int col) const
{
    UpdatePositions();
    // Anything past the end yields the total width.
    col = std::clamp(col, -1, m_numCols);
    return m_colPos[size_t(col + 1)];
}

long CUGGridModel::GetRowPos(long row) const
{
    UpdatePositions();
    row = std::clamp(row, -1L, m_numRows);
    return m_rowPos[size_t(row + 1)];
}

int CUGGridModel::LockColumns(int numCols)
{
    if (numCols < 0 || numCols > m_numCols)
        return UG_ERROR;
    m_lockCols = numCols;
    return UG_SUCCESS;
}

int CUGGridModel::LockRows(long numRows)
{
    if (numRows < 0 || numRows > m_numRows)
        return UG_ERROR;
    m_lockRows = numRows;
    return UG_SUCCESS;
}

bool CUGGridModel::IsValidCell(int col, long row) const
{
    return col >= -1 && col < m_numCols && row >= -1 && row < m_numRows;
}

namespace {
const CUGCell& EmptyCell()
{
    // One shared object, so that its address tells DeleteCell that the column holds no cells.
    static const CUGCell empty;
    return empty;
}
} // namespace

const CUGCell* CUGGridModel::HeldCell(int col, long row) const
{
    // The maker runs before the column is looked at, since it may fill it. There is no range check
    // here; the callers test IsValidCell first.
    if (!m_deferredFrom.empty() && m_deferredFrom[size_t(col + 1)] != -2)
        MakeDeferred(col);
    const Column& column = m_columns[size_t(col + 1)];
    return column ? &column[size_t(row + 1)] : &EmptyCell();
}

CUGCell& CUGGridModel::CellForWrite(int col, long row)
{
    // Making the deferred cells first keeps the maker from running later over the value about to
    // be written.
    if (!m_deferredFrom.empty() && m_deferredFrom[size_t(col + 1)] != -2)
        MakeDeferred(col);
    Column& column = m_columns[size_t(col + 1)];
    if (!column)
        column = std::make_unique<CUGCell[]>(size_t(m_numRows + 1));
    return column[size_t(row + 1)];
}

void CUGGridModel::MakeDeferred(int col) const
{
    const int first = m_deferredFrom[size_t(col + 1)];
    int last = col;
    // Neighbours with the same start belong to one range: if 3..6 was deferred and column 5 is
    // asked for, the walk finds first 3 and last 6.
    while (last + 1 < m_numCols && m_deferredFrom[size_t(last + 2)] == first)
        ++last;
    // The range is made once: what the maker asks for inside it is no longer deferred.
    for (int c = first; c <= last; ++c)
        m_deferredFrom[size_t(c + 1)] = -2;
    if (m_maker)
        m_maker(first, last);
}

int CUGGridModel::DeferColumns(int first, int last)
{
    if (first < 0 || first > last || last >= m_numCols)
        return UG_ERROR;
    if (m_deferredFrom.empty())
        m_deferredFrom.assign(size_t(m_numCols + 1), -2);
    // A range that overlaps another one takes it whole, so neither is made half.
    for (int c = first; c <= last; ++c) {
        // With 0..4 deferred, deferring 3..6 meets start 0 at column 3 and grows to 0..6.
        const int from = m_deferredFrom[size_t(c + 1)];
        if (from >= 0 && from < first)
            first = from;
    }
    // The same for the other end: with 5..9 deferred, deferring 3..6 finds start 5 at column 7 and
    // grows to 3..9. A range starting at 10 lies past last and stays apart.
    while (last + 1 < m_numCols && m_deferredFrom[size_t(last + 2)] >= 0 && m_deferredFrom[size_t(last + 2)] <= last)
        ++last;
    for (int c = first; c <= last; ++c) {
        m_deferredFrom[size_t(c + 1)] = first;
        m_columns[size_t(c + 1)].reset();
    }
    return UG_SUCCESS;
}

bool CUGGridModel::IsDeferred(int col) const
{
    return col >= 0 && col < m_numCols && !m_deferredFrom.empty() && m_deferredFrom[size_t(col + 1)] != -2;
}

int CUGGridModel::GetHeldColumnCount() const
{
    return int(std::count_if(m_columns.begin(), m_columns.end(), [](const Column& c) { return bool(c); }));
}

const CUGCell* CUGGridModel::PeekCell(int col, long row) const
{
    return IsValidCell(col, row) ? HeldCell(col, row) : nullptr;
}

CUGCell* CUGGridModel::EditCell(int col, long row)
{
    return IsValidCell(col, row) ? &CellForWrite(col, row) : nullptr;
}

int CUGGridModel::GetCell(int col, long row, CUGCell* cell) const
{
    const CUGCell* c = PeekCell(col, row);
    if (!c || !cell)
        return UG_ERROR;
    *cell = *c;
    return UG_SUCCESS;
}

int CUGGridModel::SetCell(int col, long row, const CUGCell* cell)
{
    // The copy below replaces the cell whole, unlike SetRange, which merges.
    CUGCell* c = EditCell(col, row);
    if (!c || !cell)
        return UG_ERROR;
    *c = *cell;
    return UG_SUCCESS;
}

int CUGGridModel::GetCellIndirect(int col, long row, CUGCell* cell) const
{
    const CUGCell* c = PeekCell(col, row);
    if (!c || !cell)
        return UG_ERROR;
    *cell = (col < 0 || row < 0) ? m_headingDefault : m_gridDefault;
    // Merged last, so what the cell sets itself wins over the default copied before.
    cell->MergeFrom(*c);
    return UG_SUCCESS;
}

int CUGGridModel::DeleteCell(int col, long row)
{
    if (!IsValidCell(col, row))
        return UG_ERROR;
    // A cell not held has nothing to remove.
    if (HeldCell(col, row) != &EmptyCell())
        CellForWrite(col, row).ClearAll();
    // The result is ignored, as a cell outside any join is deleted just as well.
    m_joins.RemoveAt(col, row);
    return UG_SUCCESS;
}

int CUGGridModel::SetRange(int startCol, long startRow, int endCol, long endRow, const CUGCell* cell)
{
    if (!cell || !IsValidCell(startCol, startRow) || !IsValidCell(endCol, endRow))
        return UG_ERROR;
    // The corners may come in any order and may include headings. Each column touched gets its
    // array, even if it held nothing before.
    for (long r = std::min(startRow, endRow); r <= std::max(startRow, endRow); ++r)
        for (int c = std::min(startCol, endCol); c <= std::max(startCol, endCol); ++c)
            CellForWrite(c, r).MergeFrom(*cell);
    return UG_SUCCESS;
}

int CUGGridModel::GetGridDefault(CUGCell* cell) const
{
    if (!cell)
        return UG_ERROR;
    *cell = m_gridDefault;
    return UG_SUCCESS;
}

int CUGGridModel::SetGridDefault(const CUGCell* cell)
{
    if (!cell)
        return UG_ERROR;
    m_gridDefault = *cell;
    return UG_SUCCESS;
}

int CUGGridModel::GetHeadingDefault(CUGCell* cell) const
{
    if (!cell)
        return UG_ERROR;
    *cell = m_headingDefault;
    return UG_SUCCESS;
}

int CUGGridModel::SetHeadingDefault(const CUGCell* cell)
{
    if (!cell)
        return UG_ERROR;
    m_headingDefault = *cell;
    return UG_SUCCESS;
}

int CUGGridModel::AddFont(const QString& face, int height, int weight)
{
    // Clamping comes before the lookup, so a weight of 1500 gives the same index as 1000 with the
    // same face and height.
    return m_fonts.Add(CUGFont(face, std::clamp(height, -2000, 2000), std::clamp(weight, 0, 1000)));
}

int CUGGridModel::SetDefFont(int index)
{
    if (!m_fonts.Get(index))
        return UG_ERROR;
    m_defFont = index;
    return UG_SUCCESS;
}

int CUGGridModel::AddCellType(CUGCellType* type)
{
    if (!type)
        return -1;
    for (size_t i = 0; i < m_cellTypes.size(); ++i)
        if (m_cellTypes[i] == type)
            return int(i);
    type->SetGrid(this);
    m_cellTypes.push_back(type);
    return int(m_cellTypes.size()) - 1;
}

CUGCellType* CUGGridModel::GetCellType(int index) const
{
    if (index < 0 || index >= int(m_cellTypes.size()))
        return m_cellTypes.front();
    return m_cellTypes[size_t(index)];
}

int CUGGridModel::JoinCells(int startCol, long startRow, int endCol, long endRow)
{
    const int result = m_joins.Add(startCol, startRow, endCol, endRow);
    // The current cell may lie inside the new join and then has to move to its first cell, where
    // SetCurrentCell would have put it.
    if (result == UG_SUCCESS)
        GetJoinStartCell(&m_currentCol, &m_currentRow);
    return result;
}

int CUGGridModel::UnJoinCells(int col, long row) { return m_joins.RemoveAt(col, row); }

int CUGGridModel::GetJoinStartCell(int* col, long* row) const
{
    // Without a join the coordinates stay as they are, so callers can pass a cell in and go on
    // without testing the result.
    const CUGJoinTable::Join* j = m_joins.Find(*col, *row);
    if (!j)
        return UG_ERROR;
    *col = j->startCol;
    *row = j->startRow;
    return UG_SUCCESS;
}

int CUGGridModel::GetJoinRange(int* startCol, long* startRow, int* endCol, long* endRow) const
{
    // The start pair goes in as any cell of the join and comes out as its first one; without a
    // join all four values stay untouched.
    const CUGJoinTable::Join* j = m_joins.Find(*startCol, *startRow);
    if (!j)
        return UG_ERROR;
    *startCol = j->startCol;
    *startRow = j->startRow;
    *endCol = j->endCol;
    *endRow = j->endRow;
    return UG_SUCCESS;
}

int CUGGridModel::SetCurrentCell(int col, long row)
{
    if (col < 0 || row < 0 || col >= m_numCols || row >= m_numRows)
        return UG_ERROR;
    GetJoinStartCell(&col, &row);
    m_currentCol = col;
    m_currentRow = row;
    return UG_SUCCESS;
}

int CUGGridModel::SelectRange(int startCol, long startRow, int endCol, long endRow)
{
    // In an empty grid the clamps below would get an upper bound of -1.
    if (m_numCols == 0 || m_numRows == 0)
        return UG_ERROR;
    auto clampCol = [&](int c) { return std::clamp(c, 0, m_numCols - 1); };
    // Rows outside the grid are pulled in, so -1 to 999 in a grid of 10 rows selects rows 0 to 9.
    auto clampRow = [&](long r) { return std::clamp(r, 0L, m_numRows - 1); };
    m_multiSelect.AddBlock(clampCol(startCol), clampRow(startRow), clampCol(endCol), clampRow(endRow));
    return UG_SUCCESS;
}

bool CUGGridModel::IsSelected(int col, long row) const
{
    if (m_multiSelect.GetNumberBlocks() == 0)
        return col == m_currentCol && row == m_currentRow;
    return m_multiSelect.IsSelected(col, row);
}

QString CUGGridModel::GetSelectedText() const
{
    QString text;
    auto textOf = [&](int c, long r) {
        const CUGCell* cell = PeekCell(c, r);
        return cell ? cell->GetText() : QString();
    };
    if (m_multiSelect.GetNumberBlocks() == 0) {
        if (m_numCols > 0 && m_numRows > 0)
            text = textOf(m_currentCol, m_currentRow);
        return text;
    }
    // Enumerating a copy leaves the model's own selection object alone in this const method.
    CUGMultiSelect enumerator = m_multiSelect;
    int col = 0;
    long row = 0;
    // No row is -2, so the first cell gets no separator. Each later cell puts one before itself: A
    // and B in row 0, then C in row 1, give A, tab, B, line feed, C.
    long lastRow = -2;
    for (int rt = enumerator.EnumFirstSelected(&col, &row); rt == UG_SUCCESS;
         rt = enumerator.EnumNextSelected(&col, &row)) {
        if (lastRow != -2)
            text.append(row != lastRow ? QChar('\n') : QChar('\t'));
        text.append(textOf(col, row));
        lastRow = row;
    }
    return text;
}

int CUGGridModel::PrintSetOption(int option, long param)
{
    switch (option) {
    case UG_PRINT_TOPHEADING:
    case UG_PRINT_SIDEHEADING:
    case UG_PRINT_FRAME:
    case UG_PRINT_FITTOPAGE:
        m_printOptions[option] = param ? 1 : 0;
        return UG_SUCCESS;
    case UG_PRINT_LEFTMARGIN:
    case UG_PRINT_TOPMARGIN:
    case UG_PRINT_RIGHTMARGIN:
    case UG_PRINT_BOTTOMMARGIN:
        // Margins out of range are pulled in, not refused: -3 is kept as 0 and 800 as 500.
        m_printOptions[option] = std::clamp(param, 0L, 500L);
        return UG_SUCCESS;
    default:
        return UG_ERROR;
    }
}

int CUGGridModel::PrintGetOption(int option, long* param) const
{
    if (!param)
        return UG_ERROR;
    // The map holds only options that were set; the switch below supplies the defaults for the
    // others.
    const auto it = m_printOptions.find(option);
    if (it != m_printOptions.end()) {
        *param = it->second;
        return UG_SUCCESS;
    }
    switch (option) {
    case UG_PRINT_TOPHEADING:
    case UG_PRINT_SIDEHEADING:
    case UG_PRINT_FITTOPAGE: *param = 0; return UG_SUCCESS;
    case UG_PRINT_FRAME: *param = 1; return UG_SUCCESS;
    case UG_PRINT_LEFTMARGIN:
    case UG_PRINT_TOPMARGIN:
    case UG_PRINT_RIGHTMARGIN:
    case UG_PRINT_BOTTOMMARGIN: *param = 10; return UG_SUCCESS;
    default: return UG_ERROR;
    }
}

long CUGGridModel::PrintGetOption(int option) const
{
    // An unknown option leaves this 0, which looks the same as a flag that is off.
    long value = 0;
    PrintGetOption(option, &value);
    return value;
}
