/*
 * Logarithmic corrections in dB: the pressure must be above 0 kPa and the temperature above
 * -273.15 degrees C, or the logarithm has no finite value.
 */
#include "analysis/model/calc/ClimateCorrections.h"

#include <cmath>

namespace ClimateCorrections {

namespace {
double tk(double theta) { return theta + 273.15; }
// Pressure below the reference gives a positive term: at 90 kPa it is -10 lg(90 / 101.325), about
// 0.51 dB.
double pressureTerm(double p) { return -10.0 * std::log10(p / kRefPressure); }
} // namespace

double C1Iso3741(double theta, double p)
{
    return pressureTerm(p) + 5.0 * std::log10(tk(theta) / 314.0);
}

double C2Iso3741(double theta, double p)
{
    return pressureTerm(p) + 15.0 * std::log10(tk(theta) / 296.0);
}

double SpeedOfSoundIso3741(double theta) { return 20.05 * std::sqrt(273.0 + theta); }

double C1Iso3745(double theta, double p)
{
    return -10.0 * std::log10(p / kRefPressure * std::sqrt(313.15 / tk(theta)));
}

double C2Iso3745(double theta, double p)
{
    return pressureTerm(p) + 15.0 * std::log10(tk(theta) / 296.15);
}

} // namespace ClimateCorrections
