// Text pasted into the test report (CReportGrid::Paste, which the report view's
// Edit > Paste calls) of a project of each standard: tabs and line breaks walk over the
// form, and only its text fields take text: no cell the text does not cover changes, and
// the report's values stay inside their limits. The first byte picks the standard, the
// next two the cell the text is pasted on.
#include <QSet>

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
    // The cells the text covers from the current one: a tab moves one column on, a line
    // break to the next row's first column of the paste.
    const int c0 = grid->GetCurrentCol();
    const long r0 = grid->GetCurrentRow();
    QSet<QPair<int, long>> covered;
    {
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
        int c = c0;
        long r = r0;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (c < grid->GetNumberCols() && r < grid->GetNumberRows()) {
                int jc = c;
                long jr = r;
                grid->GetJoinStartCell(&jc, &jr);
                covered.insert({jc, jr});
            }
            if (i == text.size())
                break;
            const QChar ch = text[i];
            if (ch == QLatin1Char('\t')) {
                ++c;
            } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
                if (ch == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                    ++i;
                ++r;
                c = c0;
            }
        }
    }
    const QList<QStringList> texts = vt::fuzz::CellTexts(*grid);
    const CReportInfo info = doc.m_ReportInfo;
    (void)grid->Paste();
    // Only cells the text covers change, and the report's values stay inside their limits.
    for (const QPair<int, long>& cell : vt::fuzz::ChangedCells(*grid, texts))
        VT_FUZZ_CHECK(covered.contains(cell));
    vt::fuzz::CheckReportValues(info, doc.m_ReportInfo);
    // What the fields took shows again after a refresh.
    grid->Refresh();
    return 0;
}
