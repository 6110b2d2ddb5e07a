#pragma once
// The grid's multiple selection: blocks of cells, each from its anchor (where it
// was started) to its end. The last block is the current block.
#include <vector>

class CUGMultiSelect {
public:
    struct Block {
        int startCol;
        long startRow;
        int endCol;
        long endRow;
        int Left() const { return startCol < endCol ? startCol : endCol; }
        int Right() const { return startCol > endCol ? startCol : endCol; }
        long Top() const { return startRow < endRow ? startRow : endRow; }
        long Bottom() const { return startRow > endRow ? startRow : endRow; }
        bool Contains(int col, long row) const
        {
            return col >= Left() && col <= Right() && row >= Top() && row <= Bottom();
        }
    };

    void ClearAll();
    // A further block of the one cell; earlier blocks stay.
    void StartBlock(int col, long row);
    // Moves the end of the current block (starts one when there is none).
    void EndBlock(int col, long row);
    void AddBlock(int startCol, long startRow, int endCol, long endRow);
    // UG_SUCCESS with the current block's anchor and end, UG_ERROR when there is none.
    int GetCurrentBlock(int* startCol, long* startRow, int* endCol, long* endRow) const;
    int GetNumberBlocks() const { return int(m_blocks.size()); }
    const std::vector<Block>& GetBlocks() const { return m_blocks; }

    bool IsSelected(int col, long row, int* block = nullptr) const;
    // Every selected cell once, row by row and left to right within a row.
    int EnumFirstSelected(int* col, long* row);
    int EnumNextSelected(int* col, long* row);

    // Keeps the blocks inside a grid of that size, dropping those wholly outside.
    void Clip(int numCols, long numRows);

private:
    bool Bounds(int* left, long* top, int* right, long* bottom) const;
    bool Advance();

    std::vector<Block> m_blocks;
    int m_enumCol = 0;
    long m_enumRow = 0;
    int m_enumLeft = 0;
    int m_enumRight = -1;
    long m_enumBottom = -1;
};
