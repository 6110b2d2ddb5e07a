#pragma once
// Mirelda documents of many data sets for the benchmarks, written by the programs' own
// writer: surface measurements on channel 1, 1/3 octaves 50 Hz to 10 kHz, with the Leq,
// maximum, primary and secondary spectra a measurement run leaves, one every 95 s.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "platform/meastool/CMeasListFile.h"
#include "platform/meastool/QMeasCtrlData.h"

namespace vt::bench {

inline QMeasCtrlData SurfaceDataSet(int i)
{
    constexpr int kFirstBand = 17;
    constexpr int kLastBand = 40;
    CMeasSetup setup;
    setup.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
    setup.SetActivateChannel(1);
    setup.SetDescription(1, 1);
    setup.SetInstrumentType(9, 1);
    setup.SetNameInstrument(QStringLiteral("Simulated instrument"), 1);
    setup.SetLowerFreq(kFirstBand);
    setup.SetUpperFreq(kLastBand);
    setup.SetMeasurementTime(30);
    setup.SetNumbersOfAverages(4);
    QMeasCtrlData data;
    data.SetMeasSetup(setup);
    data.SetTime(QDateTime(QDate(2026, 3, 10), QTime(9, 12, 0), Qt::UTC).addSecs(qint64(i) * 95));
    data.SetTitle(QStringLiteral("Position %1").arg(i + 1));
    data.SetEquipmentArray({QStringLiteral("Microphone 1: free-field 1/2 inch, 50.1 mV/Pa"),
                            QStringLiteral("Calibrator: 94.0 dB at 1 kHz")});
    const double offsets[4] = {0.0, 6.0, 3.0, -2.0};
    for (int s = 0; s < 4; ++s) {
        QSpectrum spectrum(QSpectrum::TYPE_LEVEL, QSpectrum::FILTER_THIRD);
        for (int b = kFirstBand; b <= kLastBand; ++b)
            spectrum.InsertSpecLine(b, 70.0 + offsets[s] + (i * 7 + b * 3) % 11 * 0.7, 4, QSpectrum::MS_MEASURED);
        switch (s) {
        case 0: data.SetSpecLeq(spectrum, 1); break;
        case 1: data.SetSpecMax(spectrum, 1); break;
        case 2: data.SetSpecPrim(spectrum, 1); break;
        default: data.SetSpecSec(spectrum, 1); break;
        }
    }
    data.SetSpecTitle(QStringLiteral("Position %1").arg(i + 1), 1);
    return data;
}

// The document of nSets data sets at path.
inline void WriteMireldaDocument(const QString& path, int nSets)
{
    CMeasListFile::Contents contents;
    contents.dataSets.reserve(nSets);
    for (int i = 0; i < nSets; ++i)
        contents.dataSets.append(SurfaceDataSet(i));
    contents.slotUsed = QVector<bool>(nSets, true);
    CMeasListFile::Write(path, CMeasListFile::kindDocument, contents);
}

} // namespace vt::bench
