// Text pasted into the table of a comparison project (CMultiplotTabGrid::Paste, which
// the comparison view's Edit > Paste calls): a column of values, a title, cell texts or
// whole measurement columns. The first byte picks the cell the text is pasted on. No
// cell outside the pasted column and lines is written, and each value written lies
// inside the limits of its kind.
#include "analysis/reports/comparison/CMultiplotInput.h"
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
    const int col = grid->GetCurrentCol();
    const long row = grid->GetCurrentRow();
    const qsizetype before = list->GetCount();
    const QList<QByteArray> stored = vt::fuzz::StoredMeasurements(*list, false);
    grid->Paste();
    VT_FUZZ_CHECK(list->GetCount() <= CMultiplotTabGrid::kMaxMeasurements);

    // Values only down the pasted column from its band, each inside the limits of the
    // table's kind (or the old value, or no value where its line takes it away); titles
    // only onto the pasted title cell; the curves there before unchanged.
    const QSpectrum* old = col >= 1 && col <= before ? &list->GetAt(list->FindIndex(col - 1)).m_Spectrum : nullptr;
    vt::fuzz::CheckPastedValues(host, vt::fuzz::PastedLines(data, size), col, int(row) + CMultiplotTabGrid::kBandOffset,
                                ValueLimits::Of(CMultiplotInput::IsReverb(grid->GetGraphType()) ? ValueLimits::Quantity::ReverbTime
                                                                                                 : ValueLimits::Quantity::Level),
                                [&](int band) { return old ? old->GetSpecLine(band) : NO_VALUE; });
    for (int titled : host.m_titleCols)
        VT_FUZZ_CHECK(titled == col && row == 0);
    VT_FUZZ_CHECK(vt::fuzz::StoredMeasurements(*list, false).mid(0, stored.size()) == stored);
    vt::fuzz::CheckAddedMeasurements(*list, before);
    return 0;
}
