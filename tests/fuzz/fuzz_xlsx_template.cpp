// An .xlsx export template: the package, the workbook part and every worksheet.
#include "platform/workbook/CXlsxWorkbook.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(xlsx_template)
{
    CXlsxWorkbook book;
    QString error;
    if (!book.LoadBytes(vt::fuzz::Bytes(data, size), QStringLiteral("fuzz.xlsx"), &error))
        return 0;
    for (int i = 0; i < book.SheetCount(); ++i) {
        (void)book.SheetName(i);
        if (book.IsWorksheet(i))
            (void)book.Sheet(i, &error);
    }
    return 0;
}
