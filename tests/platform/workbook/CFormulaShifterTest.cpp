/*
 * Checks that moving a formula by rows and columns rewrites its relative references and leaves the
 * rest of the text as it was. A reference pushed past an edge of the sheet turns into #REF! while
 * the formula around it stays.
 */
#include "platform/workbook/CFormulaShifter.h"

#include <gtest/gtest.h>

namespace {

struct ShiftCase
{
    const char* m_pszFormula;
    int m_nRows;
    int m_nColumns;
    const char* m_pszExpected;
};

TEST(CFormulaShifter, MovesRelativeReferencesOnly)
{
    // A $ pins only the part it precedes: 3 rows down and 1 column right, B$2 becomes C$2 and $B2
    // becomes $B5. LOG10, the sheet name AB1, quoted text and 2E3 look like references or hold
    // them, yet must stay unchanged.
    const ShiftCase cases[] = {
        {"B2-H2-I2", 1, 0, "B3-H3-I3"},
        {"B2-H2-I2", 0, 2, "D2-J2-K2"},
        {"$B$2+B$2+$B2+B2", 3, 1, "$B$2+C$2+$B5+C5"},
        {"SUM(B2:B32)/COUNT(B2:B32)", 1, 0, "SUM(B3:B33)/COUNT(B3:B33)"},
        {"10*LOG10(10^(B2/10)+10^(C2/10))", 1, 0, "10*LOG10(10^(B3/10)+10^(C3/10))"},
        {"ATAN2(A1,B1)", 1, 1, "ATAN2(B2,C2)"},
        {"\"B2 stays\"&B2", 1, 0, "\"B2 stays\"&B3"},
        {"\"say \"\"A1\"\"\"&A1", 1, 0, "\"say \"\"A1\"\"\"&A2"},
        {"Results!B2+'Test room'!C3", 1, 0, "Results!B3+'Test room'!C4"},
        {"AB1!C3", 1, 0, "AB1!C4"},
        {"'It''s A1'!A1", 0, 1, "'It''s A1'!B1"},
        {"SUM(B:B)+SUM(2:2)+SUM($C:$C)", 1, 1, "SUM(C:C)+SUM(3:3)+SUM($C:$C)"},
        {"1.5E+10*A1+2E3", 1, 0, "1.5E+10*A2+2E3"},
        {"Table1[Column2]+A1", 1, 0, "Table1[Column2]+A2"},
        {"IF(ISNUMBER(E2),E2,\"\")", 1, 0, "IF(ISNUMBER(E3),E3,\"\")"},
        {"TRUE+#N/A", 1, 1, "TRUE+#N/A"},
    };
    for (const ShiftCase& c : cases)
        EXPECT_EQ(CFormulaShifter::Shift(c.m_pszFormula, c.m_nRows, c.m_nColumns), c.m_pszExpected)
            << c.m_pszFormula << " by " << c.m_nRows << "," << c.m_nColumns;
}

TEST(CFormulaShifter, ReferenceMovedOffTheSheetBecomesRefError)
{
    EXPECT_EQ(CFormulaShifter::Shift("A1048576+1", 1, 0), "#REF!+1");
    EXPECT_EQ(CFormulaShifter::Shift("XFD1*2", 0, 1), "#REF!*2");
    EXPECT_EQ(CFormulaShifter::Shift("B1", -1, 0), "#REF!");
}

} // namespace
