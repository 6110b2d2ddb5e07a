#include "analysis/app/import/CImportFinisher.h"

#include "analysis/app/import/CImportContext.h"
#include "analysis/app/import/ImportStrings.h"
#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QPowerData.h"

CImportFinisher::CImportFinisher(const CImportContext& context) : m_context(context)
{
    ImportStrings::Register();
}

bool CImportFinisher::FitBandScale(CVantoraDoc& doc, QPowerData& data, bool bFold) const
{
    const int nProject = doc.GetFilter();
    const int nData = data.m_Spectrum.GetFilter();
    if (nData == nProject)
        return true;
    if (nData == QSpectrum::FILTER_OCTAVE) {
        m_context.ReportFailure(LoadString(ImportStrings::IDS_OCTAVE_BLOCK));
        return false;
    }
    if (!doc.m_ReportInfo.m_bConvertToOctave) {
        if (!m_context.AskYesNo(LoadString(ImportStrings::IDS_CONVERT_TO_OCTAVE)))
            return false;
        doc.m_ReportInfo.m_bConvertToOctave = 1;
    }
    if (bFold && data.m_Spectrum.GetType() == QSpectrum::TYPE_LEVEL)
        data.m_Spectrum = data.m_Spectrum.AddCorrection(data.m_CorrSpectrum);
    data.m_Spectrum.SetFilter(QSpectrum::FILTER_OCTAVE);
    data.m_SNSpectrum = QSpectrum(QSpectrum::TYPE_LEVEL, QSpectrum::FILTER_OCTAVE);
    data.m_CorrSpectrum = QPowerData(QSpectrum::FILTER_OCTAVE).m_CorrSpectrum;
    return true;
}

void CImportFinisher::AddUserCorrections(QPowerData& data, int nChannel, const CAppSettings& settings, int nFilter)
{
    if (data.m_Spectrum.GetType() != QSpectrum::TYPE_LEVEL)
        return;
    QSpectrum& corr = data.m_CorrSpectrum;
    for (int k = 0; k < CAppSettings::kCorrections; ++k) {
        if (int(settings.m_aCorrChannel[k]) != nChannel)
            continue;
        const QSpectrum& add = nFilter == QSpectrum::FILTER_OCTAVE ? settings.m_aCorrSpecOct[k] : settings.m_aCorrSpec[k];
        if (add.GetFilter() != corr.GetFilter())
            continue;
        for (int band = 0; band < corr.GetNumOfFreq(); ++band) {
            if (!add.HasValue(band))
                continue;
            const double sum = add.GetSpecLine(band) + (corr.HasValue(band) ? corr.GetSpecLine(band) : 0.0);
            corr.InsertSpecLine(band, sum, 1, QSpectrum::MS_MEASURED);
        }
    }
}

bool CImportFinisher::AddChannel(CVantoraDoc& doc, QPowerData data, int nChannel) const
{
    // The scale first, so that the corrections of the project's scale reach converted data.
    if (!FitBandScale(doc, data, true))
        return false;
    AddUserCorrections(data, nChannel, m_context.Settings(), doc.GetFilter());
    doc.AddMeasurement(data, true);
    return true;
}

bool CImportFinisher::AddPeriod(CVantoraDoc& doc, QPowerData data) const
{
    if (!FitBandScale(doc, data, false))
        return false;
    doc.AddMeasurement(data, false);
    return true;
}
