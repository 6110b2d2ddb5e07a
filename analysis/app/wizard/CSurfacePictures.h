#pragma once
// The pictures of the measurement surfaces, seen from above (the free-field hemisphere
// from the side), drawn at 95 x 75 pixels: 148 quarter circle in a corner, 149 half
// circle against a wall, 150 full circle, 151 box, 152 box against a wall, 153 box in a
// corner, 154 sphere, 155 hemisphere on the floor. Every label is measured with its font
// and placed wholly inside the picture ("Object" inside the object).
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>

class CSurfacePictures {
public:
    static constexpr int kWidth = 95;
    static constexpr int kHeight = 75;

    struct CLabel {
        QString sText;
        QRect rect;      // where the text is drawn
        QRect container; // the area it belongs in: the object, else the picture
    };

    // An empty picture for another id.
    static QPixmap Picture(int nId);
    // The labels of a picture; none for another id.
    static QList<CLabel> Labels(int nId);
    static QFont LabelFont();
};
