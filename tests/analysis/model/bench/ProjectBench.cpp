// Recalculation, saving and loading of a project with 100 source and 100 background
// measurements on the 1/3-octave scale.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include "analysis/model/CVantoraDoc.h"
#include "platform/framework/CArchive.h"

namespace {

QPowerData measurement(int nMode, int i)
{
    QPowerData d;
    d.m_MeasSetup.SetMeasurementMode(nMode);
    d.m_MeasSetup.SetActivateChannel(1);
    d.m_MeasSetup.SetDescription(1, 1);
    const double base = nMode == CMeasSetup::MODE_BACKGROUND ? 40.0 : 75.0;
    for (int b = 13; b <= 43; ++b)
        d.m_Spectrum.InsertSpecLine(b, base + (i * 7 + b * 3) % 11 * 0.7, 1, QSpectrum::MS_MEASURED);
    d.m_Spectrum.SetTitle(QStringLiteral("Position %1").arg(i + 1));
    d.m_Time = QDateTime::fromMSecsSinceEpoch(1700000000000LL + i * 60000LL + nMode, Qt::UTC);
    return d;
}

std::unique_ptr<CVantoraDoc> project()
{
    auto doc = std::make_unique<CVantoraDoc>();
    doc->m_ReportInfo.m_nStandard = 1;
    doc->m_ReportInfo.m_nShape = 0;
    doc->m_ReportInfo.m_dRadius = 2.0;
    doc->m_ReportInfo.m_nEnvCorrType = 2;
    doc->m_ReportInfo.CalcSurfaceArea();
    doc->NewProject();
    for (int i = 0; i < 100; ++i) {
        doc->AddMeasurement(measurement(CMeasSetup::MODE_SURFACE, i), false);
        doc->AddMeasurement(measurement(CMeasSetup::MODE_BACKGROUND, i), false);
    }
    doc->Recalc(0);
    return doc;
}

void BM_Recalc(benchmark::State& state)
{
    auto doc = project();
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->Recalc(0));
}
BENCHMARK(BM_Recalc)->Unit(benchmark::kMicrosecond);

void BM_SaveLoadArchive(benchmark::State& state)
{
    auto doc = project();
    for (auto _ : state) {
        CArchive out(CArchive::store);
        doc->Serialize(out);
        CVantoraDoc read;
        CArchive in(out.data());
        read.Serialize(in);
        benchmark::DoNotOptimize(read.m_lstSurface.GetCount());
    }
}
BENCHMARK(BM_SaveLoadArchive)->Unit(benchmark::kMicrosecond);

void BM_SaveLoadMemberFile(benchmark::State& state)
{
    auto doc = project();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Bench.vqa.001"));
    for (auto _ : state) {
        doc->SaveToFile(file);
        auto read = CVantoraDoc::OpenMember(file);
        benchmark::DoNotOptimize(read->m_lstSurface.GetCount());
    }
}
BENCHMARK(BM_SaveLoadMemberFile)->Unit(benchmark::kMicrosecond);

} // namespace
