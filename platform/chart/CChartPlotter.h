#pragma once
// Draws the data of a chart into its plot area: bars centred on their x division, or
// one line per set through the division points; a bar graph's
// LineSets drawn as lines through the bar centres. Values that are not finite or not
// above the MissingValue property are left out: no bar, and a gap in a line.
class CChart;
class CChartMetrics;
class QPainter;

class CChartPlotter {
public:
    // painter draws in picture pixels (y downwards); dHeight is the picture's height.
    static void Draw(QPainter& painter, const CChart& chart, const CChartMetrics& metrics, double dHeight);

private:
    static void drawBars(QPainter& painter, const CChart& chart, const CChartMetrics& m, double dHeight);
    static void drawLine(QPainter& painter, const CChart& chart, const CChartMetrics& m, double dHeight, int nSet,
                         double dOffset, int nColor);
};
