#pragma once
// One worksheet part, parsed: writes numbers and texts into cells, keeping each
// cell's style and the order of rows and cells.
#include <QByteArray>
#include <QString>
#include <pugixml.hpp>
#include <functional>
#include <string>

struct CFormulaValue;

class CXlsxSheet
{
public:
    bool Load(const QByteArray& xml, const QString& partName, QString* error);

    // Row and column are 1-based; false (and nothing written) outside the sheet.
    // Any value or formula the cell held is replaced.
    bool WriteNumber(int row, int column, double value);
    bool WriteText(int row, int column, const QString& text);

    // Each cell element with its 1-based row and column, in the order of the sheet.
    void ForEachCell(const std::function<void(int row, int column, const pugi::xml_node& cell)>& visit) const;
    // Stores the value of a formula cell, or none (null); the sheet counts as modified
    // only when that changes what the cell held.
    void StoreFormulaValue(pugi::xml_node cell, const CFormulaValue* value);

    bool IsModified() const { return m_bModified; }
    // True once a formula was replaced, so the workbook's calculation chain is stale.
    bool HasDroppedFormula() const { return m_bDroppedFormula; }
    QByteArray Serialize() const;

private:
    pugi::xml_node PrepareCell(int row, int column);
    pugi::xml_node FindOrAddRow(int row);
    pugi::xml_node FindOrAddCell(pugi::xml_node rowNode, int row, int column);
    const char* NewCellStyle(const pugi::xml_node& rowNode, int column) const;
    void ClearCell(pugi::xml_node cell, int row, int column);
    void HandOnSharedFormula(const pugi::xml_node& formula, int row, int column);
    void ExtendDimension(int row, int column);
    static void ExtendSpans(pugi::xml_node rowNode, int column);
    std::string Name(const char* localName) const;

    pugi::xml_document m_doc;
    pugi::xml_node m_sheetData;
    bool m_bModified = false;
    bool m_bDroppedFormula = false;
};
