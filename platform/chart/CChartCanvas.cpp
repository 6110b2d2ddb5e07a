/*
 * Turns drawing calls in chart units into QPainter calls. Points pass through toDevice, which
 * flips y against the picture height, so callers never deal with pixels growing downwards. Face,
 * size and the two colours are state that the setters change and that later draws read, so they
 * must be set before the call they should affect. Labels and scales are loops over DrawText, while
 * grids and arrow shafts go through line. The painter is only borrowed: the constructor saves its
 * state and the destructor restores it, so it must outlive the canvas.
 */
#include "platform/chart/CChartCanvas.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "platform/chart/CChartFont.h"
#include "platform/chart/CChartPalette.h"
#include "platform/chart/ChartProps.h"

using namespace ChartProp;

namespace {

// Keeps loop counts within 0..kMaxCount: -5 becomes 0 and 5000 becomes 1000, so a bad count cannot
// keep the chart drawing for ages.
int bounded(int n) { return n < 0 ? 0 : (n > CChartCanvas::kMaxCount ? CChartCanvas::kMaxCount : n); }

// True when no value is NaN or infinite; the callers draw nothing otherwise.
bool finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

CChartCanvas::CChartCanvas(QPainter& painter, double dHeight) : m_painter(painter), m_dHeight(dHeight)
{
    m_painter.save();
}

CChartCanvas::~CChartCanvas() { m_painter.restore(); }

QFont CChartCanvas::font() const { return CChartFont::Font(m_sFace, m_nTenthsPt); }

void CChartCanvas::line(double x1, double y1, double x2, double y2)
{
    QPen pen(m_lineColor);
    // A cosmetic pen stays one pixel wide whatever scale the painter has.
    pen.setCosmetic(true);
    pen.setWidthF(1.0);
    m_painter.setPen(pen);
    m_painter.drawLine(toDevice(x1, y1), toDevice(x2, y2));
}

void CChartCanvas::DrawGrid(double x, double y, double w, double h, int nCount, int nKind, int, int)
{
    if (!finite({x, y, w, h}))
        return;
    const int n = bounded(nCount);
    switch (nKind) {
    case GRID_HORIZONTAL: // (x, y, height, width)
        for (int k = 0; k <= n; ++k) {
            // Here w carries the height and h the width. With y = 10, w = 100 and n = 4 the lines
            // lie at 10, 35, 60, 85 and 110. A count of 0 gives one line at y instead of a
            // division by zero.
            const double yk = n == 0 ? y : y + k * w / n;
            line(x, yk, x + h, yk);
        }
        break;
    case GRID_COLUMNS:
        // Stops before n, so there is no closing line at x + w, and a count of 0 never reaches the
        // division.
        for (int k = 0; k < n; ++k) {
            const double xk = x + k * w / n;
            line(xk, y, xk, y + h);
        }
        break;
    case GRID_TICKS:
        for (int k = 0; k <= n; ++k) {
            const double xk = n == 0 ? x : x + k * w / n;
            line(xk, y, xk, y + h);
        }
        break;
    default: // GRID_VERTICAL
        for (int k = 0; k <= n; ++k) {
            const double xk = n == 0 ? x : x + k * w / n;
            line(xk, y, xk, y + h);
        }
        break;
    }
}

void CChartCanvas::DrawArrow(double x1, double y1, double x2, double y2, double dSize, int, int, int)
{
    if (!finite({x1, y1, x2, y2, dSize}))
        return;
    line(x1, y1, x2, y2);
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double len = std::hypot(dx, dy);
    // A shaft without length has no direction, and dividing by len would give NaN. The shaft
    // itself is already drawn.
    if (len <= 0.0 || dSize <= 0.0)
        return;
    const double ux = dx / len, uy = dy / len;
    const double bx = x2 - ux * dSize, by = y2 - uy * dSize;
    // The head's base lies dSize behind the tip, and (-uy, ux) points across the shaft. An arrow
    // from (0, 0) to (10, 0) with dSize 3 has its base at (7, 0) and its corners at (7, 1) and (7,
    // -1).
    const double half = dSize / 3.0;
    QPainterPath head;
    head.moveTo(toDevice(x2, y2));
    head.lineTo(toDevice(bx - uy * half, by + ux * half));
    head.lineTo(toDevice(bx + uy * half, by - ux * half));
    head.closeSubpath();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(m_lineColor);
    m_painter.drawPath(head);
    m_painter.setBrush(Qt::NoBrush);
}

void CChartCanvas::DrawLabels(double x, double y, double dx, double, double, int nCount, int nKind, int nFlags, int,
                              const QStringList& texts)
{
    const int n = bounded(nCount);
    for (int k = 0; k < n && k < texts.size(); ++k)
        DrawText(x + k * dx, y, nKind, nFlags, 0, texts.at(k));
}

void CChartCanvas::DrawScale(double x, double y, double dy, double, double, double dFirst, double dStep,
                             int nDecimals, int nCount, int nKind, int nFlags, int)
{
    const int n = bounded(nCount);
    // Position and number are worked out from k rather than summed up, so rounding errors do not
    // build up along the scale.
    for (int k = 0; k < n; ++k)
        DrawText(x, y + k * dy, nKind, nFlags, 0, FormatNumber(dFirst + k * dStep, nDecimals));
}

int CChartCanvas::DrawText(double x, double y, int, int nFlags, int, const QString& text)
{
    // Only a position that is not finite gives -1; an empty text counts as success although
    // nothing is painted.
    if (!finite({x, y}))
        return -1;
    if (text.isEmpty())
        return 0;
    const QFont f = font();
    const QFontMetricsF fm(f);
    const double length = fm.horizontalAdvance(text);
    // Along the text: start, centre or end at the anchor.
    double along = 0.0;
    // TF_RIGHT wins when TF_CENTER is set as well.
    if (nFlags & TF_RIGHT)
        along = -length;
    else if (nFlags & TF_CENTER)
        along = -length / 2.0;
    // Across the text: the anchor is its top or its bottom.
    const double baseline = (nFlags & TF_TOP) ? fm.ascent() : -fm.descent();

    m_painter.save();
    m_painter.setFont(f);
    m_painter.setPen(m_textColor);
    // The origin moves to the anchor before the turn, so vertical text rotates about its anchor
    // and the offset along the text then runs up the picture.
    m_painter.translate(toDevice(x, y));
    if (nFlags & TF_VERTICAL)
        m_painter.rotate(-90.0);
    m_painter.drawText(QPointF(along, baseline), text);
    m_painter.restore();
    return 0;
}

double CChartCanvas::TextHeight(int, int, const QString&) const { return QFontMetricsF(font()).height(); }

// Measures with the same font that DrawText uses, so the result holds until the face or size
// changes.
double CChartCanvas::TextLength(int, int, const QString& text) const
{
    return QFontMetricsF(font()).horizontalAdvance(text);
}

void CChartCanvas::SetFontFace(int, const QString& sFace) { m_sFace = sFace; }

void CChartCanvas::SetFontSize(int, int, int nTenthsPt, int) { m_nTenthsPt = nTenthsPt; }

void CChartCanvas::SetTextColor(int nColorIndex, int) { m_textColor = CChartPalette::Color(nColorIndex); }

void CChartCanvas::SetLineColor(int nColorIndex) { m_lineColor = CChartPalette::Color(nColorIndex); }

void CChartCanvas::EndDraw(int) { m_painter.setBrush(Qt::NoBrush); }

QString CChartCanvas::FormatNumber(double value, int nDecimals)
{
    const int d = nDecimals < 0 ? 0 : (nDecimals > 6 ? 6 : nDecimals);
    // A value that rounds to zero loses its sign here: -0.04 with one decimal scales to -0.4,
    // rounds to zero and prints as "0.0".
    if (std::round(value * std::pow(10.0, d)) == 0.0)
        value = 0.0; // never "-0"
    // QString::number writes a point in any locale, which is then swapped for the user's
    // separator.
    QString text = QString::number(value, 'f', d);
    if (d > 0)
        text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}
