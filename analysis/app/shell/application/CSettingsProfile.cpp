/*
 * Copies the settings between the profile and the structures that hold them in memory. Load and
 * Save are mirror images: each entry is read and written under the same section and key, so a
 * change to a key name on one side must be made on the other too. Small helpers bind a profile to
 * one section, and the spectra and report defaults are handed to their own classes. Load replaces
 * missing entries by defaults, while Save carries one success flag through all its writes and
 * brackets them in a batch.
 */
#include "analysis/app/shell/application/CSettingsProfile.h"

#include <climits>
#include <cmath>

#include "analysis/app/shell/application/AppStrings.h"
#include "analysis/app/shell/application/CShellSettings.h"
#include "analysis/app/options/CSpectrumProfile.h"
#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/document/CReportInfo.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/framework/strings/CStringTable.h"

namespace {

const QString kSettingsSection = QString::fromLatin1(CSettingsProfile::kSettings);
const QString kMultiplotSection = QString::fromLatin1(CSettingsProfile::kMultiplot);

// Builds the numbered key of one curve: "m_aLineColor" and 3 give "m_aLineColor #3".
QString curveKey(const char* name, int nCurve)
{
    return QStringLiteral("%1 #%2").arg(QLatin1String(name)).arg(nCurve);
}

// Reads the values of one section; flags are true for any value other than 0.
class ReaderSettingsProfile {
public:
    ReaderSettingsProfile(const CProfile& profile, const QString& section) : m_profile(profile), m_section(section) {}
    int Int(const QString& key, int nDefault) const { return m_profile.GetProfileInt(m_section, key, nDefault); }
    // The default travels as 1 or 0 through the integer read, so a stored 2 or -1 also counts as
    // true.
    bool Flag(const QString& key, bool bDefault) const { return Int(key, bDefault ? 1 : 0) != 0; }
    QString Text(const QString& key, const QString& sDefault = QString()) const
    {
        return m_profile.GetProfileString(m_section, key, sDefault);
    }

private:
    // Held by reference, so the profile must outlive the reader.
    const CProfile& m_profile;
    QString m_section;
};

// Writes the values of one section and remembers whether every write succeeded.
class Writer {
public:
    Writer(CProfile& profile, const QString& section, bool& ok) : m_profile(profile), m_section(section), m_ok(ok) {}
    // The &= evaluates its right side even when m_ok is already false, so one failed write does
    // not keep the later ones from being tried. Writing this with && would skip them.
    void Int(const QString& key, int nValue) { m_ok &= m_profile.WriteProfileInt(m_section, key, nValue); }
    void Flag(const QString& key, bool bValue) { Int(key, bValue ? 1 : 0); }
    void Text(const QString& key, const QString& sValue) { m_ok &= m_profile.WriteProfileString(m_section, key, sValue); }

private:
    CProfile& m_profile;
    QString m_section;
    // The caller's flag, not a copy: several writers and the direct writes in Save report into the
    // same one.
    bool& m_ok;
};

// Accepts only the stored values 1 and 2. Anything else, such as 0 for a missing entry, 3 or -1,
// becomes corrNone, so a damaged profile cannot bring in an unknown selection.
UINT channelSelection(int nStored)
{
    return nStored == 1 || nStored == 2 ? UINT(nStored) : UINT(CAppSettings::corrNone);
}

// Both page setups share one section, so each key carries the setup's name in front, as in
// "m_PageSetup_Result.m_nTopMargin". nTop and nLeft are the margins used when no entry exists;
// header and footer texts default to empty.
void readPageSetup(const ReaderSettingsProfile& r, const QString& name, int nTop, int nLeft, CPageSetup& page)
{
    const QString p = name + QLatin1Char('.');
    page.m_bPrintLegend = r.Flag(p + QStringLiteral("m_bPrintLegend"), false);
    page.m_nTopMargin = r.Int(p + QStringLiteral("m_nTopMargin"), nTop);
    page.m_nLeftMargin = r.Int(p + QStringLiteral("m_nLeftMargin"), nLeft);
    page.m_sHeaderRight = r.Text(p + QStringLiteral("m_sHeaderRight"));
    page.m_sHeaderLeft = r.Text(p + QStringLiteral("m_sHeaderLeft"));
    page.m_sHeaderCenter = r.Text(p + QStringLiteral("m_sHeaderCenter"));
    page.m_sFooterRight = r.Text(p + QStringLiteral("m_sFooterRight"));
    page.m_sFooterLeft = r.Text(p + QStringLiteral("m_sFooterLeft"));
    page.m_sFooterCenter = r.Text(p + QStringLiteral("m_sFooterCenter"));
}

void writePageSetup(Writer& w, const QString& name, const CPageSetup& page)
{
    const QString p = name + QLatin1Char('.');
    w.Flag(p + QStringLiteral("m_bPrintLegend"), page.m_bPrintLegend);
    w.Int(p + QStringLiteral("m_nTopMargin"), page.m_nTopMargin);
    w.Int(p + QStringLiteral("m_nLeftMargin"), page.m_nLeftMargin);
    w.Text(p + QStringLiteral("m_sHeaderRight"), page.m_sHeaderRight);
    w.Text(p + QStringLiteral("m_sHeaderLeft"), page.m_sHeaderLeft);
    w.Text(p + QStringLiteral("m_sHeaderCenter"), page.m_sHeaderCenter);
    w.Text(p + QStringLiteral("m_sFooterRight"), page.m_sFooterRight);
    w.Text(p + QStringLiteral("m_sFooterLeft"), page.m_sFooterLeft);
    w.Text(p + QStringLiteral("m_sFooterCenter"), page.m_sFooterCenter);
}

void readCorrections(const CProfile& profile, CAppSettings& s)
{
    const QString untitled = LoadString(AFX_IDS_UNTITLED);
    // One channel selection per slot for both scales: the octave section's is kept.
    for (int nFilter : {0, 1}) {
        for (int k = 0; k < CAppSettings::kCorrections; ++k) {
            const QString section = CSpectrumProfile::CorrectionSection(nFilter, k);
            // The pass for 1 runs last and overwrites what the pass for 0 read into the same slot,
            // so the order of the two filters matters.
            s.m_aCorrChannel[k] = channelSelection(profile.GetProfileInt(section, QStringLiteral("Channel Selection"), 0));
            QSpectrum& spectrum = nFilter == QSpectrum::FILTER_THIRD ? s.m_aCorrSpec[k] : s.m_aCorrSpecOct[k];
            // The spectrum is replaced by a new one of the right scale before the read, so no
            // earlier contents of the settings remain in it.
            spectrum = QSpectrum(QSpectrum::TYPE_LEVEL, nFilter);
            CSpectrumProfile::Read(profile, section, untitled, spectrum);
        }
    }
}

void writeCorrections(CProfile& profile, const CAppSettings& s, bool& ok)
{
    for (int nFilter : {0, 1}) {
        for (int k = 0; k < CAppSettings::kCorrections; ++k) {
            const QString section = CSpectrumProfile::CorrectionSection(nFilter, k);
            // The slot's one selection goes into the sections of both scales. They therefore agree
            // after a save, and it makes no difference which of them is read last.
            ok &= profile.WriteProfileInt(section, QStringLiteral("Channel Selection"), int(s.m_aCorrChannel[k]));
            ok &= CSpectrumProfile::Write(profile, section, nFilter == QSpectrum::FILTER_THIRD ? s.m_aCorrSpec[k] : s.m_aCorrSpecOct[k]);
        }
    }
}

} // namespace

// Drops the fraction and keeps the result within the range of int: 60.9 gives 60, -60.9 gives -60
// and 3e9 gives INT_MAX. NaN and both infinities give 0, not a limit.
int CSettingsProfile::WholeNumber(double dValue)
{
    if (!std::isfinite(dValue))
        return 0;
    // The limits are checked before the cast, because converting a double outside the range of int
    // is undefined in C++.
    const double d = std::trunc(dValue);
    if (d >= double(INT_MAX))
        return INT_MAX;
    if (d <= double(INT_MIN))
        return INT_MIN;
    return int(d);
}

void CSettingsProfile::Load(const CProfile& profile, const QString& sAppDir, CAppSettings& s,
                            CShellSettings& shell, CReportInfo& reportInfo)
{
    // The texts must be registered before LoadString is used for the titles below.
    RegisterAppStrings();
    const ReaderSettingsProfile set(profile, kSettingsSection);
    s.m_nReverbImport = set.Int(QStringLiteral("m_nReverbImport"), CAppSettings::reverbAutomatic);

    readCorrections(profile, s);
    const QString refTitle = LoadString(IDS_CAL_REF_SOURCE);
    // The reference source follows the same pattern as the corrections: a new spectrum first, then
    // the read. Section 0 holds the third-octave values and section 1 the octave values.
    s.m_specCalRefSource = QSpectrum(QSpectrum::TYPE_LEVEL, QSpectrum::FILTER_THIRD);
    CSpectrumProfile::Read(profile, CSpectrumProfile::RefSourceSection(0), refTitle, s.m_specCalRefSource);
    s.m_specCalRefSourceOct = QSpectrum(QSpectrum::TYPE_LEVEL, QSpectrum::FILTER_OCTAVE);
    CSpectrumProfile::Read(profile, CSpectrumProfile::RefSourceSection(1), refTitle, s.m_specCalRefSourceOct);

    s.m_bExactRating = set.Flag(QStringLiteral("m_bExactRating"), false);
    s.m_bShiftedRefCurve = set.Flag(QStringLiteral("m_bShiftedRefCurve"), false);
    s.m_bBgnCorrection = set.Flag(QStringLiteral("m_bBgnCorrection"), false);
    s.m_bShowColCorrection = set.Flag(QStringLiteral("m_bShowColCorrection"), true);
    s.m_bShowColNumOfAvg = set.Flag(QStringLiteral("m_bShowColNumOfAvg"), true);
    s.m_bShowColSatus = set.Flag(QStringLiteral("m_bShowColSatus"), true);
    // The two numbers are the default top and left margins, in that order; they differ between the
    // measurement table and the result page.
    readPageSetup(set, QStringLiteral("m_PageSetup_MeasTab"), 30, 12, s.m_PageSetup_MeasTab);
    readPageSetup(set, QStringLiteral("m_PageSetup_Result"), 18, 13, s.m_PageSetup_Result);
    // The default depends on sAppDir only while nothing is stored. Save writes the folder in use,
    // so after a save the stored folder is read, even if sAppDir has changed.
    s.m_sTemplateDir = set.Text(QStringLiteral("m_sTemplateDir"), sAppDir + QStringLiteral("/Template"));
    s.m_bLaunchExcel = set.Flag(QStringLiteral("m_bLaunchExcel"), true);
    shell.m_sSkin = set.Text(QStringLiteral("m_sSkin"), QStringLiteral("Office XP"));
    s.m_nPopupWindow = set.Int(QStringLiteral("m_nPopupWindow"), CAppSettings::popupTestReport);
    shell.m_nWindowSize = set.Int(QStringLiteral("m_nWindowSize"), 0);

    reportInfo = CReportInfo(true);
    reportInfo.LoadProfile(profile, QLatin1String(CReportInfo::kProfileSection));

    // The fallback comes from a newly made CAppSettings, not from s, so a firm already held in s
    // does not survive a missing entry.
    s.m_sFirm = set.Text(QStringLiteral("m_sFirm"), CAppSettings().m_sFirm);

    const ReaderSettingsProfile mp(profile, kMultiplotSection);
    // The range and the maximum are doubles in memory but integers in the profile, so a fraction
    // does not survive a save and load: 62.5 comes back as 62.
    s.m_dMultiplotRange = mp.Int(QStringLiteral("m_dMultiplotRange"), 60);
    s.m_dMultiplotMax = mp.Int(QStringLiteral("m_dMultiplotMax"), 70);
    s.m_nMultiplotGraphType = mp.Int(QStringLiteral("m_nMultiplotGraphType"), 0);
    s.m_nMultiplotLineType = mp.Int(QStringLiteral("m_nMultiplotLineType"), 0);
    s.m_sGraphTitle = mp.Text(QStringLiteral("m_sGraphTitle"));
    s.m_sAxisTitle = mp.Text(QStringLiteral("m_sAxisTitle"));
    for (int i = 0; i < CAppSettings::kCurves; ++i) {
        s.m_aLineColor[i] = mp.Int(curveKey("m_aLineColor", i), 0);
        s.m_aLineStyle[i] = mp.Int(curveKey("m_aLineStyle", i), 0);
        s.m_aLineSize[i] = mp.Int(curveKey("m_aLineSize", i), 0);
    }
    s.m_bMultiplotAutoScale = mp.Flag(QStringLiteral("m_bMultiplotAutoScale"), true);

    // This entry belongs to "Settings", so it is read through set although the multiplot values
    // come just before it. The value is a bit set: 5 means boxes 0 and 2.
    shell.m_nPrintSelection = set.Int(QStringLiteral("m_nPrintSelection"), 0);
}

bool CSettingsProfile::Save(CProfile& profile, const CAppSettings& s, const CShellSettings& shell,
                            const CReportInfo& reportInfo)
{
    // Starts true and is only ever cleared by the &= steps, so the result is true only when every
    // step succeeded.
    bool ok = true;
    // There must be no early return between here and EndBatch, or the batch would stay open.
    profile.BeginBatch();
    Writer set(profile, kSettingsSection, ok);
    set.Int(QStringLiteral("m_nReverbImport"), s.m_nReverbImport);
    writeCorrections(profile, s, ok);
    ok &= CSpectrumProfile::Write(profile, CSpectrumProfile::RefSourceSection(0), s.m_specCalRefSource);
    ok &= CSpectrumProfile::Write(profile, CSpectrumProfile::RefSourceSection(1), s.m_specCalRefSourceOct);

    set.Flag(QStringLiteral("m_bExactRating"), s.m_bExactRating);
    set.Flag(QStringLiteral("m_bShiftedRefCurve"), s.m_bShiftedRefCurve);
    set.Flag(QStringLiteral("m_bBgnCorrection"), s.m_bBgnCorrection);
    set.Flag(QStringLiteral("m_bShowColCorrection"), s.m_bShowColCorrection);
    set.Flag(QStringLiteral("m_bShowColNumOfAvg"), s.m_bShowColNumOfAvg);
    set.Flag(QStringLiteral("m_bShowColSatus"), s.m_bShowColSatus);
    writePageSetup(set, QStringLiteral("m_PageSetup_MeasTab"), s.m_PageSetup_MeasTab);
    writePageSetup(set, QStringLiteral("m_PageSetup_Result"), s.m_PageSetup_Result);
    set.Text(QStringLiteral("m_sTemplateDir"), s.m_sTemplateDir);
    set.Flag(QStringLiteral("m_bLaunchExcel"), s.m_bLaunchExcel);
    set.Text(QStringLiteral("m_sSkin"), shell.m_sSkin);
    set.Int(QStringLiteral("m_nPopupWindow"), s.m_nPopupWindow);
    set.Int(QStringLiteral("m_nWindowSize"), shell.m_nWindowSize);

    // SaveProfile reports success as 0, unlike the other writes here, which return true. The
    // comparison binds tighter than &=, so it is the comparison's result that enters ok.
    ok &= reportInfo.SaveProfile(profile, QLatin1String(CReportInfo::kProfileSection)) == 0;
    set.Text(QStringLiteral("m_sFirm"), s.m_sFirm);

    Writer mp(profile, kMultiplotSection, ok);
    // These two go through WholeNumber because the writer takes an int; a plain conversion would
    // be undefined for NaN or very large values.
    mp.Int(QStringLiteral("m_dMultiplotRange"), WholeNumber(s.m_dMultiplotRange));
    mp.Int(QStringLiteral("m_dMultiplotMax"), WholeNumber(s.m_dMultiplotMax));
    mp.Int(QStringLiteral("m_nMultiplotGraphType"), s.m_nMultiplotGraphType);
    mp.Int(QStringLiteral("m_nMultiplotLineType"), s.m_nMultiplotLineType);
    mp.Text(QStringLiteral("m_sGraphTitle"), s.m_sGraphTitle);
    mp.Text(QStringLiteral("m_sAxisTitle"), s.m_sAxisTitle);
    mp.Flag(QStringLiteral("m_bMultiplotAutoScale"), s.m_bMultiplotAutoScale);
    for (int i = 0; i < CAppSettings::kCurves; ++i) {
        mp.Int(curveKey("m_aLineColor", i), s.m_aLineColor[i]);
        mp.Int(curveKey("m_aLineStyle", i), s.m_aLineStyle[i]);
        mp.Int(curveKey("m_aLineSize", i), s.m_aLineSize[i]);
    }
    set.Int(QStringLiteral("m_nPrintSelection"), shell.m_nPrintSelection);
    // Closing the batch can fail as well, so its result counts even when each single write
    // reported success.
    ok &= profile.EndBatch();
    return ok;
}
