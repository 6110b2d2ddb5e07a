#include "platform/grid/CUGJoinTable.h"

#include "platform/grid/UGDefines.h"

#include <algorithm>

namespace {
bool IsLive(const CUGJoinTable::Join& j) { return j.endCol >= j.startCol; }
} // namespace

// Column by column, as the grid's cells: columns added at the end keep every mark.
size_t CUGJoinTable::Index(int col, long row) const
{
    return size_t(col + 1) * size_t(m_numRows + 1) + size_t(row + 1);
}

bool CUGJoinTable::InGrid(int col, long row) const
{
    return col >= -1 && col < m_numCols && row >= -1 && row < m_numRows;
}

void CUGJoinTable::Mark(int id, const Join& j)
{
    for (long r = j.startRow; r <= j.endRow; ++r)
        for (int c = j.startCol; c <= j.endCol; ++c)
            m_cellIds[Index(c, r)] = id;
}

void CUGJoinTable::Resize(int numCols, long numRows)
{
    if (numRows == m_numRows && numCols > m_numCols) {
        // Every join lies inside the old columns: only the new cells need ids (none).
        m_numCols = numCols;
        m_cellIds.resize(size_t(m_numCols + 1) * size_t(m_numRows + 1), 0);
        return;
    }
    std::vector<Join> old;
    for (const Join& j : m_joins)
        if (IsLive(j))
            old.push_back(j);
    m_numCols = std::max(0, numCols);
    m_numRows = std::max(0L, numRows);
    m_joins.clear();
    m_liveCount = 0;
    m_cellIds.assign(size_t(m_numCols + 1) * size_t(m_numRows + 1), 0);
    for (Join j : old) {
        if (!InGrid(j.startCol, j.startRow))
            continue;
        j.endCol = std::min(j.endCol, m_numCols - 1);
        j.endRow = std::min(j.endRow, m_numRows - 1);
        if (j.endCol == j.startCol && j.endRow == j.startRow)
            continue;
        m_joins.push_back(j);
        ++m_liveCount;
        Mark(int(m_joins.size()), j);
    }
}

void CUGJoinTable::RemoveInRange(int startCol, long startRow, int endCol, long endRow)
{
    for (long r = startRow; r <= endRow; ++r) {
        for (int c = startCol; c <= endCol; ++c) {
            const int id = m_cellIds[Index(c, r)];
            if (id == 0)
                continue;
            Join& j = m_joins[size_t(id - 1)];
            Mark(0, j);
            j.endCol = j.startCol - 1;
            --m_liveCount;
        }
    }
}

bool CUGJoinTable::Widen(int startCol, long startRow, int endCol, long endRow)
{
    const int id = m_cellIds[Index(startCol, startRow)];
    if (id == 0)
        return false;
    Join& j = m_joins[size_t(id - 1)];
    if (j.startCol != startCol || j.startRow != startRow || j.endRow != endRow || endCol < j.endCol)
        return false;
    // The join keeps its cells; the ones it takes in leave the joins they belonged to.
    if (endCol > j.endCol) {
        RemoveInRange(j.endCol + 1, startRow, endCol, endRow);
        Mark(id, Join{j.endCol + 1, startRow, endCol, endRow});
        j.endCol = endCol;
    }
    return true;
}

int CUGJoinTable::Add(int startCol, long startRow, int endCol, long endRow)
{
    if (startCol > endCol)
        std::swap(startCol, endCol);
    if (startRow > endRow)
        std::swap(startRow, endRow);
    if (!InGrid(startCol, startRow) || !InGrid(endCol, endRow))
        return UG_ERROR;
    // A field lies in one section: cells, the top heading or the side heading.
    if ((startRow < 0) != (endRow < 0) || (startCol < 0) != (endCol < 0) || (startRow < 0 && startCol < 0))
        return UG_ERROR;
    if (Widen(startCol, startRow, endCol, endRow))
        return UG_SUCCESS;
    RemoveInRange(startCol, startRow, endCol, endRow);
    if (startCol == endCol && startRow == endRow)
        return UG_SUCCESS;
    // Replaced joins leave dead slots; a set-up that runs on every update would
    // otherwise let them pile up.
    if (m_joins.size() > size_t(2 * m_liveCount + 64))
        Resize(m_numCols, m_numRows);
    const Join j{startCol, startRow, endCol, endRow};
    m_joins.push_back(j);
    ++m_liveCount;
    Mark(int(m_joins.size()), j);
    return UG_SUCCESS;
}

int CUGJoinTable::RemoveAt(int col, long row)
{
    if (!Find(col, row))
        return UG_ERROR;
    RemoveInRange(col, row, col, row);
    return UG_SUCCESS;
}

void CUGJoinTable::RemoveAll()
{
    m_joins.clear();
    m_liveCount = 0;
    std::fill(m_cellIds.begin(), m_cellIds.end(), 0);
}

const CUGJoinTable::Join* CUGJoinTable::Find(int col, long row) const
{
    if (!InGrid(col, row) || m_cellIds.empty())
        return nullptr;
    const int id = m_cellIds[Index(col, row)];
    return id ? &m_joins[size_t(id - 1)] : nullptr;
}

int CUGJoinTable::GetCount() const { return m_liveCount; }
