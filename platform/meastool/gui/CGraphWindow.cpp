#include "platform/meastool/gui/CGraphWindow.h"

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

int curveColor(int i) { return kCurveColors[i % int(std::size(kCurveColors))]; }

CChartIndex none() { return {}; }
CChartIndex one(int i) { return {1, std::uint32_t(i), 0}; }
CChartIndex two(int i, int j) { return {2, std::uint32_t(i), std::uint32_t(j)}; }
} // namespace

CGraphWindow::CGraphWindow(const QString& sTitle, const CGraphContent& content, QWidget* pParent)
    : QWidget(pParent, Qt::Window), m_content(content)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("GraphWindow"));
    setWindowTitle(sTitle);
    resize(720, 480);
    setMinimumSize(320, 220);
    setupChart(size());
}

CGraphWindow::~CGraphWindow() = default;

bool CGraphWindow::setupChart(const QSize& size)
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
    c.SetProperty(P::Action, none(), P::ACT_CLEAR);
    c.SetProperty(P::GraphType, none(), sets == 1 ? P::GT_BAR : P::GT_LINE);
    c.SetProperty(P::NumPoints, none(), bands);
    c.SetProperty(P::NumSets, none(), std::max(sets, 1));
    c.SetProperty(P::MissingValue, none(), -499.5);
    c.SetProperty(P::YAxisMin, one(0), m_content.m_dAxisMin);
    c.SetProperty(P::YAxisMax, one(0), m_content.m_dAxisMax);
    c.SetProperty(P::Background, one(0), 15);
    c.SetProperty(P::LineWidthOn, none(), 1);
    for (int s = 0; s < sets; ++s) {
        const auto& values = m_content.m_curves[s].m_values;
        for (int b = 0; b < bands && b < values.size(); ++b)
            c.SetProperty(P::Data, two(s, b), values[b]);
        c.SetProperty(P::LineAttr, one(s), 1);
    }
    if (sets == 1)
        for (int b = 0; b < bands; ++b)
            c.SetProperty(P::ColorData, one(b), 9);
    else
        for (int s = 0; s < sets; ++s)
            c.SetProperty(P::ColorData, one(s), curveColor(s));
    c.SetOwner(this);
    c.SetProperty(P::Annotate, none(), 1);
    c.SetProperty(P::Action, none(), P::ACT_DRAW);
    return true;
}

void CGraphWindow::OnDrawAnnotation(CChart& chart)
{
    CChartCanvas* canvas = chart.Canvas();
    if (!canvas)
        return;
    const CChartMetrics m = chart.Metrics();
    const bool bars = chart.GraphType() != P::GT_LINE;
    const int bands = m_content.BandCount();
    const double span = m_content.m_dAxisMax - m_content.m_dAxisMin;
    const int steps = m_content.m_dAxisStep > 0.0 ? int(std::lround(span / m_content.m_dAxisStep)) : 0;

    canvas->SetFontFace(0, QStringLiteral("Arial"));
    canvas->SetFontSize(0, 0, 80, 0);
    canvas->SetTextColor(0, 0);
    // Frame, value lines and band ticks.
    canvas->DrawGrid(m.Left(), m.Bottom(), m.Top() - m.Bottom(), m.Right() - m.Left(), steps, P::GRID_HORIZONTAL, 0, 0);
    canvas->DrawGrid(m.Left(), m.Bottom(), m.Right() - m.Left(), m.Top() - m.Bottom(), 1, P::GRID_VERTICAL, 0, 0);
    canvas->DrawGrid(m.Left(), m.Bottom() - 4, m.Right() - m.Left(), 4, int(m.Value(CChartMetrics::XDIVISIONS)),
                     P::GRID_TICKS, 0, 0);
    // Value axis.
    const double dy = steps > 0 ? (m.Top() - m.Bottom()) / steps : 0.0;
    const double textHeight = canvas->TextHeight(0, 0, QStringLiteral("0"));
    canvas->DrawScale(m.Left() - 5, m.Bottom() - textHeight / 3, dy, 0, 0, m_content.m_dAxisMin, m_content.m_dAxisStep,
                      m_content.m_nDecimals, steps + 1, 0, P::TF_RIGHT, 0);
    canvas->DrawText(m.Left() * 0.3, (m.Top() + m.Bottom()) / 2, 0, P::TF_VERTICAL | P::TF_CENTER, 0,
                     (m_content.m_nType == QSpectrum::TYPE_REVERB ? QStringLiteral("T [%1]") : QStringLiteral("L [%1]"))
                         .arg(m_content.Unit()));
    // Band labels under their bars or points; turned upright when they would crowd.
    if (bands > 0) {
        const double step = m.Step();
        const double x0 = m.Left() + (bars ? step / 2 : 0.0);
        const bool upright = bands > 16;
        const int flags = upright ? (P::TF_VERTICAL | P::TF_RIGHT) : (P::TF_CENTER | P::TF_TOP);
        const double x = upright ? x0 + textHeight / 3 : x0;
        canvas->DrawLabels(x, m.Bottom() - 7, step, 0, 0, bands, 0, flags, 0, m_content.m_bandLabels);
    }
    canvas->DrawText(m.Right(), 2, 0, 0 | P::TF_RIGHT, 0, QStringLiteral("f [Hz]"));
    drawLegend(chart);
    if (!m_content.HasValues())
        canvas->DrawText((m.Left() + m.Right()) / 2, (m.Top() + m.Bottom()) / 2, 0, P::TF_CENTER, 0,
                         tr("No values"));
    canvas->EndDraw(0);
}

void CGraphWindow::drawLegend(CChart& chart)
{
    CChartCanvas* canvas = chart.Canvas();
    const CChartMetrics m = chart.Metrics();
    const int sets = int(m_content.m_curves.size());
    const double line = canvas->TextHeight(0, 0, QStringLiteral("Ag"));
    // As many titles as fit into the plot's height; the rest is summed up.
    const int room = std::max(1, int((m.Top() - m.Bottom()) / line) - 1);
    for (int s = 0; s < sets && s < room; ++s) {
        const bool last = s == room - 1 && sets > room;
        canvas->SetTextColor(sets == 1 ? 9 : curveColor(s), 0);
        const QString text = last ? tr("... and %1 more").arg(sets - s) : m_content.m_curves[s].m_sTitle;
        canvas->DrawText(m.Right() - 6, m.Top() - 4 - s * line, 0, P::TF_RIGHT | P::TF_TOP, 0, text);
    }
    canvas->SetTextColor(0, 0);
}

QImage CGraphWindow::RenderImage()
{
    if (!setupChart(size()))
        return QImage();
    return m_pChart->RenderImage();
}

void CGraphWindow::paintEvent(QPaintEvent*)
{
    if (!setupChart(size()))
        return;
    QPainter painter(this);
    m_pChart->Render(painter, QRectF(rect()));
}
