#pragma once
// Joined fields of a grid: rectangles of cells drawn and edited as one cell,
// governed by their top-left cell. Joins never overlap: a new join replaces every
// join it touches. Heading joins lie wholly in the top heading (row -1) or the
// side heading (column -1).
#include <cstddef>
#include <vector>

class CUGJoinTable {
public:
    struct Join {
        int startCol;
        long startRow;
        int endCol;
        long endRow;
        bool Contains(int col, long row) const
        {
            return col >= startCol && col <= endCol && row >= startRow && row <= endRow;
        }
    };

    // Keeps the joins that still have their top-left cell, cut to the new size.
    void Resize(int numCols, long numRows);
    // UG_ERROR for a range outside the grid or across a heading; a one-cell range
    // only removes the joins it touches.
    int Add(int startCol, long startRow, int endCol, long endRow);
    // Removes the join that holds the cell; UG_ERROR when there is none.
    int RemoveAt(int col, long row);
    void RemoveAll();
    // The join that holds the cell, or null.
    const Join* Find(int col, long row) const;
    int GetCount() const;

private:
    // A join's columns in one of its rows.
    struct Span {
        int startCol;
        int endCol;
        int id;
    };
    using Row = std::vector<Span>; // sorted by column, never overlapping

    bool InGrid(int col, long row) const;
    const Row& RowOf(long row) const { return m_rows[std::size_t(row + 1)]; }
    Row& RowOf(long row) { return m_rows[std::size_t(row + 1)]; }
    // The first span of a row that ends at col or right of it.
    static Row::const_iterator FirstFrom(const Row& row, int col);
    void Insert(int id, const Join& j);
    void Drop(int id);
    void RemoveInRange(int startCol, long startRow, int endCol, long endRow);
    // A join given again with the same top-left cell and rows and at least its width
    // is widened in place, so a table that rejoins a growing row costs only its new cells.
    bool Widen(int startCol, long startRow, int endCol, long endRow);

    int m_numCols = 0;
    long m_numRows = 0;
    std::vector<Join> m_joins; // slot i is id i + 1; a removed join keeps endCol < startCol
    // Index row + 1, headings included: the spans of the joins over that row, so the
    // table costs its joins and rows, not its cells.
    std::vector<Row> m_rows;
    int m_liveCount = 0;
};
