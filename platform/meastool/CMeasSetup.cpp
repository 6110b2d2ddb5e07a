/*
 * Holds the per-channel access, range checks, text export and archive form of a measurement
 * set-up. Paired members are reached through two small templates that map channel 1 or 2 to the
 * matching member, so each accessor treats other channel numbers alike. Setters store what they
 * are given; limits are applied only when KeepWithinLimits is called, so code that relies on a
 * band range has to check it with HasValidBandRange. Serialize writes and reads one fixed sequence
 * of fields, and a load reaches the object only once the whole sequence has been read.
 */
#include "platform/meastool/CMeasSetup.h"

#include <algorithm>
#include <cmath>

#include "platform/framework/archive/CArchive.h"
#include "platform/meastool/BandTable.h"

IMPLEMENT_SERIAL(CMeasSetup, CObject, CRuntimeClass::VERSIONABLE_SCHEMA | 1)

namespace {

// Written as the first word of the stored body and compared on loading, separately from the schema
// number given to IMPLEMENT_SERIAL. A change to the stored fields or their order needs a new value
// here, or older data would be read into the wrong members.
constexpr WORD kMeasSetupSchema = 1;

// Returns by value, so a temporary passed as other, such as QString(), need not outlive the call.
template <typename T>
T byChannel(int channel, const T& one, const T& two, const T& other)
{
    return channel == 1 ? one : channel == 2 ? two : other;
}

// A channel other than 1 or 2 falls through both tests and leaves both members unchanged.
template <typename T>
void setByChannel(int channel, T& one, T& two, const T& value)
{
    if (channel == 1)
        one = value;
    else if (channel == 2)
        two = value;
}

} // namespace

// An unset mode (NONE) gives false here and therefore counts as a level measurement in IsLevel.
bool CMeasSetup::IsReverb() const
{
    return m_nMeasurementMode == MODE_REVERB || m_nMeasurementMode == MODE_REVERB_MIM;
}

int CMeasSetup::GetDescription(int channel) const
{
    return byChannel(channel, m_nDescription1, m_nDescription2, NONE);
}

void CMeasSetup::SetDescription(int description, int channel)
{
    setByChannel(channel, m_nDescription1, m_nDescription2, description);
}

int CMeasSetup::GetInstrumentType(int channel) const
{
    return byChannel(channel, m_nInstrumentType, m_nInstrumentType2, NONE);
}

void CMeasSetup::SetInstrumentType(int type, int channel)
{
    setByChannel(channel, m_nInstrumentType, m_nInstrumentType2, type);
}

int CMeasSetup::GetFullScale(int channel) const
{
    return byChannel(channel, m_nFullScale1, m_nFullScale2, NONE);
}

void CMeasSetup::SetFullScale(int fullScale, int channel)
{
    setByChannel(channel, m_nFullScale1, m_nFullScale2, fullScale);
}

QString CMeasSetup::GetInstrFileName(int channel) const
{
    return byChannel(channel, m_sInstrFileName1, m_sInstrFileName2, QString());
}

void CMeasSetup::SetInstrFileName(const QString& name, int channel)
{
    setByChannel(channel, m_sInstrFileName1, m_sInstrFileName2, name);
}

QString CMeasSetup::GetInstrSWVersion(int channel) const
{
    return byChannel(channel, m_sInstrSWVersion1, m_sInstrSWVersion2, QString());
}

void CMeasSetup::SetInstrSWVersion(const QString& version, int channel)
{
    setByChannel(channel, m_sInstrSWVersion1, m_sInstrSWVersion2, version);
}

QString CMeasSetup::GetNameInstrument(int channel) const
{
    return byChannel(channel, m_sNameInstrument1, m_sNameInstrument2, QString());
}

void CMeasSetup::SetNameInstrument(const QString& name, int channel)
{
    setByChannel(channel, m_sNameInstrument1, m_sNameInstrument2, name);
}

QString CMeasSetup::GetPortInstrument(int channel) const
{
    return byChannel(channel, m_sPortInstrument1, m_sPortInstrument2, QString());
}

void CMeasSetup::SetPortInstrument(const QString& port, int channel)
{
    setByChannel(channel, m_sPortInstrument1, m_sPortInstrument2, port);
}

bool CMeasSetup::IsChannelActivated(int channel) const
{
    // Without this test any number would pass while both channels are active: with CHANNEL_BOTH
    // set, channel 3 would be reported as activated.
    if (channel != 1 && channel != 2)
        return false;
    return m_nActivateChannel == CHANNEL_BOTH || m_nActivateChannel == channel;
}

// Looks at the types alone, not at the ports. Types 6 and 9 give true; types 9 and 4 give false
// because manual entry is not an instrument.
bool CMeasSetup::IsInstrumentDual() const
{
    auto present = [](int type) {
        return type != NONE && type != INSTR_MANUAL && type != INSTR_TEXTIMPORT;
    };
    return present(m_nInstrumentType) && present(m_nInstrumentType2);
}

// Equal bounds are valid and mean a single band. The same filter applies to both bounds, so a pair
// is judged on one scale only.
bool CMeasSetup::HasValidBandRange(int filter) const
{
    return BandTable::IsValidBand(m_nLowerFreq, filter) && BandTable::IsValidBand(m_nUpperFreq, filter)
           && m_nLowerFreq <= m_nUpperFreq;
}

// NONE is -999, so the clamp to 0 makes it drop out: 15 s with an unset delay gives 15. Two values
// of 2000000000 add up to 4000000000 in 64 bits and come back as 2000000, which is still within an
// int once multiplied by 1000.
int CMeasSetup::GetApproxMeasDuration() const
{
    // Two large values would overflow their sum, and the callers' milliseconds after it.
    return int(std::min<qint64>(qint64(std::max(0, m_nMeasurementTime)) + std::max(0, m_nDelay), kMaxDurationS));
}

// The values of fallback are copied without being checked, so the caller must pass a set-up that
// is itself within the limits. An empty result means nothing was replaced.
QStringList CMeasSetup::KeepWithinLimits(const CMeasSetup& fallback)
{
    // NONE needs its own test because -999 lies below both lower limits and would otherwise be
    // replaced.
    auto within = [](int v, int low, int high) { return v == NONE || (v >= low && v <= high); };
    QStringList replaced;
    if (!HasValidBandRange(0)) {
        // The text is built before the members are overwritten, since it has to show the refused
        // values. Both bounds are replaced even if just one is bad, as a mix of old and fallback
        // bounds could end up with lower above upper.
        replaced.append(QStringLiteral("m_nLowerFreq=%1, m_nUpperFreq=%2").arg(m_nLowerFreq).arg(m_nUpperFreq));
        m_nLowerFreq = fallback.m_nLowerFreq;
        m_nUpperFreq = fallback.m_nUpperFreq;
    }
    if (!within(m_nMeasurementTime, kMinMeasTime, kMaxMeasTime)) {
        replaced.append(QStringLiteral("m_nMeasurementTime=%1").arg(m_nMeasurementTime));
        m_nMeasurementTime = fallback.m_nMeasurementTime;
    }
    // A delay of 600 stays; 601 is reported as "m_nDelay=601" and replaced.
    if (!within(m_nDelay, kMinDelay, kMaxDelay)) {
        replaced.append(QStringLiteral("m_nDelay=%1").arg(m_nDelay));
        m_nDelay = fallback.m_nDelay;
    }
    return replaced;
}

void CMeasSetup::ResetInstrumentValues()
{
    m_nActivateChannel = 1;
    m_nDescription1 = m_nDescription2 = NONE;
    m_nCalcMethod = NONE;
    m_sCalcPrimary.clear();
    m_sCalcSecondary.clear();
    m_nDelay = NONE;
    m_nExcitation = NONE;
    m_nFullScale1 = m_nFullScale2 = NONE;
    m_sInstrFileName1.clear();
    m_sInstrFileName2.clear();
    m_sInstrSWVersion1.clear();
    m_sInstrSWVersion2.clear();
    // Manual rather than NONE; IsInstrumentDual treats both as no instrument, so it is false after
    // a reset.
    m_nInstrumentType = m_nInstrumentType2 = INSTR_MANUAL;
    m_sNameInstrument1.clear();
    m_sNameInstrument2.clear();
    m_nNoiseDistance = m_nNoiseLevel = m_nNoiseType = NONE;
    m_sPortInstrument1.clear();
    m_sPortInstrument2.clear();
    m_dSensMic1 = m_dSensMic2 = -999.0;
    m_nReverbTime = NONE;
    m_nMeasurementTime = NONE;
}

// An unset value becomes an empty field but its separator is still written, so the columns of a
// row keep their places. Rows with a value per channel or a pair have three fields, the others
// two.
QString CMeasSetup::ExportText(const QString& sep) const
{
    const QString eol = QStringLiteral("\r\n");
    auto num = [](int v) { return v == NONE ? QString() : QString::number(v); };
    // The threshold lies about halfway to the unset marker -999.0, which avoids an exact
    // comparison of doubles. A sensitivity of -26.5 is written as "-26.5", while -999.0 gives an
    // empty field.
    auto sens = [](double v) {
        return v <= -499.5 ? QString() : QString::number(v, 'g', 8);
    };
    QString t = QStringLiteral("Measurement Setup") + eol;
    t += QStringLiteral("Instrument type") + sep + num(m_nInstrumentType) + sep
         + num(m_nInstrumentType2) + eol;
    t += QStringLiteral("Instrument") + sep + m_sNameInstrument1 + sep + m_sNameInstrument2 + eol;
    t += QStringLiteral("Software version") + sep + m_sInstrSWVersion1 + sep
         + m_sInstrSWVersion2 + eol;
    t += QStringLiteral("Measurement mode") + sep + num(m_nMeasurementMode) + eol;
    t += QStringLiteral("Description") + sep + num(m_nDescription1) + sep + num(m_nDescription2)
         + eol;
    t += QStringLiteral("Active channel") + sep + num(m_nActivateChannel) + eol;
    // These are band numbers, not frequencies in hertz: the default range is written as 13 and 40.
    t += QStringLiteral("Frequency range") + sep + num(m_nLowerFreq) + sep + num(m_nUpperFreq)
         + eol;
    t += QStringLiteral("Measurement time [s]") + sep + num(m_nMeasurementTime) + eol;
    t += QStringLiteral("Number of measurements") + sep + num(m_nNbrsOfMeas) + eol;
    t += QStringLiteral("Microphone sensitivity") + sep + sens(m_dSensMic1) + sep
         + sens(m_dSensMic2) + eol;
    t += QStringLiteral("Noise type") + sep + num(m_nNoiseType) + eol;
    t += QStringLiteral("Noise level") + sep + num(m_nNoiseLevel) + eol;
    t += QStringLiteral("Calculation") + sep + m_sCalcPrimary + sep + m_sCalcSecondary + eol;
    return t;
}

void CMeasSetup::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kMeasSetupSchema;
        // The order here is the file format. It must match the pointer array in the loading branch
        // entry by entry, because the values carry no names.
        const LONG ints[] = {m_nInstrumentType, m_nInstrumentType2, m_Com, m_Baud,
                             m_nMeasurementMode, m_nLowerFreq, m_nUpperFreq,
                             m_nMeasurementTime, m_nNbrsOfMeas, m_nActivateChannel,
                             m_nDescription1, m_nDescription2, m_nCalcMethod, m_nDelay,
                             m_nExcitation, m_nFullScale1, m_nFullScale2, m_nNoiseDistance,
                             m_nNoiseLevel, m_nNoiseType, m_nReverbTime, m_nNumbersOfAverages};
        for (LONG v : ints)
            ar << v;
        ar << m_dSensMic1 << m_dSensMic2;
        ar << m_sCalcPrimary << m_sCalcSecondary << m_sInstrFileName1 << m_sInstrFileName2
           << m_sInstrSWVersion1 << m_sInstrSWVersion2 << m_sNameInstrument1
           << m_sNameInstrument2 << m_sPortInstrument1 << m_sPortInstrument2;
        return;
    }

    WORD schema = 0;
    ar >> schema;
    if (schema != kMeasSetupSchema)
        ar.ThrowSchema(QStringLiteral("CMeasSetup"), schema);
    // Loading fills a separate object, so an exception part way leaves this one as it was. Members
    // that are not stored, such as m_Com2, end up at their defaults.
    CMeasSetup s;
    int* const ints[] = {&s.m_nInstrumentType, &s.m_nInstrumentType2, &s.m_Com, &s.m_Baud,
                         &s.m_nMeasurementMode, &s.m_nLowerFreq, &s.m_nUpperFreq,
                         &s.m_nMeasurementTime, &s.m_nNbrsOfMeas, &s.m_nActivateChannel,
                         &s.m_nDescription1, &s.m_nDescription2, &s.m_nCalcMethod, &s.m_nDelay,
                         &s.m_nExcitation, &s.m_nFullScale1, &s.m_nFullScale2,
                         &s.m_nNoiseDistance, &s.m_nNoiseLevel, &s.m_nNoiseType,
                         &s.m_nReverbTime, &s.m_nNumbersOfAverages};
    // The numbers in one read: 22 LONGs, little-endian.
    const unsigned char* stored = ar.ReadSpan(qsizetype(std::size(ints)) * 4);
    // The 22 values take 88 bytes, 4 for each step of the pointer. They are taken as stored, with
    // no check of bands, times or modes.
    for (int* p : ints) {
        *p = qFromLittleEndian<LONG>(stored);
        stored += 4;
    }
    ar >> s.m_dSensMic1 >> s.m_dSensMic2;
    ar >> s.m_sCalcPrimary >> s.m_sCalcSecondary >> s.m_sInstrFileName1 >> s.m_sInstrFileName2
       >> s.m_sInstrSWVersion1 >> s.m_sInstrSWVersion2 >> s.m_sNameInstrument1
       >> s.m_sNameInstrument2 >> s.m_sPortInstrument1 >> s.m_sPortInstrument2;
    // A sensitivity that is not a number is no sensitivity.
    if (!std::isfinite(s.m_dSensMic1))
        s.m_dSensMic1 = -999.0;
    if (!std::isfinite(s.m_dSensMic2))
        s.m_dSensMic2 = -999.0;
    *this = std::move(s);
}
