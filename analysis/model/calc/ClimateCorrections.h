#pragma once
// Meteorological corrections of the sound power (all in dB): ISO 3741 for reverberation
// test rooms and ISO 3745 for anechoic rooms. theta is the air temperature in degrees
// Celsius, p the barometric pressure in kPa; the reference pressure is 101.325 kPa.
namespace ClimateCorrections {

inline constexpr double kRefPressure = 101.325; // kPa

// ISO 3741: C1 = -10 lg(p/p0) + 5 lg((theta + 273.15) / 314),
// C2 = -10 lg(p/p0) + 15 lg((theta + 273.15) / 296).
double C1Iso3741(double theta, double p);
double C2Iso3741(double theta, double p);
// Speed of sound of ISO 3741: c = 20.05 sqrt(273 + theta), m/s.
double SpeedOfSoundIso3741(double theta);

// ISO 3745: C1 = -10 lg(p/p0 x sqrt(313.15 / Tk)),
// C2 = -10 lg(p/p0) + 15 lg(Tk / 296.15), with Tk = 273.15 + theta.
// At 101.325 kPa and 23 degrees C, C2 is 0 and C1 -0.12 dB.
double C1Iso3745(double theta, double p);
double C2Iso3745(double theta, double p);

} // namespace ClimateCorrections
