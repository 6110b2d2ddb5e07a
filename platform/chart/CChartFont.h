#pragma once
// The chart's one text face: Liberation Sans, which has Arial's metrics, so that texts
// take the same room on every machine. "Arial" (and an empty face) name it; other faces
// are used as given. Sizes are in tenths of a point at 96 pixels per inch.
#include <QFont>
#include <QString>

class CChartFont {
public:
    static constexpr const char* kFamily = "Liberation Sans";

    // The family a face name stands for; loads Liberation Sans from the system's font
    // folders when the font database does not know it yet.
    static QString Family(const QString& sFace);
    // Pixel size of a size in tenths of a point (at least 1).
    static int PixelSize(int nTenthsPt);
    static QFont Font(const QString& sFace, int nTenthsPt, bool bBold = false);
};
