#include "platform/workbook/CFormula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace {

// Sheet "Results" (and the formula's own sheet, "Report") as a map of cells.
class MapCells : public IFormulaCells
{
public:
    MapCells()
    {
        m_cells[{"Results", 1, 1}] = CFormulaValue::Number(93.25);           // A1
        m_cells[{"Results", 2, 1}] = CFormulaValue::Text("LW(A) 93.3 dB");   // A2
        m_cells[{"Results", 3, 1}] = CFormulaValue::Text("12");              // A3
        m_cells[{"Results", 4, 1}] = CFormulaValue::Boolean(true);           // A4
        m_cells[{"Results", 5, 1}] = CFormulaValue::Error("#N/A");           // A5
        m_cells[{"Results", 1, 2}] = CFormulaValue::Number(1.5);             // B1
        m_cells[{"Results", 2, 2}] = CFormulaValue::Number(-2);              // B2
        m_cells[{"Report", 1, 1}] = CFormulaValue::Number(7);                // A1 of the own sheet
        m_cells[{"Test room", 1, 1}] = CFormulaValue::Number(4);
    }
    bool Value(const std::string& sheet, int row, int column, CFormulaValue* value) override
    {
        const std::string name = sheet.empty() ? "Report" : sheet;
        if (name == "Missing")
            return false;
        const auto it = m_cells.find({name, row, column});
        *value = it == m_cells.end() ? CFormulaValue() : it->second;
        return true;
    }
    bool Block(const std::string& sheet, int row1, int column1, int row2, int column2,
               const std::function<void(const CFormulaValue&)>& visit) override
    {
        const std::string name = sheet.empty() ? "Report" : sheet;
        for (const auto& [key, value] : m_cells)
            if (std::get<0>(key) == name && std::get<1>(key) >= row1 && std::get<1>(key) <= row2
                && std::get<2>(key) >= column1 && std::get<2>(key) <= column2)
                visit(value);
        return name != "Missing";
    }
    void Set(int row, int column, CFormulaValue value) { m_cells[{"Report", row, column}] = std::move(value); }

private:
    std::map<std::tuple<std::string, int, int>, CFormulaValue> m_cells;
};

CFormulaValue N(double d) { return CFormulaValue::Number(d); }
CFormulaValue T(const char* s) { return CFormulaValue::Text(s); }
CFormulaValue B(bool b) { return CFormulaValue::Boolean(b); }
CFormulaValue E(const char* code) { return CFormulaValue::Error(code); }

std::string Shown(const CFormulaValue& v)
{
    switch (v.m_kind) {
    case CFormulaValue::Kind::number: return "number " + CFormula::NumberText(v.m_dNumber);
    case CFormulaValue::Kind::text: return "text \"" + v.m_sText + "\"";
    case CFormulaValue::Kind::boolean: return v.m_dNumber != 0.0 ? "TRUE" : "FALSE";
    case CFormulaValue::Kind::error: return "error " + v.m_sText;
    case CFormulaValue::Kind::empty: break;
    }
    return "empty";
}

TEST(CFormula, GivesTheValuesASpreadsheetProgramGives)
{
    const struct
    {
        const char* m_pszFormula;
        CFormulaValue m_expected;
    } cases[] = {
        // What the shipped templates use: a cell, or nothing while it is empty.
        {"Results!A1", N(93.25)},
        {"Results!A9", N(0)}, // an empty cell shows 0
        {"IF(Results!A2=\"\",\"\",Results!A2)", T("LW(A) 93.3 dB")},
        {"IF(Results!A9=\"\",\"\",Results!A9)", T("")},
        {"IF(ISNUMBER(Results!A1),Results!A1,\"\")", N(93.25)},
        {"IF(ISNUMBER(Results!A3),Results!A3,\"\")", T("")}, // a text of digits is no number
        {"IF(ISNUMBER(Results!A9),Results!A9,\"\")", T("")},
        {"'Test room'!A1*2+A1", N(15)},
        {"$A$1+A$1+$A1", N(21)},
        // Operators and their order.
        {"-2^2", N(4)},
        {"2^3^2", N(64)},
        {"1+2*3-4/8", N(6.5)},
        {"50%*Results!B1", N(0.75)},
        {"Results!A3+1", N(13)},        // a text that is a number counts as one
        {"Results!A4+1", N(2)},
        {"Results!A2+1", E("#VALUE!")},
        {"1/0", E("#DIV/0!")},
        {"Results!A5+1", E("#N/A")},
        {"0^0", E("#NUM!")},
        {"(-8)^0.5", E("#NUM!")},
        {"\"L\"&\"W\"&1.5&TRUE", T("LW1.5TRUE")},
        {"\"LW(A) \"&ROUND(Results!A1,1)&\" dB\"", T("LW(A) 93.3 dB")},
        {"0.1+0.2&\"\"", T("0.3")},
        {"1E+20&\"\"", T("1E+20")},
        {"\"say \"\"hi\"\"\"", T("say \"hi\"")},
        {"\"abc\"=\"ABC\"", B(true)},
        {"\"a\"<\"b\"", B(true)},
        {"1<\"a\"", B(true)}, // numbers before texts before truth values
        {"\"z\"<FALSE", B(true)},
        {"Results!A9=0", B(true)},
        {"Results!A9=\"\"", B(true)},
        {"Results!A9=FALSE", B(true)},
        {"2<>2", B(false)},
        {"3>=3", B(true)},
        // Functions.
        {"IF(0,1)", B(false)},
        {"IF(1,,2)", N(0)},
        {"IF(\"x\",1,2)", E("#VALUE!")},
        {"IF(Results!A5,1,2)", E("#N/A")},
        {"IF(TRUE,1,1/0)", N(1)}, // the other branch is not worked out
        {"IFERROR(1/0,\"none\")", T("none")},
        {"AND(1,TRUE,Results!A1:A3)", B(true)},
        {"OR(0,FALSE)", B(false)},
        {"NOT(Results!A4)", B(false)},
        {"ISBLANK(Results!A9)", B(true)},
        {"ISBLANK(\"\")", B(false)},
        {"ISTEXT(Results!A2)", B(true)},
        {"ISERROR(Results!A5)", B(true)},
        {"ISNA(Results!A5)", B(true)},
        {"ISERR(Results!A5)", B(false)},
        {"SUM(Results!A1:B3)", N(92.75)},   // texts and truth values of cells are left out
        {"SUM(\"2\",TRUE,1)", N(4)},        // given directly they count
        {"SUM(\"x\")", E("#VALUE!")},
        {"SUM(Results!A1:A5)", E("#N/A")},
        {"COUNT(Results!A1:B5,\"3\",\"x\")", N(4)},
        {"AVERAGE(Results!B1:B2)", N(-0.25)},
        {"AVERAGE(Results!C1:C9)", E("#DIV/0!")},
        {"MIN(Results!A1:B2)", N(-2)},
        {"MAX(Results!A1:B2,100)", N(100)},
        {"MAX(Results!C1:C9)", N(0)},
        {"ROUND(2.675,2)", N(2.68)},
        {"ROUND(-2.5,0)", N(-3)},
        {"ROUND(1234.5,-2)", N(1200)},
        {"ROUND(93.25,1.9)", N(93.3)},
        {"INT(-1.5)", N(-2)},
        {"ABS(-3)", N(3)},
        {"SQRT(16)", N(4)},
        {"SQRT(-1)", E("#NUM!")},
        {"POWER(10,2)", N(100)},
        {"10*LOG10(10^(90/10)+10^(90/10))", N(10 * std::log10(2e9))},
        {"LOG10(0)", E("#NUM!")},
        {"LOG(8,2)", N(3)},
        {"LOG(100)", N(2)},
        {"LN(EXP(2))", N(2)},
        {"ROUND(PI(),4)", N(3.1416)},
        {"CONCATENATE(\"K2 = \",Results!B1,\" dB\")", T("K2 = 1.5 dB")},
        {"LEN(\"\xC2\xB0" "C\")", N(2)},
        {"_xlfn.IFERROR(#N/A,1)", N(1)},
        {"TRUE()", B(true)},
        {"#REF!", E("#REF!")},
        {"Results!#REF!+1", E("#REF!")},
        {" 1 + 2 ", N(3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pszFormula);
        MapCells cells;
        CFormulaValue result;
        ASSERT_TRUE(CFormula::Calculate(c.m_pszFormula, cells, &result));
        if (c.m_expected.Is(CFormulaValue::Kind::number) && result.Is(CFormulaValue::Kind::number))
            EXPECT_NEAR(result.m_dNumber, c.m_expected.m_dNumber, 1e-12 * std::max(1.0, std::fabs(c.m_expected.m_dNumber)));
        else
            EXPECT_EQ(Shown(result), Shown(c.m_expected));
    }
}

// A text longer than a cell holds (32 767 characters, as UTF-16 counts them) is #VALUE!,
// as a spreadsheet program gives it; an error met before stays the result.
TEST(CFormula, ATextLongerThanACellHoldsIsAValueError)
{
    MapCells cells;
    cells.Set(1, 1, T(std::string(16383, 'x').c_str())); // A1
    std::string wide;
    for (int i = 0; i < 8192; ++i)
        wide += "\xF0\x9F\x98\x80"; // two UTF-16 units each
    cells.Set(1, 2, CFormulaValue::Text(wide)); // B1: 16 384 characters
    const struct
    {
        const char* m_pszFormula;
        CFormulaValue m_expected;
    } cases[] = {
        {"LEN(A1&A1&\"x\")", N(32767)},
        {"LEN(CONCATENATE(A1,A1,\"x\"))", N(32767)},
        {"A1&A1&\"xy\"", E("#VALUE!")},
        {"CONCATENATE(A1,A1,\"xy\")", E("#VALUE!")},
        {"A1&A1&\"xy\"&1/0", E("#VALUE!")}, // from the left: the text grew too long first
        {"1/0&A1&A1&\"xy\"", E("#DIV/0!")},
        {"CONCATENATE(A1,A1,\"xy\",1/0)", E("#DIV/0!")},
        {"LEN(B1&B1)", E("#VALUE!")},
        {"LEN(B1)", N(16384)},
        {"ISERROR(A1&A1&A1)", B(true)},
        {"LEN(A1&A1)+1&\"\"", T("32767")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pszFormula);
        CFormulaValue result;
        ASSERT_TRUE(CFormula::Calculate(c.m_pszFormula, cells, &result));
        EXPECT_EQ(Shown(result), Shown(c.m_expected));
    }
}

// The texts the formulas build are counted against the budget they are given: a formula
// that would build more is not worked out, and nothing of the budget is left to the next.
TEST(CFormula, TheTextsAFormulaBuildsComeOutOfItsBudget)
{
    MapCells cells;
    cells.Set(1, 1, T(std::string(1000, 'x').c_str()));
    CFormula::TextBudget budget;
    budget.m_nBytesLeft = 2500;
    CFormulaValue result;
    ASSERT_TRUE(CFormula::Calculate("A1&A1", cells, &result, &budget));
    EXPECT_EQ(result.m_sText.size(), 2000u);
    EXPECT_EQ(budget.m_nBytesLeft, 500);
    EXPECT_FALSE(CFormula::Calculate("CONCATENATE(A1)", cells, &result, &budget));
    EXPECT_TRUE(CFormula::Calculate("CONCATENATE(\"abc\")", cells, &result, &budget));
    EXPECT_EQ(budget.m_nBytesLeft, 497);
    EXPECT_TRUE(CFormula::Calculate("LEN(A1)", cells, &result, &budget)); // counts, builds nothing
    EXPECT_EQ(result.m_dNumber, 1000);
    EXPECT_EQ(budget.m_nBytesLeft, 497);
    // What would make a text too long for a cell is not built, and costs nothing.
    cells.Set(2, 1, T(std::string(20000, 'x').c_str())); // A2
    CFormula::TextBudget fresh;
    const long long full = fresh.m_nBytesLeft;
    ASSERT_TRUE(CFormula::Calculate("A2&A2&A2", cells, &result, &fresh));
    EXPECT_EQ(Shown(result), Shown(E("#VALUE!")));
    EXPECT_EQ(fresh.m_nBytesLeft, full - 20000);
}

TEST(CFormula, LeavesWhatItDoesNotCoverToTheSpreadsheetProgram)
{
    for (const char* formula : {
             "VLOOKUP(1,A1:B2,2)",     // another function
             "Rate*2",                 // a defined name
             "SUM(A:A)",               // a whole column
             "SUM(1:1)",               // a whole row
             "A1 B1",                  // an intersection
             "(A1,B1)",                // a union
             "Sheet1:Sheet3!A1",       // several sheets
             "[1]Results!A1",          // another workbook
             "Missing!A1",             // a sheet the workbook lacks
             "A$$1",                   // not a cell
             "A1:B2",                  // a block as the value
             "A1:B2+1",
             "IF(1,A1:B2)",
             "ISNUMBER(A1:B2)",
             "IF(1)",                  // too few arguments
             "ROUND(1)",
             "1+",                     // broken
             "\"open",
             "SUM(1",
             "",
         }) {
        SCOPED_TRACE(formula);
        MapCells cells;
        CFormulaValue result;
        EXPECT_FALSE(CFormula::Calculate(formula, cells, &result));
    }
    // Nesting far beyond any template's is refused rather than risking the stack.
    MapCells cells;
    CFormulaValue result;
    EXPECT_FALSE(CFormula::Calculate(std::string(5000, '(') + "1" + std::string(5000, ')'), cells, &result));
    EXPECT_FALSE(CFormula::Calculate(std::string(5000, '-') + "1", cells, &result));
    std::string sum = "1";
    for (int i = 0; i < 5000; ++i)
        sum += "+1";
    EXPECT_FALSE(CFormula::Calculate(sum, cells, &result)); // longer than a spreadsheet program takes
    EXPECT_TRUE(CFormula::Calculate(sum.substr(0, 8001), cells, &result));
    EXPECT_EQ(result.m_dNumber, 4001);
}

} // namespace
