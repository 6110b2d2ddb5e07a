/*
 * Stores each join twice: as a slot numbered by id, and as a span in the sorted list of every row
 * it crosses, so a lookup is one binary search in one row. Add checks the range, tries to widen a
 * join in place, and otherwise removes what the range touches before it inserts, which keeps spans
 * from overlapping. Slots, row lists and the live count must change together. Resize has to run
 * first, as it creates the row lists.
 */
#include "platform/grid/CUGJoinTable.h"

#include "platform/grid/UGDefines.h"

#include <algorithm>

namespace {
bool IsLive(const CUGJoinTable::Join& j) { return j.endCol >= j.startCol; }
} // namespace

bool CUGJoinTable::InGrid(int col, long row) const
{
    return col >= -1 && col < m_numCols && row >= -1 && row < m_numRows;
}

CUGJoinTable::Row::const_iterator CUGJoinTable::FirstFrom(const Row& row, int col)
{
    // Spans are sorted and never overlap, so their end columns rise too and can be searched. The
    // result need not hold col: with spans 0..1 and 4..6, column 2 gives 4..6, so Find still tests
    // startCol.
    return std::lower_bound(row.begin(), row.end(), col, [](const Span& s, int c) { return s.endCol < c; });
}

void CUGJoinTable::Insert(int id, const Join& j)
{
    for (long r = j.startRow; r <= j.endRow; ++r) {
        Row& row = RowOf(r);
        // Tables join from left to right: mostly an append.
        const auto at = row.empty() || row.back().endCol < j.startCol ? row.end() : FirstFrom(row, j.startCol);
        row.insert(row.begin() + (at - row.cbegin()), Span{j.startCol, j.endCol, id});
    }
}

void CUGJoinTable::Drop(int id)
{
    Join& j = m_joins[size_t(id - 1)];
    for (long r = j.startRow; r <= j.endRow; ++r) {
        Row& row = RowOf(r);
        const auto at = FirstFrom(row, j.startCol);
        if (at != row.cend() && at->id == id)
            row.erase(row.begin() + (at - row.cbegin()));
    }
    // The slot stays, since erasing it would shift the ids held by other spans; an end before the
    // start marks it dead.
    j.endCol = j.startCol - 1;
    --m_liveCount;
}

void CUGJoinTable::Resize(int numCols, long numRows)
{
    if (numRows == m_numRows && numCols > m_numCols && !m_rows.empty()) {
        // Every join lies inside the old columns.
        m_numCols = numCols;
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
    m_rows.assign(size_t(m_numRows + 1), Row());
    for (Join j : old) {
        if (!InGrid(j.startCol, j.startRow))
            continue;
        // Cut to 4 columns, a join over 2..6 becomes 2..3; cut to 3 it becomes 2..2 and, if it has
        // just one row, is dropped as a single cell.
        j.endCol = std::min(j.endCol, m_numCols - 1);
        j.endRow = std::min(j.endRow, m_numRows - 1);
        if (j.endCol == j.startCol && j.endRow == j.startRow)
            continue;
        m_joins.push_back(j);
        ++m_liveCount;
        Insert(int(m_joins.size()), j);
    }
}

void CUGJoinTable::RemoveInRange(int startCol, long startRow, int endCol, long endRow)
{
    std::vector<int> ids;
    for (long r = startRow; r <= endRow; ++r) {
        const Row& row = RowOf(r);
        for (auto it = FirstFrom(row, startCol); it != row.cend() && it->startCol <= endCol; ++it)
            ids.push_back(it->id);
    }
    // A join over three rows can be collected three times, and dropping it again would lower the
    // live count too far. Collecting first also keeps Drop from erasing spans out of the row being
    // walked.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (int id : ids)
        Drop(id);
}

bool CUGJoinTable::Widen(int startCol, long startRow, int endCol, long endRow)
{
    const Join* found = Find(startCol, startRow);
    if (!found)
        return false;
    const int id = int(found - m_joins.data()) + 1;
    Join& j = m_joins[size_t(id - 1)];
    if (j.startCol != startCol || j.startRow != startRow || j.endRow != endRow || endCol < j.endCol)
        return false;
    // The join keeps its cells; the ones it takes in leave the joins they belonged to.
    if (endCol > j.endCol) {
        // The range starts right of the join's own end, so it can't drop itself. Drop only marks
        // slots, so the reference j stays valid.
        RemoveInRange(j.endCol + 1, startRow, endCol, endRow);
        for (long r = startRow; r <= endRow; ++r) {
            Row& row = RowOf(r);
            const auto at = FirstFrom(row, startCol);
            row[size_t(at - row.cbegin())].endCol = endCol;
        }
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
    Insert(int(m_joins.size()), j);
    return UG_SUCCESS;
}

int CUGJoinTable::RemoveAt(int col, long row)
{
    const Join* j = Find(col, row);
    if (!j)
        return UG_ERROR;
    Drop(int(j - m_joins.data()) + 1);
    return UG_SUCCESS;
}

void CUGJoinTable::RemoveAll()
{
    m_joins.clear();
    m_liveCount = 0;
    for (Row& row : m_rows)
        row.clear();
}

const CUGJoinTable::Join* CUGJoinTable::Find(int col, long row) const
{
    // Before the first Resize the corner (-1, -1) passes InGrid although there is no row list to
    // read.
    if (!InGrid(col, row) || m_rows.empty())
        return nullptr;
    const Row& spans = RowOf(row);
    const auto at = FirstFrom(spans, col);
    return at != spans.cend() && at->startCol <= col ? &m_joins[size_t(at->id - 1)] : nullptr;
}

int CUGJoinTable::GetCount() const { return m_liveCount; }
