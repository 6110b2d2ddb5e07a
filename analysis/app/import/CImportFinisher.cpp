/*
 * Takes the data sets of one file through a fixed row of tests into a project. AddChannel and
 * AddPeriod both run fitOrCount, for the level limits and the band scale, and then add, which
 * checks that the values can be stored and hands the data over; the channel route puts the user's
 * corrections in between. A refusal raises the counter of its reason, and ReportLeftOut words the
 * counters, so it belongs after the last data set. FitBandScale runs the scale step alone and
 * reports at once instead of counting.
 */
#include "analysis/app/import/CImportFinisher.h"

#include <algorithm>
#include <utility>

#include <QStringList>

#include "analysis/app/import/CImportContext.h"
#include "analysis/app/import/ImportStrings.h"
#include "analysis/app/workspace/CTreeDlg.h"
#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/prompts/CPromptService.h"
#include "analysis/model/document/ValueLimits.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QPowerData.h"

CImportFinisher::CImportFinisher(const CImportContext& context) : m_context(context)
{
    ImportStrings::Register();
}

namespace {

// The first measured level beyond the tables' limits, named; empty when there is none.
// Such a level is no measurement, and its octave can be infinite (8.5e25 dB in one third
// makes an octave of inf, which the member reader refuses).
QString levelBeyondLimits(const QPowerData& data)
{
    const QSpectrum& s = data.m_Spectrum;
    // The limits are those of levels; a spectrum of another type passes without a look at its
    // values.
    if (s.GetType() != QSpectrum::TYPE_LEVEL)
        return QString();
    const ValueLimits::Range& range = ValueLimits::Of(ValueLimits::Quantity::Level);
    for (int band = 0; band < s.GetNumOfFreq(); ++band)
        if (s.HasValue(band) && !range.Holds(s.GetSpecLine(band)))
            return QStringLiteral("the level %1 dB in the %2 Hz band lies beyond the limits, %3")
                .arg(QString::number(s.GetSpecLine(band)), QString::number(BandTable::Frequency(band, s.GetFilter()), 'g', 6),
                     range.Text());
    return QString();
}

} // namespace

CImportFinisher::Fit CImportFinisher::fitBandScale(CVantoraDoc& doc, QPowerData& data, bool bFold, bool bAsk,
                                                   QString* pWhat) const
{
    const int nProject = doc.GetFilter();
    const int nData = data.m_Spectrum.GetFilter();
    if (nData == nProject)
        return Fit::fits;
    // Equal scales have returned above, so the project is in 1/3 octaves here, and one octave
    // value cannot be split back into its thirds.
    if (nData == QSpectrum::FILTER_OCTAVE)
        return Fit::octave;
    // A Yes is stored in the project and so holds for its later data sets and files. A No is not
    // stored here; fitOrCount remembers it for the finisher's file through m_bDeclined.
    if (!doc.m_ReportInfo.m_bConvertToOctave) {
        if (!bAsk || !m_context.AskYesNo(LoadString(ImportStrings::IDS_CONVERT_TO_OCTAVE)))
            return Fit::declined;
        doc.m_ReportInfo.m_bConvertToOctave = 1;
    }
    // This must come before the scale changes and before m_CorrSpectrum is replaced below, or the
    // correction would be lost to the converted levels.
    if (bFold && data.m_Spectrum.GetType() == QSpectrum::TYPE_LEVEL)
        data.m_Spectrum = data.m_Spectrum.AddCorrection(data.m_CorrSpectrum);
    data.m_Spectrum.SetFilter(QSpectrum::FILTER_OCTAVE);
    // This spectrum is not converted but replaced by a new one, as is the correction spectrum
    // next, so that all three are on the octave scale.
    data.m_SNSpectrum = QSpectrum(QSpectrum::TYPE_LEVEL, QSpectrum::FILTER_OCTAVE);
    data.m_CorrSpectrum = QPowerData(QSpectrum::FILTER_OCTAVE).m_CorrSpectrum;
    // A project holding it would be saved into a member that never opens again.
    *pWhat = data.UnstorableText();
    return pWhat->isEmpty() ? Fit::fits : Fit::unstorable;
}

bool CImportFinisher::FitBandScale(CVantoraDoc& doc, QPowerData& data, bool bFold) const
{
    QString sWhat;
    // data is changed in place, so after Fit::unstorable it is already converted. A declined
    // question gets no message, as the user has just answered it.
    const Fit fit = fitBandScale(doc, data, bFold, true, &sWhat);
    if (fit == Fit::octave)
        m_context.ReportFailure(LoadString(ImportStrings::IDS_OCTAVE_BLOCK));
    if (fit == Fit::unstorable)
        m_context.ReportFailure(CStringTable::Format(ImportStrings::IDS_NOT_HOLDABLE, data.m_Spectrum.GetTitle(), sWhat));
    return fit == Fit::fits;
}

void CImportFinisher::AddUserCorrections(QPowerData& data, int nChannel, const CAppSettings& settings, int nFilter)
{
    if (data.m_Spectrum.GetType() != QSpectrum::TYPE_LEVEL)
        return;
    QSpectrum& corr = data.m_CorrSpectrum;
    // Several entries may name the same channel; their values add up.
    for (int k = 0; k < CAppSettings::kCorrections; ++k) {
        if (int(settings.m_aCorrChannel[k]) != nChannel)
            continue;
        const QSpectrum& add = nFilter == QSpectrum::FILTER_OCTAVE ? settings.m_aCorrSpecOct[k] : settings.m_aCorrSpec[k];
        // Band indexes stand for other frequencies on another scale, so spectra of different
        // scales must not be added line by line.
        if (add.GetFilter() != corr.GetFilter())
            continue;
        for (int band = 0; band < corr.GetNumOfFreq(); ++band) {
            if (!add.HasValue(band))
                continue;
            // A band with a correction of 2.0 and a user value of 1.5 ends at 3.5; without a
            // correction it ends at 1.5.
            const double sum = add.GetSpecLine(band) + (corr.HasValue(band) ? corr.GetSpecLine(band) : 0.0);
            corr.InsertSpecLine(band, sum, 1, QSpectrum::MS_MEASURED);
        }
    }
}

// The result is false in every case, so that callers can return it directly as their own refusal.
bool CImportFinisher::leaveOutBeyond(const QPowerData& data, const QString& sWhat)
{
    ++m_aLeftOut[reasonBeyondLimits];
    m_aBeyond.append(QStringLiteral("\"%1\": %2").arg(data.m_Spectrum.GetTitle(), sWhat));
    return false;
}

bool CImportFinisher::fitOrCount(CVantoraDoc& doc, QPowerData& data, bool bFold)
{
    // Counted before the tests, so that refused data sets are part of the total the message gives.
    ++m_nGiven;
    if (const QString sWhat = levelBeyondLimits(data); !sWhat.isEmpty())
        return leaveOutBeyond(data, sWhat);
    QString sWhat;
    // After a first No, bAsk is false: further data that needs converting comes back as declined
    // without a question and is still counted.
    switch (fitBandScale(doc, data, bFold, !m_bDeclined, &sWhat)) {
    case Fit::fits: return true;
    case Fit::octave: ++m_aLeftOut[reasonOctave]; return false;
    case Fit::declined:
        m_bDeclined = true;
        ++m_aLeftOut[reasonNotConverted];
        return false;
    case Fit::unstorable: return leaveOutBeyond(data, sWhat);
    }
    return false;
}

bool CImportFinisher::add(CVantoraDoc& doc, QPowerData&& data, bool bCheckDuplicate)
{
    // Its corrections included, every band must store, or the saved project would not
    // open again.
    if (const QString sWhat = data.UnstorableText(); !sWhat.isEmpty())
        return leaveOutBeyond(data, sWhat);
    // Worked out before data is moved away below. Its distance from LIST_SURFACE is the index into
    // m_aUnshown (122 gives 0, 127 gives 5), so a list id beyond 127 needs a larger array.
    const int nListId = doc.IsMultiplot() ? CVantoraDoc::LIST_MULTIPLOT
                                          : QPowerData::ListIdFor(data.m_MeasSetup.GetMeasurementMode(),
                                                                  data.GetListDescription());
    // A data set the project refuses is counted as left out.
    if (doc.AddMeasurement(std::move(data), bCheckDuplicate) == 0) {
        // In the project, but out of the user's sight.
        if (!doc.ShownLists().contains(nListId))
            ++m_aUnshown[size_t(nListId - CVantoraDoc::LIST_SURFACE)];
        return true;
    }
    // The reason is inferred from the kind of project, not from what AddMeasurement returned; a
    // new ground for refusal would need its own test here.
    ++m_aLeftOut[doc.IsMultiplot() ? reasonListFull : reasonNoList];
    return false;
}

bool CImportFinisher::AddChannel(CVantoraDoc& doc, QPowerData data, int nChannel)
{
    // The scale first, so that the corrections of the project's scale reach converted data.
    if (!fitOrCount(doc, data, true))
        return false;
    AddUserCorrections(data, nChannel, m_context.Settings(), doc.GetFilter());
    return add(doc, std::move(data), true);
}

bool CImportFinisher::AddPeriod(CVantoraDoc& doc, QPowerData data)
{
    // The scale step must succeed before add runs, since add gives the data away.
    return fitOrCount(doc, data, false) && add(doc, std::move(data), false);
}

void CImportFinisher::CountLeftOut(Reason reason, int nCount)
{
    // Both counters rise together, which keeps the message's figures consistent: 8 data sets added
    // and 2 counted here read as 2 left out of 10. A count of 0 changes nothing.
    m_nGiven += nCount;
    m_aLeftOut[reason] += nCount;
}

int CImportFinisher::KeptUnshown() const
{
    int n = 0;
    for (int count : m_aUnshown)
        n += count;
    return n;
}

int CImportFinisher::LeftOut() const
{
    int n = 0;
    for (int count : m_aLeftOut)
        n += count;
    return n;
}

QString CImportFinisher::LeftOutText(const QString& sPath) const
{
    QStringList lines;
    // These two explanations appear once each, however many data sets they concern; the counts
    // follow further down.
    if (m_aLeftOut[reasonOctave] > 0)
        lines.append(LoadString(ImportStrings::IDS_OCTAVE_BLOCK));
    if (m_aLeftOut[reasonListFull] > 0)
        lines.append(LoadString(ImportStrings::IDS_MULTIPLOT_FULL));
    lines.append(CStringTable::Format(ImportStrings::IDS_LEFT_OUT, LeftOut(), m_nGiven, sPath));
    // Indexed by Reason, so the order must match the enum, and a new reason needs its text at the
    // same position.
    constexpr UINT kReasonTexts[kReasons] = {ImportStrings::IDS_LEFT_OCTAVE,      ImportStrings::IDS_LEFT_NOT_CONVERTED,
                                             ImportStrings::IDS_LEFT_NO_LIST,     ImportStrings::IDS_LEFT_LIST_FULL,
                                             ImportStrings::IDS_LEFT_NO_SPECTRUM, ImportStrings::IDS_LEFT_NO_CHANNEL,
                                             ImportStrings::IDS_LEFT_BEYOND_LIMITS};
    for (int r = 0; r < kReasons; ++r)
        if (m_aLeftOut[r] > 0)
            lines.append(CStringTable::Format(kReasonTexts[r], m_aLeftOut[r]));
    // Each by its title and value, the first ten of a file that holds more.
    constexpr qsizetype kNamed = 10;
    for (qsizetype i = 0; i < std::min(kNamed, m_aBeyond.size()); ++i)
        lines.append(QStringLiteral("  ") + m_aBeyond[i]);
    // With 12 entries, ten are named and the last line reads "... and 2 more".
    if (m_aBeyond.size() > kNamed)
        lines.append(QStringLiteral("  ... and %1 more").arg(m_aBeyond.size() - kNamed));
    if (KeptUnshown() > 0)
        lines.append(unshownText(sPath));
    return lines.join(QLatin1Char('\n'));
}

// Turns the array index back into a list id: index 2 is LIST_SURFACE + 2, that is 124. Used alone
// or as the end of LeftOutText.
QString CImportFinisher::unshownText(const QString& sPath) const
{
    QStringList lines{CStringTable::Format(ImportStrings::IDS_KEPT_UNSHOWN, KeptUnshown(), m_nGiven, sPath)};
    // Each list by the name that its table node bears where the tree shows it.
    for (size_t i = 0; i < m_aUnshown.size(); ++i)
        if (m_aUnshown[i] > 0)
            lines.append(CStringTable::Format(ImportStrings::IDS_KEPT_IN_LIST, m_aUnshown[i],
                                              CTreeDlg::GetListName(CVantoraDoc::LIST_SURFACE + int(i))));
    return lines.join(QLatin1Char('\n'));
}

bool CImportFinisher::ReportLeftOut(const QString& sPath) const
{
    // This notice goes straight to AfxMessageBox with the information icon, since the icon set for
    // failures does not apply to data that was kept.
    if (LeftOut() == 0) {
        // Nothing is lost: the user is told where the data sets are.
        if (KeptUnshown() > 0)
            AfxMessageBox(unshownText(sPath), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    m_context.ReportFailure(LeftOutText(sPath));
    return true;
}
