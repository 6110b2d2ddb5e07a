/*
 * Draws the line samples as RGB32 images in pure black on white. Recolouring depends on this: it
 * replaces exactly black pixels and leaves all others, so a smoothed grey edge would keep its
 * grey.
 */
#include "analysis/reports/comparison/CMultiplotLinePicture.h"

#include "platform/chart/CChartPalette.h"

namespace {
constexpr int kWidth = 150;

// On and off runs of pixels of each pattern, repeated along the line.
const QList<int>& Runs(int nIndex)
{
    // Entries at even positions are drawn, those at odd positions left white; the solid line is a
    // single run as wide as the picture.
    static const QList<int> runs[CMultiplotLinePicture::kNumIndexes] = {
        {kWidth}, {5, 5}, {2, 2}, {8, 3, 2, 3}, {8, 3, 2, 3, 2, 3}};
    return runs[nIndex];
}

QImage White(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool Valid(int nIndex) { return nIndex >= 0 && nIndex < CMultiplotLinePicture::kNumIndexes; }
} // namespace

QImage CMultiplotLinePicture::ThicknessPicture(int nIndex)
{
    if (!Valid(nIndex))
        nIndex = 0;
    QImage image = White(nIndex == 0 ? 195 : kWidth, nIndex + 1);
    image.fill(Qt::black);
    return image;
}

QImage CMultiplotLinePicture::PatternPicture(int nIndex)
{
    if (!Valid(nIndex))
        nIndex = 0;
    QImage image = White(kWidth, 2);
    const QList<int>& runs = Runs(nIndex);
    int x = 0;
    // For index 1, x = 0 to 4 is black, 5 to 9 white, 10 to 14 black again. A repeated pattern
    // needs an even number of runs, because i restarts at 0, which is a drawn run.
    for (int i = 0; x < kWidth; i = (i + 1) % int(runs.size())) {
        const bool on = i % 2 == 0;
        for (int k = 0; k < runs[i] && x < kWidth; ++k, ++x)
            if (on)
                for (int y = 0; y < image.height(); ++y)
                    image.setPixel(x, y, qRgb(0, 0, 0));
    }
    return image;
}

QImage CMultiplotLinePicture::Picture(int nKind, int nIndex)
{
    return nKind == Pattern ? PatternPicture(nIndex) : ThicknessPicture(nIndex);
}

QImage CMultiplotLinePicture::BlankPicture() { return White(149, 3); }

QImage CMultiplotLinePicture::Colored(const QImage& picture, const QColor& color)
{
    // Writing pixels detaches the image from the one passed in, so the caller's picture stays
    // black.
    QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == black)
                image.setPixel(x, y, color.rgb());
    return image;
}

QColor CMultiplotLinePicture::Color(int nIndex)
{
    return nIndex >= 0 && nIndex < kNumColors ? CChartPalette::Color(nIndex) : QColor(Qt::black);
}

int CMultiplotLinePicture::ColorIndex(const QColor& color)
{
    // Only red, green and blue are compared, as rgb() drops the alpha; the first match wins.
    for (int i = 0; i < kNumColors; ++i)
        if (CChartPalette::Color(i).rgb() == color.rgb())
            return i;
    return -1;
}
