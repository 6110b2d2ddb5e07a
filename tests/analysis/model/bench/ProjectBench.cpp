// Recalculation, building, saving and loading of a project with 100 source, 100
// background and 3 reverberation measurements on the 1/3-octave scale (free field; for
// the recalculation also with the room's absorption from the reverberation times, with
// and without the background-noise correction), and the memory a project of 1000
// measurements takes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <QDateTime>
#include <QTemporaryDir>

#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/archive/CArchive.h"
#include "tests/analysis/model/FakeAppContext.h"

namespace {

QPowerData measurement(int nMode, int i)
{
    QPowerData d;
    d.m_MeasSetup.SetMeasurementMode(nMode);
    d.m_MeasSetup.SetActivateChannel(1);
    d.m_MeasSetup.SetDescription(1, 1);
    const bool reverb = nMode == CMeasSetup::MODE_REVERB;
    if (reverb) {
        d.m_MeasSetup.SetDescription(3, 1);
        d.m_Spectrum.SetType(QSpectrum::TYPE_REVERB);
    }
    const double base = nMode == CMeasSetup::MODE_BACKGROUND ? 40.0 : 75.0;
    for (int b = 13; b <= 43; ++b) {
        const double v = reverb ? 0.8 + (i * 5 + b) % 7 * 0.05 : base + (i * 7 + b * 3) % 11 * 0.7;
        d.m_Spectrum.InsertSpecLine(b, v, 1, QSpectrum::MS_MEASURED);
    }
    d.m_Spectrum.SetTitle(QStringLiteral("Position %1").arg(i + 1));
    d.m_Time = QDateTime::fromMSecsSinceEpoch(1700000000000LL + i * 60000LL + nMode, Qt::UTC);
    return d;
}

// The measurements of the project, made once: the benchmarks time the document.
const std::vector<QPowerData>& measurements(int nSets)
{
    static std::map<int, std::vector<QPowerData>> made;
    std::vector<QPowerData>& v = made[nSets];
    if (v.empty()) {
        for (int i = 0; i < nSets; ++i) {
            v.push_back(measurement(CMeasSetup::MODE_SURFACE, i));
            v.push_back(measurement(CMeasSetup::MODE_BACKGROUND, i));
        }
        for (int i = 0; i < 3; ++i)
            v.push_back(measurement(CMeasSetup::MODE_REVERB, i));
    }
    return v;
}

// cached: the measurements are copied from measurements(nSets), else made one by one.
std::unique_ptr<CVantoraDoc> project(int nSets = 100, bool cached = true)
{
    auto doc = std::make_unique<CVantoraDoc>();
    doc->m_ReportInfo.m_nStandard = StandardCode::Iso3744_2010;
    doc->m_ReportInfo.m_nShape = SurfaceShape::Hemisphere1;
    doc->m_ReportInfo.m_dRadius = 2.0;
    doc->m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::FreeField;
    doc->m_ReportInfo.CalcSurfaceArea();
    doc->NewProject();
    if (cached) {
        for (const QPowerData& d : measurements(nSets))
            doc->AddMeasurement(d, false);
    } else {
        for (int i = 0; i < nSets; ++i) {
            doc->AddMeasurement(measurement(CMeasSetup::MODE_SURFACE, i), false);
            doc->AddMeasurement(measurement(CMeasSetup::MODE_BACKGROUND, i), false);
        }
        for (int i = 0; i < 3; ++i)
            doc->AddMeasurement(measurement(CMeasSetup::MODE_REVERB, i), false);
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

// ISO 3744:2010 in a room whose absorption the reverberation times give (K2 per band),
// the background-noise correction off (0) or on (1): K1 per position and the corrected
// levels in the directivity.
void BM_RecalcRoomAbsorption(benchmark::State& state)
{
    vt::test::FakeAppContext app;
    app.m_settings.m_bBgnCorrection = state.range(0) != 0;
    IAppContext* previous = SetAppContext(&app);
    {
        auto doc = project();
        doc->m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
        doc->m_ReportInfo.m_dVolume = 210.0;
        doc->Recalc(0);
        if (!HasValue(doc->m_Calc.m_dLWA))
            state.SkipWithError("no sound power");
        for (auto _ : state)
            benchmark::DoNotOptimize(doc->Recalc(0));
    }
    SetAppContext(previous);
}
BENCHMARK(BM_RecalcRoomAbsorption)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A new project, every measurement added one by one, then the full recalculation.
void BM_BuildAndRecalc(benchmark::State& state)
{
    measurements(100);
    for (auto _ : state) {
        auto doc = project();
        benchmark::DoNotOptimize(doc->m_Calc.m_dLWA);
    }
}
BENCHMARK(BM_BuildAndRecalc)->Unit(benchmark::kMicrosecond);

// Resident memory of the process holding a recalculated project of 1000 measurements
// (500 source, 500 background, 3 reverberation); the counters say it in MB: the whole
// process, and what the project added to it.
long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

void BM_ProjectOf1000Resident(benchmark::State& state)
{
    const long before = residentKiB();
    std::unique_ptr<CVantoraDoc> doc;
    for (auto _ : state) {
        doc.reset();
        doc = project(500, false);
    }
    state.counters["rss_MB"] = double(residentKiB()) / 1024.0;
    state.counters["project_MB"] = double(residentKiB() - before) / 1024.0;
}
BENCHMARK(BM_ProjectOf1000Resident)->Unit(benchmark::kMillisecond)->Iterations(3);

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
