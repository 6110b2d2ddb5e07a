// Hot path of every recalculation: the "Average" of a list of 100 measurements of
// 44 bands (level plus correction, accumulated with operator+), then its A-weighted sum.
#include <benchmark/benchmark.h>

#include <QList>

#include "platform/meastool/QPowerData.h"

namespace {

QList<QPowerData> makeList(int n)
{
    QList<QPowerData> list;
    for (int m = 0; m < n; ++m) {
        QPowerData d(0);
        for (int b = 0; b < BandTable::NumBands13; ++b) {
            d.m_Spectrum.InsertSpecLine(b, 60.0 + (b * 7 + m * 13) % 30 * 0.7, 1,
                                        QSpectrum::MS_MEASURED);
            d.m_CorrSpectrum.InsertSpecLine(b, (m % 3) * 0.1, 1, 1);
        }
        list.append(d);
    }
    return list;
}

void BM_AverageAndASum(benchmark::State& state)
{
    const QList<QPowerData> list = makeList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QSpectrum acc(0, 0);
        acc.SetStatus(QSpectrum::STATUS_EXCLUDED);
        for (const QPowerData& d : list)
            acc = acc + d.m_Spectrum.AddCorrection(d.m_CorrSpectrum);
        acc.SetStatus(QSpectrum::STATUS_INCLUDED);
        acc.Round(1);
        benchmark::DoNotOptimize(acc.GetASum(13, 31));
    }
}
BENCHMARK(BM_AverageAndASum)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
