/*
 * Fills a document's report data and lists directly, then calculates it once, so the caller owns a
 * project whose results already stand.
 */
#pragma once
// The project the benchmarks work on: ISO 3744 on 1/3 octaves with room absorption, a
// hemisphere of 2 m, ten surface measurements, background noise and one reverberation
// time, calculated.
#include <memory>

#include "analysis/model/document/CVantoraDoc.h"

namespace vt::bench {

// The value climbs by 0.1 per band: a level of 78.0 gives 78.0 in band 13 and 81.0 in band 43.
inline QPowerData measured(double level, int nType = QSpectrum::TYPE_LEVEL)
{
    QPowerData d;
    d.m_Spectrum.SetType(nType);
    for (int b = 13; b <= 43; ++b)
        d.m_Spectrum.InsertSpecLine(b, level + 0.1 * (b - 13), 1, QSpectrum::MS_MEASURED);
    return d;
}

inline std::unique_ptr<CVantoraDoc> Iso3744Project()
{
    auto doc = std::make_unique<CVantoraDoc>();
    CReportInfo& ri = doc->m_ReportInfo;
    ri.m_nStandard = StandardCode::Iso3744_2010;
    ri.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
    ri.m_nShape = SurfaceShape::Hemisphere1;
    ri.m_dRadius = 2.0;
    ri.m_dVolume = 210.0;
    ri.m_sTemplate = QStringLiteral("ISO3744_1_3_Absorption.xlsx");
    ri.m_sClient = QStringLiteral("ACME");
    ri.CalcSurfaceArea();
    doc->m_sProjectName = QStringLiteral("Pump");
    // The heads go in before the measurements, since the first entry of a list is the one kept for
    // the average.
    for (CPowerDataList* list : {&doc->m_lstSurface, &doc->m_lstRss, &doc->m_lstBackground, &doc->m_lstWorkstation})
        list->AddTail(QPowerData());
    QPowerData reverbHead;
    reverbHead.m_Spectrum.SetType(QSpectrum::TYPE_REVERB);
    doc->m_lstReverb.AddTail(reverbHead);
    for (int i = 0; i < 10; ++i)
        doc->m_lstSurface.AddTail(measured(78.0 + 0.4 * i));
    doc->m_lstBackground.AddTail(measured(62.0));
    doc->m_lstReverb.AddTail(measured(1.2, QSpectrum::TYPE_REVERB));
    // Recalc comes last because it works from the report data and the lists filled above.
    doc->Recalc(CVantoraDoc::HINT_ALL);
    return doc;
}

} // namespace vt::bench
