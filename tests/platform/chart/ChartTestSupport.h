#pragma once
// Charts built for the tests, and pixel helpers for their pictures.
#include <QColor>
#include <QImage>
#include <QList>

#include <functional>
#include <memory>

#include "platform/chart/CChart.h"
#include "platform/chart/ChartProps.h"
#include "platform/chart/IChartOwner.h"

namespace vt::charttest {

// The size of a report's graph cell.
constexpr int kWidth = 450;
constexpr int kHeight = 493;

inline CChartIndex none() { return {}; }
inline CChartIndex one(int i) { return {1, std::uint32_t(i), 0}; }
inline CChartIndex two(int i, int j) { return {2, std::uint32_t(i), std::uint32_t(j)}; }

// One set of bars (colour 9) or lines on an axis from bottom to top; NaN leaves a
// point unset.
inline std::unique_ptr<CChart> makeChart(const QList<QList<double>>& sets, int nType = ChartProp::GT_BAR,
                                         double dTop = 60.0, double dBottom = 0.0)
{
    auto chart = CChart::Create(QRect(0, 0, kWidth, kHeight), 0, 1003);
    chart->SetProperty(ChartProp::GraphType, none(), nType);
    chart->SetProperty(ChartProp::MissingValue, none(), -998.0);
    chart->SetProperty(ChartProp::NumSets, none(), int(sets.size()));
    chart->SetProperty(ChartProp::NumPoints, none(), sets.isEmpty() ? 0 : int(sets.first().size()));
    for (int s = 0; s < sets.size(); ++s)
        for (int i = 0; i < sets[s].size(); ++i)
            if (sets[s][i] == sets[s][i])
                chart->SetProperty(ChartProp::Data, two(s, i), sets[s][i]);
    chart->SetProperty(ChartProp::YAxisMax, one(0), dTop);
    chart->SetProperty(ChartProp::YAxisMin, one(0), dBottom);
    return chart;
}

// An owner whose annotation is a function of the test.
class LambdaOwner : public IChartOwner {
public:
    explicit LambdaOwner(std::function<void(CChart&)> draw) : m_draw(std::move(draw)) {}
    void OnDrawAnnotation(CChart& chart) override
    {
        ++m_nCalls;
        m_draw(chart);
    }
    int m_nCalls = 0;

private:
    std::function<void(CChart&)> m_draw;
};

// Device pixel of a point in chart units.
inline QPoint pixelOf(double x, double y) { return QPoint(int(x), int(kHeight - y)); }

inline bool isColor(const QImage& image, QPoint p, QColor c, int tolerance = 40)
{
    const QColor q = image.pixelColor(p);
    return std::abs(q.red() - c.red()) <= tolerance && std::abs(q.green() - c.green()) <= tolerance &&
           std::abs(q.blue() - c.blue()) <= tolerance;
}

inline bool isBlue(const QImage& image, QPoint p) { return isColor(image, p, QColor(0, 0, 255)); }

// Pixels clearly darker than the white background in a device rectangle.
inline int darkPixels(const QImage& image, const QRect& r)
{
    int n = 0;
    const QRect area = r.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
    return n;
}

} // namespace vt::charttest
