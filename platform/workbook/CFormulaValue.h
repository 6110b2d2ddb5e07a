#pragma once
// The value of a cell or of a formula: empty, a number, a text, a truth value or an
// error ("#DIV/0!"); texts are UTF-8.
#include <string>

struct CFormulaValue
{
    enum class Kind { empty, number, text, boolean, error };

    Kind m_kind = Kind::empty;
    double m_dNumber = 0.0; // the number, or 1 and 0 for TRUE and FALSE
    std::string m_sText;    // the text, or the error's code

    static CFormulaValue Number(double d) { return {Kind::number, d, {}}; }
    static CFormulaValue Text(std::string s) { return {Kind::text, 0.0, std::move(s)}; }
    static CFormulaValue Boolean(bool b) { return {Kind::boolean, b ? 1.0 : 0.0, {}}; }
    static CFormulaValue Error(const char* code) { return {Kind::error, 0.0, code}; }

    bool Is(Kind kind) const { return m_kind == kind; }
    bool operator==(const CFormulaValue& other) const
    {
        return m_kind == other.m_kind && m_dNumber == other.m_dNumber && m_sText == other.m_sText;
    }
};
