// Text pasted into a measurement table: measurement text blocks of analysis software,
// copied measurement groups, titles and single values. Each input is pasted into a
// fresh level table of a new project (offscreen), with every message answered.
#include "analysis/tables/measurements/CLevelTabGrid.h"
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
    grid->Paste();
    return 0;
}
