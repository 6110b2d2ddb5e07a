/*
 * Decides between the primary and secondary reverberation result, either for two finished spectra
 * (Choose) or for the function index of a period (FunctionIndex). Merge is shared by Choose and by
 * callers that read the two results themselves.
 */
#include "analysis/model/readers/CReverbImport.h"

#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"

CReverbImport::CReverbImport(int nSetting)
    : m_nSetting(nSetting == primary || nSetting == secondary ? nSetting : automatic)
{
}

bool CReverbImport::Choose(const QSpectrum& t30, const QSpectrum& t20, QSpectrum* pResult) const
{
    const bool has30 = t30.GetType() == QSpectrum::TYPE_REVERB;
    const bool has20 = t20.GetType() == QSpectrum::TYPE_REVERB;
    if (!has30 && !has20)
        return false;
    if (has30 && has20) {
        if (m_nSetting == primary) {
            *pResult = t30;
        } else if (m_nSetting == secondary) {
            *pResult = t20;
        } else {
            *pResult = t30;
            Merge(*pResult, t20);
        }
    } else {
        *pResult = has30 ? t30 : t20;
    }
    return true;
}

void CReverbImport::Merge(QSpectrum& primary, const QSpectrum& secondary)
{
    const int last = primary.GetUpperFreq();
    for (int band = primary.GetLowerFreq(); band <= last; ++band) {
        const BYTE p = primary.GetMeasStatus(band);
        const BYTE s = secondary.GetMeasStatus(band);
        const bool noValue = (p & QSpectrum::MS_NOVALUE) != 0;
        // A primary band that has a value but lacks the measured bit, such as a purely overloaded
        // one, gives way to a measured secondary band.
        const bool betterMeasured = !(p & QSpectrum::MS_MEASURED) && (s & QSpectrum::MS_MEASURED);
        if (!noValue && !betterMeasured)
            continue;
        // The status and count passed here are placeholders; the next two calls put in those of
        // the secondary, which may itself have no value.
        primary.InsertSpecLine(band, secondary.GetSpecLine(band), 1, QSpectrum::MS_MEASURED);
        primary.SetMeasStatus(band, s);
        primary.SetAvrCnt(band, secondary.GetAvrCnt(band));
    }
}

int CReverbImport::FunctionIndex(int nFunctions, bool bSingleIsPrimary)
{
    if (nFunctions > 1)
        return WantsSecondary() ? 1 : 0;
    // The single function is the one asked for: nothing to say.
    if (IsAutomatic() || m_bShown || bSingleIsPrimary != WantsSecondary())
        return 0;
    // Reached when, say, the secondary is asked for and the only function is the primary. The
    // texts have to be registered before LoadString looks them up.
    RegisterStrings();
    AfxMessageBox(LoadString(bSingleIsPrimary ? IDS_NO_SECONDARY : IDS_NO_PRIMARY), MB_OK);
    m_bShown = true;
    return 0;
}

void CReverbImport::RegisterStrings()
{
    CStringTable::Register({
        {IDS_NO_PRIMARY, "The primary is not available, you get the secondary"},
        {IDS_NO_SECONDARY, "The secondary is not available, you get the primary"},
    });
}
