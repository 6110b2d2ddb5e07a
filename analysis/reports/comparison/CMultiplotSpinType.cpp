/*
 * Draws a cell with two stacked arrows at its right edge and tells which arrow a point lies on.
 * OnDraw and HitTest both take the button strip from ButtonArea and split it at half its height.
 * Neither changes the cell; the grid does that with the message HitTest returns.
 */
#include "analysis/reports/comparison/CMultiplotSpinType.h"

#include <QPainter>
#include <QPolygon>

#include "platform/grid/CUGCell.h"

namespace {
// QRect::right() is left + width - 1, hence the + 1: a cell from 0 to 89 with width 13 gives a
// strip from 77 to 89.
QRect ButtonArea(const QRect& cell, int width)
{
    return QRect(cell.right() + 1 - width, cell.top(), width, cell.height());
}

void DrawArrow(QPainter* dc, const QRect& r, bool up)
{
    dc->fillRect(r, QColor(240, 240, 240));
    dc->setPen(QColor(160, 160, 160));
    dc->setBrush(Qt::NoBrush);
    dc->drawRect(r.adjusted(0, 0, -1, -1));
    const QPoint c = r.center();
    const int s = std::max(2, std::min(r.width(), r.height()) / 4);
    QPolygon arrow;
    if (up)
        arrow << QPoint(c.x() - s, c.y() + s / 2) << QPoint(c.x() + s, c.y() + s / 2) << QPoint(c.x(), c.y() - s / 2);
    else
        arrow << QPoint(c.x() - s, c.y() - s / 2) << QPoint(c.x() + s, c.y() - s / 2) << QPoint(c.x(), c.y() + s / 2);
    dc->setPen(Qt::NoPen);
    dc->setBrush(Qt::black);
    dc->drawPolygon(arrow);
}
} // namespace

QString CMultiplotSpinType::GetName() const { return QStringLiteral("Spin Button"); }

QString CMultiplotSpinType::GetUGID() const { return QStringLiteral("{8E1B2C47-6A3D-4F52-9B0E-2D7C41A5E9F6}"); }

void CMultiplotSpinType::OnDraw(QPainter* dc, QRect* rect, int, long, CUGCell* cell, int selected, int current)
{
    if (!dc || !rect || !cell)
        return;
    // The value is the picture or the colour: the cell's number is not drawn.
    QRect inner;
    DrawBorder(dc, rect, &inner, cell);
    QColor text, back;
    GetColors(cell, selected, current, &text, &back);
    const QRect buttons = ButtonArea(*rect, Scaled(kButtonWidth));
    // The background and picture end just before the strip, so a wide sample does not run under
    // the arrows.
    inner.setRight(buttons.left() - 1);
    DrawBackground(dc, &inner, cell->GetBackColor());
    if (cell->IsPropertySet(UGCELL_BITMAP_SET))
        DrawBitmap(dc, cell->GetBitmap(), &inner, back);
    // With an odd height the lower arrow gets the spare pixel: 21 splits into 10 and 11, leaving
    // no gap.
    const int half = buttons.height() / 2;
    dc->save();
    DrawArrow(dc, QRect(buttons.left(), buttons.top(), buttons.width(), half), true);
    DrawArrow(dc, QRect(buttons.left(), buttons.top() + half, buttons.width(), buttons.height() - half), false);
    dc->restore();
}

int CMultiplotSpinType::HitTest(const QRect& cell, const QPoint& point)
{
    const QRect buttons = ButtonArea(cell, kButtonWidth);
    if (!buttons.contains(point))
        return 0;
    return point.y() < buttons.top() + buttons.height() / 2 ? kSpinUp : kSpinDown;
}
