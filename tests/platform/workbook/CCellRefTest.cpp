/*
 * Checks that cell names and one-based row and column numbers convert into each other both ways,
 * and that malformed or out-of-range names are refused. Ranges make the same round trip, a single
 * cell being a range whose two corners coincide.
 */
#include "platform/workbook/CCellRef.h"

#include <gtest/gtest.h>

namespace {

struct NameCase
{
    const char* m_pszName;
    int m_nRow;
    int m_nColumn;
};

TEST(CCellRef, NamesAndPositionsCorrespond)
{
    // Column letters count in base 26 without a zero digit: Z is 26, AA is 26 + 1 = 27 and ZZ is
    // 26 * 26 + 26 = 702.
    const NameCase cases[] = {
        {"A1", 1, 1}, {"B9", 9, 2}, {"Z60", 60, 26}, {"AA1", 1, 27}, {"AZ2", 2, 52},
        {"BA3", 3, 53}, {"ZZ1", 1, 702}, {"AAA1", 1, 703}, {"XFD1048576", 1048576, 16384},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(CCellRef::Name(c.m_nRow, c.m_nColumn), c.m_pszName);
        int row = 0, column = 0;
        ASSERT_TRUE(CCellRef::Parse(c.m_pszName, &row, &column)) << c.m_pszName;
        EXPECT_EQ(row, c.m_nRow) << c.m_pszName;
        EXPECT_EQ(column, c.m_nColumn) << c.m_pszName;
    }
}

TEST(CCellRef, RejectsNamesOutsideTheSheet)
{
    // XFE1 and A1048577 lie just one column and one row past the last cell.
    for (const char* name : {"", "A", "1", "A0", "A01", "1A", "AAAA1", "XFE1", "A1048577", "B9x", "$B$9", "A-1"}) {
        int row = 0, column = 0;
        EXPECT_FALSE(CCellRef::Parse(name, &row, &column)) << name;
    }
}

TEST(CCellRef, RangesOfOneOrTwoCorners)
{
    int r1, c1, r2, c2;
    ASSERT_TRUE(CCellRef::ParseRange("A1:P60", &r1, &c1, &r2, &c2));
    EXPECT_EQ(CCellRef::RangeName(r1, c1, r2, c2), "A1:P60");
    ASSERT_TRUE(CCellRef::ParseRange("C3", &r1, &c1, &r2, &c2));
    EXPECT_EQ(r2, 3);
    EXPECT_EQ(c2, 3);
    EXPECT_EQ(CCellRef::RangeName(3, 3, 3, 3), "C3");
    EXPECT_FALSE(CCellRef::ParseRange("A1:", &r1, &c1, &r2, &c2));
}

} // namespace
