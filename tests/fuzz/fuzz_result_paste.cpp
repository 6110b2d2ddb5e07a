// Text pasted into the result table (CResultTabGrid::Paste, which the result view's
// Edit > Paste calls) of a project of each standard: only the remarks take it, whole,
// and they go into the project. The first byte picks the standard, the next two the cell.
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
    // Only an editable field takes a paste.
    VT_FUZZ_CHECK(grid->Paste() == 1 || editable);
    return 0;
}
