#pragma once
// The pictures of the measurement surfaces, seen from above (the free-field hemisphere
// from the side), drawn at 95 x 75 pixels: 148 quarter circle in a corner, 149 half
// circle against a wall, 150 full circle, 151 box, 152 box against a wall, 153 box in a
// corner, 154 sphere, 155 hemisphere on the floor.
#include <QPixmap>

class CSurfacePictures {
public:
    static constexpr int kWidth = 95;
    static constexpr int kHeight = 75;
    // An empty picture for another id.
    static QPixmap Picture(int nId);
};
