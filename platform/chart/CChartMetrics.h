#pragma once
// Where the plot area of a chart lies, in the chart's units: picture pixels with the
// origin at the bottom-left corner and y growing upwards. The eight figures are those
// of the PlotMetrics property.
#include <QSizeF>

class CChartMetrics {
public:
    enum Index {
        XDIVISIONS = 0, // bands in a bar graph, bands - 1 in a line graph (at least 1)
        SETS = 1,
        AXIS_TOP = 2,
        AXIS_BOTTOM = 3,
        PLOT_WIDTH = 4,
        PLOT_HEIGHT = 5,
        PLOT_LEFT = 6,
        PLOT_BOTTOM = 7,
        COUNT = 8
    };

    // Plot margins as parts of the picture's width and height.
    static constexpr double kLeft = 0.15;
    static constexpr double kRight = 0.04;
    static constexpr double kBottom = 0.12;
    static constexpr double kTop = 0.08;

    static CChartMetrics Compute(const QSizeF& size, bool bBars, int nPoints, int nSets, double dAxisTop,
                                 double dAxisBottom);

    double Value(int index) const { return index >= 0 && index < COUNT ? m_d[index] : 0.0; }

    // Distance of one x division; of one axis unit (0 for an axis without span).
    double Step() const { return m_d[PLOT_WIDTH] / m_d[XDIVISIONS]; }
    double Unit() const;
    double Left() const { return m_d[PLOT_LEFT]; }
    double Bottom() const { return m_d[PLOT_BOTTOM]; }
    double Right() const { return m_d[PLOT_LEFT] + m_d[PLOT_WIDTH]; }
    double Top() const { return m_d[PLOT_BOTTOM] + m_d[PLOT_HEIGHT]; }
    // Height in chart units of an axis value; values off the axis lie beyond the plot.
    double YOf(double value) const { return Bottom() + (value - m_d[AXIS_BOTTOM]) * Unit(); }
    bool HasAxis() const { return Unit() > 0.0; }

private:
    double m_d[COUNT] = {1, 0, 0, 0, 0, 0, 0, 0};
};
