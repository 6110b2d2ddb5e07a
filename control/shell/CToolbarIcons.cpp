/*
 * Draws the toolbar pictures in code instead of loading image files. A table maps command numbers
 * to paint functions that work on a 16 by 16 grid with y growing downwards; drawn scales that grid
 * to a pixel size, and Icon looks up the function and wraps the pictures in a lazily made icon.
 * The paint functions share the colours and helper shapes, and a helper leaves its pen and brush
 * behind in the painter, so code after it sets what it needs. Later shapes cover earlier ones,
 * which makes the order of calls part of the picture.
 */
#include "control/shell/CToolbarIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>

#include "control/shell/MireldaCommands.h"
#include "platform/framework/gui/CLazyIcon.h"

namespace mirelda {

namespace {

using Painter = std::function<void(QPainter&)>;

const QColor kInk(40, 40, 48);
const QColor kPaper(250, 250, 246);
const QColor kBlue(40, 100, 190);
const QColor kGreen(30, 150, 60);
const QColor kRed(200, 40, 40);
const QColor kYellow(235, 190, 60);
const QColor kGrey(140, 140, 150);

// Widths are in grid units, so a pen of 1.0 is two pixels wide in the 32-pixel picture. Round
// joins and caps keep short strokes from ending in hard corners.
QPen ink(const QColor& c = kInk, double width = 1.0)
{
    QPen pen(c, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A sheet of paper with its corner turned down.
void sheet(QPainter& p, double x, double y, double w, double h)
{
    // The outline leaves out a triangle of 3 units at the top right, so w and h must be larger
    // than 3.
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w - 3, y);
    path.lineTo(x + w, y + 3);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    p.setPen(ink());
    p.setBrush(kPaper);
    p.drawPath(path);
    // The fold goes down and then right inside the cut corner. For a sheet at (1.5, 1.5) that is 9
    // wide it runs (7.5, 1.5), (7.5, 4.5), (10.5, 4.5).
    p.drawPolyline(QPolygonF({QPointF(x + w - 3, y), QPointF(x + w - 3, y + 3), QPointF(x + w, y + 3)}));
}

// x and y are the tail and the tip lies length to the right. With 7, 9 and 8 the tip is at (15, 9)
// and the barbs start at (12, 6) and (12, 12).
void arrowRight(QPainter& p, double x, double y, double length, const QColor& c)
{
    p.setPen(ink(c, 1.6));
    p.drawLine(QPointF(x, y), QPointF(x + length, y));
    p.drawPolyline(QPolygonF({QPointF(x + length - 3, y - 3), QPointF(x + length, y), QPointF(x + length - 3, y + 3)}));
}

// r is half the side of the square the strokes span: centre (8, 8) with r 5 runs from 3 to 13 both
// ways.
void cross(QPainter& p, double cx, double cy, double r, double width = 2.0)
{
    p.setPen(ink(kRed, width));
    p.drawLine(QPointF(cx - r, cy - r), QPointF(cx + r, cy + r));
    p.drawLine(QPointF(cx - r, cy + r), QPointF(cx + r, cy - r));
}

// A loudspeaker facing right.
void speaker(QPainter& p, const QColor& c)
{
    QPainterPath path;
    path.moveTo(2, 6);
    path.lineTo(5, 6);
    path.lineTo(9, 2.5);
    path.lineTo(9, 13.5);
    path.lineTo(5, 10);
    path.lineTo(2, 10);
    path.closeSubpath();
    p.setPen(ink());
    p.setBrush(c);
    p.drawPath(path);
}

// The arcs share the centre (cx, cy) and open to the right, with radii 2, 4, 6 and so on. Three of
// them around x 9 therefore reach x 15, close to the edge of the grid.
void waves(QPainter& p, double cx, double cy, int count, const QColor& c)
{
    p.setPen(ink(c, 1.2));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= count; ++i) {
        const double r = 2.0 * i;
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock: start at
        // -45 degrees and sweep 90.
        p.drawArc(QRectF(cx - r, cy - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
}

// A hemisphere over the floor, seen from the side.
void hemisphere(QPainter& p)
{
    p.setPen(ink(kBlue));
    p.setBrush(QColor(210, 225, 245));
    // The ellipse is 18 high from y 4, so its centre is at y 13; the upper half's flat side falls
    // on the floor line drawn below.
    p.drawChord(QRectF(1.5, 4, 13, 18), 0, 180 * 16);
    p.setPen(ink());
    p.drawLine(QPointF(0.5, 13), QPointF(15.5, 13));
}

// The dots follow the curve of hemisphere and must be drawn after it, or its fill would hide them.
void microphoneDots(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    for (const QPointF& dot : {QPointF(3, 11), QPointF(5, 7), QPointF(8, 5), QPointF(11, 7), QPointF(13, 11)})
        p.drawEllipse(dot, 1.1, 1.1);
}

void sliders(QPainter& p)
{
    p.setPen(ink(kGrey, 1.2));
    for (double x : {4.0, 8.0, 12.0})
        p.drawLine(QPointF(x, 2), QPointF(x, 14));
    // The knobs come after the tracks to cover them, and each is centred on its track: 2.5 to 5.5
    // around x 4.
    p.setPen(ink());
    p.setBrush(kBlue);
    p.drawRect(QRectF(2.5, 9, 3, 2.5));
    p.drawRect(QRectF(6.5, 4, 3, 2.5));
    p.drawRect(QRectF(10.5, 7, 3, 2.5));
}

// x and y are the top left of the body. The pins rise 2 units above it, so the whole plug takes 5
// by 8 units from (x, y - 2).
void plug(QPainter& p, double x, double y)
{
    p.setPen(ink());
    p.setBrush(kYellow);
    p.drawRoundedRect(QRectF(x, y, 5, 6), 1, 1);
    p.drawLine(QPointF(x + 1.5, y), QPointF(x + 1.5, y - 2));
    p.drawLine(QPointF(x + 3.5, y), QPointF(x + 3.5, y - 2));
}

// Builds the table at the first call and returns the same one afterwards. A command without an
// entry here gets an empty icon from Icon.
const QHash<UINT, Painter>& painters()
{
    static const QHash<UINT, Painter> all = {
        {ID_FILE_NEW,
         [](QPainter& p) {
             sheet(p, 3, 1.5, 10, 13);
             p.setPen(ink(kYellow, 1.6));
             p.drawLine(QPointF(11, 9), QPointF(11, 15));
             p.drawLine(QPointF(8, 12), QPointF(14, 12));
         }},
        {ID_FILE_OPEN,
         [](QPainter& p) {
             p.setPen(ink());
             // The darker back with its tab is drawn first; the lighter front flap then covers its
             // lower part.
             p.setBrush(kYellow.darker(115));
             p.drawPolygon(QPolygonF({QPointF(1.5, 3), QPointF(6, 3), QPointF(7.5, 4.5), QPointF(13, 4.5),
                                      QPointF(13, 13.5), QPointF(1.5, 13.5)}));
             p.setBrush(kYellow);
             p.drawPolygon(QPolygonF({QPointF(3.5, 7), QPointF(15, 7), QPointF(13, 13.5), QPointF(1.5, 13.5)}));
         }},
        {ID_FILE_SAVE,
         [](QPainter& p) {
             p.setPen(ink());
             p.setBrush(kBlue);
             p.drawPolygon(QPolygonF({QPointF(1.5, 1.5), QPointF(12.5, 1.5), QPointF(14.5, 3.5), QPointF(14.5, 14.5),
                                      QPointF(1.5, 14.5)}));
             p.setBrush(kPaper);
             p.drawRect(QRectF(4, 1.5, 8, 5));
             p.drawRect(QRectF(4, 9, 8, 5.5));
             p.setBrush(kBlue);
             p.setPen(Qt::NoPen);
             p.drawRect(QRectF(9, 2.5, 2, 3));
         }},
        {ID_FILE_EXPORT,
         [](QPainter& p) {
             sheet(p, 1.5, 1.5, 9, 13);
             p.setPen(ink(kGrey));
             for (double y : {6.0, 8.5, 11.0})
                 p.drawLine(QPointF(3.5, y), QPointF(7.5, y));
             arrowRight(p, 7, 9, 8, kGreen);
         }},
        {ID_VIEW_MEASDATA,
         [](QPainter& p) {
             p.setPen(ink());
             p.setBrush(kPaper);
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             p.setBrush(kBlue);
             p.setPen(Qt::NoPen);
             const double heights[] = {4, 7, 9, 6, 8};
             // The bars stand on y 13 and grow upwards, 1.6 wide in steps of 2.2. Bar 1, with
             // height 7, starts at x 5.2 and runs from y 6 to 13.
             for (int i = 0; i < 5; ++i)
                 p.drawRect(QRectF(3 + 2.2 * i, 13 - heights[i], 1.6, heights[i]));
         }},
        {ID_EDIT_COPY,
         [](QPainter& p) {
             sheet(p, 1.5, 1.5, 8, 10);
             // The second sheet overlaps the first and hides its lower right part, which puts it
             // in front.
             sheet(p, 6.5, 4.5, 8, 10);
         }},
        {ID_EDIT_DELETE_ITEM, [](QPainter& p) { cross(p, 8, 8, 5, 2.4); }},
        {ID_FILE_PRINT,
         [](QPainter& p) {
             p.setPen(ink());
             p.setBrush(kPaper);
             p.drawRect(QRectF(4, 1.5, 8, 5));
             p.setBrush(kGrey);
             p.drawRoundedRect(QRectF(1.5, 6, 13, 6), 1.5, 1.5);
             p.setBrush(kPaper);
             p.drawRect(QRectF(4, 10, 8, 4.5));
             p.setPen(Qt::NoPen);
             p.setBrush(kGreen);
             p.drawEllipse(QPointF(12.5, 8), 0.9, 0.9);
         }},
        {ID_CONNECTION_SETUP,
         [](QPainter& p) {
             plug(p, 5.5, 3.5);
             p.setPen(ink(kInk, 1.4));
             p.setBrush(Qt::NoBrush);
             QPainterPath cable;
             // The cable starts at the middle of the plug's lower edge: 5.5 + 2.5 across and 3.5 +
             // 6 down.
             cable.moveTo(8, 9.5);
             cable.cubicTo(8, 15, 13, 12, 14, 15);
             p.drawPath(cable);
         }},
        {ID_DISCONNECT,
         [](QPainter& p) {
             plug(p, 1.5, 6);
             p.save();
             // Moving to (16, 16) and turning by 180 degrees sends (x, y) to (16 - x, 16 - y). The
             // same plug thus appears at the opposite corner with its pins down, and restore puts
             // the red stroke back on the normal grid.
             p.translate(16, 16);
             p.rotate(180);
             plug(p, 1.5, 6);
             p.restore();
             p.setPen(ink(kRed, 1.6));
             p.drawLine(QPointF(6, 14), QPointF(10, 2));
         }},
        {ID_RADIO_LINK_TEST,
         [](QPainter& p) {
             p.setPen(ink(kInk, 1.4));
             p.drawLine(QPointF(5, 6), QPointF(5, 15));
             p.drawLine(QPointF(2.5, 15), QPointF(7.5, 15));
             p.setPen(Qt::NoPen);
             p.setBrush(kRed);
             p.drawEllipse(QPointF(5, 5), 1.5, 1.5);
             waves(p, 5, 5, 3, kBlue);
         }},
        {ID_CONFIG_ASSISTANT,
         [](QPainter& p) {
             p.setPen(ink(kInk, 2.0));
             p.drawLine(QPointF(2, 14), QPointF(10, 6));
             p.setPen(ink());
             p.setBrush(kYellow);
             QPolygonF star;
             // Ten points 36 degrees apart alternate between the outer radius 4.5 and the inner
             // 1.9, giving five tips. The angle starts at -90 degrees, which is up because y grows
             // downwards, so the first tip is at (11.5, 0).
             for (int i = 0; i < 10; ++i) {
                 const double r = i % 2 == 0 ? 4.5 : 1.9;
                 const double a = -M_PI / 2 + i * M_PI / 5;
                 star << QPointF(11.5 + r * std::cos(a), 4.5 + r * std::sin(a));
             }
             p.drawPolygon(star);
         }},
        {ID_SURFACE_MODE,
         [](QPainter& p) {
             hemisphere(p);
             microphoneDots(p);
         }},
        {ID_REFSOURCE_MODE,
         [](QPainter& p) {
             p.setPen(ink());
             p.setBrush(kGrey);
             p.drawRect(QRectF(2, 8, 7, 6.5));
             p.setBrush(kYellow);
             p.drawEllipse(QRectF(3, 4, 5, 4.5));
             waves(p, 6, 6, 3, kBlue);
         }},
        {ID_WORKSTATION_MODE,
         [](QPainter& p) {
             p.setPen(ink());
             p.setBrush(kBlue);
             p.drawEllipse(QRectF(5, 1.5, 6, 6));
             // The box is 12 high from y 9, so its upper half ends flat at y 15, forming the
             // shoulders under the head.
             p.drawChord(QRectF(2, 9, 12, 12), 0, 180 * 16);
         }},
        {ID_BACKGROUND_MODE,
         [](QPainter& p) {
             p.setPen(ink(kGrey, 1.4));
             p.setBrush(Qt::NoBrush);
             for (double y : {4.5, 8.5, 12.5}) {
                 QPainterPath wave;
                 wave.moveTo(1.5, y);
                 // Three pieces of 4.5 units join end to end at x 6, 10.5 and 15. The control
                 // points lie 2.2 above and then 2.2 below the line, which makes one ripple per
                 // piece.
                 for (int i = 0; i < 3; ++i)
                     wave.cubicTo(3 + 4.5 * i, y - 2.2, 4 + 4.5 * i, y + 2.2, 6 + 4.5 * i, y);
                 p.drawPath(wave);
             }
         }},
        {ID_REVERB_MODE,
         [](QPainter& p) {
             p.setPen(ink());
             p.drawPolyline(QPolygonF({QPointF(1.5, 1.5), QPointF(1.5, 14.5), QPointF(14.5, 14.5)}));
             p.setPen(ink(kRed, 1.4));
             p.setBrush(Qt::NoBrush);
             QPainterPath decay;
             decay.moveTo(2.5, 3);
             decay.cubicTo(5, 11, 8, 13, 14.5, 13.5);
             p.drawPath(decay);
         }},
        {ID_MEASUREMENT_SETUP, sliders},
        {ID_CHANNEL_SETUP,
         [](QPainter& p) {
             p.setPen(ink());
             p.setBrush(kGrey);
             p.drawRoundedRect(QRectF(5.5, 1.5, 5, 8), 2.5, 2.5);
             p.setBrush(Qt::NoBrush);
             // Starting at 180 degrees and sweeping 180 draws the lower half, the holder under the
             // capsule. Its lowest point is (8, 12), where the stem begins.
             p.drawArc(QRectF(3.5, 4, 9, 8), 180 * 16, 180 * 16);
             p.drawLine(QPointF(8, 12), QPointF(8, 14.5));
             p.drawLine(QPointF(5, 14.5), QPointF(11, 14.5));
         }},
        {ID_MEASUREMENT_START,
         [](QPainter& p) {
             p.setPen(ink(kGreen.darker(130)));
             p.setBrush(kGreen);
             p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(14, 8), QPointF(4, 14)}));
         }},
        {ID_NOISE_ON,
         [](QPainter& p) {
             speaker(p, kGreen);
             waves(p, 9, 8, 3, kGreen);
         }},
        {ID_NOISE_OFF,
         [](QPainter& p) {
             speaker(p, kGrey);
             // The cross takes the place of the waves in the ID_NOISE_ON picture, from x 10 to 15.
             cross(p, 12.5, 8, 2.5, 1.6);
         }},
        {ID_APP_ABOUT,
         [](QPainter& p) {
             p.setPen(ink(kBlue.darker(130)));
             p.setBrush(kBlue);
             p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(8, 4.8), 1.2, 1.2);
             p.drawRect(QRectF(7, 7, 2, 5.5));
         }},
    };
    return all;
}

QPixmap drawn(const Painter& paint, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents, so it is cleared before painting; what the paint
    // function leaves uncovered stays see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 32 the factor is 2, so the shapes are drawn anew at that size and not enlarged from
    // the 16-pixel picture.
    painter.scale(size / 16.0, size / 16.0);
    paint(painter);
    return pixmap;
}

} // namespace

QIcon CToolbarIcons::Icon(UINT nID)
{
    const auto it = painters().constFind(nID);
    if (it == painters().constEnd())
        return QIcon();
    // The 32-pixel picture is drawn only for a screen or a size that asks for it.
    const Painter paint = *it;
    // paint is captured by value, so the function carries its own copy and does not depend on the
    // iterator or on locals of Icon when it is called later.
    auto icon = [paint](std::initializer_list<int> sizes) {
        QIcon made;
        for (int size : sizes)
            made.addPixmap(drawn(paint, size));
        return made;
    };
    // The first function makes the 16-pixel picture alone, the second both sizes; each holds its
    // own copy of icon.
    return CLazyIcon::Make([icon] { return icon({16}); }, [icon] { return icon({16, 32}); });
}

} // namespace mirelda
