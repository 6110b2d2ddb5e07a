/*
 * Turns a spectrum's levels into texts and back. Load keeps a second copy of the texts in
 * m_loaded, and Apply compares against it to find the bands to write. Apply reads all texts before
 * it writes the first level, so a refusal leaves the spectrum as it was.
 */
#include "analysis/app/options/CSpectrumEditValues.h"

#include <QList>

#include "platform/framework/strings/CNumberText.h"
#include "platform/meastool/QSpectrum.h"

void CSpectrumEditValues::Load(const QSpectrum& spectrum)
{
    m_nFilter = spectrum.GetFilter();
    m_texts.clear();
    for (int band = 0; band < spectrum.GetNumOfFreq(); ++band)
        m_texts.append(spectrum.HasValue(band) ? CNumberText::ToDisplay(spectrum.GetSpecLine(band), 1) : QString());
    m_loaded = m_texts;
}

const ValueLimits::Range& CSpectrumEditValues::Limits() { return ValueLimits::Of(ValueLimits::Quantity::Level); }

int CSpectrumEditValues::Apply(QSpectrum& spectrum, ValueLimits::TypedValue* pRefused) const
{
    QList<double> values;
    for (int band = 0; band < m_texts.size(); ++band) {
        // 0 dB is a level here, as it always was.
        const ValueLimits::TypedValue typed = ValueLimits::ReadTyped(m_texts[band], Limits(), false);
        if (typed.Refused()) {
            if (pRefused)
                *pRefused = typed;
            return band;
        }
        values.append(typed.kind == ValueLimits::TypedValue::Value ? typed.value : NO_VALUE);
    }
    for (int band = 0; band < values.size() && band < spectrum.GetNumOfFreq(); ++band) {
        // An untouched 63.47 is shown as 63.5; skipping it keeps the stored 63.47.
        if (band < m_loaded.size() && m_texts[band].trimmed() == m_loaded[band])
            continue;
        // A cleared text removes the level by writing NO_VALUE, while a typed level is marked as
        // manual.
        if (values[band] == NO_VALUE)
            spectrum.InsertSpecLine(band, NO_VALUE, 0, 0);
        else
            spectrum.InsertSpecLine(band, values[band], 1, QSpectrum::MS_MANUAL);
    }
    return -1;
}
