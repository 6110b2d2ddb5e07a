/*
 * Draws one channel's band levels as bars, with an optional reference line and two cursors, and
 * turns mouse and arrow keys into signals. The setters store a value and ask for a repaint only if
 * it differs from the old one; paintEvent, ToSvg and ToImage all run the same Draw on that stored
 * state. Mouse input goes the opposite way through XAt, which undoes toX. The graph never moves
 * its own cursor: it emits cursorChanged or keyDown, and the line moves when SetMainCursor is
 * called.
 */
#include "control/views/CLiveGraph.h"

#include <QBuffer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include <cmath>
#include <tuple>

#include "control/instrument/BandTables.h"

namespace mirelda {

namespace {
constexpr double kMarginLeft = 44.0;
constexpr double kMarginRight = 10.0;
constexpr double kMarginTop = 8.0;
constexpr double kMarginBottom = 22.0;
} // namespace

CLiveGraph::CLiveGraph(const QString& name, QWidget* pParent) : QWidget(pParent)
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(240, 120);
    setAutoFillBackground(false);
}

namespace {
// Sets each field to its value; true when one of them changed.
template <typename... Pairs> bool assign(Pairs&&... pairs)
{
    // The fold visits every pair, so a change in the first field does not keep the second from
    // being set. NaN never equals itself and would count as a change each time.
    bool changed = false;
    const auto one = [&changed](auto& field, const auto& value) {
        if (!(field == value)) {
            field = value;
            changed = true;
        }
    };
    (std::apply(one, pairs), ...);
    return changed;
}
} // namespace

// A graph repaints only for a change: a document's open sets them all again.
void CLiveGraph::SetXRange(double min, double max)
{
    if (assign(std::tie(m_dXMin, min), std::tie(m_dXMax, max)))
        update();
}

void CLiveGraph::SetYRange(double min, double max)
{
    if (assign(std::tie(m_dYMin, min), std::tie(m_dYMax, max)))
        update();
}

void CLiveGraph::SetYMinimum(double min)
{
    if (assign(std::tie(m_dYMin, min)))
        update();
}

void CLiveGraph::SetMainCursor(double x, double y)
{
    if (assign(std::tie(m_dCursorX, x), std::tie(m_dCursorY, y)))
        update();
}

void CLiveGraph::SetFsCursor(double x, double y)
{
    if (assign(std::tie(m_dFsX, x), std::tie(m_dFsY, y)))
        update();
}

void CLiveGraph::PlotY(const QVector<float>& values)
{
    if (assign(std::tie(m_aPlot, values)))
        update();
}

void CLiveGraph::SetReference(const QVector<double>& values, const QString& title)
{
    if (assign(std::tie(m_aReference, values), std::tie(m_sReferenceTitle, title)))
        update();
}

void CLiveGraph::ClearReference() { SetReference({}, QString()); }

QRectF CLiveGraph::plotArea(const QRectF& rect) const
{
    return rect.adjusted(kMarginLeft, kMarginTop, -kMarginRight, -kMarginBottom);
}

// On an axis of 17 to 38 and a plot area 420 wide a band takes 20 pixels, so x = 20 lies 60 from
// the left edge. An empty or reversed axis puts everything on that edge instead of dividing by
// zero.
double CLiveGraph::toX(const QRectF& area, double x) const
{
    const double span = m_dXMax - m_dXMin;
    return area.left() + (span > 0 ? (x - m_dXMin) / span : 0.0) * area.width();
}

double CLiveGraph::toY(const QRectF& area, double y) const
{
    const double span = m_dYMax - m_dYMin;
    return area.bottom() - (span > 0 ? (y - m_dYMin) / span : 0.0) * area.height();
}

// A widget 474 wide leaves 420 for the plot, so with the axis 17 to 38 px = 254 gives 17 + 210 /
// 420 * 21 = 27.5, inside band 27.
double CLiveGraph::XAt(double px) const
{
    const QRectF area = plotArea(QRectF(rect()));
    const double span = m_dXMax - m_dXMin;
    return area.width() > 0 ? m_dXMin + (px - area.left()) / area.width() * span : m_dXMin;
}

void CLiveGraph::Draw(QPainter& p, const QRectF& rect, bool bPrint) const
{
    const QColor background = bPrint ? QColor(Qt::white) : QColor(20, 24, 32);
    const QColor plotBackground = bPrint ? QColor(244, 245, 247) : background;
    const QColor grid = bPrint ? QColor(200, 203, 210) : QColor(70, 78, 92);
    const QColor text = bPrint ? QColor(Qt::black) : QColor(200, 205, 215);
    const QColor cursor = bPrint ? QColor(Qt::black) : QColor(240, 240, 240);
    const QColor reference = bPrint ? QColor(200, 120, 0) : QColor(250, 200, 60);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(rect, background);
    const QRectF area = plotArea(rect);
    p.fillRect(area, plotBackground);
    p.setClipRect(rect);

    // Grid and labels.
    QFont font = p.font();
    font.setPointSizeF(7.5);
    p.setFont(font);
    const double ySpan = m_dYMax - m_dYMin;
    const double yStep = ySpan > 60 ? 20.0 : ySpan > 20 ? 10.0 : 5.0;
    // Starts at the first multiple of the step on the axis: 30 to 110 has a step of 20 and lines
    // at 40, 60, 80 and 100. The small addition keeps the top line when rounding puts y just over
    // the maximum.
    for (double y = std::ceil(m_dYMin / yStep) * yStep; y <= m_dYMax + 1e-9; y += yStep) {
        const double py = toY(area, y);
        p.setPen(grid);
        p.drawLine(QPointF(area.left(), py), QPointF(area.right(), py));
        p.setPen(text);
        p.drawText(QRectF(rect.left(), py - 8, kMarginLeft - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(y, 'f', 0));
    }
    // The maximum is exclusive: an axis of 17 to 38 shows bands 17 to 37, of which 18, 21 and so
    // on to 36 get a label.
    for (int b = int(std::ceil(m_dXMin)); b < m_dXMax; ++b) {
        if (b < 0 || b >= kNumBandsCtrl || b % 3 != 0)
            continue;
        const double px = toX(area, b + 0.5);
        p.setPen(text);
        p.drawText(QRectF(px - 20, area.bottom() + 2, 40, kMarginBottom - 4), Qt::AlignCenter,
                   BandLabelCtrl(b));
    }

    // Live levels as bars.
    p.setClipRect(area);
    const QColor bar(60, 170, 230);
    for (int b = 0; b < m_aPlot.size(); ++b) {
        const double v = m_aPlot[b];
        if (v <= kNoValueBelow || b + 1 <= m_dXMin || b >= m_dXMax)
            continue;
        // A bar covers the middle 0.8 of its band. A level over the axis is cut at the top; one
        // under the minimum falls below the plot area, where the clip hides it.
        const double x0 = toX(area, b + 0.1);
        const double x1 = toX(area, b + 0.9);
        const double y = toY(area, qMin(v, m_dYMax));
        p.fillRect(QRectF(QPointF(x0, y), QPointF(x1, area.bottom())), bar);
    }

    // A stored spectrum as a line through the band centres.
    if (!m_aReference.isEmpty()) {
        QPainterPath path;
        // A missing band breaks the line: 60, -999, 65, 66 draws one stroke from the third to the
        // fourth band and does not bridge the second.
        bool open = false;
        for (int b = 0; b < m_aReference.size(); ++b) {
            const double v = m_aReference[b];
            if (v <= kNoValueBelow) {
                open = false;
                continue;
            }
            const QPointF pt(toX(area, b + 0.5), toY(area, v));
            if (open)
                path.lineTo(pt);
            else
                path.moveTo(pt);
            open = true;
        }
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(reference, 1.5));
        p.drawPath(path);
        p.setRenderHint(QPainter::Antialiasing, false);
    }

    // Full-scale and main cursor.
    p.setPen(QPen(QColor(230, 70, 60), 1, Qt::DashLine));
    const double fy = toY(area, m_dFsY);
    p.drawLine(QPointF(area.left(), fy), QPointF(area.right(), fy));
    p.setPen(QPen(cursor, 1));
    const double cx = toX(area, m_dCursorX);
    p.drawLine(QPointF(cx, area.top()), QPointF(cx, area.bottom()));

    // The clip is widened again because the frame lies on the border of the plot area and would
    // lose part of its edge.
    p.setClipRect(rect);
    p.setPen(QColor(120, 128, 140));
    p.drawRect(area);
    if (!m_sReferenceTitle.isEmpty()) {
        p.setPen(reference);
        p.drawText(area.adjusted(4, 2, -4, -2), Qt::AlignTop | Qt::AlignRight, m_sReferenceTitle);
    }
    p.restore();
}

QByteArray CLiveGraph::ToSvg(const QSize& size) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    QPainter painter(&generator);
    Draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // QSvgGenerator completes the document when the painter ends, so the buffer is read only after
    // this.
    painter.end();
    return buffer.data();
}

QImage CLiveGraph::ToImage(const QSize& size, bool bPrint) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    Draw(painter, QRectF(QPointF(0, 0), QSizeF(size)), bPrint);
    return image;
}

void CLiveGraph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter, QRectF(rect()));
}

void CLiveGraph::mousePressEvent(QMouseEvent* event)
{
    // The focus brings the arrow keys to this graph. Any button emits clicked, and it goes out
    // before cursorChanged.
    setFocus(Qt::MouseFocusReason);
    emit clicked();
    if (event->button() == Qt::LeftButton)
        emit cursorChanged(XAt(event->position().x()));
    QWidget::mousePressEvent(event);
}

void CLiveGraph::mouseMoveEvent(QMouseEvent* event)
{
    // A move event has no button of its own, so the held buttons are tested. Qt keeps sending
    // moves to the pressed graph beyond its edges, so x may lie off the axis.
    if (event->buttons() & Qt::LeftButton)
        emit cursorChanged(XAt(event->position().x()));
}

void CLiveGraph::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        emit keyDown(event->key());
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace mirelda
