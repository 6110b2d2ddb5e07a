/*
 * Takes one channel of a measurement over into a data set, finds the project list it belongs to
 * and passes it on to text, archive or graph. Import and the loading half of Serialize both build
 * a separate QPowerData and move it into this one as their last step, so a failure on the way
 * changes nothing. The list follows from the set-up alone, through the channel that Import
 * activated. UnstorableText asks the three spectra in turn for a band the archive would not take
 * back.
 */
#include "platform/meastool/QPowerData.h"

#include <utility>

#include <algorithm>

#include <QLocale>

#include "platform/framework/archive/CArchive.h"
#include "platform/meastool/IGraphWindows.h"
#include "platform/meastool/QMeasCtrlData.h"

// The 1 here belongs to the class registration; Serialize writes and checks its own number,
// kPowerDataSchema.
IMPLEMENT_SERIAL(QPowerData, CObject, CRuntimeClass::VERSIONABLE_SCHEMA | 1)

namespace {

constexpr WORD kPowerDataSchema = 1;

// Bands that carry only a status do not count here, whereas IsEmpty treats such a spectrum as
// filled.
bool hasAnyValue(const QSpectrum& s)
{
    for (int b = 0; b < s.GetNumOfFreq(); ++b)
        if (s.HasValue(b))
            return true;
    return false;
}

// Primary, with every band it lacks (no value flag, or not measured while the secondary
// was) taken from the secondary.
QSpectrum merge(const QSpectrum& prim, const QSpectrum& sec)
{
    QSpectrum r = prim;
    // On different band scales the same index is another frequency, so nothing can be filled in
    // and the primary stays as it is.
    if (sec.GetFilter() != prim.GetFilter())
        return r;
    for (int b = 0; b < r.GetNumOfFreq(); ++b) {
        const BYTE ps = prim.GetMeasStatus(b);
        const BYTE ss = sec.GetMeasStatus(b);
        // A primary of 1.2 s without the measured flag gives way to a secondary of 1.3 s that has
        // it; if neither has it, the primary stays.
        const bool primLacks = !prim.HasValue(b) || (ps & QSpectrum::MS_NOVALUE)
                               || (!(ps & QSpectrum::MS_MEASURED) && (ss & QSpectrum::MS_MEASURED));
        if (primLacks && sec.HasValue(b)) {
            r.InsertSpecLine(b, sec.GetSpecLine(b), sec.GetAvrCnt(b), ss);
            // Has to follow InsertSpecLine, which clears the deviation of the band.
            r.SetSD(b, sec.GetSD(b));
        }
    }
    return r;
}

} // namespace

QPowerData::QPowerData(int filter)
    : m_Spectrum(QSpectrum::TYPE_LEVEL, filter),
      m_CorrSpectrum(QSpectrum::TYPE_LEVEL, filter),
      m_SNSpectrum(QSpectrum::TYPE_LEVEL, filter)
{
}

int QPowerData::Import(const QMeasCtrlData& data, int channel, int reverbImport)
{
    if (channel != 1 && channel != 2)
        return -1;
    const CMeasSetup& setup = data.MeasSetup();
    QSpectrum spectrum;
    if (setup.IsReverb()) {
        const QSpectrum prim = data.GetSpecPrim(channel);
        const QSpectrum sec = data.GetSpecSec(channel);
        // A spectrum of another type counts as missing even when its bands have values.
        const bool hasPrim = prim.GetType() == QSpectrum::TYPE_REVERB && hasAnyValue(prim);
        const bool hasSec = sec.GetType() == QSpectrum::TYPE_REVERB && hasAnyValue(sec);
        if (!hasPrim && !hasSec)
            return -1;
        if (reverbImport == REVERB_PRIMARY)
            spectrum = hasPrim ? prim : sec;
        else if (reverbImport == REVERB_SECONDARY)
            spectrum = hasSec ? sec : prim;
        else
            spectrum = hasPrim && hasSec ? merge(prim, sec) : hasPrim ? prim : sec;
        spectrum.SetType(QSpectrum::TYPE_REVERB);
    } else {
        spectrum = data.GetSpecLeq(channel);
        if (!hasAnyValue(spectrum))
            return -1;
        spectrum.SetType(QSpectrum::TYPE_LEVEL);
    }
    QString title = data.GetSpecTitle(channel);
    if (title.isEmpty())
        title = data.GetTitle();
    spectrum.SetTitle(title);
    spectrum.SetStatus(QSpectrum::STATUS_INCLUDED);

    // The filter is read here, before spectrum is moved from further down.
    QPowerData d(spectrum.GetFilter());
    d.m_MeasSetup = setup;
    d.m_MeasSetup.SetActivateChannel(channel);
    d.m_Spectrum = std::move(spectrum);
    d.m_Time = data.GetTime();
    d.m_aText = data.GetEquipmentArray();
    // The curve settings belong to this data set and not to the measurement; without these three
    // lines the final assignment would set them back to 0.
    d.m_nLineStyle = m_nLineStyle;
    d.m_nLineWidth = m_nLineWidth;
    d.m_nLineColor = m_nLineColor;
    *this = std::move(d);
    return 0;
}

int QPowerData::ListIdFor(int mode, int description)
{
    switch (mode) {
    case CMeasSetup::MODE_SURFACE:
        return LIST_SURFACE;
    case CMeasSetup::MODE_REFSOURCE:
        return LIST_RSS;
    case CMeasSetup::MODE_REVERB:
    case CMeasSetup::MODE_REVERB_MIM:
        return description == 3 ? LIST_REVERB : LIST_NONE;
    case CMeasSetup::MODE_BACKGROUND:
        return LIST_BACKGROUND;
    case CMeasSetup::MODE_WORKSTATION:
        return LIST_WORKSTATION;
    default:
        return LIST_NONE;
    }
}

int QPowerData::GetListDescription() const
{
    return m_MeasSetup.GetDescription(m_MeasSetup.IsChannelActivated(2) ? 2 : 1);
}

int QPowerData::GetListId() const
{
    return ListIdFor(m_MeasSetup.GetMeasurementMode(), GetListDescription());
}

QString QPowerData::ExportText(const QString& sep) const
{
    const QString eol = QStringLiteral("\r\n");
    // Fetched once, so that all three spectra are written with the same decimal sign.
    const QString dp = QLocale().decimalPoint();
    QString t = QStringLiteral("Measurement") + sep + m_Spectrum.GetTitle() + eol;
    t += QStringLiteral("Time") + sep + DateToStr(m_Time, true) + eol;
    t += m_MeasSetup.ExportText(sep);
    t += eol;
    t += m_Spectrum.ExportText(QStringLiteral("Measured"), sep, dp);
    t += m_CorrSpectrum.ExportText(QStringLiteral("Correction"), sep, dp);
    t += m_SNSpectrum.ExportText(QStringLiteral("S/N"), sep, dp);
    return t;
}

void QPowerData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The loading half reads the same items in the same order; a change to one needs the same
        // change in the other.
        ar << kPowerDataSchema;
        m_MeasSetup.Serialize(ar);
        m_Spectrum.Serialize(ar);
        m_CorrSpectrum.Serialize(ar);
        m_SNSpectrum.Serialize(ar);
        ar.WriteTexts(m_aText);
        WriteTime(ar, m_Time);
        ar << static_cast<LONG>(m_nLineStyle) << static_cast<LONG>(m_nLineWidth)
           << static_cast<LONG>(m_nLineColor);
        return;
    }

    WORD schema = 0;
    ar >> schema;
    if (schema != kPowerDataSchema)
        ar.ThrowSchema(QStringLiteral("QPowerData"), schema);
    QPowerData d;
    d.m_MeasSetup.Serialize(ar);
    d.m_Spectrum.Serialize(ar);
    d.m_CorrSpectrum.Serialize(ar);
    d.m_SNSpectrum.Serialize(ar);
    d.m_aText = ar.ReadTexts();
    d.m_Time = ReadTime(ar);
    LONG style = 0, width = 0, color = 0;
    ar >> style >> width >> color;
    // Curve settings index the graph's tables: kept within them.
    d.m_nLineStyle = std::clamp<LONG>(style, 0, MaxLineStyle);
    // Settings out of range do not fail the load: a stored width of 9 becomes 4, one of -1 becomes
    // 0.
    d.m_nLineWidth = std::clamp<LONG>(width, 0, MaxLineWidth);
    d.m_nLineColor = std::clamp<LONG>(color, 0, MaxLineColor);
    *this = std::move(d);
}

QString QPowerData::UnstorableText() const
{
    const std::pair<const QSpectrum*, const char*> spectra[] = {
        {&m_Spectrum, "its measured spectrum"}, {&m_CorrSpectrum, "its correction spectrum"},
        {&m_SNSpectrum, "its signal-to-noise spectrum"}};
    for (const auto& [spectrum, name] : spectra) {
        // Stops at the first spectrum that has something to report, so a later one shows up only
        // once this is mended.
        const QString what = spectrum->UnstorableText();
        if (!what.isEmpty())
            return QLatin1String(name) + QStringLiteral(" holds ") + what;
    }
    return QString();
}

void QPowerData::ShowGraph(const QString& title, int lower, int upper, bool bMeasurement) const
{
    // With no graph windows installed the call does nothing.
    if (IGraphWindows* windows = GetGraphWindows())
        windows->ShowPowerData(*this, title, lower, upper, bMeasurement);
}
