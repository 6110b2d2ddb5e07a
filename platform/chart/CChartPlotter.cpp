/*
 * Paints the data of a chart between the axis limits. Draw checks that there is something to
 * scale, clips to the plot area and then paints either lines alone or bars followed by the line
 * sets. Positions come from the metrics in chart units and are flipped with dHeight just before
 * painting. Clip, pens and brushes are undone at the end, so whatever is painted afterwards may
 * again use the whole picture.
 */
#include "platform/chart/CChartPlotter.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

#include "platform/chart/CChart.h"
#include "platform/chart/CChartMetrics.h"
#include "platform/chart/CChartPalette.h"
#include "platform/chart/ChartProps.h"

void CChartPlotter::Draw(QPainter& painter, const CChart& chart, const CChartMetrics& m, double dHeight)
{
    if (!m.HasAxis() || chart.NumPoints() <= 0 || chart.NumSets() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Values off the axis still yield points beyond the plot; the clip cuts the lines there at the
    // frame.
    painter.setClipRect(QRectF(m.Left(), dHeight - m.Top(), m.Right() - m.Left(), m.Top() - m.Bottom()));
    if (chart.GraphType() == ChartProp::GT_LINE) {
        for (int s = 0; s < chart.NumSets(); ++s)
            drawLine(painter, chart, m, dHeight, s, 0.0, chart.ColorIndex(s));
    } else {
        // Bars come first, since the lines would otherwise be hidden behind them.
        drawBars(painter, chart, m, dHeight);
        // Lines over the bars run through the bar centres.
        for (int s = chart.NumSets() - chart.LineSets(); s < chart.NumSets(); ++s)
            drawLine(painter, chart, m, dHeight, s, m.Step() / 2.0, chart.LineColor(s));
    }
    painter.restore();
}

void CChartPlotter::drawBars(QPainter& painter, const CChart& chart, const CChartMetrics& m, double dHeight)
{
    // The last LineSets sets are left to drawLine; none remain for bars when that covers them all.
    const int sets = chart.NumSets() - chart.LineSets();
    if (sets <= 0)
        return;
    const double step = m.Step();
    const double gap = std::clamp(chart.BarGap(), 0.0, 95.0) / 100.0;
    // With a step of 100, a gap of 20 percent and 2 sets, a bar is 40 wide. Half the gap, 10, goes
    // on either side of the group. The cap of 95 percent keeps bars from vanishing.
    const double slot = step * (1.0 - gap) / sets;
    const double axisBottom = m.Value(CChartMetrics::AXIS_BOTTOM);
    const double axisTop = m.Value(CChartMetrics::AXIS_TOP);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < chart.NumPoints(); ++i) {
        for (int s = 0; s < sets; ++s) {
            const double v = chart.Data(s, i);
            if (!chart.IsDrawn(v) || v <= axisBottom)
                continue;
            // A value above the axis fills the plot up to its top.
            const double top = m.YOf(std::min(v, axisTop));
            const double x = m.Left() + (i + gap / 2.0) * step + s * slot;
            // A single set is coloured by point, several sets by set.
            painter.setBrush(CChartPalette::Color(chart.ColorIndex(sets == 1 ? i : s)));
            painter.drawRect(QRectF(x, dHeight - top, slot, top - m.Bottom()));
        }
    }
}

void CChartPlotter::drawLine(QPainter& painter, const CChart& chart, const CChartMetrics& m, double dHeight, int nSet,
                             double dOffset, int nColor)
{
    const int n = chart.NumPoints();
    const double step = m.Step();
    QPen pen(CChartPalette::Color(nColor));
    pen.setWidthF(chart.LineWidthOn() ? CChartPalette::LineWidth(chart.LineAttr(nSet)) : 1.0);
    pen.setStyle(chart.LinePatternOn() ? CChartPalette::LineStyle(chart.LineAttr(nSet)) : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    QPolygonF run;
    // Paints the points gathered since the last gap. A lone point has no segment to draw, so it
    // becomes a dot with a radius one pixel larger than the pen width.
    auto flush = [&] {
        if (run.size() > 1) {
            painter.drawPolyline(run);
        } else if (run.size() == 1) {
            painter.save();
            painter.setPen(Qt::NoPen);
            painter.setBrush(pen.color());
            const double r = pen.widthF() + 1.0;
            painter.drawEllipse(run.first(), r, r);
            painter.restore();
        }
        run.clear();
    };
    for (int i = 0; i < n; ++i) {
        const double v = chart.Data(nSet, i);
        if (!chart.IsDrawn(v)) {
            flush();
            continue;
        }
        // Far-off values are pulled in, so the painter never sees huge coordinates.
        run.append(QPointF(m.Left() + dOffset + i * step, std::clamp(dHeight - m.YOf(v), -1e5, 1e5)));
    }
    // The last run has no gap after it to trigger its painting.
    flush();
}
