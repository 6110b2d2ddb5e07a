/*
 * Writes result cells into an .xlsx workbook that serves as template. Open loads it and selects
 * its active sheet, SelectSheet changes the target, the write calls fill cells, and Save stores
 * the result under a path. Writes without a selected sheet are dropped silently; Save then fails,
 * so the loss is reported there.
 */
#include "analysis/model/export/CQelXlsxWriter.h"

#include "platform/workbook/CXlsxSheet.h"
#include "platform/workbook/CXlsxWorkbook.h"
#include "platform/workbook/CZipPackage.h"

CQelXlsxWriter::CQelXlsxWriter() = default;

CQelXlsxWriter::~CQelXlsxWriter()
{
    Release();
}

void CQelXlsxWriter::Release()
{
    // The sheet belongs to the workbook, so the pointer must not outlive it.
    m_pSheet = nullptr;
    m_pBook.reset();
}

bool CQelXlsxWriter::Open(const QString& path)
{
    Release();
    m_sError.clear();
    m_bLibraryMissing = !CZipPackage::LibraryLoads(&m_sError);
    if (m_bLibraryMissing)
        return false;
    if (!path.contains(QLatin1String(".xlsx"), Qt::CaseInsensitive)) {
        m_sError = QStringLiteral("%1 is not an .xlsx workbook; older .xls workbooks cannot be used.").arg(path);
        return false;
    }
    // Loaded into a local first: if loading fails or there is no sheet, no workbook counts as
    // open.
    auto book = std::make_unique<CXlsxWorkbook>();
    if (!book->Load(path, &m_sError))
        return false;
    if (book->SheetCount() < 1) {
        m_sError = QStringLiteral("%1 holds no sheet.").arg(path);
        return false;
    }
    m_pBook = std::move(book);
    m_nActiveSheet = m_pBook->ActiveSheet() + 1;
    // The caller selects its own sheet next; an active chart sheet is no failure of Open.
    SelectSheet(m_nActiveSheet);
    // Drops the message a failed selection may have left, as Open itself succeeded.
    m_sError.clear();
    return true;
}

bool CQelXlsxWriter::SelectSheet(int nSheet)
{
    m_pSheet = nullptr;
    if (!m_pBook) {
        m_sError = QStringLiteral("No workbook is open.");
        return false;
    }
    m_nSheet = nSheet;
    // Sheet numbers start at 1, the workbook's index at 0; zero or a negative number selects the
    // first sheet.
    const int index = nSheet > 0 ? nSheet - 1 : 0;
    m_pSheet = m_pBook->Sheet(index, &m_sError);
    return m_pSheet != nullptr;
}

void CQelXlsxWriter::WriteNumber(int nRow, int nColumn, double dValue)
{
    if (m_pSheet)
        m_pSheet->WriteNumber(nRow, nColumn, dValue);
}

void CQelXlsxWriter::WriteString(int nRow, int nColumn, const QString& sText)
{
    if (m_pSheet && !sText.isEmpty())
        m_pSheet->WriteText(nRow, nColumn, sText);
}

bool CQelXlsxWriter::Save(const QString& path)
{
    if (!m_pBook) {
        m_sError = QStringLiteral("No workbook is open.");
        return false;
    }
    if (!m_pSheet) {
        // The values had nowhere to go; the template unchanged is not a result.
        if (m_sError.isEmpty())
            m_sError = QStringLiteral("No sheet of the workbook is selected.");
        return false;
    }
    return m_pBook->Save(path, &m_sError);
}

QStringList CQelXlsxWriter::GetUncalculatedCells() const
{
    return m_pBook ? m_pBook->UncalculatedCells() : QStringList();
}
