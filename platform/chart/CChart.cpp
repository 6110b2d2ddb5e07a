/*
 * Keeps a chart's settings in one store, keyed by property and index, and draws the picture from
 * them. SetProperty limits the counts and runs actions; the typed getters supply a default for
 * what was never set, so a fresh chart can be drawn. Render paints the background and the plot,
 * lets the owner annotate through a canvas that exists just for that call, and puts the title on
 * top. RenderImage goes through Render, while SVG and file output are left to CChartWriter, whose
 * error text can be read back as a property.
 */
#include "platform/chart/CChart.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/chart/CChartCanvas.h"
#include "platform/chart/CChartFont.h"
#include "platform/chart/CChartPalette.h"
#include "platform/chart/CChartPlotter.h"
#include "platform/chart/CChartWriter.h"
#include "platform/chart/ChartProps.h"
#include "platform/chart/IChartOwner.h"

namespace P = ChartProp;

namespace {

bool validRect(const QRect& r)
{
    return r.width() > 0 && r.height() > 0 && r.width() <= CChart::kMaxSize && r.height() <= CChart::kMaxSize;
}

// Index with a single subscript, as used for values kept per set, point or axis; kNone is the
// index of a property that has just one value.
CChartIndex one(std::uint32_t i) { return {1, i, 0}; }
constexpr CChartIndex kNone{};

// Clears the canvas pointer however the annotation ends.
class CanvasScope {
public:
    CanvasScope(CChartCanvas*& slot, CChartCanvas* canvas) : m_slot(slot) { m_slot = canvas; }
    ~CanvasScope() { m_slot = nullptr; }
    // A copy would clear the chart's pointer when it ends, while the annotation may still be
    // drawing.
    CanvasScope(const CanvasScope&) = delete;
    CanvasScope& operator=(const CanvasScope&) = delete;

private:
    CChartCanvas*& m_slot;
};

} // namespace

std::unique_ptr<CChart> CChart::Create(const QRect& rect, unsigned nStyle, unsigned nId)
{
    if (!validRect(rect))
        return nullptr;
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<CChart>(new CChart(rect, nStyle, nId));
}

CChart::CChart(const QRect& rect, unsigned nStyle, unsigned nId) : m_rect(rect), m_nStyle(nStyle), m_nId(nId) {}

void CChart::SetGeometry(const QRect& rect)
{
    if (validRect(rect))
        m_rect = rect;
}

// Metrics, error text and the two counts come from members and getters, not straight from the
// store. An unset NumSets therefore reads as 1 instead of an empty value.
QVariant CChart::GetProperty(int nKey, const CChartIndex& index) const
{
    switch (nKey) {
    case P::PlotMetrics:
        return Metrics().Value(index.nCount >= 1 ? int(index.i) : 0);
    case P::OutputError:
        return m_sOutputError;
    case P::NumPoints:
        return NumPoints();
    case P::NumSets:
        return NumSets();
    default:
        return m_values.Value(nKey, index);
    }
}

void CChart::SetProperty(int nKey, const CChartIndex& index, const QVariant& value)
{
    switch (nKey) {
    case P::PlotMetrics:
    case P::OutputError:
        return; // read only
    case P::NumPoints:
        // Counts are limited on the way in, so the getters need no check: 5000 points become 1024
        // and -3 becomes 0. The caller's index is ignored.
        m_values.SetValue(nKey, kNone, std::clamp(value.toInt(), 0, kMaxPoints));
        return;
    case P::NumSets:
        m_values.SetValue(nKey, kNone, std::clamp(value.toInt(), 0, kMaxSets));
        return;
    case P::Action:
        m_values.SetValue(nKey, kNone, value.toInt());
        runAction(value.toInt());
        return;
    default:
        m_values.SetValue(nKey, index, value);
        return;
    }
}

void CChart::runAction(int nAction)
{
    switch (nAction) {
    case P::ACT_CLEAR:
        // Removes the values alone; counts, colours and axis limits stay. Each point then reads as
        // NaN and is not drawn.
        m_values.RemoveKey(P::Data);
        return;
    case P::ACT_WRITE:
        Write(m_values.Value(P::OutputFile, kNone).toString(), &m_sOutputError);
        return;
    default:
        return;
    }
}

int CChart::NumPoints() const { return m_values.Int(P::NumPoints, kNone, 0); }
int CChart::NumSets() const { return m_values.Int(P::NumSets, kNone, 1); }
int CChart::GraphType() const { return m_values.Int(P::GraphType, kNone, P::GT_BAR); }

double CChart::Data(int nSet, int nPoint) const
{
    // A point never set reads as NaN, which IsDrawn refuses, so gaps in the data need no mark of
    // their own.
    return m_values.Double(P::Data, {2, std::uint32_t(nSet), std::uint32_t(nPoint)},
                           std::numeric_limits<double>::quiet_NaN());
}

bool CChart::IsDrawn(double value) const
{
    // The comparison is strict: with MissingValue at -999, a value of -999 counts as missing and
    // -998.9 is drawn.
    return std::isfinite(value) && value > m_values.Double(P::MissingValue, kNone, -std::numeric_limits<double>::max());
}

int CChart::ColorIndex(int i) const
{
    // In a line graph each set gets its own default colour, set 0 colour 1 and set 1 colour 2; in
    // other graphs the default is 9 throughout.
    const int fallback = GraphType() == P::GT_LINE ? i + 1 : 9;
    return m_values.Int(P::ColorData, one(std::uint32_t(i)), fallback);
}

int CChart::LineAttr(int nSet) const { return m_values.Int(P::LineAttr, one(std::uint32_t(nSet)), 0); }

int CChart::LineSets() const
{
    if (GraphType() == P::GT_LINE)
        return 0;
    // Limited on reading, because NumSets may change after LineSets was stored: 5 line sets with 3
    // sets give 3.
    return std::clamp(m_values.Int(P::LineSets, kNone, 0), 0, NumSets());
}

int CChart::LineColor(int nSet) const { return m_values.Int(P::LineColor, one(std::uint32_t(nSet)), 12); }
bool CChart::LinePatternOn() const { return m_values.Int(P::LinePatternOn, kNone, 0) != 0; }
bool CChart::LineWidthOn() const { return m_values.Int(P::LineWidthOn, kNone, 0) != 0; }
double CChart::BarGap() const { return m_values.Double(P::BarGap, kNone, 20.0); }

// Computed afresh on each call from the rectangle and the properties, so a change is in effect at
// once and there is no cached layout to renew.
CChartMetrics CChart::Metrics() const
{
    const double top = m_values.Double(P::YAxisMax, one(0), 100.0);
    const double bottom = m_values.Double(P::YAxisMin, one(0), 0.0);
    return CChartMetrics::Compute(QSizeF(m_rect.size()), GraphType() != P::GT_LINE, NumPoints(), NumSets(), top,
                                  bottom);
}

void CChart::Render(QPainter& painter, const QRectF& target)
{
    const double w = m_rect.width();
    const double h = m_rect.height();
    painter.save();
    painter.translate(target.topLeft());
    // All drawing below works in the chart's own pixels. The two factors are independent: a 400 by
    // 200 chart in an 800 by 800 target is stretched 2 times across and 4 times down.
    painter.scale(target.width() / w, target.height() / h);
    painter.fillRect(QRectF(0, 0, w, h), CChartPalette::Color(m_values.Int(P::Background, one(0), 15)));

    CChartPlotter::Draw(painter, *this, Metrics(), h);
    // An owner that renders this chart from within OnDrawAnnotation gets a picture without
    // annotation; without the check on m_pCanvas the two calls would recurse without end.
    if (m_pOwner && m_values.Int(P::Annotate, kNone, 0) != 0 && !m_pCanvas) { // not again while it draws
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        CChartCanvas canvas(painter, h);
        // Declared after the canvas and so destroyed before it: the chart's pointer is cleared
        // while the canvas still exists.
        CanvasScope scope(m_pCanvas, &canvas);
        m_pOwner->OnDrawAnnotation(*this);
    }
    // Last, so that a title set by the annotation is in this picture already.
    drawTitle(painter);
    painter.restore();
}

void CChart::drawTitle(QPainter& painter) const
{
    const QString title = m_values.Value(P::GraphTitle, kNone).toString().trimmed();
    if (title.isEmpty())
        return;
    const double w = m_rect.width();
    const double band = CChartMetrics::kTop * m_rect.height();
    painter.save();
    painter.setFont(CChartFont::Font(QString(), 100, true));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, 0, w, band), Qt::AlignCenter | Qt::TextSingleLine, title);
    painter.restore();
}

QImage CChart::RenderImage(double dScale)
{
    const double scale = std::clamp(dScale, 0.01, 8.0);
    // At least one pixel per side: a height of 40 at scale 0.01 would round to 0 and give a null
    // image.
    const QSize size(std::max(1, int(std::lround(m_rect.width() * scale))),
                     std::max(1, int(std::lround(m_rect.height() * scale))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    // The target is the rounded size, so the picture reaches the image's edges: a width of 101 at
    // scale 0.5 becomes 51 pixels, not 50.5.
    Render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

QByteArray CChart::RenderSvg() { return CChartWriter::Svg(*this); }

bool CChart::Write(const QString& sPath, QString* pError) { return CChartWriter::Write(*this, sPath, pError); }
