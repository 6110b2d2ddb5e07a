// An .xlsx export template: the package, the workbook part, every worksheet and the
// formulas of its cells.
#include "platform/workbook/CXlsxCalculation.h"
#include "platform/workbook/CXlsxWorkbook.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(xlsx_template)
{
    CXlsxWorkbook book;
    QString error;
    if (!book.LoadBytes(vt::fuzz::Bytes(data, size), QStringLiteral("fuzz.xlsx"), &error))
        return 0;
    std::vector<CXlsxCalculation::Sheet> sheets;
    for (int i = 0; i < book.SheetCount(); ++i) {
        (void)book.SheetName(i);
        sheets.push_back({book.SheetName(i), book.IsWorksheet(i) ? book.Sheet(i, &error) : nullptr});
    }
    (void)CXlsxCalculation::Run(sheets, {});
    return 0;
}
