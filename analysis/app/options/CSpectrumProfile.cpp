/*
 * Stores spectra in profile sections and reads them back. The section functions build a name from
 * the band scale and, for corrections, a slot; Write and Read then use the same keys under it, the
 * title and the band numbers.
 */
#include "analysis/app/options/CSpectrumProfile.h"

#include "analysis/model/document/ProjectCodes.h"
#include "platform/framework/strings/CNumberText.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/meastool/QSpectrum.h"

namespace {
QString scaleName(int nFilter)
{
    // Any filter other than FILTER_THIRD gets the 1/1 octave name.
    return nFilter == QSpectrum::FILTER_THIRD ? QStringLiteral("Spec 1/3 oct") : QStringLiteral("Spec 1/1 oct");
}
} // namespace

QString CSpectrumProfile::CorrectionSection(int nFilter, int nSlot)
{
    return QStringLiteral("Corrections\\%1\\CorrSpec #%2").arg(scaleName(nFilter)).arg(nSlot);
}

QString CSpectrumProfile::RefSourceSection(int nFilter)
{
    return QStringLiteral("Cal Ref Source\\") + scaleName(nFilter);
}

QString CSpectrumProfile::LevelText(double dLevel)
{
    if (!HasValue(dLevel))
        return QString::fromLatin1(kMissingLevel);
    return CNumberText::ToStorage(dLevel);
}

void CSpectrumProfile::Read(const CProfile& profile, const QString& sSection, const QString& sDefaultTitle,
                            QSpectrum& spectrum)
{
    spectrum.SetTitle(profile.GetProfileString(sSection, QStringLiteral("Title"), sDefaultTitle));
    // Old levels go first, since the loop skips bands without a stored level and they would keep
    // their previous one.
    spectrum.RemoveAll();
    for (int band = 0; band < kStoredBands; ++band) {
        const QString text = profile.GetProfileString(sSection, QString::number(band));
        const double dLevel = CNumberText::FromStorage(text, NO_VALUE);
        if (HasValue(dLevel))
            spectrum.InsertSpecLine(band, dLevel, 1, QSpectrum::MS_MEASURED);
    }
}

bool CSpectrumProfile::Write(CProfile& profile, const QString& sSection, const QSpectrum& spectrum)
{
    bool ok = profile.WriteProfileString(sSection, QStringLiteral("Title"), spectrum.GetTitle());
    // Missing levels are written too, so they replace an older level in the profile. The &= still
    // calls the write after a failure, so the remaining bands are stored and the result is false.
    for (int band = 0; band < kStoredBands; ++band)
        ok &= profile.WriteProfileString(sSection, QString::number(band), LevelText(spectrum.GetSpecLine(band)));
    return ok;
}
