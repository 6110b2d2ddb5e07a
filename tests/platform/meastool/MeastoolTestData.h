#pragma once
// Builders shared by the measurement library tests.
#include <initializer_list>
#include <utility>

#include "platform/meastool/QMeasCtrlData.h"
#include "platform/meastool/QPowerData.h"
#include "platform/meastool/QSpectrum.h"

namespace mt {

// Spectrum with the same value in bands first..last.
inline QSpectrum flat(double value, int first, int last, int type = 0, int filter = 0)
{
    QSpectrum s(type, filter);
    for (int b = first; b <= last; ++b)
        s.InsertSpecLine(b, value, 1, QSpectrum::MS_MEASURED);
    return s;
}

// Spectrum with the given (band, value) pairs.
inline QSpectrum bands(std::initializer_list<std::pair<int, double>> values, int type = 0,
                       int filter = 0)
{
    QSpectrum s(type, filter);
    for (const auto& [band, value] : values)
        s.InsertSpecLine(band, value, 1, QSpectrum::MS_MEASURED);
    return s;
}

// The empty accumulator an "Average" starts from.
inline QSpectrum accumulator(int type = 0, int filter = 0)
{
    QSpectrum s(type, filter);
    s.SetStatus(QSpectrum::STATUS_EXCLUDED);
    return s;
}

// A level data set of the control program, measured on the given channels.
inline QMeasCtrlData ctrlData(int activeChannel, int mode = CMeasSetup::MODE_SURFACE)
{
    QMeasCtrlData d;
    CMeasSetup setup;
    setup.SetMeasurementMode(mode);
    setup.SetActivateChannel(activeChannel);
    setup.SetDescription(5, 1);
    setup.SetDescription(6, 2);
    setup.SetInstrumentType(9, 1);
    setup.SetInstrumentType(9, 2);
    d.SetMeasSetup(setup);
    d.SetTitle(QStringLiteral("Hall A Level Surface #01"));
    d.SetTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 250)));
    d.SetEquipmentArray({QStringLiteral("Analyser QEL-360 SN 1234"), QStringLiteral("Mic 1/2\"")});
    d.SetSpecLeq(flat(70.0, 13, 43), 1);
    d.SetSpecMax(flat(75.0, 13, 43), 1);
    d.SetSpecLeq(flat(60.0, 13, 43), 2);
    d.SetSpecMax(flat(65.0, 13, 43), 2);
    d.SetSpecTitle(QStringLiteral("#01 Hall A"), 1);
    d.SetSpecTitle(QStringLiteral("#01 Hall A"), 2);
    return d;
}

} // namespace mt
