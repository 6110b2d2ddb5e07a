#pragma once
// The picture of a chart as SVG or PNG bytes, and written to a file through
// FileWrite::Replace: a failed or killed write leaves the previous file whole and no
// temporary file beside it.
#include <QByteArray>
#include <QString>

class CChart;

class CChartWriter {
public:
    static QByteArray Svg(CChart& chart);
    static QByteArray Png(CChart& chart);
    // PNG for a path ending in ".png" (any case), else SVG. false with the reason.
    static bool Write(CChart& chart, const QString& sPath, QString* pError);
};
