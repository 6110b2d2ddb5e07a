#pragma once
// An .xlsx workbook held in memory: its sheets in workbook order, cells written
// into worksheets, saved as a whole under any name. Parts that were not written
// are saved byte for byte as they were read.
#include "platform/workbook/CXlsxSheet.h"
#include "platform/workbook/CZipPackage.h"

#include <QString>
#include <QStringList>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

class CXlsxWorkbook
{
public:
    CXlsxWorkbook();
    ~CXlsxWorkbook();
    CXlsxWorkbook(const CXlsxWorkbook&) = delete;
    CXlsxWorkbook& operator=(const CXlsxWorkbook&) = delete;

    // Reads the file; a name that does not exist is looked up again regardless of case.
    bool Load(const QString& path, QString* error);
    // The same for the bytes of a file; path only names it in the message.
    bool LoadBytes(const QByteArray& bytes, const QString& path, QString* error);

    bool IsLoaded() const { return !m_sWorkbookPart.isEmpty(); }
    int SheetCount() const { return int(m_sheets.size()); }
    // Sheet indexes are 0-based in workbook order.
    QString SheetName(int index) const;
    bool IsWorksheet(int index) const;
    // The sheet that opens first (the workbook's active tab).
    int ActiveSheet() const { return m_nActiveSheet; }
    // The worksheet at the index, parsed on first use; null with a message when
    // there is none or it is a chart or other kind of sheet.
    CXlsxSheet* Sheet(int index, QString* error);

    // Writes the workbook, marked for a full recalculation when it is opened,
    // through a temporary file, so a failed save leaves an existing file whole.
    // Every formula cell stores the value its formula gives (CXlsxCalculation).
    bool Save(const QString& path, QString* error);
    // The formula cells of the last save whose value could not be worked out
    // ("Report!B5"); they are saved without a value.
    const QStringList& UncalculatedCells() const { return m_uncalculated; }

private:
    struct SheetEntry
    {
        QString m_sName;
        QString m_sKind; // relationship kind: "worksheet", "chartsheet", ...
        QString m_sPart;
        std::unique_ptr<CXlsxSheet> m_pSheet;
    };

    void Reset();
    bool ReadWorkbookPart(QString* error);
    bool ParsePart(const QString& part, pugi::xml_document* doc, QString* error) const;
    void MarkFullCalculation();
    void Calculate();
    std::vector<std::string> SharedStrings() const;
    bool DropCalcChain(CZipPackage* package, QString* error) const;

    CZipPackage m_package;
    QString m_sWorkbookPart;
    pugi::xml_document m_workbook;
    std::vector<SheetEntry> m_sheets;
    int m_nActiveSheet = 0;
    QStringList m_uncalculated;
};
