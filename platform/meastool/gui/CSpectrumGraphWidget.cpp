/*
 * Draws the band graph with QPainter from values the setters have stored. The setters only keep
 * their arguments and call update(), so they may come in any order, and several calls in a row
 * normally end in one repaint. paintEvent works out the plot area and the scale anew each time,
 * then paints grid, bars, line, cursor and frame in that order, the later ones lying over the
 * earlier.
 */
#include "platform/meastool/gui/CSpectrumGraphWidget.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "platform/meastool/BandTable.h"

CSpectrumGraphWidget::CSpectrumGraphWidget(QWidget* pParent) : QWidget(pParent)
{
    setMinimumSize(320, 160);
    setAutoFillBackground(true);
}

void CSpectrumGraphWidget::SetData(int first, int last, const QVector<double>& bars, const QVector<double>& line)
{
    m_nFirst = first;
    // A last band below first is raised to first, so paintEvent always divides the width by at
    // least one band.
    m_nLast = std::max(first, last);
    m_bars = bars;
    m_line = line;
    update();
}

void CSpectrumGraphWidget::SetScale(double fullScale, double range)
{
    m_dFullScale = fullScale;
    // At least 1, because paintEvent divides by the range.
    m_dRange = std::max(1.0, range);
    update();
}

void CSpectrumGraphWidget::SetCursor(int band)
{
    m_nCursor = band;
    update();
}

void CSpectrumGraphWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The margins hold the texts: 44 on the left for the axis numbers, which end at x = 40, and 28
    // below for the band labels.
    const QRectF plot = QRectF(rect()).adjusted(44, 10, -10, -28);
    const int n = m_nLast - m_nFirst + 1;
    const double bandWidth = plot.width() / n;
    const double bottom = m_dFullScale - m_dRange;
    // Turns a value into a y position; values off the scale land on the edge. With full scale 120
    // and range 80 the bottom is 40, so 80 gives t = 0.5, the middle of the plot.
    auto yOf = [&](double v) {
        const double t = std::clamp((v - bottom) / m_dRange, 0.0, 1.0);
        return plot.bottom() - t * plot.height();
    };
    // Grid and axis texts.
    p.setPen(QColor(220, 220, 220));
    const double step = m_dRange > 40 ? 10.0 : m_dRange > 10 ? 5.0 : 1.0;
    QFont font = p.font();
    font.setPointSizeF(7.5);
    p.setFont(font);
    // The small addition keeps the top grid line when summing the steps rounds slightly above full
    // scale.
    for (double v = bottom; v <= m_dFullScale + 1e-9; v += step) {
        p.setPen(QColor(220, 220, 220));
        p.drawLine(QPointF(plot.left(), yOf(v)), QPointF(plot.right(), yOf(v)));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, yOf(v) - 7, 40, 14), Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }
    p.drawText(QRectF(0, 0, 40, 10), Qt::AlignRight, m_sUnit);
    for (int b = m_nFirst; b <= m_nLast; ++b) {
        const double x = plot.left() + (b - m_nFirst) * bandWidth;
        const int i = b - m_nFirst;
        if (i < m_bars.size() && m_bars[i] > -499.5) {
            p.fillRect(QRectF(x + 1, yOf(m_bars[i]), std::max(1.0, bandWidth - 2), plot.bottom() - yOf(m_bars[i])),
                       QColor(70, 110, 180));
        }
        // Beyond 12 bands only every third one is labelled, counted from the first, to leave room
        // for the texts.
        if ((b - m_nFirst) % 3 == 0 || n <= 12) {
            p.setPen(Qt::black);
            p.save();
            p.translate(x + bandWidth / 2, plot.bottom() + 3);
            p.drawText(QRectF(-20, 0, 40, 12), Qt::AlignHCenter | Qt::AlignTop, BandTable::Label(b, 0));
            p.restore();
        }
    }
    QPainterPath path;
    bool open = false;
    for (int i = 0; i < m_line.size() && i < n; ++i) {
        // A left-out value interrupts the line; the next usable one starts a new piece with
        // moveTo.
        if (m_line[i] <= -499.5) {
            open = false;
            continue;
        }
        const QPointF pt(plot.left() + (i + 0.5) * bandWidth, yOf(m_line[i]));
        if (open)
            path.lineTo(pt);
        else
            path.moveTo(pt);
        open = true;
    }
    p.setPen(QPen(QColor(200, 60, 40), 1.5));
    p.drawPath(path);
    if (m_nCursor >= m_nFirst && m_nCursor <= m_nLast) {
        const double x = plot.left() + (m_nCursor - m_nFirst + 0.5) * bandWidth;
        p.setPen(QPen(QColor(0, 150, 0), 1, Qt::DashLine));
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    p.setPen(Qt::black);
    p.drawRect(plot);
}
