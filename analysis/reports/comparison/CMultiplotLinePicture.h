#pragma once
// The line samples of the comparison curves, black on white: five thicknesses (1 to 5
// pixels) and five patterns (solid, dash, dot, dash-dot, dash-dot-dot, 2 pixels high),
// the blank sample of an unused legend row, and a sample in a curve's colour. The
// curve colours are the chart's sixteen colours.
#include <QColor>
#include <QImage>

class CMultiplotLinePicture {
public:
    static constexpr int kNumIndexes = 5;
    static constexpr int kNumColors = 16;
    enum Kind { Thickness = 0, Pattern = 1 };

    // Index 0 is 195 x 1 pixels, the others 150 x (index + 1); an index outside 0..4
    // gives the picture of index 0.
    static QImage ThicknessPicture(int nIndex);
    // 150 x 2 pixels; an index outside 0..4 gives the solid line.
    static QImage PatternPicture(int nIndex);
    // The picture of a kind (0 thickness, 1 pattern).
    static QImage Picture(int nKind, int nIndex);
    // 149 x 3 white pixels.
    static QImage BlankPicture();
    // The picture with its black drawn in color.
    static QImage Colored(const QImage& picture, const QColor& color);

    // Colour of an index 0..15; an index outside gives black.
    static QColor Color(int nIndex);
    // Index of a colour in the table, -1 when it is not there.
    static int ColorIndex(const QColor& color);
};
