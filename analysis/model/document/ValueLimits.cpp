/*
 * Keeps one table of value ranges and the checks for project codes and band ranges. A typed text
 * runs through ReadTyped, which parses it and tests it against a Range from Of; a refused result
 * then goes to FieldRefusal, which words the message with the same Range. The code checks stand
 * beside functions that word the accepted codes from the same constants, so check and message
 * agree.
 */
#include "analysis/model/document/ValueLimits.h"

#include "analysis/model/document/ProjectCodes.h"
#include "platform/framework/strings/CNumberText.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/QSpectrum.h"

// HighestBand hands the stored code straight to BandTable, so the two numberings must stay equal.
static_assert(StoredOf(BandScale::ThirdOctave) == QSpectrum::FILTER_THIRD && StoredOf(BandScale::Octave) == QSpectrum::FILTER_OCTAVE);

namespace ValueLimits {

namespace {
// The first row doubles as the fallback of Of; otherwise the order is free. The degree sign and
// the C are separate literals because a hex escape would take the C as another digit.
const Range kRanges[] = {
    {Quantity::Level, -199.9, true, 199.9, true, "dB"},
    {Quantity::Correction, -100.0, false, 100.0, false, "dB"},
    {Quantity::ReverbTime, 0.01, true, 60.0, false, "s"},
    // Units in Latin-1, as the ranges' texts read them.
    {Quantity::Temperature, -50.0, true, 60.0, true, "\xB0" "C"},
    {Quantity::Humidity, 0.0, true, 100.0, true, "%"},
    {Quantity::Pressure, 50.0, true, 120.0, true, "kPa"},
    {Quantity::Length, 0.0, false, 1000.0, true, "m"},
    {Quantity::Area, 0.0, false, 1000000.0, true, "m\xB2"},
    {Quantity::Volume, 0.0, false, 1000000.0, true, "m\xB3"},
    {Quantity::ComparedLevel, 0.1, true, 199.9, true, "dB"},
    {Quantity::UserCorrection, -100.0, true, 100.0, true, "dB"},
};

constexpr StandardCode::Code kLastStandard = StandardCode::Iso3747_2010;
constexpr StandardCode::Code kMultiplot = StandardCode::Multiplot;

// The fewest decimals that show the bound as it is.
QString boundText(double v)
{
    QString s = QString::number(v, 'f', 2);
    // Drops one zero at most, so a decimal always remains: 60 becomes "60.0", while 0.01 stays
    // "0.01". A bound with three decimals would appear rounded.
    if (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    return s;
}
} // namespace

bool Range::Holds(double v) const
{
    // An excluded edge is itself refused: a reverberation time of 60.0 fails, 59.99 passes.
    const bool aboveLow = bLowIncluded ? v >= dLow : v > dLow;
    const bool belowHigh = bHighIncluded ? v <= dHigh : v < dHigh;
    return aboveLow && belowHigh;
}

QString Range::Text() const
{
    // Latin-1 turns each byte into one character, so a UTF-8 unit in the table would come out
    // garbled.
    const QString u = QLatin1Char(' ') + QLatin1String(unit);
    const QString low = boundText(dLow) + u;
    const QString high = boundText(dHigh) + u;
    if (bLowIncluded)
        return bHighIncluded ? QStringLiteral("from %1 to %2").arg(low, high)
                             : QStringLiteral("from %1 to below %2").arg(low, high);
    return bHighIncluded ? QStringLiteral("above %1 to %2").arg(low, high)
                         : QStringLiteral("above %1 and below %2").arg(low, high);
}

const Range& Of(Quantity quantity)
{
    // ΔLf has the corrections' edges.
    if (quantity == Quantity::LevelDifference)
        quantity = Quantity::Correction;
    for (const Range& r : kRanges)
        if (r.quantity == quantity)
            return r;
    // A quantity without a row gets the range of Level, so a new one needs its row in the table.
    return kRanges[0];
}

TypedValue ReadTyped(const QString& text, const Range& range, bool bZeroIsNoValue)
{
    TypedValue typed;
    if (text.trimmed().isEmpty())
        return typed;
    if (!CNumberText::ParseTyped(text, &typed.value)) {
        typed.kind = TypedValue::NotANumber;
        return typed;
    }
    // Minus zero compares equal to 0.0 and so enters here too. Zero is settled before the range is
    // tested: an empty-like 0 for a reverberation time gives NoValue when the flag is set, but
    // Outside when it is not, since the range starts at 0.01.
    if (typed.value == 0.0) {
        typed.value = 0.0; // never -0.0
        if (bZeroIsNoValue)
            return typed;
    }
    typed.kind = range.Holds(typed.value) ? TypedValue::Value : TypedValue::Outside;
    return typed;
}

QString FieldRefusal(const QString& name, const QString& text, const TypedValue& typed, const Range& range)
{
    // Any kind but NotANumber gets the range message, so call this only when typed.Refused() is
    // true.
    return typed.kind == TypedValue::NotANumber ? CNumberText::NotANumberRefusal(name, text)
                                                : CNumberText::TypedRefusal(name, text, range.Text());
}

// The run up to kLastStandard is tested by its ends alone, so its codes must have no gaps;
// kMultiplot lies apart from it.
bool IsStandard(StandardCode::Code nStandard) { return (nStandard >= StandardCode::Iso3744_1994 && nStandard <= kLastStandard) || nStandard == kMultiplot; }

QString StandardsText() { return QStringLiteral("0 to %1 and %2").arg(StoredOf(kLastStandard)).arg(StoredOf(kMultiplot)); }

bool IsSurfaceShape(SurfaceShape::Code nShape)
{
    return nShape >= SurfaceShape::Hemisphere1 && nShape <= SurfaceShape::FreeHemisphere;
}

QString SurfaceShapesText()
{
    return QStringLiteral("%1 to %2").arg(StoredOf(SurfaceShape::Hemisphere1)).arg(StoredOf(SurfaceShape::FreeHemisphere));
}

bool IsEnvCorrMethod(EnvCorrMethod::Code nMethod)
{
    // None is the lowest code, so "not chosen" passes as a valid method.
    return nMethod >= EnvCorrMethod::None && nMethod <= EnvCorrMethod::FreeField;
}

QString EnvCorrMethodsText()
{
    return QStringLiteral("%1 (none chosen), %2 (reference sound source), %3 (room absorption) and %4 (free field)")
        .arg(StoredOf(EnvCorrMethod::None))
        .arg(StoredOf(EnvCorrMethod::ReferenceSource))
        .arg(StoredOf(EnvCorrMethod::RoomAbsorption))
        .arg(StoredOf(EnvCorrMethod::FreeField));
}

bool IsBandScale(BandScale::Code nFilter) { return nFilter == BandScale::ThirdOctave || nFilter == BandScale::Octave; }

int HighestBand(BandScale::Code nFilter)
{
    // Bands count from 0, so 44 bands end at 43.
    return IsBandScale(nFilter) ? BandTable::NumOfBands(StoredOf(nFilter)) - 1 : -1;
}

bool HoldsBandRange(BandScale::Code nFilter, int nLower, int nUpper)
{
    // Together the comparisons bound both ends. On the octave scale 0 to 14 and the single band 5
    // to 5 pass, while 3 to 15 fails.
    return IsBandScale(nFilter) && nLower >= 0 && nLower <= nUpper && nUpper <= HighestBand(nFilter);
}

} // namespace ValueLimits
