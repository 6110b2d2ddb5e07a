// Text pasted into the result table (CResultTabGrid::Paste, which the result view's
// Edit > Paste calls) of a project of each standard: only the remarks take it, whole,
// and they go into the project; no other cell changes. The first byte picks the standard,
// the next two the cell.
#include "analysis/reports/results/CResultTabGrid.h"
#include "analysis/reports/results/CResultView.h"
#include "tests/fuzz/FuzzPaste.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(result_paste)
{
    if (size < 3)
        return 0;
    vt::fuzz::PasteFormProject project(int(data[0] % 10));
    CVantoraDoc& doc = project.doc;
    QWidget& host = project.host;
    CResultTabGrid* grid = CResultView::CreateResultTable(doc.m_ReportInfo.m_nStandard);
    grid->setParent(&host);
    grid->SetDocument(&doc);
    grid->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(0, 0, 740, 1080), &host, UINT(CVantoraDoc::VIEW_RESULT));
    grid->LoadFields();
    grid->GotoCell(int(data[1] % CResultTabGrid::kNumCols), long(data[2] % CResultTabGrid::kNumRows));
    const bool editable = grid->IsEditableField(grid->GetCurrentCol(), grid->GetCurrentRow());
    vt::fuzz::SetClipboardText(data + 3, size - 3);
    int field = grid->GetCurrentCol();
    long fieldRow = grid->GetCurrentRow();
    grid->GetJoinStartCell(&field, &fieldRow);
    const QList<QStringList> texts = vt::fuzz::CellTexts(*grid);
    const CReportInfo info = doc.m_ReportInfo;
    // Only an editable field takes a paste, and no other cell changes.
    VT_FUZZ_CHECK(grid->Paste() == 1 || editable);
    for (const auto& [c, r] : vt::fuzz::ChangedCells(*grid, texts))
        VT_FUZZ_CHECK(editable && c == field && r == fieldRow);
    vt::fuzz::CheckReportValues(info, doc.m_ReportInfo);
    return 0;
}
