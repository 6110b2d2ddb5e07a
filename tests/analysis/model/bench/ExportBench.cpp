// One export of an ISO 3744 project (1/3 octave, room absorption) into its generated
// template, from opening the template to the saved workbook. Goal: under 50 ms.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "tests/analysis/model/FakeAppContext.h"
#include "analysis/model/CExcelExport.h"
#include "analysis/model/CVantoraDoc.h"
#include "analysis/model/IAppContext.h"

namespace {

using BenchApp = vt::test::FakeAppContext;

QPowerData measured(double level, int nType = QSpectrum::TYPE_LEVEL)
{
    QPowerData d;
    d.m_Spectrum.SetType(nType);
    for (int b = 13; b <= 43; ++b)
        d.m_Spectrum.InsertSpecLine(b, level + 0.1 * (b - 13), 1, QSpectrum::MS_MEASURED);
    return d;
}

std::unique_ptr<CVantoraDoc> project()
{
    auto doc = std::make_unique<CVantoraDoc>();
    CReportInfo& ri = doc->m_ReportInfo;
    ri.m_nStandard = 1;
    ri.m_nEnvCorrType = 1;
    ri.m_nShape = 0;
    ri.m_dRadius = 2.0;
    ri.m_dVolume = 210.0;
    ri.m_sTemplate = QStringLiteral("ISO3744_1_3_Absorption.xlsx");
    ri.m_sClient = QStringLiteral("ACME");
    ri.CalcSurfaceArea();
    doc->m_sProjectName = QStringLiteral("Pump");
    for (CPowerDataList* list : {&doc->m_lstSurface, &doc->m_lstRss, &doc->m_lstBackground, &doc->m_lstWorkstation})
        list->AddTail(QPowerData());
    QPowerData reverbHead;
    reverbHead.m_Spectrum.SetType(QSpectrum::TYPE_REVERB);
    doc->m_lstReverb.AddTail(reverbHead);
    for (int i = 0; i < 10; ++i)
        doc->m_lstSurface.AddTail(measured(78.0 + 0.4 * i));
    doc->m_lstBackground.AddTail(measured(62.0));
    doc->m_lstReverb.AddTail(measured(1.2, QSpectrum::TYPE_REVERB));
    doc->Recalc(CVantoraDoc::HINT_ALL);
    return doc;
}

void BM_ExportIso3744(benchmark::State& state)
{
    BenchApp app;
    app.m_settings.m_sTemplateDir = QStringLiteral(VT_TEMPLATE_DIR);
    app.m_settings.m_bLaunchExcel = false;
    app.m_settings.m_bBgnCorrection = true;
    IAppContext* previous = SetAppContext(&app);
    QTemporaryDir dir;
    auto doc = project();
    const QString target = dir.filePath(QStringLiteral("export.xlsx"));
    for (auto _ : state) {
        CExcelExport exporter;
        if (!exporter.Export(doc.get(), target, QString(), 5)) {
            state.SkipWithError("export failed");
            break;
        }
    }
    SetAppContext(previous);
}
BENCHMARK(BM_ExportIso3744)->Unit(benchmark::kMillisecond);

} // namespace
