/*
 * Works out a formula given as text. Calculate parses the text into a tree of Node, then an
 * Evaluator walks the tree, asking IFormulaCells for cell values and charging joined text to a
 * TextBudget. Two kinds of failure are kept apart: an error such as #DIV/0! is an ordinary result
 * handed from operand to operand, while syntax, functions or cells that are not covered make
 * Calculate return false. The evaluator keeps the second kind in a flag read after the walk, so a
 * value alone does not tell whether it counts.
 */
#include "platform/workbook/CFormula.h"

#include "platform/workbook/CCellRef.h"
#include "platform/workbook/CWorkbookLimits.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

// A namespace of its own: the files of the library compile in batches.
namespace formula_calc {
namespace {

using Kind = CFormulaValue::Kind;

const char* const kDiv0 = "#DIV/0!";
const char* const kValue = "#VALUE!";
const char* const kNum = "#NUM!";
// The codes a formula may spell out itself. None is the beginning of another, so the order of the
// search in Parser::ErrorCode does not matter.
const char* const kErrorCodes[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};

// One step of the parsed formula; m_type decides which of the other fields mean something. negate
// and percent have one argument, binary has two or more, and missing stands for a call's argument
// left blank, as in "IF(A1,,2)".
struct Node
{
    enum class Type { value, cell, block, negate, percent, binary, call, missing };
    Type m_type = Type::value;
    CFormulaValue m_value;
    // Empty when the reference names no sheet.
    std::string m_sSheet;
    // The corners of a cell or block, with Row1 <= Row2 and Col1 <= Col2; a single cell has both
    // corners the same.
    int m_nRow1 = 0, m_nCol1 = 0, m_nRow2 = 0, m_nCol2 = 0;
    std::string m_sName;              // the function
    std::vector<Node> m_args;
    // One shorter than m_args: m_ops[i - 1] stands between m_args[i - 1] and m_args[i].
    std::vector<std::string> m_ops; // of a binary chain: the operator before each argument but the first
};

// "$" belongs to a word so that "$B$9" is read in one piece, and bytes from 0x80 up so that a
// sheet name in UTF-8 is not split inside a character. The cast matters: isalnum is undefined for
// a negative char.
bool IsWordChar(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '.' || c == '$' || c == '\\' || u >= 0x80;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// "B9", "$B$9": the whole word, within the sheet.
bool ParseCell(std::string word, int* row, int* column)
{
    // "$B$9" loses its first "$" here and the second after the letters, leaving "B9". A "$"
    // anywhere else stays in the word for CCellRef::Parse to judge.
    if (!word.empty() && word[0] == '$')
        word.erase(0, 1);
    size_t letters = 0;
    while (letters < word.size() && std::isalpha(static_cast<unsigned char>(word[letters])))
        ++letters;
    if (letters < word.size() && word[letters] == '$')
        word.erase(letters, 1);
    return CCellRef::Parse(word.c_str(), row, column);
}

// Recursive descent over the text. Each reading method starts at m_pos and leaves it just behind
// what it took; after a false, the position and the node may be half done, and the whole parse is
// given up. Nodes are handed in freshly made, since the methods add to m_args without clearing it.
class Parser
{
public:
    explicit Parser(const std::string& text) : m_text(text) {}

    bool Parse(Node* root)
    {
        if (!Expression(root))
            return false;
        SkipBlanks();
        // Text left over means the formula was not understood, as in "1 2". A leading "=" is
        // refused too, because no operand starts with it, so the caller passes the formula without
        // one.
        return m_pos == m_text.size();
    }

private:
    static constexpr int kLevels = 5; // comparison, &, + -, * /, ^
    static constexpr int kMaxDepth = 200;

    // Gives '\0' past the end, which matches no operator, digit or word character, so the loops
    // below stop there without a length check of their own.
    char Peek(size_t ahead = 0) const { return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0'; }
    void SkipBlanks()
    {
        while (Peek() == ' ' || Peek() == '\n' || Peek() == '\r' || Peek() == '\t')
            ++m_pos;
    }

    bool Expression(Node* node)
    {
        // Brackets and call arguments come through here and signs through Unary, all counted in
        // m_nDepth, so that a text of nothing but "(" or "-" cannot exhaust the stack. Leaving at
        // the limit without counting down again does no harm, as a false ends the parse.
        if (++m_nDepth > kMaxDepth)
            return false;
        const bool ok = Binary(0, node);
        --m_nDepth;
        return ok;
    }

    // The operator of this level at the current position, or empty text when there is none. It
    // does not move m_pos. The two-character signs are tried first, otherwise "<=" would be read
    // as "<" followed by a stray "=".
    std::string Operator(int level) const
    {
        const char c = Peek();
        switch (level) {
        case 0:
            if (c == '<' && (Peek(1) == '=' || Peek(1) == '>'))
                return m_text.substr(m_pos, 2);
            if (c == '>' && Peek(1) == '=')
                return ">=";
            return c == '=' || c == '<' || c == '>' ? std::string(1, c) : std::string();
        case 1: return c == '&' ? "&" : "";
        case 2: return c == '+' || c == '-' ? std::string(1, c) : std::string();
        case 3: return c == '*' || c == '/' ? std::string(1, c) : std::string();
        default: return c == '^' ? "^" : "";
        }
    }

    // Reads operands of the next tighter level joined by operators of this one. For "1+2*3" the
    // right side of + is read one level up and comes back as the chain 2*3. Operators of equal
    // rank run from the left, ^ included: 2^3^2 is 8^2 = 64.
    bool Binary(int level, Node* node)
    {
        if (level == kLevels)
            return Postfix(node);
        if (!Binary(level + 1, node))
            return false;
        for (;;) {
            SkipBlanks();
            const std::string op = Operator(level);
            if (op.empty())
                return true;
            m_pos += op.size();
            Node right;
            if (!Binary(level + 1, &right))
                return false;
            // "A1+A2+A3" is one chain worked out from the left, not a tree as deep as it is
            // long; a left operand that is a chain already ("(1+2)*3") is worked out first.
            if (node->m_type != Node::Type::binary) {
                Node chain;
                chain.m_type = Node::Type::binary;
                chain.m_args.push_back(std::move(*node));
                *node = std::move(chain);
            }
            // An existing chain is extended even when its operators bind tighter: "1*2+3" becomes
            // the arguments 1, 2, 3 with * and +. Working from the left still gives 5, since what
            // the node already holds comes before the new operator anyway.
            node->m_ops.push_back(op);
            node->m_args.push_back(std::move(right));
        }
    }

    bool Postfix(Node* node)
    {
        if (!Unary(node))
            return false;
        // Each % wraps what was read so far, sign included: "-50%" is the percent of -50, and
        // "50%%" is 0.005.
        for (SkipBlanks(); Peek() == '%'; SkipBlanks()) {
            ++m_pos;
            Node wrapped;
            wrapped.m_type = Node::Type::percent;
            wrapped.m_args.push_back(std::move(*node));
            *node = std::move(wrapped);
        }
        return true;
    }

    // A sign binds closer than ^ and %: -2^2 is 4.
    bool Unary(Node* node)
    {
        SkipBlanks();
        const char c = Peek();
        if (c != '-' && c != '+')
            return Primary(node);
        ++m_pos;
        // Signs call this method again without passing Expression, so they have to count their own
        // depth.
        if (++m_nDepth > kMaxDepth)
            return false;
        Node inner;
        const bool ok = Unary(&inner);
        --m_nDepth;
        if (!ok)
            return false;
        // A plus sign leaves its operand as it is, without converting it: +"a" stays the text "a",
        // whereas -"a" is #VALUE!.
        if (c == '+') {
            *node = std::move(inner);
            return true;
        }
        node->m_type = Node::Type::negate;
        node->m_args.push_back(std::move(inner));
        return true;
    }

    // Reads one operand, chosen by its first character. A word is settled by what follows it: "!"
    // makes it a sheet name, "(" a function, and otherwise it is TRUE, FALSE or a cell. That is
    // how "LOG10(5)" is a call while "LOG10" alone is tried as a cell.
    bool Primary(Node* node)
    {
        SkipBlanks();
        const char c = Peek();
        if (c == '(') {
            ++m_pos;
            if (!Expression(node))
                return false;
            SkipBlanks();
            if (Peek() != ')')
                return false;
            ++m_pos;
            return true;
        }
        if (c == '"')
            return Text(node);
        if (c == '#')
            return ErrorCode(node);
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.')
            return Number(node);
        if (c == '\'') {
            std::string sheet;
            // Quoted stops right behind the closing quote, and the "!" has to follow at once. An
            // empty name is refused because an empty m_sSheet already means that no sheet was
            // given.
            if (!Quoted('\'', &sheet) || Peek() != '!' || sheet.empty())
                return false;
            ++m_pos;
            return Reference(sheet, node);
        }
        const std::string word = Word();
        if (word.empty())
            return false;
        if (Peek() == '!') {
            ++m_pos;
            return Reference(word, node);
        }
        if (Peek() == '(')
            return Call(word, node);
        const std::string upper = Upper(word);
        if (upper == "TRUE" || upper == "FALSE") {
            node->m_value = CFormulaValue::Boolean(upper == "TRUE");
            return true;
        }
        // Reference reads the word itself, so the position goes back to its start.
        m_pos -= word.size();
        return Reference(std::string(), node);
    }

    std::string Word()
    {
        const size_t start = m_pos;
        while (IsWordChar(Peek()))
            ++m_pos;
        return m_text.substr(start, m_pos - start);
    }

    // A text in quotes, a quote doubled inside it: "say ""hi""", 'It''s'.
    bool Quoted(char quote, std::string* text)
    {
        // m_pos stands on the opening quote at the start. A doubled quote is stepped over once and
        // its second half appended, so "a""b" gives a"b; a single one ends the text. Running out
        // of text first is a failure.
        for (++m_pos;; ++m_pos) {
            if (m_pos >= m_text.size())
                return false;
            if (m_text[m_pos] == quote) {
                if (Peek(1) != quote)
                    break;
                ++m_pos;
            }
            *text += m_text[m_pos];
        }
        ++m_pos;
        return true;
    }

    bool Text(Node* node)
    {
        std::string text;
        if (!Quoted('"', &text))
            return false;
        node->m_value = CFormulaValue::Text(std::move(text));
        return true;
    }

    bool ErrorCode(Node* node)
    {
        for (const char* code : kErrorCodes) {
            const size_t length = std::strlen(code);
            // The comparison is exact, so a code in small letters is not recognised, and a code
            // cut short by the end of the text does not match.
            if (m_text.compare(m_pos, length, code) == 0) {
                m_pos += length;
                node->m_value = CFormulaValue::Error(code);
                return true;
            }
        }
        return false;
    }

    // Finds the extent of the number first and then has from_chars convert just that stretch,
    // which must be used up entirely. ".5" and "1." pass, a point alone does not, nor does "1E"
    // without digits. A value out of range such as 1E999 makes the formula uncovered rather than
    // #NUM!.
    bool Number(Node* node)
    {
        const size_t start = m_pos;
        while (std::isdigit(static_cast<unsigned char>(Peek())))
            ++m_pos;
        if (Peek() == '.')
            for (++m_pos; std::isdigit(static_cast<unsigned char>(Peek()));)
                ++m_pos;
        if (Peek() == 'E' || Peek() == 'e') {
            size_t p = m_pos + 1;
            if (p < m_text.size() && (m_text[p] == '+' || m_text[p] == '-'))
                ++p;
            if (p >= m_text.size() || !std::isdigit(static_cast<unsigned char>(m_text[p])))
                return false;
            for (m_pos = p; std::isdigit(static_cast<unsigned char>(Peek()));)
                ++m_pos;
        }
        // A row range ("1:3") or a name that starts with a digit is not covered.
        if (IsWordChar(Peek()) || Peek() == ':' || Peek() == '!')
            return false;
        double value = 0.0;
        const auto result = std::from_chars(m_text.data() + start, m_text.data() + m_pos, value);
        if (result.ec != std::errc() || result.ptr != m_text.data() + m_pos || !std::isfinite(value))
            return false;
        node->m_value = CFormulaValue::Number(value);
        return true;
    }

    // A cell or a block of cells; a reference that the program that saved the file
    // could no longer resolve is the error #REF!.
    bool Reference(const std::string& sheet, Node* node)
    {
        // ErrorCode accepts all the codes, but behind a sheet name just #REF! makes sense.
        if (Peek() == '#')
            return ErrorCode(node) && node->m_value.m_sText == "#REF!";
        int row1 = 0, col1 = 0;
        // A word that is no cell, such as a defined name, fails here and leaves the whole formula
        // uncovered.
        if (!ParseCell(Word(), &row1, &col1))
            return false;
        node->m_type = Node::Type::cell;
        node->m_sSheet = sheet;
        node->m_nRow1 = node->m_nRow2 = row1;
        node->m_nCol1 = node->m_nCol2 = col1;
        if (Peek() != ':')
            return true;
        ++m_pos;
        int row2 = 0, col2 = 0;
        if (!ParseCell(Word(), &row2, &col2))
            return false;
        node->m_type = Node::Type::block;
        // The corners may be written in any order: "B3:A1" is stored as rows 1 to 3 and columns 1
        // to 2.
        node->m_nRow1 = std::min(row1, row2);
        node->m_nRow2 = std::max(row1, row2);
        node->m_nCol1 = std::min(col1, col2);
        node->m_nCol2 = std::max(col1, col2);
        return true;
    }

    // Reads the arguments with m_pos on the opening bracket. Whether the function exists and takes
    // that many arguments is not asked here but in Evaluator::Call, so an unknown function in a
    // branch of IF that is not taken does not spoil the formula.
    bool Call(const std::string& name, Node* node)
    {
        ++m_pos; // '('
        node->m_type = Node::Type::call;
        node->m_sName = Upper(name);
        // The file format puts this prefix before the names of newer functions; without it they
        // are looked up like the others.
        if (node->m_sName.rfind("_XLFN.", 0) == 0)
            node->m_sName.erase(0, 6);
        SkipBlanks();
        if (Peek() == ')') {
            ++m_pos;
            return true;
        }
        for (;;) {
            SkipBlanks();
            Node argument;
            // A comma or bracket where an argument should start means it was left blank.
            // "IF(A1,,2)" so keeps three arguments, and the 2 stays in third place.
            if (Peek() == ',' || Peek() == ')')
                argument.m_type = Node::Type::missing;
            else if (!Expression(&argument))
                return false;
            node->m_args.push_back(std::move(argument));
            SkipBlanks();
            if (Peek() == ')') {
                ++m_pos;
                return true;
            }
            if (Peek() != ',')
                return false;
            ++m_pos;
        }
    }

    // A reference, not a copy: the text has to outlive the parser.
    const std::string& m_text;
    size_t m_pos = 0;
    int m_nDepth = 0;
};

// Gives every overflow and NaN of the arithmetic the error #NUM!, and turns a negative zero into
// plain zero.
CFormulaValue Finite(double value)
{
    return std::isfinite(value) ? CFormulaValue::Number(value == 0.0 ? 0.0 : value) : CFormulaValue::Error(kNum);
}

// A text as a number: blanks around it, digits with an optional point, sign and exponent.
bool TextNumber(const std::string& text, double* value)
{
    // Only the space counts as a blank. A text that is empty or all spaces is no number, so ""+1
    // is #VALUE!, unlike an empty cell, which counts as 0.
    size_t begin = text.find_first_not_of(' ');
    const size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos)
        return false;
    bool negative = false;
    // from_chars takes a minus but no plus, so the sign is read by hand.
    if (text[begin] == '+' || text[begin] == '-') {
        negative = text[begin] == '-';
        ++begin;
    }
    // The list of characters keeps out "inf" and "nan", which from_chars would accept. The search
    // may run into the blanks behind the number; a hit beyond end, or none at all (npos), is
    // larger than end and does not count.
    if (begin > end || text.find_first_not_of("0123456789.eE+-", begin) <= end)
        return false;
    const auto result = std::from_chars(text.data() + begin, text.data() + end + 1, *value);
    // Stopping early means that something else follows the number: "1-2" passes the list above but
    // ends after the 1.
    if (result.ec != std::errc() || result.ptr != text.data() + end + 1 || !std::isfinite(*value))
        return false;
    if (negative)
        *value = -*value;
    return true;
}

// The value as a number, or the error it gives.
bool ToNumber(const CFormulaValue& v, double* number, CFormulaValue* error)
{
    switch (v.m_kind) {
    case Kind::empty: *number = 0.0; return true;
    case Kind::number:
    case Kind::boolean: *number = v.m_dNumber; return true;
    case Kind::text:
        if (TextNumber(v.m_sText, number))
            return true;
        *error = CFormulaValue::Error(kValue);
        return false;
    case Kind::error: *error = v; return false;
    }
    return false;
}

// Texts other than TRUE and FALSE are #VALUE!, even "1", although the number 1 is true.
bool ToBoolean(const CFormulaValue& v, bool* truth, CFormulaValue* error)
{
    switch (v.m_kind) {
    case Kind::empty: *truth = false; return true;
    case Kind::number:
    case Kind::boolean: *truth = v.m_dNumber != 0.0; return true;
    case Kind::text: {
        const std::string upper = Upper(v.m_sText);
        if (upper == "TRUE" || upper == "FALSE") {
            *truth = upper == "TRUE";
            return true;
        }
        *error = CFormulaValue::Error(kValue);
        return false;
    }
    case Kind::error: *error = v; return false;
    }
    return false;
}

std::string ToText(const CFormulaValue& v)
{
    switch (v.m_kind) {
    case Kind::number: return CFormula::NumberText(v.m_dNumber);
    case Kind::boolean: return v.m_dNumber != 0.0 ? "TRUE" : "FALSE";
    case Kind::text:
    case Kind::error: return v.m_sText;
    case Kind::empty: break;
    }
    return {};
}

// Numbers before texts before truth values; an empty cell is the other side's zero,
// empty text or FALSE; texts compare regardless of case.
int Compare(CFormulaValue a, CFormulaValue b)
{
    if (a.Is(Kind::empty) && b.Is(Kind::empty))
        return 0;
    if (a.Is(Kind::empty))
        a = b.Is(Kind::text) ? CFormulaValue::Text({}) : CFormulaValue{b.m_kind, 0.0, {}};
    if (b.Is(Kind::empty))
        b = a.Is(Kind::text) ? CFormulaValue::Text({}) : CFormulaValue{a.m_kind, 0.0, {}};
    // Differing kinds are settled by rank alone: 5 < "a" < TRUE, and 5 = "5" is false. Errors do
    // not get this far, as Apply returns them before comparing.
    auto rank = [](Kind k) { return k == Kind::number ? 0 : k == Kind::text ? 1 : 2; };
    if (rank(a.m_kind) != rank(b.m_kind))
        return rank(a.m_kind) < rank(b.m_kind) ? -1 : 1;
    if (a.Is(Kind::text)) {
        const int c = QString::fromUtf8(a.m_sText).compare(QString::fromUtf8(b.m_sText), Qt::CaseInsensitive);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    return a.m_dNumber < b.m_dNumber ? -1 : a.m_dNumber > b.m_dNumber ? 1 : 0;
}

// Half away from zero on the decimal digits shown: ROUND(2.675, 2) is 2.68, although
// the double below 2.675 is what the cell holds.
double RoundDigits(double value, int digits)
{
    // 10^308 is still a finite double and 10^309 is not, so the limit keeps the scale finite.
    digits = std::max(-308, std::min(308, digits));
    const double scale = std::pow(10.0, std::abs(digits));
    // Negative digits divide by a whole power of ten rather than multiply by a fraction like 0.01,
    // which no double holds exactly. ROUND(1250, -2) goes 12.5, 13, 1300.
    double scaled = digits >= 0 ? value * scale : value / scale;
    // So many digits were asked for that the scaled value overflows; the number has none to lose
    // there and is returned unchanged.
    if (!std::isfinite(scaled))
        return value;
    // Pushes the value away from zero by a few units in its last place. 1.005 * 100 comes out just
    // below 100.5 and would round to 100; with the push it reaches 101, giving 1.01. copysign
    // makes negative numbers behave the same way.
    scaled += std::copysign(std::fabs(scaled) * 4 * DBL_EPSILON, scaled);
    const double rounded = std::round(scaled);
    return digits >= 0 ? rounded / scale : rounded * scale;
}

// Characters of a UTF-8 text as a cell counts them (UTF-16 units).
size_t TextUnits(const std::string& text)
{
    size_t units = 0;
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Continuation bytes (10xxxxxx) add nothing, so each character counts once, at its lead
        // byte.
        units += (u & 0xC0) != 0x80 ? 1 : 0;
        units += u >= 0xF0 ? 1 : 0; // a character beyond the 16-bit range takes two
    }
    return units;
}

bool TooLongForACell(size_t units) { return units > size_t(CWorkbookLimits::kMaxCellText); }

// Joins texts as & and CONCATENATE do, in place: each piece is appended once (a join
// that copied the text joined so far grew with every operand: 2000 joins of a 32 000
// character text took over 30 s). Its characters count against what a cell holds (the
// rest is not built), its bytes against the calculation's budget (a text that doubled
// from cell to cell ran out of memory).
class TextJoin
{
public:
    explicit TextJoin(CFormula::TextBudget& budget) : m_budget(budget) {}

    // False when the budget is spent: the formula is then not worked out.
    bool Append(const CFormulaValue& v)
    {
        if (TooLong())
            return true;
        std::string converted;
        const std::string* piece = &v.m_sText;
        if (!v.Is(Kind::text) && !v.Is(Kind::error)) {
            converted = ToText(v);
            piece = &converted;
        }
        // The length is counted before anything is built. Once it is over the limit, later pieces
        // return at the top, and neither the text nor the budget is touched again.
        m_nUnits += TextUnits(*piece);
        if (TooLong())
            return true;
        if (static_cast<long long>(piece->size()) > m_budget.m_nBytesLeft)
            return false;
        // Bytes are not given back when the join later ends in an error: the budget measures all
        // text built, not the text still held.
        m_budget.m_nBytesLeft -= static_cast<long long>(piece->size());
        m_text += *piece;
        return true;
    }
    // Longer than a cell holds: the join is #VALUE!.
    bool TooLong() const { return TooLongForACell(m_nUnits); }
    // Empties the join, so it is called once, at the end.
    std::string Take() { return std::move(m_text); }

private:
    CFormula::TextBudget& m_budget;
    std::string m_text;
    size_t m_nUnits = 0;
};

// The formula text a spreadsheet program takes at most.
const size_t kMaxFormulaLength = 8192;
// Evaluation steps nested at once, over the formulas that read other formulas too: a
// deeper one is left to the spreadsheet program rather than risk the stack.
const int kMaxEvalNesting = 2000;
// Kept outside the Evaluator because reading a cell can start another Calculate on the same
// thread, with an Evaluator of its own; the count then goes on from where the outer formula
// stands.
thread_local int t_nEvalNesting = 0;

class Evaluator
{
public:
    Evaluator(IFormulaCells& cells, CFormula::TextBudget& budget) : m_cells(cells), m_budget(budget) {}
    bool Covered() const { return m_bCovered; }

    // Gives the value of a node. When something is not covered it still returns a value, and the
    // caller need not check: the flag set by Uncovered settles the matter at the end.
    CFormulaValue Eval(const Node& node)
    {
        // An object rather than a pair of statements, so that the count goes down again on each
        // way out.
        struct Nesting
        {
            Nesting() { ++t_nEvalNesting; }
            ~Nesting() { --t_nEvalNesting; }
        } nesting;
        if (t_nEvalNesting > kMaxEvalNesting)
            return Uncovered();
        switch (node.m_type) {
        case Node::Type::value: return node.m_value;
        case Node::Type::missing: return {};
        case Node::Type::cell: {
            CFormulaValue v;
            if (!m_cells.Value(node.m_sSheet, node.m_nRow1, node.m_nCol1, &v))
                return Uncovered();
            return v;
        }
        case Node::Type::block: return Uncovered(); // a block where one value is asked for
        case Node::Type::negate:
        case Node::Type::percent: {
            double d = 0.0;
            CFormulaValue error;
            if (!ToNumber(Eval(node.m_args[0]), &d, &error))
                return error;
            return Finite(node.m_type == Node::Type::negate ? -d : d / 100.0);
        }
        case Node::Type::binary: return Binary(node);
        case Node::Type::call: return Call(node);
        }
        return Uncovered();
    }

private:
    // The flag is not set back within an evaluator. The error returned is just a filler: IFERROR
    // or ISERROR may swallow it, and the formula still counts as not covered.
    CFormulaValue Uncovered()
    {
        m_bCovered = false;
        return CFormulaValue::Error("#NAME?");
    }

    // Works a chain from the left. "1+2&3&4=5" holds the operators + & & =: first 1+2 gives 3,
    // then the run of & joins "334" in one go, then that text is compared with 5, which is FALSE.
    CFormulaValue Binary(const Node& node)
    {
        CFormulaValue value = Eval(node.m_args[0]);
        for (size_t i = 1; i < node.m_args.size();) {
            if (node.m_ops[i - 1] != "&") {
                // The right operand is worked out even when the value so far is an error, so an
                // uncovered part there is still noticed.
                value = Apply(node.m_ops[i - 1], value, Eval(node.m_args[i]));
                ++i;
                continue;
            }
            // A run of & is joined in one text.
            size_t end = i;
            while (end < node.m_args.size() && node.m_ops[end - 1] == "&")
                ++end;
            value = Join(std::move(value), node, i, end);
            i = end;
        }
        return value;
    }

    // left & operands from .. to-1, from the left: the first error, or #VALUE! where the
    // text grows longer than a cell holds, stays the result; every operand is still
    // worked out.
    CFormulaValue Join(CFormulaValue left, const Node& node, size_t from, size_t to)
    {
        TextJoin join(m_budget);
        std::optional<CFormulaValue> stop;
        // Takes one operand into the join; false means the budget is spent, which makes the
        // formula uncovered instead of an error.
        const auto take = [&](const CFormulaValue& v) {
            if (v.Is(Kind::error))
                stop = v;
            else if (!join.Append(v))
                return false;
            else if (join.TooLong())
                stop = CFormulaValue::Error(kValue);
            return true;
        };
        if (!take(left))
            return Uncovered();
        for (size_t i = from; i < to; ++i) {
            const CFormulaValue v = Eval(node.m_args[i]);
            if (!stop && !take(v))
                return Uncovered();
        }
        return stop ? *stop : CFormulaValue::Text(join.Take());
    }

    // One operator other than &. The left error wins over the right one: #N/A+#REF! is #N/A.
    // Comparisons take the operands as they are, arithmetic turns them into numbers first, so
    // "5"+1 is 6 while "5"=5 is FALSE.
    static CFormulaValue Apply(const std::string& op, const CFormulaValue& a, const CFormulaValue& b)
    {
        if (a.Is(Kind::error))
            return a;
        if (b.Is(Kind::error))
            return b;
        if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
            const int c = Compare(a, b);
            const bool truth = op == "=" ? c == 0 : op == "<>" ? c != 0 : op == "<" ? c < 0 : op == ">" ? c > 0
                             : op == "<=" ? c <= 0 : c >= 0;
            return CFormulaValue::Boolean(truth);
        }
        double x = 0.0, y = 0.0;
        CFormulaValue error;
        if (!ToNumber(a, &x, &error) || !ToNumber(b, &y, &error))
            return error;
        // One character is enough here: the comparisons have returned above and & is handled by
        // Join, so ^ is what remains for the default.
        switch (op[0]) {
        case '+': return Finite(x + y);
        case '-': return Finite(x - y);
        case '*': return Finite(x * y);
        case '/': return y == 0.0 ? CFormulaValue::Error(kDiv0) : Finite(x / y);
        default: return Power(x, y);
        }
    }

    static CFormulaValue Power(double x, double y)
    {
        // std::pow would give 1 for 0^0, and infinity for 0^-1, which Finite would turn into #NUM!
        // instead of #DIV/0!.
        if (x == 0.0 && y == 0.0)
            return CFormulaValue::Error(kNum);
        if (x == 0.0 && y < 0.0)
            return CFormulaValue::Error(kDiv0);
        return Finite(std::pow(x, y)); // a negative base with a broken exponent is NaN: #NUM!
    }

    // Every value of the arguments: the cells of a block and each other argument, marked
    // by where it came from (SUM leaves out texts and truth values of cells only).
    bool Values(const std::vector<Node>& args, const std::function<bool(const CFormulaValue&, bool fromCell)>& take)
    {
        for (const Node& arg : args) {
            if (arg.m_type == Node::Type::block || arg.m_type == Node::Type::cell) {
                bool go = true;
                // The visitor has no way to stop Block, so once take has refused a value, the
                // remaining cells are passed over without calling it.
                auto visit = [&](const CFormulaValue& v) { go = go && take(v, true); };
                if (arg.m_type == Node::Type::cell) {
                    CFormulaValue v;
                    if (!m_cells.Value(arg.m_sSheet, arg.m_nRow1, arg.m_nCol1, &v)) {
                        Uncovered();
                        return false;
                    }
                    visit(v);
                } else if (!m_cells.Block(arg.m_sSheet, arg.m_nRow1, arg.m_nCol1, arg.m_nRow2, arg.m_nCol2, visit)) {
                    Uncovered();
                    return false;
                }
                // False comes from take here and from Uncovered above. Callers return their error
                // value in both cases; in the second it is empty of meaning, and the flag makes
                // Calculate discard it.
                if (!go)
                    return false;
            } else if (!take(Eval(arg), false)) {
                return false;
            }
        }
        return true;
    }

    // The numbers of the arguments as SUM, AVERAGE, MIN and MAX take them; false with the
    // first error met.
    bool Numbers(const std::vector<Node>& args, std::vector<double>* numbers, CFormulaValue* error)
    {
        return Values(args, [&](const CFormulaValue& v, bool fromCell) {
            if (v.Is(Kind::error)) {
                *error = v;
                return false;
            }
            // SUM(A1) over a cell with the text "5" is 0, while SUM("5") is 5 and SUM(TRUE) is 1.
            if (fromCell && !v.Is(Kind::number))
                return true;
            // An argument that is not a reference can still come out empty, such as IF(TRUE,A1)
            // with A1 blank. It is left out and not taken as 0, which would change AVERAGE and
            // MIN.
            if (v.Is(Kind::empty))
                return true;
            double d = 0.0;
            if (!ToNumber(v, &d, error))
                return false;
            numbers->push_back(d);
            return true;
        });
    }

    bool Truths(const std::vector<Node>& args, std::vector<bool>* truths, CFormulaValue* error)
    {
        return Values(args, [&](const CFormulaValue& v, bool fromCell) {
            // Numbers in cells do count as truth values, unlike texts and blanks. A text written
            // as an argument goes on to ToBoolean, so AND("x") is #VALUE!.
            if (fromCell && (v.Is(Kind::text) || v.Is(Kind::empty)))
                return true;
            bool t = false;
            if (!ToBoolean(v, &t, error))
                return false;
            truths->push_back(t);
            return true;
        });
    }

    bool Number(const Node& arg, double* d, CFormulaValue* error) { return ToNumber(Eval(arg), d, error); }

    // The functions of one or two numbers. Call has checked the number of arguments, so the first
    // one exists; all of them are converted before the name is looked at, and an error in either
    // comes out unchanged.
    CFormulaValue Math(const Node& node)
    {
        const std::string& name = node.m_sName;
        double x = 0.0, y = 0.0;
        CFormulaValue error;
        if (!Number(node.m_args[0], &x, &error))
            return error;
        if (node.m_args.size() > 1 && !Number(node.m_args[1], &y, &error))
            return error;
        if (name == "ROUND")
            return Finite(RoundDigits(x, int(std::trunc(y))));
        // Rounds down, not towards zero: INT(-1.5) is -2.
        if (name == "INT")
            return Finite(std::floor(x));
        if (name == "ABS")
            return Finite(std::fabs(x));
        if (name == "SQRT")
            return x < 0.0 ? CFormulaValue::Error(kNum) : Finite(std::sqrt(x));
        if (name == "POWER")
            return Power(x, y);
        if (name == "EXP")
            return Finite(std::exp(x));
        // What is left are the logarithms, none of which takes zero or less.
        if (x <= 0.0)
            return CFormulaValue::Error(kNum);
        if (name == "LN")
            return Finite(std::log(x));
        if (name == "LOG10" || (name == "LOG" && node.m_args.size() == 1))
            return Finite(std::log10(x));
        // LOG with one argument has returned above, so y is a base that was really given. Base 1
        // has the logarithm 0 and would divide by it.
        if (y <= 0.0)
            return CFormulaValue::Error(kNum);
        return y == 1.0 ? CFormulaValue::Error(kDiv0) : Finite(std::log(x) / std::log(y)); // LOG(x, base)
    }

    // Unlike the other functions, these take an error as a value to look at and do not pass it on.
    // A name not matched above the last line is answered as ISERR.
    CFormulaValue Test(const std::string& name, const CFormulaValue& v)
    {
        if (name == "ISNUMBER")
            return CFormulaValue::Boolean(v.Is(Kind::number));
        if (name == "ISTEXT")
            return CFormulaValue::Boolean(v.Is(Kind::text));
        if (name == "ISNONTEXT")
            return CFormulaValue::Boolean(!v.Is(Kind::text));
        if (name == "ISBLANK")
            return CFormulaValue::Boolean(v.Is(Kind::empty));
        if (name == "ISLOGICAL")
            return CFormulaValue::Boolean(v.Is(Kind::boolean));
        if (name == "ISERROR")
            return CFormulaValue::Boolean(v.Is(Kind::error));
        if (name == "ISNA")
            return CFormulaValue::Boolean(v.Is(Kind::error) && v.m_sText == "#N/A");
        return CFormulaValue::Boolean(v.Is(Kind::error) && v.m_sText != "#N/A"); // ISERR
    }

    CFormulaValue Call(const Node& node)
    {
        struct Arity
        {
            const char* m_pszName;
            size_t m_nMin;
            size_t m_nMax;
        };
        // Names with the fewest and most arguments they take. A name added here also needs a
        // branch below: without one, "IS..." ends as ISERR in Test, and anything else as a
        // logarithm in Math.
        static const Arity kFunctions[] = {
            {"IF", 2, 3}, {"IFERROR", 2, 2}, {"AND", 1, 255}, {"OR", 1, 255}, {"NOT", 1, 1},
            {"ISNUMBER", 1, 1}, {"ISTEXT", 1, 1}, {"ISNONTEXT", 1, 1}, {"ISBLANK", 1, 1}, {"ISLOGICAL", 1, 1},
            {"ISERROR", 1, 1}, {"ISERR", 1, 1}, {"ISNA", 1, 1},
            {"SUM", 1, 255}, {"COUNT", 1, 255}, {"AVERAGE", 1, 255}, {"MIN", 1, 255}, {"MAX", 1, 255},
            {"ROUND", 2, 2}, {"INT", 1, 1}, {"ABS", 1, 1}, {"SQRT", 1, 1}, {"POWER", 2, 2}, {"EXP", 1, 1},
            {"LN", 1, 1}, {"LOG", 1, 2}, {"LOG10", 1, 1}, {"PI", 0, 0},
            {"CONCATENATE", 1, 255}, {"LEN", 1, 1}, {"TRUE", 0, 0}, {"FALSE", 0, 0},
        };
        const std::string& name = node.m_sName;
        const std::vector<Node>& args = node.m_args;
        const Arity* arity = nullptr;
        for (const Arity& a : kFunctions)
            if (name == a.m_pszName)
                arity = &a;
        // An unknown function or a wrong number of arguments leaves the formula uncovered; the
        // branches below rely on the count.
        if (!arity || args.size() < arity->m_nMin || args.size() > arity->m_nMax)
            return Uncovered();

        CFormulaValue error;
        if (name == "IF") {
            bool truth = false;
            if (!ToBoolean(Eval(args[0]), &truth, &error))
                return error;
            // Just the branch chosen is worked out, so an error or an uncovered function in the
            // other one has no effect: IF(TRUE,1,NOSUCH(2)) is 1.
            if (truth)
                return Eval(args[1]);
            return args.size() > 2 ? Eval(args[2]) : CFormulaValue::Boolean(false);
        }
        if (name == "IFERROR") {
            const CFormulaValue v = Eval(args[0]);
            return v.Is(Kind::error) ? Eval(args[1]) : v;
        }
        if (name == "TRUE" || name == "FALSE")
            return CFormulaValue::Boolean(name == "TRUE");
        if (name == "PI")
            return CFormulaValue::Number(3.14159265358979323846);
        // Test needs one value, so a block is marked as uncovered before it gets there.
        if (name.rfind("IS", 0) == 0)
            return Test(name, args[0].m_type == Node::Type::block ? Uncovered() : Eval(args[0]));
        if (name == "NOT") {
            bool truth = false;
            if (!ToBoolean(Eval(args[0]), &truth, &error))
                return error;
            return CFormulaValue::Boolean(!truth);
        }
        if (name == "AND" || name == "OR") {
            std::vector<bool> truths;
            // All arguments are read before any is judged, so an error wins over an earlier FALSE:
            // AND(FALSE,#N/A) is #N/A.
            if (!Truths(args, &truths, &error))
                return error;
            if (truths.empty())
                return CFormulaValue::Error(kValue);
            bool all = true, any = false;
            for (const bool t : truths) {
                all = all && t;
                any = any || t;
            }
            return CFormulaValue::Boolean(name == "AND" ? all : any);
        }
        if (name == "COUNT") {
            double count = 0;
            // Errors are passed over, not handed on: COUNT(1,"2",TRUE,#N/A) is 1, since TRUE and
            // "2" count where written out.
            Values(args, [&](const CFormulaValue& v, bool fromCell) {
                double d = 0.0;
                if (v.Is(Kind::number) || (!fromCell && (v.Is(Kind::boolean) || (v.Is(Kind::text) && TextNumber(v.m_sText, &d)))))
                    ++count;
                return true;
            });
            return CFormulaValue::Number(count);
        }
        if (name == "SUM" || name == "AVERAGE" || name == "MIN" || name == "MAX") {
            std::vector<double> numbers;
            if (!Numbers(args, &numbers, &error))
                return error;
            // Nothing to add up is 0, but an average of nothing would divide by zero.
            if (numbers.empty())
                return name == "AVERAGE" ? CFormulaValue::Error(kDiv0) : CFormulaValue::Number(0.0);
            // MIN and MAX start from the first number, because a start at 0 would make MIN(3,5)
            // come out as 0.
            double result = name == "MIN" || name == "MAX" ? numbers.front() : 0.0;
            for (const double d : numbers)
                result = name == "MIN" ? std::min(result, d) : name == "MAX" ? std::max(result, d) : result + d;
            return Finite(name == "AVERAGE" ? result / double(numbers.size()) : result);
        }
        if (name == "CONCATENATE" || name == "LEN") {
            if (std::any_of(args.begin(), args.end(), [](const Node& arg) { return arg.m_type == Node::Type::block; }))
                return Uncovered();
            if (name == "LEN") {
                // Counted where it stands: nothing is built.
                const CFormulaValue v = Eval(args[0]);
                if (v.Is(Kind::error))
                    return v;
                // Other kinds are counted as the text they would show: LEN(123) is 3 and LEN(TRUE)
                // is 4.
                const size_t units = v.Is(Kind::text) ? size_t(QString::fromUtf8(v.m_sText).size()) : TextUnits(ToText(v));
                return TooLongForACell(units) ? CFormulaValue::Error(kValue) : CFormulaValue::Number(double(units));
            }
            TextJoin join(m_budget);
            // The first error ends the loop and the arguments behind it are not worked out, unlike
            // in Join. An error also wins over a text that has already grown too long.
            for (const Node& arg : args) {
                const CFormulaValue v = Eval(arg);
                if (v.Is(Kind::error))
                    return v;
                if (!join.Append(v))
                    return Uncovered();
            }
            return join.TooLong() ? CFormulaValue::Error(kValue) : CFormulaValue::Text(join.Take());
        }
        return Math(node);
    }

    IFormulaCells& m_cells;
    CFormula::TextBudget& m_budget;
    bool m_bCovered = true;
};

} // namespace
} // namespace formula_calc

CFormula::TextBudget::TextBudget() : m_nBytesLeft(CWorkbookLimits::kMaxBuiltText) {}

// Returns true with the value or error the formula gives, and false when it is not covered;
// *result is written in the first case alone.
bool CFormula::Calculate(const std::string& formula, IFormulaCells& cells, CFormulaValue* result, TextBudget* budget)
{
    using namespace formula_calc;
    Node root;
    // The length is checked before the parser runs. A formula that is just a block, such as
    // "A1:B2", has no single value and is refused here.
    if (formula.size() > kMaxFormulaLength || !Parser(formula).Parse(&root) || root.m_type == Node::Type::block)
        return false;
    // With a budget passed in, several calculations draw on the same one; without it, this call
    // starts a full one of its own.
    TextBudget own;
    Evaluator evaluator(cells, budget ? *budget : own);
    CFormulaValue value = evaluator.Eval(root);
    // Has to come before the value is used, which may be the filler from Uncovered.
    if (!evaluator.Covered())
        return false;
    // A formula that gives an empty cell shows 0; a text no cell holds (read from a
    // cell of the file) is #VALUE!.
    if (value.Is(Kind::empty))
        value = CFormulaValue::Number(0.0);
    else if (value.Is(Kind::text) && TooLongForACell(TextUnits(value.m_sText)))
        value = CFormulaValue::Error(kValue);
    *result = std::move(value);
    return true;
}

std::string CFormula::NumberText(double value)
{
    // Also catches negative zero, which would print as "-0".
    if (value == 0.0)
        return "0";
    char text[40];
    // Fifteen significant digits hide the binary remainder: 0.1+0.2 gives "0.3". The longest
    // result, such as -1.23456789012345E-308, has 22 characters and fits the buffer.
    std::snprintf(text, sizeof text, "%.15G", value);
    return text;
}
