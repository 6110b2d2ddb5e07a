#pragma once
// Works out a cell formula as a spreadsheet program does, for the part of the formula
// language that templates use: numbers, texts, truth values and errors; cell and block
// references, also on other sheets; the operators + - * / ^ % & = <> < > <= >=; and the
// functions IF, IFERROR, AND, OR, NOT, the IS... tests, SUM, COUNT, AVERAGE, MIN, MAX,
// ROUND, INT, ABS, SQRT, POWER, EXP, LN, LOG, LOG10, PI, CONCATENATE, LEN, TRUE and FALSE.
#include "platform/workbook/CFormulaValue.h"

#include <functional>
#include <string>

// The cells a formula reads. An empty sheet name is the formula's own sheet.
class IFormulaCells
{
public:
    virtual ~IFormulaCells() = default;
    // False when the value cannot be known: no such sheet, or a formula that cannot be worked out.
    virtual bool Value(const std::string& sheet, int row, int column, CFormulaValue* value) = 0;
    // Visits the cells of the block that hold a value, row by row; false as above.
    virtual bool Block(const std::string& sheet, int row1, int column1, int row2, int column2,
                       const std::function<void(const CFormulaValue&)>& visit) = 0;
};

class CFormula
{
public:
    // The bytes of text the formulas of one calculation may still build (CWorkbookLimits).
    struct TextBudget
    {
        long long m_nBytesLeft;
        TextBudget();
    };

    // The formula as a cell stores it (without '='). False when it uses anything outside
    // the part covered (a defined name, another function, an intersection, ...), or would
    // build more text than the budget holds (a budget of its own when none is given); a
    // formula that gives an error ("#DIV/0!") is worked out. A text longer than a cell
    // holds (32 767 characters) is #VALUE!, as a spreadsheet program gives it.
    static bool Calculate(const std::string& formula, IFormulaCells& cells, CFormulaValue* result,
                          TextBudget* budget = nullptr);
    // A number as a formula makes it text: at most 15 significant digits ("93.3", "1E+20").
    static std::string NumberText(double value);
};
