/*
 * Checks the grid's input rules without a window: where a key moves the current cell, which texts
 * a mask admits, and which codes a Qt key turns into. The moves work on a bare grid model and
 * change the column and row handed in by pointer, returning whether anything moved. The mask and
 * key rules keep no state between the calls made here.
 */
#include "platform/grid/CUGGridModel.h"
#include "platform/grid/CUGKeyMap.h"
#include "platform/grid/CUGMask.h"
#include "platform/grid/CUGNavigator.h"

#include <gtest/gtest.h>

TEST(GridNavigator, StepsOverHiddenCellsAndJoins)
{
    CUGGridModel m;
    m.SetNumberCols(8);
    m.SetNumberRows(10);
    m.SetColWidth(2, 0);
    m.SetColWidth(3, 0);
    m.SetRowHeight(5, 0);
    // The arguments are start column, start row, end column, end row: the join covers columns 5 to
    // 6 and rows 1 to 2, with its origin at 5,1. A step right from 4,2 meets the covered cell 5,2
    // and so ends at 5,1, changing the row as well.
    m.JoinCells(5, 1, 6, 2);
    // With column 7 hidden, column 6 is the last visible one, which End must find and beyond which
    // the join has no neighbour.
    m.SetColWidth(7, 0);
    struct Case {
        unsigned key;
        int col;
        long row;
        bool moves;
        int toCol;
        long toRow;
    };
    const Case cases[] = {
        {VK_RIGHT, 1, 0, true, 4, 0},  // over the hidden columns 2 and 3
        {VK_LEFT, 4, 0, true, 1, 0},
        {VK_DOWN, 0, 4, true, 0, 6},   // over the hidden row 5
        {VK_RIGHT, 4, 2, true, 5, 1},  // into a join: its origin
        {VK_RIGHT, 5, 1, false, 5, 1}, // past the join only hidden column 7
        {VK_DOWN, 5, 1, true, 5, 3},   // from a join: below its last row
        {VK_LEFT, 0, 3, false, 0, 3},
        {VK_UP, 3, 0, false, 3, 0},
        {VK_HOME, 4, 8, true, 0, 8},
        {VK_END, 1, 8, true, 6, 8},    // the last visible column
        {VK_TAB, 1, 1, false, 1, 1},   // Tab is the tables' own business
    };
    for (const Case& c : cases) {
        // Step writes to its arguments, so each case works on copies; where it returns false, the
        // expected target equals the start, so a refused step must leave both untouched.
        int col = c.col;
        long row = c.row;
        EXPECT_EQ(CUGNavigator::Step(m, c.key, &col, &row), c.moves) << c.key << " from " << c.col << "," << c.row;
        EXPECT_EQ(col, c.toCol) << c.key << " from " << c.col << "," << c.row;
        EXPECT_EQ(row, c.toRow) << c.key << " from " << c.col << "," << c.row;
    }
}

TEST(GridNavigator, PagesStayInsideTheGrid)
{
    CUGGridModel m;
    m.SetNumberCols(2);
    m.SetNumberRows(30);
    int col = 0;
    long row = 25;
    // 25 + 10 would be row 35, so the page stops at 29, the last of 30 rows. A second page down
    // from there has nowhere to go and returns false.
    EXPECT_TRUE(CUGNavigator::Page(m, VK_NEXT, 10, &col, &row));
    EXPECT_EQ(row, 29);
    EXPECT_FALSE(CUGNavigator::Page(m, VK_NEXT, 10, &col, &row));
    EXPECT_TRUE(CUGNavigator::Page(m, VK_PRIOR, 100, &col, &row));
    EXPECT_EQ(row, 0);
}

TEST(GridMask, EachMaskCharacterAdmitsItsKind)
{
    // A text may be shorter than its mask, even empty, so that it passes while still being typed,
    // but not longer: "0CCCC" has five places, so "21.55" fits and "21.555" does not. A dash in
    // the mask stands for itself, and an empty mask admits any text.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"0CCCCC", "", true},        {"0CCCCC", "1", true},      {"0CCCCC", "12.50", true},
        {"0CCCCC", "x12", false},    {"0CCCCC", "123456", true}, {"0CCCCC", "1234567", false},
        {"0CCCC", "21.5", true},     {"0CCCC", "21.55", true},   {"0CCCC", "21.555", false},
        {"#99", "-12", true},        {"LL-00", "AB-12", true},   {"LL-00", "AB/12", false},
        {"", "anything at all", true},
    };
    for (const auto& [mask, text, ok] : cases)
        EXPECT_EQ(CUGMask::Accepts(mask, text), ok) << mask << " / " << text;
}

TEST(GridKeyMap, QtKeysBecomeTheKitsCodes)
{
    // Tab and Backtab share one code, so the direction has to be learnt from the Shift state. A
    // key without a counterpart gives 0.
    const std::pair<int, unsigned> keys[] = {
        {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},   {Qt::Key_Left, VK_LEFT},
        {Qt::Key_Up, VK_UP},         {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},
        {Qt::Key_Home, VK_HOME},     {Qt::Key_End, VK_END},       {Qt::Key_Delete, VK_DELETE},
        {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Return, VK_RETURN},
        {Qt::Key_A, 'A'},            {Qt::Key_5, '5'},            {Qt::Key_F2, VK_F1 + 1},
        {Qt::Key_VolumeUp, 0},
    };
    for (const auto& [qt, vk] : keys)
        EXPECT_EQ(CUGKeyMap::ToVirtualKey(qt), vk) << qt;
    // Printable text gives its own character. Backspace, Tab and Escape still yield a code,
    // whereas Delete yields 0 although Qt hands it the text 0x7f.
    EXPECT_EQ(CUGKeyMap::ToCharCode(Qt::Key_A, "a"), unsigned('a'));
    EXPECT_EQ(CUGKeyMap::ToCharCode(Qt::Key_Backspace, ""), unsigned(VK_BACK));
    EXPECT_EQ(CUGKeyMap::ToCharCode(Qt::Key_Tab, "\t"), unsigned(VK_TAB));
    EXPECT_EQ(CUGKeyMap::ToCharCode(Qt::Key_Escape, "\x1b"), unsigned(VK_ESCAPE));
    EXPECT_EQ(CUGKeyMap::ToCharCode(Qt::Key_Delete, "\x7f"), 0u);
    EXPECT_EQ(CUGKeyMap::ToCharCode(Qt::Key_Left, ""), 0u);
    EXPECT_EQ(CUGKeyMap::ToCharCode(Qt::Key_A, "\x01"), 0u) << "Ctrl+A types nothing";
}
