// Text pasted into the test report (CReportGrid::Paste, which the report view's
// Edit > Paste calls) of a project of each standard: tabs and line breaks walk over the
// form, and only its text fields take text. The first byte picks the standard, the next
// two the cell the text is pasted on.
#include "analysis/reports/testreport/CReportGrid.h"
#include "analysis/reports/testreport/CReportGridFactory.h"
#include "tests/fuzz/FuzzPaste.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(report_paste)
{
    if (size < 3)
        return 0;
    vt::fuzz::PasteFormProject project(int(data[0] % 10));
    CVantoraDoc& doc = project.doc;
    QWidget& host = project.host;
    CReportGrid* grid = CReportGridFactory::Create(doc.m_ReportInfo.m_nStandard, &host);
    grid->SetDocument(&doc);
    grid->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(0, 0, 740, 1080), &host, UINT(CVantoraDoc::VIEW_TESTREPORT));
    grid->Refresh();
    grid->GotoCell(int(data[1] % grid->GetNumberCols()), long(data[2] % grid->GetNumberRows()));
    vt::fuzz::SetClipboardText(data + 3, size - 3);
    (void)grid->Paste();
    // What the fields took shows again after a refresh.
    grid->Refresh();
    return 0;
}
