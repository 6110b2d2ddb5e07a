// One export of an ISO 3744 project (1/3 octave, room absorption) into its generated
// template, from opening the template to the saved workbook. Goal: under 50 ms.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "tests/analysis/model/FakeAppContext.h"
#include "tests/analysis/model/bench/BenchProject.h"
#include "analysis/model/export/CExcelExport.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"

namespace {

using BenchApp = vt::test::FakeAppContext;

void BM_ExportIso3744(benchmark::State& state)
{
    BenchApp app;
    app.m_settings.m_sTemplateDir = QStringLiteral(VT_TEMPLATE_DIR);
    app.m_settings.m_bLaunchExcel = false;
    app.m_settings.m_bBgnCorrection = true;
    IAppContext* previous = SetAppContext(&app);
    QTemporaryDir dir;
    auto doc = vt::bench::Iso3744Project();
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
