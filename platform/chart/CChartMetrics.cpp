/*
 * Computes the plot area and the scale of the value axis from the picture size.
 */
#include "platform/chart/CChartMetrics.h"

#include <cmath>

CChartMetrics CChartMetrics::Compute(const QSizeF& size, bool bBars, int nPoints, int nSets, double dAxisTop,
                                     double dAxisBottom)
{
    CChartMetrics m;
    const double w = size.width();
    const double h = size.height();
    // Five points make five bands for bars but four intervals for a line. The minimum of 1 keeps
    // Step() from dividing by zero.
    const int divisions = bBars ? nPoints : nPoints - 1;
    m.m_d[XDIVISIONS] = divisions < 1 ? 1 : divisions;
    m.m_d[SETS] = nSets;
    m.m_d[AXIS_TOP] = dAxisTop;
    m.m_d[AXIS_BOTTOM] = dAxisBottom;
    m.m_d[PLOT_LEFT] = kLeft * w;
    m.m_d[PLOT_BOTTOM] = kBottom * h;
    m.m_d[PLOT_WIDTH] = (1.0 - kLeft - kRight) * w;
    m.m_d[PLOT_HEIGHT] = (1.0 - kBottom - kTop) * h;
    return m;
}

double CChartMetrics::Unit() const
{
    const double span = m_d[AXIS_TOP] - m_d[AXIS_BOTTOM];
    // The negated test also catches NaN. The 0 returned makes HasAxis() false.
    if (!(span > 0.0) || !std::isfinite(span))
        return 0.0;
    return m_d[PLOT_HEIGHT] / span;
}
