// Text pasted into the table of a comparison project (CMultiplotTabGrid::Paste, which
// the comparison view's Edit > Paste calls): a column of values, a title, cell texts or
// whole measurement columns. The first byte picks the cell the text is pasted on.
#include "analysis/reports/comparison/CMultiplotTabGrid.h"
#include "tests/fuzz/FuzzPaste.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(comparison_paste)
{
    vt::fuzz::PasteContextOnce();
    CPromptService::CScopedForm answers(std::make_shared<CScriptedPrompt>());
    CVantoraDoc doc;
    vt::fuzz::PasteProject(doc, StoredOf(CVantoraDoc::STANDARD_MULTIPLOT), CVantoraDoc::LIST_MULTIPLOT);
    CPowerDataList* list = doc.GetList(CVantoraDoc::LIST_MULTIPLOT);
    vt::fuzz::PasteHost host(&doc, CVantoraDoc::LIST_MULTIPLOT);
    auto* grid = new CMultiplotTabGrid;
    grid->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(0, 0, 880, 900), &host, UINT(CVantoraDoc::LIST_MULTIPLOT));
    grid->FillTable(list);
    if (size > 0) {
        grid->GotoCell(int(data[0] % 4), long(data[0] / 4 % 36));
        ++data;
        --size;
    }
    vt::fuzz::SetClipboardText(data, size);
    grid->Paste();
    VT_FUZZ_CHECK(list->GetCount() <= CMultiplotTabGrid::kMaxMeasurements);
    return 0;
}
