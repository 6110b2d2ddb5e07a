// ISO 3741 (precision method in a reverberation test room): sound power from the
// equivalent absorption area of the room (direct method) or by comparison with a
// reference sound source. K1 of both sources comes from the paired K1 steps.
#include <cmath>

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/model/calc/CalcRules.h"
#include "analysis/model/calc/ClimateCorrections.h"
#include "platform/meastool/BandTable.h"

using namespace CalcRules;
using namespace ClimateCorrections;

namespace {


// A correction band taken only while the correction is on and the band has a value.
double correction(const QSpectrum& k1, int b, bool bOn)
{
    return bOn && k1.HasValue(b) ? k1.GetSpecLine(b) : 0.0;
}

bool climateInRange(const CReportInfo& ri)
{
    // A NaN fails every comparison, so it is out of range too.
    return ri.m_dBaroPressure >= 0.01 && ri.m_dTemperature >= -5.00001
        && ri.m_dTemperature <= 50.00001;
}

// Round to 0.1 dB and form the A-weighted total; a total of 0.01 dB or less is none.
void finishTotal(CCalc& calc, const ProjectBands& p)
{
    calc.m_LW.Round(1);
    const double dLWA = calc.m_LW.GetASum(p.first, p.count);
    calc.m_dLWA = HasValue(dLWA) && dLWA > 0.01 ? RoundTotalA(dLWA, StandardCode::Iso3741_2010) : NO_VALUE;
}

// Direct method of ISO 3741: LW = Lp + 10 lg A + 4.34 A/S + 10 lg(1 + S c / (8 V f))
// + C1 + C2 - 6, with A = 55.26/c x V/T.
int directMethod(CCalc& calc, const CVantoraDoc& doc, const ProjectBands& p)
{
    const CReportInfo& ri = doc.m_ReportInfo;
    // The reference source takes no part: no K1 of an earlier comparison run stays.
    calc.m_K1Rss = QSpectrum(QSpectrum::TYPE_LEVEL, p.filter);
    calc.m_aK1Rss.clear();

    const double S = ri.m_dRoomArea;
    const double V = ri.m_dVolume;
    if (!(S >= 0.01) || !(V >= 0.01) || !climateInRange(ri)) {
        calc.m_LW.RemoveAll();
        return 2;
    }
    const double theta = ri.m_dTemperature;
    const double dC1 = C1Iso3741(theta, ri.m_dBaroPressure);
    const double dC2 = C2Iso3741(theta, ri.m_dBaroPressure);
    const double c = SpeedOfSoundIso3741(theta);

    const bool bBgn = BgnCorrectionOn();
    const QSpectrum src = HeadSpectrum(doc, CVantoraDoc::LIST_SURFACE);
    const QSpectrum reverb = HeadSpectrum(doc, CVantoraDoc::LIST_REVERB);
    for (int b = p.first; b <= p.last; ++b) {
        const double f = BandTable::Frequency(b, p.filter);
        const double dLp = src.GetSpecLine(b);
        const double T = reverb.GetSpecLine(b);
        // A reverberation time of zero or less gives no absorption area: no value.
        if (!(f > 0.0) || !HasValue(dLp) || !HasValue(T) || !(T > 0.0)) {
            calc.m_LW.InsertData(b, NO_VALUE);
            continue;
        }
        const double A = 55.26 / c * V / T;
        const double dLW = dLp - correction(calc.m_K1, b, bBgn) + 10.0 * std::log10(A)
            + 4.34 * A / S + 10.0 * std::log10(1.0 + S * c / (8.0 * V * f)) + dC2 + dC1 - 6.0;
        calc.m_LW.InsertData(b, dLW);
    }
    finishTotal(calc, p);
    return 0;
}

// Comparison method of ISO 3741: LW = LWr + (Lp - K1) - (Lr - K1r) + C2.
int comparisonMethod(CCalc& calc, const CVantoraDoc& doc, const ProjectBands& p)
{
    const CReportInfo& ri = doc.m_ReportInfo;
    if (!climateInRange(ri)) {
        calc.m_LW.RemoveAll();
        return 2;
    }
    const double dC2 = C2Iso3741(ri.m_dTemperature, ri.m_dBaroPressure);

    const bool bBgn = BgnCorrectionOn();
    const QSpectrum src = HeadSpectrum(doc, CVantoraDoc::LIST_SURFACE);
    const QSpectrum rss = HeadSpectrum(doc, CVantoraDoc::LIST_RSS);
    for (int b = p.first; b <= p.last; ++b) {
        const double dLp = src.GetSpecLine(b);
        const double dLr = rss.GetSpecLine(b);
        const double dLWr = calc.m_LWRss.GetSpecLine(b);
        if (!HasValue(dLp) || !HasValue(dLr) || !HasValue(dLWr)) {
            calc.m_LW.InsertData(b, NO_VALUE);
            continue;
        }
        calc.m_LW.InsertData(b, (dLp - correction(calc.m_K1, b, bBgn))
                                    - (dLr - correction(calc.m_K1Rss, b, bBgn)) + dLWr + dC2);
    }
    finishTotal(calc, p);
    return 0;
}

} // namespace

int CCalc::CalcLW_3741()
{
    const int filter = m_pDoc ? m_pDoc->GetFilter() : QSpectrum::FILTER_THIRD;
    m_LW = QSpectrum(QSpectrum::TYPE_LEVEL, filter);
    m_Range = QSpectrum(QSpectrum::TYPE_LEVEL, filter);
    m_dRangeA = NO_VALUE; // no range over positions in a reverberation room
    m_dLWA = NO_VALUE;
    if (!m_pDoc)
        return -1;
    const ProjectBands p = BandsOf(*m_pDoc);
    if (m_pDoc->m_ReportInfo.m_nEnvCorrType == EnvCorrMethod::ReferenceSource)
        return comparisonMethod(*this, *m_pDoc, p);
    return directMethod(*this, *m_pDoc, p);
}
