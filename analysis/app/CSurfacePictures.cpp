/*
 * Paints the surface sketches on request into a pixmap of fixed size. Picture maps the id to one
 * of three routines, circle, box or freeHemisphere, which share wall and object as building
 * blocks. Pen, brush and font carry over from one step to the next, so the order of the drawing
 * calls matters. Coordinates are pixels chosen for 95 x 75 and do not scale with the size
 * constants.
 */
#include "analysis/app/CSurfacePictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kObject(0xC0, 0xC0, 0xC0);
const QColor kSurface(0x00, 0x00, 0x80);

void wall(QPainter& p, bool bTop, bool bLeft)
{
    QPen pen(Qt::black, 3);
    p.setPen(pen);
    if (bTop)
        p.drawLine(2, 3, CSurfacePictures::kWidth - 3, 3);
    if (bLeft)
        p.drawLine(3, 2, 3, CSurfacePictures::kHeight - 3);
}

void object(QPainter& p, const QRect& r)
{
    p.setPen(Qt::black);
    p.setBrush(kObject);
    p.drawRect(r);
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("Object"));
    // The brush is cleared so that outlines drawn later stay hollow. The 9-pixel font is left set,
    // and circle and freeHemisphere use it for their R.
    p.setBrush(Qt::NoBrush);
}

// The box with its sides L1 (upright) and L2 and the distance D to the surface.
void box(QPainter& p, bool bTop, bool bLeft)
{
    // A side at a wall moves close to the edge and its gap shrinks to 2 pixels. Standing free, the
    // object starts at (30, 22) and the dashed surface at (8, 5); in a corner they start at (5, 5)
    // and (3, 3).
    const QRect inner(bLeft ? 5 : 30, bTop ? 5 : 22, 34, 30);
    const QRect outer = inner.adjusted(bLeft ? -2 : -22, bTop ? -2 : -17, 22, 17);
    p.setPen(QPen(kSurface, 1, Qt::DashLine));
    p.drawRect(outer);
    object(p, inner);
    p.setPen(Qt::black);
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    p.drawText(inner.right() + 2, inner.center().y() + 3, QStringLiteral("L1"));
    p.drawText(inner.center().x() - 5, inner.bottom() + 10, QStringLiteral("L2"));
    p.drawText(outer.right() - 9, outer.bottom() - 2, QStringLiteral("D"));
    wall(p, bTop, bLeft);
}

// A circle, half circle or quarter circle around the object with its radius R.
void circle(QPainter& p, int nParts)
{
    // nParts is 1 for the full, 2 for the half and 3 for the quarter circle. A whole circle is
    // drawn each time, and the pixmap's edge cuts off the rest: for 3 the centre (4, 4) and radius
    // 66 leave the lower right quarter, reaching to 70 across and down.
    const QPoint centre = nParts == 1 ? QPoint(47, 37) : nParts == 2 ? QPoint(47, 4) : QPoint(4, 4);
    const int r = nParts == 1 ? 33 : nParts == 2 ? 44 : 66;
    p.setPen(QPen(kSurface, 1));
    p.drawEllipse(centre, r, r);
    // In the corner the 20-pixel-wide object would start at x = -6; the intersection leaves 10
    // pixels from x = 4.
    object(p, QRect(centre.x() - 10, centre.y() - (nParts == 1 ? 8 : 0), 20, 16).intersected(QRect(4, 4, 90, 70)));
    p.setPen(Qt::black);
    // 0.7 is roughly the cosine of 45 degrees, so the line ends just about on the circle: radius
    // 33 gives an offset of 23 each way, a length of about 32.5.
    p.drawLine(centre, centre + QPoint(int(r * 0.7), int(r * 0.7)));
    p.drawText(centre + QPoint(int(r * 0.35) + 4, int(r * 0.35)), QStringLiteral("R"));
    wall(p, nParts >= 2, nParts == 3);
}

void freeHemisphere(QPainter& p)
{
    const QPoint centre(47, 66);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(2, centre.y(), CSurfacePictures::kWidth - 3, centre.y());
    p.setPen(QPen(kSurface, 1));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from the right, so 180 *
    // 16 is the upper half.
    p.drawArc(QRect(centre.x() - 40, centre.y() - 40, 80, 80), 0, 180 * 16);
    object(p, QRect(centre.x() - 10, centre.y() - 14, 20, 14));
    p.setPen(Qt::black);
    p.drawLine(centre, centre + QPoint(28, -28));
    p.drawText(centre + QPoint(18, -24), QStringLiteral("R"));
}
} // namespace

QPixmap CSurfacePictures::Picture(int nId)
{
    QPixmap pixmap(kWidth, kHeight);
    // Other ids get a transparent picture of the same size, so a layout built around it does not
    // shift.
    if (nId < 148 || nId > 155) {
        pixmap.fill(Qt::transparent);
        return pixmap;
    }
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (nId) {
    case 148: circle(p, 3); break;
    case 149: circle(p, 2); break;
    case 150: circle(p, 1); break;
    case 151: box(p, false, false); break;
    case 152: box(p, true, false); break;
    case 153: box(p, true, true); break;
    case 154: circle(p, 1); break;
    // After the range check above only 155 gets here.
    default: freeHemisphere(p); break;
    }
    return pixmap;
}
