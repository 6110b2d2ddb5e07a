// Text pasted into a measurement table: measurement text blocks of analysis software,
// copied measurement groups, titles and single values. Each input is pasted into a
// fresh level table of a new project (offscreen), with every message answered. No cell
// outside the pasted column and lines is written, every value written lies inside its
// column's limits (or is the band's old value, or no value for a line that takes it
// away), and the measurements there before stay as they were.
#include "analysis/tables/measurements/CLevelTabGrid.h"
#include "platform/grid/CUGCell.h"
#include "tests/fuzz/FuzzPaste.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(text_block)
{
    vt::fuzz::PasteContextOnce();
    static vt::fuzz::PasteTree tree;
    CPromptService::CScopedForm answers(std::make_shared<CScriptedPrompt>());

    CVantoraDoc doc;
    doc.m_ReportInfo.m_nStandard = StandardCode::Iso3744_2010;
    doc.m_pTree = &tree;
    doc.NewProject();
    // One measured data set, so that titles and values have a measurement to go to.
    QPowerData measured;
    measured.m_MeasSetup.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
    measured.m_MeasSetup.SetActivateChannel(1);
    measured.m_MeasSetup.SetDescription(1, 1);
    for (int b = 13; b <= 43; ++b)
        measured.m_Spectrum.InsertSpecLine(b, 60.0, 1, QSpectrum::MS_MEASURED);
    measured.m_Spectrum.SetTitle(QStringLiteral("M 1"));
    CPowerDataList* list = doc.GetList(CVantoraDoc::LIST_SURFACE);
    doc.AddMeasurement(measured, false);
    doc.Average(list);

    vt::fuzz::PasteHost host(&doc, CVantoraDoc::LIST_SURFACE);
    auto* grid = new CLevelTabGrid;
    grid->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(0, 0, 800, 600), &host, UINT(CVantoraDoc::LIST_SURFACE));
    // The groups of the list, as the view builds them.
    const int width = grid->GetGroupWidth();
    grid->ClearGroups();
    for (qsizetype g = 0; g + 1 < list->GetCount(); ++g) {
        grid->SetNumberCols(CTabGrid::FIXED_COLS + width * int(g + 1) + 1, 0);
        grid->AddMeasurementColumns(list->GetAt(list->FindIndex(g + 1)).m_Spectrum.GetTitle());
    }
    grid->SetNumberCols(CTabGrid::FIXED_COLS + width * grid->m_nGroups + 1, 0);
    grid->UpdateLastNavCol();
    grid->FillTable(list);
    // The first byte picks the cell the text is pasted on.
    if (size > 0) {
        grid->GotoCell(int(data[0] % 8), long(data[0] / 8 % 40));
        ++data;
        --size;
    }
    QGuiApplication::clipboard()->setText(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    const int col = grid->GetCurrentCol();
    const long row = grid->GetCurrentRow();
    CUGCell cell;
    grid->GetCellIndirect(col, row, &cell);
    const bool correction = cell.GetParam() == CTabGrid::PARAM_CORRECTION;
    const qsizetype before = list->GetCount();
    const QList<QByteArray> stored = vt::fuzz::StoredMeasurements(*list, true);
    grid->Paste();

    // What the paste wrote lies in the pasted column from the current band down, each
    // value inside the column's limits; the measurements themselves change only through
    // the view, and the ones added hold levels inside the limits.
    const int group = grid->ColumnToListPos(col);
    const QSpectrum* old = group >= 1 && group < before ? &list->GetAt(list->FindIndex(group)).m_Spectrum : nullptr;
    const QSpectrum* oldCorr = old ? &list->GetAt(list->FindIndex(group)).m_CorrSpectrum : nullptr;
    vt::fuzz::CheckPastedValues(host, vt::fuzz::PastedLines(data, size), col, grid->RowBand(row),
                                ValueLimits::Of(correction ? ValueLimits::Quantity::Correction : ValueLimits::Quantity::Level),
                                [&](int band) {
                                    const QSpectrum* s = correction ? oldCorr : old;
                                    return s ? s->GetSpecLine(band) : NO_VALUE;
                                });
    for (int titled : host.m_titleCols)
        VT_FUZZ_CHECK(titled == col && row == 0);
    VT_FUZZ_CHECK(vt::fuzz::StoredMeasurements(*list, true).mid(0, stored.size()) == stored);
    vt::fuzz::CheckAddedMeasurements(*list, before);
    return 0;
}
