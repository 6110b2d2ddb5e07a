/*
 * Evaluates a workbook's formulas on demand and writes the results back into the cells. A
 * Calculation first indexes the cells, then asks for each formula in turn; CFormula::Calculate
 * calls back through Value and Block for the cells it reads, and these evaluate other formulas
 * recursively. Each formula cell keeps its state and result, so it is calculated at most once and
 * a loop of references is noticed. Storing follows in a second pass. The index must not change
 * once evaluation starts, since references and iterators into it are held across the recursion.
 */
#include "platform/workbook/CXlsxCalculation.h"

#include "platform/workbook/CCellRef.h"
#include "platform/workbook/CCellText.h"
#include "platform/workbook/CFormula.h"
#include "platform/workbook/CFormulaShifter.h"
#include "platform/workbook/CXlsxSheet.h"
#include "platform/workbook/CXmlNames.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>

// A namespace of its own: the files of the library compile in batches.
namespace xlsx_calc {
namespace {

// Formulas that read formulas nest this deep at most; deeper ones are left to the
// spreadsheet program rather than risk the stack.
const int kMaxNesting = 400;
// A workbook of more cells is left to the spreadsheet program whole: the index of its
// cells would cost more memory than an export may take.
const size_t kMaxIndexedCells = 2000000;

// A formula goes from pending through running to done or failed, and the last two are final; Index
// can also set failed at once. The value counts only when the state is done.
struct CellState
{
    enum class State { pending, running, done, failed };
    pugi::xml_node m_node;
    bool m_bFormula = false;
    std::string m_sFormula;
    State m_state = State::pending;
    CFormulaValue m_value;
};

struct SheetState
{
    QString m_sName;
    CXlsxSheet* m_pSheet = nullptr;
    std::map<std::pair<int, int>, CellState> m_cells; // by row, then column
};

struct SharedFormula
{
    std::string m_sText;
    int m_nRow;
    int m_nColumn;
};

// A name with any other character is quoted and its inner quotes doubled: Year's end becomes
// 'Year''s end'.
QString QuotedSheet(const QString& name)
{
    for (const QChar c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('.'))
            return QLatin1Char('\'') + QString(name).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    return name;
}

class Calculation : public IFormulaCells
{
public:
    Calculation(const std::vector<CXlsxCalculation::Sheet>& sheets, const std::vector<std::string>& sharedStrings)
        : m_shared(sharedStrings)
    {
        // The count comes before indexing because Index reads m_bTooLarge to decide which cells to
        // keep.
        size_t cells = 0;
        for (const CXlsxCalculation::Sheet& sheet : sheets)
            if (sheet.m_pSheet)
                sheet.m_pSheet->ForEachCell([&cells](int, int, const pugi::xml_node&) { ++cells; });
        m_bTooLarge = cells > kMaxIndexedCells;
        for (const CXlsxCalculation::Sheet& sheet : sheets) {
            SheetState state;
            state.m_sName = sheet.m_sName;
            state.m_pSheet = sheet.m_pSheet;
            if (sheet.m_pSheet)
                Index(*sheet.m_pSheet, &state.m_cells);
            // A sheet that has no CXlsxSheet is kept too, without cells, so m_sheets has the same
            // order and indexes as the input.
            m_sheets.push_back(std::move(state));
        }
    }

    QStringList Run()
    {
        // Cells are visited by row, then column, so a running total that reads the row above finds
        // it done and does not nest deeply. The value passed out is dropped, as the cell keeps its
        // own.
        for (size_t s = 0; s < m_sheets.size(); ++s)
            for (auto& [position, cell] : m_sheets[s].m_cells)
                if (cell.m_bFormula) {
                    CFormulaValue ignored;
                    Evaluate(int(s), cell, &ignored);
                }
        QStringList uncalculated;
        for (SheetState& sheet : m_sheets)
            for (auto& [position, cell] : sheet.m_cells) {
                if (!cell.m_bFormula)
                    continue;
                const bool done = cell.m_state == CellState::State::done;
                // m_pSheet cannot be null here, as only sheets that have one get cells.
                sheet.m_pSheet->StoreFormulaValue(cell.m_node, done ? &cell.m_value : nullptr);
                if (!done)
                    uncalculated.append(QuotedSheet(sheet.m_sName) + QLatin1Char('!')
                                        + QString::fromStdString(CCellRef::Name(position.first, position.second)));
            }
        return uncalculated;
    }

    bool Value(const std::string& sheet, int row, int column, CFormulaValue* value) override
    {
        SheetState* state = Find(sheet);
        if (!state)
            return false;
        const auto it = state->m_cells.find({row, column});
        // A position without a cell is a known, empty value and not a failure.
        if (it == state->m_cells.end()) {
            *value = {};
            return true;
        }
        return Evaluate(int(state - m_sheets.data()), it->second, value);
    }

    bool Block(const std::string& sheet, int row1, int column1, int row2, int column2,
               const std::function<void(const CFormulaValue&)>& visit) override
    {
        SheetState* state = Find(sheet);
        if (!state)
            return false;
        const int index = int(state - m_sheets.data());
        // The map is sorted by row, then column, so gaps cost nothing. For B2:C4, a cell D2
        // (column 4 > 3) makes the search jump to {3, 2}, while a cell left of the block is
        // stepped over. Reversed corners visit nothing.
        for (auto it = state->m_cells.lower_bound({row1, column1}); it != state->m_cells.end() && it->first.first <= row2;) {
            const auto [row, column] = it->first;
            if (column > column2) {
                it = state->m_cells.lower_bound({row + 1, column1});
                continue;
            }
            if (column >= column1) {
                CFormulaValue value;
                // Some cells may already have been visited when this returns false, so the caller
                // cannot rely on what it gathered.
                if (!Evaluate(index, it->second, &value))
                    return false;
                if (!value.Is(CFormulaValue::Kind::empty))
                    visit(value);
            }
            ++it;
        }
        return true;
    }

private:
    void Index(const CXlsxSheet& sheet, std::map<std::pair<int, int>, CellState>* cells)
    {
        // The first cell of a shared formula holds its text; the others move it to their place.
        std::map<std::string, SharedFormula> shared;
        // Shared texts are collected in a pass of their own, so a cell finds its master wherever
        // the two stand in the sheet.
        sheet.ForEachCell([&](int row, int column, const pugi::xml_node& cell) {
            const pugi::xml_node f = CXmlNames::Child(cell, "f");
            if (f && std::strcmp(f.attribute("t").value(), "shared") == 0 && *f.text().get())
                shared.emplace(f.attribute("si").value(), SharedFormula{f.text().get(), row, column});
        });
        sheet.ForEachCell([&](int row, int column, const pugi::xml_node& cell) {
            const pugi::xml_node f = CXmlNames::Child(cell, "f");
            // Over the limit only formula cells are indexed. They are marked failed below, so Run
            // does not evaluate them but still lists them.
            if (!f && m_bTooLarge)
                return;
            CellState& state = (*cells)[{row, column}];
            state.m_node = cell;
            if (!f)
                return;
            state.m_bFormula = true;
            state.m_sFormula = f.text().get();
            const std::string type = f.attribute("t").value();
            // With the master "A2*B2" in C2, the cell C5 has offsets 3 and 0 and gets "A5*B5".
            // Without a master the text stays empty and the cell fails.
            if (type == "shared" && state.m_sFormula.empty()) {
                const auto master = shared.find(f.attribute("si").value());
                if (master != shared.end())
                    state.m_sFormula = CFormulaShifter::Shift(master->second.m_sText, row - master->second.m_nRow,
                                                              column - master->second.m_nColumn);
            }
            int r1, c1, r2, c2;
            // An array formula over several cells gives more than the single value a CellState
            // holds. One over a single cell is evaluated like any other.
            const bool arrayOfMany = type == "array" && CCellRef::ParseRange(f.attribute("ref").value(), &r1, &c1, &r2, &c2)
                                  && (r1 != r2 || c1 != c2);
            if (state.m_sFormula.empty() || arrayOfMany || type == "dataTable" || m_bTooLarge)
                state.m_state = CellState::State::failed;
        });
    }

    SheetState* Find(const std::string& name)
    {
        // An empty name means the sheet of the formula being evaluated, which Evaluate keeps in
        // m_nCurrent.
        if (name.empty())
            return m_sheets[size_t(m_nCurrent)].m_pSheet ? &m_sheets[size_t(m_nCurrent)] : nullptr;
        const QString wanted = QString::fromStdString(name);
        for (SheetState& sheet : m_sheets)
            if (sheet.m_sName.compare(wanted, Qt::CaseInsensitive) == 0)
                return sheet.m_pSheet ? &sheet : nullptr;
        return nullptr;
    }

    bool Evaluate(int sheet, CellState& cell, CFormulaValue* value)
    {
        if (!cell.m_bFormula) {
            *value = Stored(cell.m_node);
            return true;
        }
        switch (cell.m_state) {
        case CellState::State::done: *value = cell.m_value; return true;
        case CellState::State::failed:
        case CellState::State::running: return false; // a formula that reads itself
        case CellState::State::pending: break;
        }
        // The cell stays pending here, so a later call from a shallower level can still work it
        // out.
        if (m_nNesting >= kMaxNesting)
            return false;
        // Set before the call, so that a formula reaching this cell again through others gets
        // false instead of recursing without end.
        cell.m_state = CellState::State::running;
        // If Report!B5 reads Data!A1 and the formula there reads B2, that B2 is on Data;
        // afterwards the rest of B5 must see Report again.
        const int current = m_nCurrent;
        m_nCurrent = sheet;
        ++m_nNesting;
        const bool ok = CFormula::Calculate(cell.m_sFormula, *this, &cell.m_value, &m_textBudget);
        --m_nNesting;
        m_nCurrent = current;
        cell.m_state = ok ? CellState::State::done : CellState::State::failed;
        *value = cell.m_value;
        return ok;
    }

    // The value a cell without a formula holds.
    CFormulaValue Stored(const pugi::xml_node& cell) const
    {
        const std::string type = cell.attribute("t").value();
        const pugi::xml_node v = CXmlNames::Child(cell, "v");
        const char* text = v.text().get();
        // Inline text sits under "is", so this test has to precede the one for a missing "v".
        if (type == "inlineStr")
            return CFormulaValue::Text(CXlsxCalculation::ItemText(CXmlNames::Child(cell, "is")));
        if (!v)
            return {};
        if (type == "s") {
            const int index = v.text().as_int(-1);
            return index >= 0 && size_t(index) < m_shared.size() ? CFormulaValue::Text(m_shared[size_t(index)])
                                                                  : CFormulaValue{};
        }
        if (type == "str" || type == "d")
            return CFormulaValue::Text(CCellText::Decode(text));
        if (type == "b")
            return CFormulaValue::Boolean(v.text().as_int() != 0);
        if (type == "e")
            return CFormulaValue::Error(text);
        // std::from_chars ignores the locale, so the decimal sign is a point on every system. The
        // whole text must be one finite number: "12x", "inf" and out-of-range values give an empty
        // value.
        double number = 0.0;
        const char* end = text + std::strlen(text);
        const auto result = std::from_chars(text, end, number);
        if (result.ec != std::errc() || result.ptr != end || !std::isfinite(number))
            return {};
        return CFormulaValue::Number(number);
    }

    // Held by reference, so the strings must outlive the Calculation.
    const std::vector<std::string>& m_shared;
    std::vector<SheetState> m_sheets;
    int m_nCurrent = 0;
    int m_nNesting = 0;
    bool m_bTooLarge = false;
    // The texts all formulas of this workbook may build together.
    CFormula::TextBudget m_textBudget;
};

} // namespace
} // namespace xlsx_calc

QStringList CXlsxCalculation::Run(const std::vector<Sheet>& sheets, const std::vector<std::string>& sharedStrings)
{
    return xlsx_calc::Calculation(sheets, sharedStrings).Run();
}

// Plain text and formatted runs are joined in document order, so the runs "Sub" and "total" give
// "Subtotal". Decoding is applied once, to the joined text.
std::string CXlsxCalculation::ItemText(const pugi::xml_node& item)
{
    std::string text;
    for (pugi::xml_node child = item.first_child(); child; child = child.next_sibling()) {
        if (CXmlNames::Is(child, "t"))
            text += child.text().get();
        else if (CXmlNames::Is(child, "r"))
            text += CXmlNames::Child(child, "t").text().get();
    }
    return CCellText::Decode(text.c_str());
}
