// Background-noise correction K1 per measurement pair of ISO 3743-1:1994, ISO 3741 and
// ISO 3747: each source (or reference-source) measurement with the background
// measurement at the same place in list 125.
#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/model/calc/PairedK1.h"

namespace {

int paired(CCalc& calc, const PairedK1::Variant& v, QSpectrum& k1, QList<QSpectrum>& aK1)
{
    if (!calc.m_pDoc)
        return -1;
    return PairedK1::Compute(*calc.m_pDoc, v, k1, aK1);
}

} // namespace

int CCalc::CalcK1_3743_1_1994() { return paired(*this, PairedK1::kIso3743Source, m_K1, m_aK1); }

int CCalc::CalcK1Rss_3743_1_1994()
{
    return paired(*this, PairedK1::kIso3743Rss, m_K1Rss, m_aK1Rss);
}

int CCalc::CalcK1_3741() { return paired(*this, PairedK1::kIso3741Source, m_K1, m_aK1); }

int CCalc::CalcK1Rss_3741()
{
    // The direct method needs no reference source: its K1 stays as it was.
    if (!m_pDoc || m_pDoc->m_ReportInfo.m_nEnvCorrType != EnvCorrMethod::ReferenceSource)
        return -1;
    return paired(*this, PairedK1::kIso3741Rss, m_K1Rss, m_aK1Rss);
}

int CCalc::CalcK1_3747() { return paired(*this, PairedK1::kIso3747Source, m_K1, m_aK1); }

int CCalc::CalcK1Rss_3747() { return paired(*this, PairedK1::kIso3747Rss, m_K1Rss, m_aK1Rss); }
