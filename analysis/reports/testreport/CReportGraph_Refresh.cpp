/*
 * Loads a project into the spectrum graph: RefreshTestReport as one set of bars, RefreshComparison
 * as a curve for every entry of the multiplot list. Both fill m_info from the document first,
 * because point count, band range and band scale come from it. They then write the values through
 * putValue while tracking the highest finite one, set the value axis and return the outcome of
 * writePicture.
 */
#include "analysis/reports/testreport/CReportGraph.h"

#include <QList>

#include <cmath>

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/reports/testreport/CReportGraphScale.h"
#include "platform/meastool/QSpectrum.h"
#include "platform/meastool/ValueRounding.h"

namespace {

constexpr double kNoMax = -200.0;

void raise(double& dMax, double value)
{
    if (std::isfinite(value) && value > dMax)
        dMax = value;
}

} // namespace

void CReportGraph::setLevelScale(double dMax)
{
    // The top never falls below kLevelSpan, so the bottom starts at 0; a level 3 dB above
    // kLevelSpan lifts both by 10.
    m_Graph.m_YAxisMax[0].SetDouble(CReportGraphScale::AutoTop(dMax, kLevelSpan, 10.0));
    m_Graph.m_YAxisMin[0].SetDouble(m_Graph.m_YAxisMax[0].GetDouble() - kLevelSpan);
}

bool CReportGraph::RefreshTestReport(const CVantoraDoc& doc)
{
    m_info = infoOf(doc);
    m_Graph.m_Prop518.SetInt(1);
    m_Graph.m_NumPoints.SetInt(m_info.nCount);
    setBarColors();

    // No result, or a spectrum of the other band scale (not recalculated yet): no bars.
    const QSpectrum& lw = doc.m_Calc.m_LW;
    const bool bResult = HasValue(doc.m_Calc.m_dLWA) && lw.GetFilter() == m_info.nFilter;
    double dMax = kNoMax;
    for (int i = 0; i < m_info.nCount; ++i)
        raise(dMax, putValue(0, i, bResult ? lw.GetSpecLine(m_info.nLower + i) : NO_VALUE));
    setLevelScale(dMax);
    return writePicture();
}

bool CReportGraph::RefreshComparison(const CVantoraDoc& doc)
{
    m_info = infoOf(doc);
    const CPowerDataList* pList = doc.GetList(CVantoraDoc::LIST_MULTIPLOT);
    QList<const QPowerData*> curves;
    if (pList)
        for (const QPowerData& data : *pList)
            curves.append(&data);

    m_Graph.m_Prop518.SetInt(1);
    m_Graph.m_LinePatternOn.SetInt(0);
    m_Graph.m_LineWidthOn.SetInt(0);
    auto setAttributes = [&] {
        for (int i = 0; i < curves.size(); ++i) {
            m_Graph.m_ColorData[i].SetInt(curves[i]->m_nLineColor);
            // m_LineAttr carries widths for line type 0, otherwise styles. The matching flag goes
            // on with the first curve, so an empty list leaves both off.
            if (doc.m_nLineType == 0) {
                m_Graph.m_LineWidthOn.SetInt(1);
                m_Graph.m_LineAttr[i].SetInt(curves[i]->m_nLineWidth);
            } else {
                m_Graph.m_LinePatternOn.SetInt(1);
                m_Graph.m_LineAttr[i].SetInt(curves[i]->m_nLineStyle);
            }
        }
    };
    setAttributes();
    m_Graph.m_NumSets.SetInt(int(curves.size()));
    setAttributes();

    // Each curve with its correction added, on a copy: the measurement stays as it is.
    QList<QSpectrum> spectra;
    for (const QPowerData* p : curves) {
        const QSpectrum& s = p->m_Spectrum;
        // A curve of the other band scale gets a fresh spectrum in its place, so index i still
        // matches the colour and line of curve i.
        spectra.append(s.GetFilter() == m_info.nFilter ? s.AddCorrection(p->m_CorrSpectrum)
                                                       : QSpectrum(s.GetType(), m_info.nFilter));
    }
    m_Graph.m_NumPoints.SetInt(m_info.nCount);
    double dMax = kNoMax;
    for (int b = 0; b < m_info.nCount; ++b)
        for (int i = 0; i < spectra.size(); ++i)
            raise(dMax, putValue(i, b, spectra[i].GetSpecLine(m_info.nLower + b)));

    if (!doc.m_bAutoScale) {
        m_Graph.m_YAxisMax[0].SetDouble(doc.m_dMax);
        m_Graph.m_YAxisMin[0].SetDouble(doc.m_dMax - doc.m_dRange);
    } else if (doc.m_nGraphType == 0) {
        setLevelScale(dMax);
    } else {
        // Times up to 2 s keep the top at 2, and 2.3 s raises it to 3.
        m_Graph.m_YAxisMax[0].SetDouble(CReportGraphScale::AutoTop(dMax, 2.0, 1.0));
        m_Graph.m_YAxisMin[0].SetDouble(0.0);
    }
    // The loop above writes nothing without curves; set 0 is blanked so that values of an earlier
    // refresh do not remain.
    if (curves.isEmpty()) {
        const int n = m_Graph.m_NumPoints.GetInt();
        for (int i = 0; i < n; ++i)
            m_Graph.m_Data[0][i].SetDouble(NO_VALUE);
    }
    return writePicture();
}
