#pragma once
// What a project can hold: the standard codes, the band scales with their band ranges,
// the ranges of levels, corrections and reverberation times, and those of the report's
// numbers. The member reader, the job's values, the tables' paste and typing, the test
// report, the wizard and the options' spectrum editor all check against this one table,
// and what a user types or pastes is judged against it by ReadTyped. (Mirelda's set-up
// pages check against CMeasSetup's own limits.)
#include <QString>

#include <climits>

#include "analysis/model/document/ProjectCodes.h"

namespace ValueLimits {

// The highest project number and project counter a member holds.
inline constexpr int kHighestProjectNo = INT_MAX - 1;

// A quantity with a range of its own. The tables take the first three; the test report's
// fields, the new-project wizard and a job's "Report" values the others.
enum class Quantity {
    Level,       // a band level, dB
    Correction,  // a correction or level difference, dB
    ReverbTime,  // a reverberation time, s
    Temperature, // air temperature, °C (tests outdoors run below 0 °C)
    Humidity,    // relative humidity, %
    Pressure,    // barometric pressure, kPa
    Length,      // a size or a distance: test room, reference box, d0, radius, height, m
    Area,        // a surface area, m²
    Volume,      // a volume, m³
    LevelDifference, // ΔLf: the edges of Correction
    ComparedLevel,   // a level of a comparison of measurements, dB (no sign, not 0)
    UserCorrection,  // a value of the user's correction spectra (Extras > Corrections Set-up), dB
};

struct Range {
    Quantity quantity;
    double dLow;
    bool bLowIncluded;
    double dHigh;
    bool bHighIncluded;
    const char* unit;

    // False for NaN as well.
    bool Holds(double v) const;
    // The range in words, e.g. "from -199.9 dB to 199.9 dB", "from 0.01 s to below 60.0 s".
    QString Text() const;
};

const Range& Of(Quantity quantity);

// A text typed or pasted as a value of a range, read whole by the one reader of typed
// numbers (CNumberText::ParseTyped): no value (an empty text, or a text that reads 0 where
// zero is no value), a value of the range, a text that is no number, or a number outside
// the range. A refused text changes nothing.
struct TypedValue {
    enum Kind { NoValue, Value, NotANumber, Outside };
    Kind kind = NoValue;
    double value = 0.0; // the number read, for Value and Outside

    bool Refused() const { return kind == NotANumber || kind == Outside; }
};
TypedValue ReadTyped(const QString& text, const Range& range, bool bZeroIsNoValue);
// The message that refuses a text typed into a field named name, quoting it, with its
// reason: no number, or a number outside the range.
QString FieldRefusal(const QString& name, const QString& text, const TypedValue& typed, const Range& range);

// Standard codes: 0 to 9 and 20.
bool IsStandard(StandardCode::Code nStandard);
QString StandardsText();

// Measurement-surface shapes: 0 to 10 (SurfaceShape).
bool IsSurfaceShape(SurfaceShape::Code nShape);
QString SurfaceShapesText();

// Environmental-correction methods: -1 (not chosen), 0, 1 and 2 (EnvCorrMethod).
bool IsEnvCorrMethod(EnvCorrMethod::Code nMethod);
QString EnvCorrMethodsText();

// Band scales: 0 (1/3 octave, bands 0..43) and 1 (octave, bands 0..14).
bool IsBandScale(BandScale::Code nFilter);
// The highest band of a scale; -1 for a code that is no scale.
int HighestBand(BandScale::Code nFilter);
// lower..upper lies inside the scale, lower not above upper.
bool HoldsBandRange(BandScale::Code nFilter, int nLower, int nUpper);

} // namespace ValueLimits
