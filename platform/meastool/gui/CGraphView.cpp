/*
 * Passes a CGraphContent to a CChart and draws the frame, axis numbers, band labels, cursor and
 * legend on the chart's canvas. setupChart hands over the whole content and ends with the draw
 * action; it runs at construction, on new content and again before each paint or image, so the
 * chart follows the current size of the widget. OnDrawAnnotation relies on the same content and on
 * the metrics of the chart. barSets settles for both the chart and the legend whether the first
 * curve is a bar set, which keeps their colours in step.
 */
#include "platform/meastool/gui/CGraphView.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/chart/CChart.h"
#include "platform/chart/CChartCanvas.h"
#include "platform/chart/ChartProps.h"

namespace P = ChartProp;

namespace {
// Colour indices of the curves in turn: the "Average" black, then colours that read on
// white (no grey, yellow or white).
constexpr int kCurveColors[] = {0, 12, 9, 2, 5, 4, 3, 13, 1, 6, 8, 11, 10};

// Starts again at black after 13 curves.
int curveColor(int i) { return kCurveColors[i % int(std::size(kCurveColors))]; }

// The first number says how many indices are in use; unused ones stay 0.
CChartIndex none() { return {}; }
CChartIndex one(int i) { return {1, std::uint32_t(i), 0}; }
CChartIndex two(int i, int j) { return {2, std::uint32_t(i), std::uint32_t(j)}; }
} // namespace

CGraphView::CGraphView(const CGraphContent& content, QWidget* pParent, Qt::WindowFlags flags)
    : QWidget(pParent, flags), m_content(content)
{
    setMinimumSize(320, 160);
    setupChart(size());
}

CGraphView::~CGraphView() = default;

void CGraphView::SetContent(const CGraphContent& content)
{
    m_content = content;
    setupChart(size());
    update();
}

// The result doubles as the index of the first line curve: three curves with m_bFirstAsBars give
// 1, so curves 1 and 2 are lines.
int CGraphView::barSets() const
{
    const int sets = int(m_content.m_curves.size());
    return sets == 1 || (sets > 1 && m_content.m_bFirstAsBars) ? 1 : 0;
}

// Returns false when no chart could be created, and the callers then draw nothing. The chart is
// created once; later calls only give it the new geometry.
bool CGraphView::setupChart(const QSize& size)
{
    const QRect rect(QPoint(0, 0), size);
    if (!m_pChart)
        m_pChart = CChart::Create(rect, 0, 1);
    else
        m_pChart->SetGeometry(rect);
    if (!m_pChart)
        return false;
    CChart& c = *m_pChart;
    const int bands = m_content.BandCount();
    const int sets = int(m_content.m_curves.size());
    // Clears before anything is set, so the properties below describe the present content alone.
    c.SetProperty(P::Action, none(), P::ACT_CLEAR);
    const int bars = barSets();
    c.SetProperty(P::GraphType, none(), bars > 0 ? P::GT_BAR : P::GT_LINE);
    c.SetProperty(P::LineSets, none(), bars > 0 ? sets - bars : 0);
    c.SetProperty(P::NumPoints, none(), bands);
    // Without curves one set is still declared, and it gets no data.
    c.SetProperty(P::NumSets, none(), std::max(sets, 1));
    // This is the limit, not the marker: bands without value arrive as NO_VALUE, -999, which lies
    // below it.
    c.SetProperty(P::MissingValue, none(), -499.5);
    c.SetProperty(P::YAxisMin, one(0), m_content.m_dAxisMin);
    c.SetProperty(P::YAxisMax, one(0), m_content.m_dAxisMax);
    c.SetProperty(P::Background, one(0), 15);
    c.SetProperty(P::LineWidthOn, none(), 1);
    for (int s = 0; s < sets; ++s) {
        const auto& values = m_content.m_curves[s].m_values;
        // Stops at the shorter of the two, so a curve with fewer values than there are labels is
        // not read past its end.
        for (int b = 0; b < bands && b < values.size(); ++b)
            c.SetProperty(P::Data, two(s, b), values[b]);
        c.SetProperty(P::LineAttr, one(s), 1);
    }
    if (bars > 0) {
        // With bars ColorData is indexed by band, so every bar gets colour 9; in the line case
        // below it is indexed by curve.
        for (int b = 0; b < bands; ++b)
            c.SetProperty(P::ColorData, one(b), 9);
        for (int s = bars; s < sets; ++s)
            c.SetProperty(P::LineColor, one(s), curveColor(s));
    } else {
        for (int s = 0; s < sets; ++s)
            c.SetProperty(P::ColorData, one(s), curveColor(s));
    }
    // Owner and annotation switch are set ahead of the draw action, so both are in place when the
    // chart draws.
    c.SetOwner(this);
    c.SetProperty(P::Annotate, none(), 1);
    c.SetProperty(P::Action, none(), P::ACT_DRAW);
    return true;
}

void CGraphView::OnDrawAnnotation(CChart& chart)
{
    CChartCanvas* canvas = chart.Canvas();
    if (!canvas)
        return;
    const CChartMetrics m = chart.Metrics();
    const bool bars = chart.GraphType() != P::GT_LINE;
    const int bands = m_content.BandCount();
    // The 1e-9 below keeps a quotient such as 0.3 / 0.1, which comes out just under 3, from losing
    // its last step.
    const double span = m_content.m_dAxisMax - m_content.m_dAxisMin;
    // Whole steps from the bottom; an axis that is no multiple of the step ends between two.
    const int steps = m_content.m_dAxisStep > 0.0 ? int(std::floor(span / m_content.m_dAxisStep + 1e-9)) : 0;
    // Height of one axis step on the canvas: an axis from 20 to 90 in steps of 10 over a plot 700
    // high gives 100. An axis without width gives 0 rather than a division by zero.
    const double dy = span > 0.0 ? m_content.m_dAxisStep * (m.Top() - m.Bottom()) / span : 0.0;

    canvas->SetFontFace(0, QStringLiteral("Arial"));
    canvas->SetFontSize(0, 0, 80, 0);
    canvas->SetTextColor(0, 0);
    // Frame, value lines and band ticks.
    canvas->DrawGrid(m.Left(), m.Bottom(), steps * dy, m.Right() - m.Left(), steps, P::GRID_HORIZONTAL, 0, 0);
    // Closes the frame at the top by itself, because the value lines end below it when the axis is
    // no multiple of the step.
    canvas->DrawGrid(m.Left(), m.Top(), 0, m.Right() - m.Left(), 0, P::GRID_HORIZONTAL, 0, 0);
    canvas->DrawGrid(m.Left(), m.Bottom(), m.Right() - m.Left(), m.Top() - m.Bottom(), 1, P::GRID_VERTICAL, 0, 0);
    canvas->DrawGrid(m.Left(), m.Bottom() - 4, m.Right() - m.Left(), 4, int(m.Value(CChartMetrics::XDIVISIONS)),
                     P::GRID_TICKS, 0, 0);
    // Value axis.
    const double textHeight = canvas->TextHeight(0, 0, QStringLiteral("0"));
    // One number more than steps, as both ends are labelled: 7 steps take 8 numbers.
    canvas->DrawScale(m.Left() - 5, m.Bottom() - textHeight / 3, dy, 0, 0, m_content.m_dAxisMin, m_content.m_dAxisStep,
                      m_content.m_nDecimals, steps + 1, 0, P::TF_RIGHT, 0);
    canvas->DrawText(m.Left() * 0.3, (m.Top() + m.Bottom()) / 2, 0, P::TF_VERTICAL | P::TF_CENTER, 0,
                     (m_content.m_nType == QSpectrum::TYPE_REVERB ? QStringLiteral("T [%1]") : QStringLiteral("L [%1]"))
                         .arg(m_content.Unit()));
    // Band labels under their bars or points; turned upright when they would crowd.
    if (bands > 0) {
        const double step = m.Step();
        // Bars have their middle half a step in, while the first point of a line lies on the left
        // edge.
        const double x0 = m.Left() + (bars ? step / 2 : 0.0);
        const bool upright = bands > 16;
        const int flags = upright ? (P::TF_VERTICAL | P::TF_RIGHT) : (P::TF_CENTER | P::TF_TOP);
        const double x = upright ? x0 + textHeight / 3 : x0;
        canvas->DrawLabels(x, m.Bottom() - 7, step, 0, 0, bands, 0, flags, 0, m_content.m_bandLabels);
    }
    canvas->DrawText(m.Right(), 2, 0, 0 | P::TF_RIGHT, 0, QStringLiteral("f [Hz]"));
    // m_nCursor is a band number of the scale, so it is made relative to the first band shown:
    // band 12 with m_nLower 5 is position 7. Positions outside the shown bands draw no cursor.
    const int cursor = m_content.m_nCursor - m_content.m_nLower;
    if (cursor >= 0 && cursor < bands) {
        canvas->SetLineColor(2);
        canvas->DrawGrid(m.Left() + (cursor + (bars ? 0.5 : 0.0)) * m.Step(), m.Bottom(), 0, m.Top() - m.Bottom(), 1,
                         P::GRID_COLUMNS, 0, 0);
        canvas->SetLineColor(0);
    }
    drawLegend(chart);
    if (!m_content.HasValues())
        canvas->DrawText((m.Left() + m.Right()) / 2, (m.Top() + m.Bottom()) / 2, 0, P::TF_CENTER, 0,
                         tr("No values"));
    canvas->EndDraw(0);
}

// Does not test the canvas itself; OnDrawAnnotation has done so before calling.
void CGraphView::drawLegend(CChart& chart)
{
    CChartCanvas* canvas = chart.Canvas();
    const CChartMetrics m = chart.Metrics();
    const int sets = int(m_content.m_curves.size());
    const double line = canvas->TextHeight(0, 0, QStringLiteral("Ag"));
    // As many titles as fit into the plot's height; the rest is summed up.
    const int room = std::max(1, int((m.Top() - m.Bottom()) / line) - 1);
    for (int s = 0; s < sets && s < room; ++s) {
        // With room for 4 lines and 6 curves, three titles appear and the fourth line reads "...
        // and 3 more", which counts the curve whose place it takes.
        const bool last = s == room - 1 && sets > room;
        canvas->SetTextColor(s < barSets() ? 9 : curveColor(s), 0);
        const QString text = last ? tr("... and %1 more").arg(sets - s) : m_content.m_curves[s].m_sTitle;
        canvas->DrawText(m.Right() - 6, m.Top() - 4 - s * line, 0, P::TF_RIGHT | P::TF_TOP, 0, text);
    }
    // Back to black for the text that OnDrawAnnotation may still draw after the legend.
    canvas->SetTextColor(0, 0);
}

// Renders at the present widget size and gives a null image when there is no chart.
QImage CGraphView::RenderImage()
{
    if (!setupChart(size()))
        return QImage();
    return m_pChart->RenderImage();
}

void CGraphView::paintEvent(QPaintEvent*)
{
    if (!setupChart(size()))
        return;
    QPainter painter(this);
    m_pChart->Render(painter, QRectF(rect()));
}
