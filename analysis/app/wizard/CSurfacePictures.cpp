/*
 * Draws small schematic pictures of measurement surfaces and reports where their labels lie. Both
 * Picture and Labels start from layoutOf, which turns a picture id into pixel geometry; labelsOf
 * then places the texts against that geometry, and draw paints both. Since the two entry points
 * share these steps, the rectangles reported are the ones painted. Texts are measured and painted
 * with LabelFont, so a change of font belongs there. No state is kept between calls.
 */
#include "analysis/app/wizard/CSurfacePictures.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {
const QColor kObject(0xC0, 0xC0, 0xC0);
const QColor kSurface(0x00, 0x00, 0x80);
const QRect kPicture(0, 0, CSurfacePictures::kWidth, CSurfacePictures::kHeight);
constexpr int kPad = 2;

enum Shape { NONE, BOX, CIRCLE, FREE_HEMISPHERE };

// The geometry of one picture; the labels are measured from it.
struct Layout {
    Shape shape = NONE;
    bool bTopWall = false, bLeftWall = false;
    QRect object;
    QRect outer;          // the box's surface
    QPoint centre;        // the circle's
    int nRadius = 0;
    int nParts = 1;       // 1 full, 2 half, 3 quarter circle
    QPoint radiusEnd;
};

QSize textSize(const QString& text)
{
    const QFontMetrics fm(CSurfacePictures::LabelFont());
    return QSize(fm.horizontalAdvance(text) + 1, fm.height());
}

// The object: at least as large as its label with a small margin.
QRect objectRect(QPoint topLeft, QSize minimum)
{
    const QSize text = textSize(QStringLiteral("Object"));
    // The margin is kPad on each side across but kPad in total down: a text of 28 x 11 needs 32 x
    // 13, so a minimum of 40 x 26 wins and a minimum of 0 x 0 gives 32 x 13.
    return QRect(topLeft, QSize(std::max(minimum.width(), text.width() + 2 * kPad),
                                std::max(minimum.height(), text.height() + kPad)));
}

// An unknown id leaves shape at NONE; labelsOf and Picture test for that before they use the other
// members.
Layout layoutOf(int nId)
{
    Layout l;
    switch (nId) {
    case 151:
    case 152:
    case 153: {
        l.shape = BOX;
        l.bTopWall = nId != 151;
        l.bLeftWall = nId == 153;
        l.object = objectRect(QPoint(l.bLeftWall ? 5 : 22, l.bTopWall ? 5 : 16), QSize(40, 26));
        // At a wall the surface's edge falls on the wall's own line, 5 - 2 = 3. Free sides get
        // more room: in picture 151 a 40 x 26 object spans x 22 to 61 and y 16 to 41, its surface
        // x 6 to 79 and y 4 to 55. The intersection holds the surface inside the picture when a
        // wide label enlarges the object.
        l.outer = l.object.adjusted(l.bLeftWall ? -2 : -16, l.bTopWall ? -2 : -12, 18, 14)
                      .intersected(kPicture.adjusted(1, 1, -2, -2));
        break;
    }
    case 148:
    case 149:
    case 150:
    case 154: {
        l.shape = CIRCLE;
        l.nParts = nId == 148 ? 3 : nId == 149 ? 2 : 1;
        l.bTopWall = l.nParts >= 2;
        l.bLeftWall = l.nParts == 3;
        // Half and quarter circles are whole circles that the picture's edge cuts off: radius 66
        // around x 47 would reach from -19 to 113.
        l.centre = l.nParts == 1 ? QPoint(47, 37) : l.nParts == 2 ? QPoint(47, 4) : QPoint(4, 4);
        l.nRadius = l.nParts == 1 ? 35 : l.nParts == 2 ? 66 : 88;
        const QSize size = objectRect(QPoint(), QSize(0, 0)).size();
        if (l.nParts == 1)
            l.object = QRect(l.centre - QPoint(size.width() / 2, size.height() / 2), size);
        else if (l.nParts == 2)
            l.object = QRect(QPoint(l.centre.x() - size.width() / 2, 5), size);
        else
            l.object = QRect(QPoint(5, 5), size);
        // The factor is the cosine of 45 degrees, so the radius runs down to the right, away from
        // the walls. Truncation ends it just inside the circle: 35 gives 24 and the end point (71,
        // 61).
        const double d = l.nRadius * 0.7071;
        l.radiusEnd = l.centre + QPoint(int(d), int(d));
        break;
    }
    case 155:
        l.shape = FREE_HEMISPHERE;
        l.centre = QPoint(47, 66);
        l.nRadius = 44;
        l.object = objectRect(QPoint(), QSize(0, 0));
        // The object stands on the floor line at y 66: its last row is 65.
        l.object.moveBottomLeft(QPoint(l.centre.x() - l.object.width() / 2, l.centre.y() - 1));
        l.radiusEnd = l.centre + QPoint(31, -31);
        break;
    default: break;
    }
    return l;
}

// A label of the given size with its top left at p, moved inside the container.
QRect placed(const QString& text, QPoint p, const QRect& container)
{
    QRect r(p, textSize(text));
    // The text must fit the container, as std::clamp needs a lower bound not above the upper one.
    // QRect's right() is the last column inside: with columns 1 to 93 and a text 12 wide, the
    // largest left is 93 + 1 - 12 = 82.
    r.moveLeft(std::clamp(r.left(), container.left(), container.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), container.top(), container.bottom() + 1 - r.height()));
    return r;
}

QList<CSurfacePictures::CLabel> labelsOf(const Layout& l)
{
    QList<CSurfacePictures::CLabel> labels;
    if (l.shape == NONE)
        return labels;
    const QString object = QStringLiteral("Object");
    const QSize objectText = textSize(object);
    // This label needs no clamping: objectRect made the object larger than the text, so centring
    // keeps it inside.
    labels.append({object, QRect(l.object.center() - QPoint(objectText.width() / 2, objectText.height() / 2), objectText),
                   l.object});
    const QRect inside = kPicture.adjusted(1, 1, -1, -1);
    const auto add = [&](const QString& text, QPoint p) { labels.append({text, placed(text, p, inside), inside}); };
    if (l.shape == BOX) {
        add(QStringLiteral("L1"), QPoint(l.object.right() + 3, l.object.center().y() - textSize(QStringLiteral("L1")).height() / 2));
        add(QStringLiteral("L2"), QPoint(l.object.center().x() - textSize(QStringLiteral("L2")).width() / 2, l.object.bottom() + 1));
        const QSize d = textSize(QStringLiteral("D"));
        add(QStringLiteral("D"), QPoint(l.outer.right() - d.width() - 1, l.outer.bottom() - d.height()));
    } else {
        // R beside the middle of the radius line, away from the object.
        const QPoint mid = (l.centre + l.radiusEnd) / 2;
        const QSize r = textSize(QStringLiteral("R"));
        // In the full circle the middle is (59, 49), so R starts at x 62 and ends two rows above
        // it, while the line falls away to the right.
        const QPoint p = l.shape == FREE_HEMISPHERE ? mid + QPoint(2, -r.height()) : mid + QPoint(3, -r.height() - 1);
        add(QStringLiteral("R"), p);
    }
    return labels;
}

void wall(QPainter& p, bool bTop, bool bLeft)
{
    p.setPen(QPen(Qt::black, 3));
    if (bTop)
        p.drawLine(2, 3, CSurfacePictures::kWidth - 3, 3);
    if (bLeft)
        p.drawLine(3, 2, 3, CSurfacePictures::kHeight - 3);
}

// The order of painting matters, as later steps cover earlier ones. A shape that is neither BOX
// nor CIRCLE is painted as the hemisphere, so the caller must keep NONE out.
void draw(QPainter& p, const Layout& l)
{
    if (l.shape == BOX) {
        p.setPen(QPen(kSurface, 1, Qt::DashLine));
        p.drawRect(l.outer);
    } else if (l.shape == CIRCLE) {
        p.setPen(QPen(kSurface, 1));
        p.drawEllipse(l.centre, l.nRadius, l.nRadius);
    } else {
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(2, l.centre.y(), CSurfacePictures::kWidth - 3, l.centre.y());
        p.setPen(QPen(kSurface, 1));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right: this is
        // the upper half.
        p.drawArc(QRect(l.centre.x() - l.nRadius, l.centre.y() - l.nRadius, 2 * l.nRadius, 2 * l.nRadius), 0, 180 * 16);
    }
    p.setPen(Qt::black);
    // The radius runs from under the object, which covers its start.
    if (l.shape != BOX)
        p.drawLine(l.centre, l.radiusEnd);
    p.setBrush(kObject);
    p.drawRect(l.object);
    p.setBrush(Qt::NoBrush);
    p.setFont(CSurfacePictures::LabelFont());
    for (const CSurfacePictures::CLabel& label : labelsOf(l))
        p.drawText(label.rect, Qt::AlignCenter, label.sText);
    // Walls come last so that they cover the surface's outline where it runs along them.
    if (l.shape != FREE_HEMISPHERE)
        wall(p, l.bTopWall, l.bLeftWall);
}
} // namespace

QFont CSurfacePictures::LabelFont()
{
    QFont font;
    // A size in pixels, not points, keeps the text in proportion to the fixed picture size on any
    // screen resolution.
    font.setPixelSize(9);
    return font;
}

QList<CSurfacePictures::CLabel> CSurfacePictures::Labels(int nId) { return labelsOf(layoutOf(nId)); }

QPixmap CSurfacePictures::Picture(int nId)
{
    // A new QPixmap has undefined contents, so both paths below fill it first.
    QPixmap pixmap(kWidth, kHeight);
    const Layout l = layoutOf(nId);
    if (l.shape == NONE) {
        pixmap.fill(Qt::transparent);
        return pixmap;
    }
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, l);
    return pixmap;
}
