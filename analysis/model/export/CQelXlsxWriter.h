#pragma once
// Writes results into a spreadsheet template: open, choose the sheet, write
// numbers and texts at 1-based rows and columns, save under another name.
#include <QString>
#include <QStringList>

#include <memory>

class CXlsxSheet;
class CXlsxWorkbook;

class CQelXlsxWriter
{
public:
    CQelXlsxWriter();
    virtual ~CQelXlsxWriter();
    CQelXlsxWriter(const CQelXlsxWriter&) = delete;
    CQelXlsxWriter& operator=(const CQelXlsxWriter&) = delete;

    // Opens an .xlsx workbook (".xlsx" anywhere in the path); any other kind fails.
    bool Open(const QString& path);
    // Makes a sheet current (0 and below mean the first); false when the workbook
    // has no such worksheet, and then nothing is written until a sheet is selected.
    bool SelectSheet(int nSheet);
    // Writes outside the sheet (row or column below 1) are not done.
    void WriteNumber(int nRow, int nColumn, double dValue);
    // An empty text is not written: the cell keeps what the template holds.
    void WriteString(int nRow, int nColumn, const QString& sText);
    // Fails when no workbook is open or no sheet is current.
    bool Save(const QString& path);

    // The formula cells of the saved workbook whose value could not be worked out
    // ("Report!B5"): they show a value only once the spreadsheet program recalculates.
    QStringList GetUncalculatedCells() const;

    // Why the last Open, SelectSheet or Save failed.
    QString GetLastError() const { return m_sError; }
    // Whether the last Open failed because the workbook library does not load: then no
    // template opens.
    bool LibraryMissing() const { return m_bLibraryMissing; }

private:
    void Release();

    std::unique_ptr<CXlsxWorkbook> m_pBook;
    CXlsxSheet* m_pSheet = nullptr; // belongs to m_pBook
    int m_nActiveSheet = 0;
    int m_nSheet = 1;
    QString m_sError;
    bool m_bLibraryMissing = false;
};
