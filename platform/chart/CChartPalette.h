#pragma once
// The chart's sixteen colours (index 0 black ... 15 white) and its five line patterns
// and widths. Indices outside the tables are taken modulo their size.
#include <QColor>
#include <Qt>

class CChartPalette {
public:
    static constexpr int kNumColors = 16;
    static constexpr int kNumLineAttrs = 5;

    static QColor Color(int index);
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
    static Qt::PenStyle LineStyle(int index);
    // Width in picture pixels: 1 + index.
    static double LineWidth(int index);
};
