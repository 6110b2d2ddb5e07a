/*
 * Edits the XML tree of one worksheet in place. Load parses the part and finds or adds the
 * sheetData element from which rows and cells are reached, so it has to succeed before anything
 * else is called. A write goes through PrepareCell, which finds or adds the row and cell in sheet
 * order, strips the old content and widens the recorded extents; the writer then only adds the new
 * value. Positions left out in the file are counted the same way when writing and in ForEachCell,
 * so both agree on where a cell lies.
 */
#include "platform/workbook/CXlsxSheet.h"

#include "platform/workbook/CCellRef.h"
#include "platform/workbook/CCellText.h"
#include "platform/workbook/CFormulaValue.h"
#include "platform/workbook/CFormulaShifter.h"
#include "platform/workbook/CWorkbookLimits.h"
#include "platform/workbook/CXmlNames.h"
#include "platform/workbook/CXmlPart.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Rows and cells may leave out their position; they then follow the one before.
int RowNumber(const pugi::xml_node& rowNode, int previous)
{
    // A missing r reads as 0 and so takes the same path as one out of range: after row 3 such a
    // row counts as 4, and at the start of the sheet as 1.
    const int r = rowNode.attribute("r").as_int(0);
    return r >= 1 && r <= CWorkbookLimits::kMaxRows ? r : previous + 1;
}

int CellColumn(const pugi::xml_node& cell, int previous)
{
    // Only the column is taken from the reference; the row number comes from the enclosing row
    // element.
    const int column = CCellRef::ColumnOf(cell.attribute("r").value());
    return column > 0 ? column : previous + 1;
}

// The elements a worksheet holds before its sheetData, in their schema order.
const char* const kBeforeSheetData[] = {"sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols"};

} // namespace

bool CXlsxSheet::Load(const QByteArray& xml, const QString& partName, QString* error)
{
    // The flags describe changes since this load, so they are cleared even if parsing then fails.
    m_bModified = false;
    m_bDroppedFormula = false;
    if (!CXmlPart::Parse(xml, partName, &m_doc, error))
        return false;
    pugi::xml_node root = m_doc.document_element();
    if (!CXmlNames::Is(root, "worksheet")) {
        if (error)
            *error = QStringLiteral("The part %1 is not a worksheet.").arg(partName);
        return false;
    }
    m_sheetData = CXmlNames::Child(root, "sheetData");
    // A worksheet without sheetData gets an empty one, so the writers have a place to add rows.
    // This alone does not set m_bModified.
    if (!m_sheetData) {
        // The loop keeps the last match: with sheetPr and cols present, sheetData goes after cols.
        // With none of them present it becomes the first child.
        pugi::xml_node anchor;
        for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
            for (const char* name : kBeforeSheetData)
                if (CXmlNames::Is(child, name))
                    anchor = child;
        const std::string name = CXmlNames::Qualified(root, "sheetData");
        m_sheetData = anchor ? root.insert_child_after(name.c_str(), anchor) : root.prepend_child(name.c_str());
    }
    return true;
}

// New elements take the prefix of sheetData, so that in a file with x:sheetData a row is created
// as x:row and stays in the same namespace.
std::string CXlsxSheet::Name(const char* localName) const
{
    return CXmlNames::Qualified(m_sheetData, localName);
}

bool CXlsxSheet::WriteNumber(int row, int column, double value)
{
    // Infinity and NaN have no form in a cell. They are refused before PrepareCell runs, so the
    // old content stays.
    if (!std::isfinite(value))
        return false;
    pugi::xml_node cell = PrepareCell(row, column);
    if (!cell)
        return false;
    // The shortest form that reads back as the same double takes at most 24 characters, which
    // leaves room for the terminator that to_chars does not write. The result does not depend on
    // the locale.
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    *result.ptr = '\0';
    // No t attribute is needed, as a cell without one holds a number and ClearCell has removed the
    // old one. The value goes in front of any children ClearCell left.
    cell.prepend_child(Name("v").c_str()).text().set(digits);
    return true;
}

bool CXlsxSheet::WriteText(int row, int column, const QString& text)
{
    pugi::xml_node cell = PrepareCell(row, column);
    if (!cell)
        return false;
    // The text is stored in the cell itself, so the workbook's shared string table need not
    // change.
    cell.append_attribute("t").set_value("inlineStr");
    pugi::xml_node t = cell.prepend_child(Name("is").c_str()).append_child(Name("t").c_str());
    // Without this a reader may drop spaces at the start and end of the text.
    t.append_attribute("xml:space").set_value("preserve");
    t.text().set(CCellText::Encode(text).c_str());
    return true;
}

QByteArray CXlsxSheet::Serialize() const
{
    return CXmlPart::Serialize(m_doc);
}

void CXlsxSheet::ForEachCell(const std::function<void(int row, int column, const pugi::xml_node& cell)>& visit) const
{
    int previousRow = 0;
    for (pugi::xml_node rowNode = m_sheetData.first_child(); rowNode; rowNode = rowNode.next_sibling()) {
        if (!CXmlNames::Is(rowNode, "row"))
            continue;
        const int row = RowNumber(rowNode, previousRow);
        previousRow = row;
        // Columns are counted afresh in each row, so a first cell without a reference is in column
        // 1.
        int previousColumn = 0;
        for (pugi::xml_node cell = rowNode.first_child(); cell; cell = cell.next_sibling()) {
            if (!CXmlNames::Is(cell, "c"))
                continue;
            const int column = CellColumn(cell, previousColumn);
            previousColumn = column;
            // A cell past the last column is not visited, but it has already moved the count on
            // for the cells after it. The callback may change what is in the cell but must not
            // remove the cell, since the loop steps on from it.
            if (column <= CWorkbookLimits::kMaxColumns)
                visit(row, column, cell);
        }
    }
}

// Works out the type and text the cell should have, compares them with what it holds, and rewrites
// only on a difference. The formula element stays, so m_bDroppedFormula is not touched.
void CXlsxSheet::StoreFormulaValue(pugi::xml_node cell, const CFormulaValue* value)
{
    std::string type, text;
    if (value) {
        switch (value->m_kind) {
        // An empty result is stored like a number, from m_dNumber and without a type.
        case CFormulaValue::Kind::empty:
        case CFormulaValue::Kind::number: {
            char digits[32];
            const auto result = std::to_chars(digits, digits + sizeof digits, value->m_dNumber);
            text.assign(digits, result.ptr);
            break;
        }
        case CFormulaValue::Kind::text:
            type = "str";
            text = CCellText::Encode(QString::fromUtf8(value->m_sText));
            break;
        case CFormulaValue::Kind::boolean:
            type = "b";
            text = value->m_dNumber != 0.0 ? "1" : "0";
            break;
        case CFormulaValue::Kind::error:
            type = "e";
            text = value->m_sText;
            break;
        }
    }
    const pugi::xml_node v = CXmlNames::Child(cell, "v");
    // The comparison is by text, so a stored 3.0 is rewritten as 3. A missing v and an empty one
    // both read as an empty text, which is why their presence is compared as well.
    if (type == cell.attribute("t").value() && bool(v) == bool(value) && text == v.text().get()
        && !CXmlNames::Child(cell, "is"))
        return;
    // The nodes are collected first because removing one during the walk would cut the way to its
    // next sibling.
    std::vector<pugi::xml_node> doomed;
    for (pugi::xml_node child = cell.first_child(); child; child = child.next_sibling())
        if (CXmlNames::Is(child, "v") || CXmlNames::Is(child, "is"))
            doomed.push_back(child);
    for (const pugi::xml_node& node : doomed)
        cell.remove_child(node);
    cell.remove_attribute("t");
    m_bModified = true;
    if (!value)
        return;
    if (!type.empty())
        cell.append_attribute("t").set_value(type.c_str());
    // The schema wants the value after the formula.
    const pugi::xml_node f = CXmlNames::Child(cell, "f");
    pugi::xml_node stored = f ? cell.insert_child_after(Name("v").c_str(), f) : cell.prepend_child(Name("v").c_str());
    stored.text().set(text.c_str());
}

pugi::xml_node CXlsxSheet::PrepareCell(int row, int column)
{
    // Checked before the tree is touched, so a refused position leaves no empty row or cell
    // behind.
    if (row < 1 || row > CWorkbookLimits::kMaxRows || column < 1 || column > CWorkbookLimits::kMaxColumns)
        return {};
    pugi::xml_node rowNode = FindOrAddRow(row);
    pugi::xml_node cell = FindOrAddCell(rowNode, row, column);
    ClearCell(cell, row, column);
    ExtendDimension(row, column);
    m_bModified = true;
    return cell;
}

// Relies on rows in ascending order. With rows 2 and 5, row 4 is inserted before 5 and row 7 is
// appended.
pugi::xml_node CXlsxSheet::FindOrAddRow(int row)
{
    const std::string name = Name("row");
    int previous = 0;
    for (pugi::xml_node node = m_sheetData.first_child(); node; node = node.next_sibling()) {
        if (!CXmlNames::Is(node, "row"))
            continue;
        const int number = RowNumber(node, previous);
        if (number == row)
            return node;
        // previous is below row here, so a node beyond row must carry its own number. Inserting in
        // front of it therefore does not shift the position of any later row.
        if (number > row) {
            pugi::xml_node created = m_sheetData.insert_child_before(name.c_str(), node);
            created.append_attribute("r").set_value(row);
            return created;
        }
        previous = number;
    }
    pugi::xml_node created = m_sheetData.append_child(name.c_str());
    created.append_attribute("r").set_value(row);
    return created;
}

// Searches as FindOrAddRow does. An existing cell is returned as it is; only a new one gets a
// reference, a style and a place in the row's spans.
pugi::xml_node CXlsxSheet::FindOrAddCell(pugi::xml_node rowNode, int row, int column)
{
    pugi::xml_node before;
    int previous = 0;
    for (pugi::xml_node node = rowNode.first_child(); node; node = node.next_sibling()) {
        if (!CXmlNames::Is(node, "c"))
            continue;
        const int number = CellColumn(node, previous);
        if (number == column)
            return node;
        if (number > column) {
            before = node;
            break;
        }
        previous = number;
    }
    const std::string name = Name("c");
    pugi::xml_node cell = before ? rowNode.insert_child_before(name.c_str(), before) : rowNode.append_child(name.c_str());
    cell.append_attribute("r").set_value(CCellRef::Name(row, column).c_str());
    // A new cell looks as the empty one did: the row's format, else the column's.
    if (const char* style = NewCellStyle(rowNode, column))
        cell.append_attribute("s").set_value(style);
    ExtendSpans(rowNode, column);
    return cell;
}

// Returns a pointer into the document, to be copied before that attribute changes, or null when
// the cell needs no s attribute.
const char* CXlsxSheet::NewCellStyle(const pugi::xml_node& rowNode, int column) const
{
    // The row's style counts only if customFormat is set; otherwise the columns decide.
    if (rowNode.attribute("customFormat").as_bool() && rowNode.attribute("s"))
        return rowNode.attribute("s").value();
    const pugi::xml_node root = m_doc.document_element();
    for (pugi::xml_node cols = root.first_child(); cols; cols = cols.next_sibling()) {
        if (!CXmlNames::Is(cols, "cols"))
            continue;
        for (pugi::xml_node col = cols.first_child(); col; col = col.next_sibling()) {
            if (!CXmlNames::Is(col, "col"))
                continue;
            // The first col element whose range holds the column wins: min 2 and max 4 cover
            // column 3. A missing max reads as 0 and matches nothing.
            if (column >= col.attribute("min").as_int(0) && column <= col.attribute("max").as_int(0)) {
                const pugi::xml_attribute style = col.attribute("style");
                return style && std::strcmp(style.value(), "0") != 0 ? style.value() : nullptr;
            }
        }
    }
    return nullptr;
}

// Removes the value, the formula and loose text but keeps the s attribute and other children, so
// the cell's formatting survives the write.
void CXlsxSheet::ClearCell(pugi::xml_node cell, int row, int column)
{
    std::vector<pugi::xml_node> doomed;
    for (pugi::xml_node child = cell.first_child(); child; child = child.next_sibling()) {
        if (CXmlNames::Is(child, "f")) {
            // Has to happen while the formula still has its text and attributes.
            HandOnSharedFormula(child, row, column);
            m_bDroppedFormula = true;
            doomed.push_back(child);
        } else if (CXmlNames::Is(child, "v") || CXmlNames::Is(child, "is")) {
            doomed.push_back(child);
        } else if (child.type() == pugi::node_pcdata) {
            doomed.push_back(child); // whitespace between the children that go
        }
    }
    for (const pugi::xml_node& node : doomed)
        cell.remove_child(node);
    // These describe the old content: its type and its links to cell and value metadata.
    for (const char* attribute : {"t", "cm", "vm"})
        cell.remove_attribute(attribute);
}

// A shared formula is written once, in its first cell; the cells below and beside
// it refer to that text. Before the first cell loses its formula the text moves on
// to the next cell that shares it, rewritten for that cell's position.
void CXlsxSheet::HandOnSharedFormula(const pugi::xml_node& formula, int row, int column)
{
    // Only the cell that holds the text carries ref. A cell that merely refers to it can go
    // without any effect on the others.
    if (std::strcmp(formula.attribute("t").value(), "shared") != 0 || !formula.attribute("ref"))
        return;
    const std::string text = formula.text().get();
    const std::string si = formula.attribute("si").value();
    if (text.empty())
        return;

    struct Sharer
    {
        pugi::xml_node m_formula;
        int m_nRow;
        int m_nColumn;
    };
    std::vector<Sharer> sharers;
    // Cells arrive in sheet order, so the first sharer is the topmost and, within its row, the
    // leftmost.
    ForEachCell([&](int r, int c, const pugi::xml_node& cell) {
        const pugi::xml_node f = CXmlNames::Child(cell, "f");
        if (f && f != formula && std::strcmp(f.attribute("t").value(), "shared") == 0 && si == f.attribute("si").value())
            sharers.push_back({f, r, c});
    });
    if (sharers.empty())
        return;

    Sharer& next = sharers.front();
    // The new ref is the smallest rectangle around the remaining sharers. If B2 loses the formula
    // and B3 and B4 share it, the text moves to B3 with offsets 1 and 0, and the ref becomes
    // B3:B4.
    int row1 = next.m_nRow, col1 = next.m_nColumn, row2 = row1, col2 = col1;
    for (const Sharer& s : sharers) {
        row1 = std::min(row1, s.m_nRow);
        col1 = std::min(col1, s.m_nColumn);
        row2 = std::max(row2, s.m_nRow);
        col2 = std::max(col2, s.m_nColumn);
    }
    for (pugi::xml_node child = next.m_formula.first_child(); child; child = next.m_formula.first_child())
        next.m_formula.remove_child(child);
    next.m_formula.text().set(CFormulaShifter::Shift(text, next.m_nRow - row, next.m_nColumn - column).c_str());
    pugi::xml_attribute ref = next.m_formula.attribute("ref");
    if (!ref)
        ref = next.m_formula.append_attribute("ref");
    ref.set_value(CCellRef::RangeName(row1, col1, row2, col2).c_str());
}

// Only ever widens the range: A1:C5 and a write to D2 give A1:D5. A missing or unreadable
// dimension is left as it is.
void CXlsxSheet::ExtendDimension(int row, int column)
{
    pugi::xml_node dimension = CXmlNames::Child(m_doc.document_element(), "dimension");
    pugi::xml_attribute ref = dimension.attribute("ref");
    int row1, col1, row2, col2;
    if (!ref || !CCellRef::ParseRange(ref.value(), &row1, &col1, &row2, &col2))
        return;
    const std::string extended = CCellRef::RangeName(std::min(row1, row), std::min(col1, column),
                                                     std::max(row2, row), std::max(col2, column));
    ref.set_value(extended.c_str());
}

void CXlsxSheet::ExtendSpans(pugi::xml_node rowNode, int column)
{
    pugi::xml_attribute spans = rowNode.attribute("spans");
    if (!spans)
        return;
    int first = 0, last = 0, used = 0;
    const char* text = spans.value();
    // %n does not count towards the result, so 2 means both numbers were read. The check at used
    // refuses trailing text, such as a second range in "1:3 5:7".
    if (std::sscanf(text, "%d:%d%n", &first, &last, &used) != 2 || text[used] != '\0' || first < 1 || last < first) {
        rowNode.remove_attribute(spans); // only a hint; better none than a wrong one
        return;
    }
    // "2:5" and column 7 give "2:7".
    const std::string extended = std::to_string(std::min(first, column)) + ":" + std::to_string(std::max(last, column));
    spans.set_value(extended.c_str());
}
