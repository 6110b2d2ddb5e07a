/*
 * Holds the selection as a list of blocks that may overlap, the last of them being the one
 * EndBlock moves. Enumeration walks the rectangle around all blocks and returns the cells that lie
 * in a block; its position is kept in the object, so only one enumeration can run at a time, begun
 * by EnumFirstSelected.
 */
#include "platform/grid/CUGMultiSelect.h"

#include "platform/grid/UGDefines.h"

#include <algorithm>

void CUGMultiSelect::ClearAll()
{
    m_blocks.clear();
    m_enumRight = -1;
    m_enumBottom = -1;
}

void CUGMultiSelect::StartBlock(int col, long row) { m_blocks.push_back(Block{col, row, col, row}); }

void CUGMultiSelect::EndBlock(int col, long row)
{
    if (m_blocks.empty()) {
        StartBlock(col, row);
        return;
    }
    m_blocks.back().endCol = col;
    m_blocks.back().endRow = row;
}

void CUGMultiSelect::AddBlock(int startCol, long startRow, int endCol, long endRow)
{
    m_blocks.push_back(Block{startCol, startRow, endCol, endRow});
}

int CUGMultiSelect::GetCurrentBlock(int* startCol, long* startRow, int* endCol, long* endRow) const
{
    if (m_blocks.empty())
        return UG_ERROR;
    const Block& b = m_blocks.back();
    if (startCol) *startCol = b.startCol;
    if (startRow) *startRow = b.startRow;
    if (endCol) *endCol = b.endCol;
    if (endRow) *endRow = b.endRow;
    return UG_SUCCESS;
}

bool CUGMultiSelect::IsSelected(int col, long row, int* block) const
{
    // Searched from the newest block back, so where blocks overlap the index returned is that of
    // the latest one.
    for (size_t i = m_blocks.size(); i-- > 0;) {
        if (m_blocks[i].Contains(col, row)) {
            if (block)
                *block = int(i);
            return true;
        }
    }
    return false;
}

bool CUGMultiSelect::Bounds(int* left, long* top, int* right, long* bottom) const
{
    if (m_blocks.empty())
        return false;
    *left = m_blocks.front().Left();
    *right = m_blocks.front().Right();
    *top = m_blocks.front().Top();
    *bottom = m_blocks.front().Bottom();
    for (const Block& b : m_blocks) {
        *left = std::min(*left, b.Left());
        *right = std::max(*right, b.Right());
        *top = std::min(*top, b.Top());
        *bottom = std::max(*bottom, b.Bottom());
    }
    return true;
}

int CUGMultiSelect::EnumFirstSelected(int* col, long* row)
{
    long top = 0;
    if (!Bounds(&m_enumLeft, &top, &m_enumRight, &m_enumBottom))
        return UG_ERROR;
    // Starts one column left of the rectangle because Advance moves before it tests; the first
    // cell looked at is then its top left corner.
    m_enumCol = m_enumLeft - 1;
    m_enumRow = top;
    return EnumNextSelected(col, row);
}

bool CUGMultiSelect::Advance()
{
    if (++m_enumCol > m_enumRight) {
        m_enumCol = m_enumLeft;
        ++m_enumRow;
    }
    return m_enumRow <= m_enumBottom;
}

int CUGMultiSelect::EnumNextSelected(int* col, long* row)
{
    // Walking cells instead of blocks returns a shared cell once: blocks over columns 0..1 and
    // 1..2 of one row give 0, 1, 2.
    while (Advance()) {
        if (IsSelected(m_enumCol, m_enumRow)) {
            *col = m_enumCol;
            *row = m_enumRow;
            return UG_SUCCESS;
        }
    }
    m_enumRight = -1;
    m_enumBottom = -1;
    return UG_ERROR;
}

void CUGMultiSelect::Clip(int numCols, long numRows)
{
    std::vector<Block> kept;
    for (Block b : m_blocks) {
        if (b.Left() >= numCols || b.Top() >= numRows)
            continue;
        // Each coordinate is cut by itself, so the anchor stays on its side: in 5 columns, a block
        // from column 7 to 2 becomes 4 to 2. Heading coordinates of -1 pass unchanged.
        b.startCol = std::min(b.startCol, numCols - 1);
        b.endCol = std::min(b.endCol, numCols - 1);
        b.startRow = std::min(b.startRow, numRows - 1);
        b.endRow = std::min(b.endRow, numRows - 1);
        kept.push_back(b);
    }
    m_blocks.swap(kept);
    // Ends a running enumeration, whose rectangle was taken from the old blocks.
    m_enumRight = -1;
    m_enumBottom = -1;
}
