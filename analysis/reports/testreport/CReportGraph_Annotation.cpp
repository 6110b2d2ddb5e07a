/*
 * Draws what lies around the bars or curves of the spectrum graph: grid lines, band labels, value
 * scale, arrows and axis titles. OnDrawAnnotation chooses the bar or the curve layout by
 * m_info.bComparison; both read the plot metrics, derive from them the width of a band and the
 * height of one axis unit, and share the helpers for band lines and frequency title. The font slot
 * is common state, so a size changed for one text has to be set back for the next.
 */
#include "analysis/reports/testreport/CReportGraph.h"

#include <cmath>

#include "analysis/reports/testreport/CReportGraphLabels.h"
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/reports/testreport/CReportGraphStrings.h"
#include "platform/chart/CChartCanvas.h"
#include "platform/chart/CChartMetrics.h"
#include "platform/chart/ChartProps.h"
#include "platform/framework/strings/CStringTable.h"

namespace {

using M = CChartMetrics;
namespace P = ChartProp;

constexpr int kText = 3;
constexpr int kFontSlot = 2;
constexpr int kTextSize = 80;  // tenths of a point
constexpr int kIndexSize = 65; // the lowered index of the quantity
constexpr int kHorizontal = P::TF_TOP | P::TF_RIGHT;
constexpr int kLabel = P::TF_TOP | P::TF_CENTER;
constexpr int kVertical = P::TF_VERTICAL | P::TF_RIGHT;

void selectFont(CChartCanvas& canvas)
{
    canvas.SetFontFace(kFontSlot, QStringLiteral("Arial"));
    canvas.SetFontSize(kFontSlot, 0, kTextSize, 0);
}

// Lowest and highest band of the range whose number is a multiple of 3; false for none.
bool labelledBands(int nLower, int nUpper, int* pFirst, int* pLast)
{
    // Band 4 moves up to 4 + 2 = 6, and the outer % 3 keeps 6 at 6 instead of 9. The upper end
    // goes down, 20 to 18.
    int first = nLower + (3 - nLower % 3) % 3;
    int last = nUpper - nUpper % 3;
    if (first > nUpper || last < nLower)
        return false;
    *pFirst = first;
    *pLast = last;
    return true;
}

} // namespace

void CReportGraph::OnDrawAnnotation(CChart&)
{
    // Stays 0 while the annotation is drawn and returns to 1 even without a canvas.
    m_Graph.m_Prop566.SetInt(0);
    if (CChartCanvas* canvas = m_Graph.Canvas()) {
        if (m_info.bComparison)
            annotateComparison(*canvas);
        else
            annotateTestReport(*canvas);
        // An early return in either layout still arrives here, so EndDraw is called in those cases
        // too.
        canvas->EndDraw(3);
    }
    m_Graph.m_Prop566.SetInt(1);
}

double CReportGraph::metric(int index) { return m_Graph.m_PlotMetrics[std::uint32_t(index)].GetDouble(); }

void CReportGraph::drawBandDivisions(CChartCanvas& canvas, bool bBars)
{
    const double m0 = metric(M::XDIVISIONS), m4 = metric(M::PLOT_WIDTH), m5 = metric(M::PLOT_HEIGHT);
    const double m6 = metric(M::PLOT_LEFT), m7 = metric(M::PLOT_BOTTOM);
    const double step = m4 / m0;
    const int n = m_info.nCount;
    const int lower = m_info.nLower, upper = m_info.Upper();
    // Bars sit between the divisions, curve points on them.
    const double half = bBars ? 0.5 : 0.0;
    if (m_info.nFilter != StoredOf(BandScale::ThirdOctave)) {
        // Ten octave bands give 10 columns for bars but 9 for curves, as ten points have nine gaps
        // between them.
        canvas.DrawGrid(m6 + half * step, m7, m4, m5, bBars ? n : n - 1, P::GRID_COLUMNS, 0, 0);
        return;
    }
    if (!bBars)
        canvas.DrawGrid(m6, m7, m4, 0.01 * m5, n - 1, P::GRID_TICKS, 0, 0);
    int first = 0, last = 0;
    // Bars for bands 4 to 20 have labelled bands 6 to 18: the lines start 2.5 steps from the left,
    // span 12 steps and divide them into 4 parts.
    if (n > 0 && labelledBands(lower, upper, &first, &last))
        canvas.DrawGrid(m6 + (first - lower + half) * step, m7, (last - first) * step, m5, (last - first) / 3,
                        P::GRID_VERTICAL, 0, 0);
}

void CReportGraph::drawFrequencyTitle(CChartCanvas& canvas)
{
    const double m7 = metric(M::PLOT_BOTTOM);
    const double right = metric(M::PLOT_WIDTH) + metric(M::PLOT_LEFT);
    selectFont(canvas);
    m_Graph.DrawText(int(0.9 * right), int(0.5 * m7), kText, kHorizontal, 0,
                     LoadString(CReportGraphStrings::IDS_FREQUENCY) + QStringLiteral(", f, Hz"));
    canvas.DrawArrow(0.93 * right, m7 * 10 / 29, right, m7 * 10 / 29, 0.02 * right, 0, 0, 0);
}

void CReportGraph::annotateTestReport(CChartCanvas& canvas)
{
    const double m0 = metric(M::XDIVISIONS), m2 = metric(M::AXIS_TOP), m3 = metric(M::AXIS_BOTTOM);
    const double m4 = metric(M::PLOT_WIDTH), m5 = metric(M::PLOT_HEIGHT);
    const double m6 = metric(M::PLOT_LEFT), m7 = metric(M::PLOT_BOTTOM);
    // The negated tests also stop NaN, and they come before the two divisions below that need
    // these values.
    if (!(m0 > 0.0) || !(m2 > m3))
        return;
    const double step = m4 / m0, unit = m5 / (m2 - m3);
    const double right = m4 + m6, top = m5 + m7;

    canvas.DrawGrid(m6, m7, m4, m5, 1, P::GRID_VERTICAL, 0, 0);
    drawBandDivisions(canvas, true);
    canvas.DrawGrid(m6, m7, m5, m4, 6, P::GRID_HORIZONTAL, 0, 0);

    selectFont(canvas);
    canvas.DrawLabels(m6 + 0.5 * step, m7 - 0.0125 * m5, step, 2 * step, 0.02 * m5, m_info.nCount, kText, kLabel, 0,
                      CReportGraphLabels::Labels(m_info.nFilter, m_info.nLower, m_info.nCount));
    drawFrequencyTitle(canvas);

    selectFont(canvas);
    // Seven numbers 10 apart mark the ends of the six intervals drawn above, which fits an axis
    // span of 60.
    canvas.DrawScale(m6 - 0.01 * m4, m7 + unit * 2 / 3, 10 * unit, 0.1 * right, 0.02 * m5, m3, 10.0, 0, 7, kText,
                     kHorizontal, 0);
    canvas.DrawArrow(0.2 * m6, top - 2.5 * unit, 0.2 * m6, top + 0.5 * unit, 0.02 * right, 0, 0, 0);

    // The quantity reads upwards: "<title>, L" "W" ", dB", drawn from its end down.
    canvas.SetFontSize(kFontSlot, 0, kTextSize, 0);
    const QString unitText = QStringLiteral(", dB");
    m_Graph.DrawText(int(0.4 * m6), int(top - 3 * unit), kText, kVertical, 0, unitText);
    // Lengths are taken while the size used for the drawing is still set; the next piece starts
    // lower by that length.
    const double e1 = canvas.TextLength(kText, kVertical, unitText);
    canvas.SetFontSize(kFontSlot, 0, kIndexSize, 0);
    // 10/21 of the left margin is about 0.48 against 0.4 for the other pieces: further right,
    // which is the lowered side of text that reads upwards.
    m_Graph.DrawText(int(m6 * 10 / 21), int(top - 3 * unit - e1), kText, kVertical, 0, m_info.sSymbolIndex);
    const double e2 = canvas.TextLength(kText, kVertical, m_info.sSymbolIndex);
    canvas.SetFontSize(kFontSlot, 0, kTextSize, 0);
    m_Graph.DrawText(int(0.4 * m6), int(top - 3 * unit - 0.99 * (e1 + e2)), kText, kVertical, 0,
                     m_info.sAxisTitle + QStringLiteral(", ") + m_info.sSymbol);
}

void CReportGraph::annotateComparison(CChartCanvas& canvas)
{
    m_Graph.m_GraphTitle.SetString(m_info.sGraphTitle);
    const double m0 = metric(M::XDIVISIONS), m2 = metric(M::AXIS_TOP), m3 = metric(M::AXIS_BOTTOM);
    const double m4 = metric(M::PLOT_WIDTH), m5 = metric(M::PLOT_HEIGHT);
    const double m6 = metric(M::PLOT_LEFT), m7 = metric(M::PLOT_BOTTOM);
    if (!(m0 > 0.0))
        return;
    const double step = m4 / m0;
    const double right = m4 + m6, top = m5 + m7;

    canvas.DrawGrid(m6, m7, m4, m5, 1, P::GRID_VERTICAL, 0, 0);
    drawBandDivisions(canvas, false);
    selectFont(canvas);
    canvas.DrawLabels(m6, m7 - 0.0125 * m5, step, 2 * step, 0.02 * m5, m_info.nCount, kText, kLabel, 0,
                      CReportGraphLabels::Labels(m_info.nFilter, m_info.nLower, m_info.nCount));
    drawFrequencyTitle(canvas);

    const bool bLevels = m_info.nGraphType == 0;
    QString title = m_info.sAxisTitle + (bLevels ? QStringLiteral(", dB  ") : QStringLiteral(", s  "));
    const double span = m2 - m3;
    // An unusable range costs this layout its value scale and arrow alone; bands and titles are
    // still drawn. Infinity passes the first test, hence the second.
    if (span > 0.0 && std::isfinite(span)) {
        const double unit = m5 / span;
        // Numbers every 10 dB (every second) from the bottom; the lines on the same values.
        const double valueStep = bLevels ? 10.0 : 1.0;
        // A span of 45 dB gives int(4.5) + 1 = 5 numbers, 0 to 40 above the bottom, and 4
        // intervals. The cap is applied before the conversion, because a huge quotient would not
        // fit an int.
        const int c = int(std::min(span / valueStep, double(CChartCanvas::kMaxCount))) + 1;
        canvas.DrawGrid(m6, m7, (c - 1) * valueStep * unit, m4, c - 1, P::GRID_HORIZONTAL, 0, 0);
        selectFont(canvas);
        const double h0 = canvas.TextHeight(kText, kHorizontal, QStringLiteral("0"));
        // Raised by half the height of a digit so that the top-aligned number is centred on its
        // line.
        canvas.DrawScale(m6 - 0.01 * m4, m7 + 0.5 * h0, valueStep * unit, 2 * step, 0.02 * m5, m3, valueStep,
                         bLevels ? 0 : 1, c, kText, kHorizontal, 0);
        if (bLevels)
            canvas.DrawArrow(0.2 * m6, top - 2.5 * unit, 0.2 * m6, top + 0.5 * unit, 0.02 * right, 0, 0, 0);
        else
            canvas.DrawArrow(0.2 * m6, 0.95 * top, 0.2 * m6, top + 0.5 * h0, 0.02 * right, 0, 0, 0);
    }
    canvas.SetFontSize(kFontSlot, 0, kTextSize, 0);
    m_Graph.DrawText(int(0.4 * m6), int(0.95 * top), kText, kVertical, 0, title);
}
