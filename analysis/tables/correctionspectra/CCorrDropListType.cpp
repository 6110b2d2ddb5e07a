/*
 * Paints a list cell as text on the left and an arrow button on the right, with the text rectangle
 * shortened so that the two never overlap.
 */
#include "analysis/tables/correctionspectra/CCorrDropListType.h"

#include <QPolygon>

#include "platform/grid/CUGCell.h"

CCorrDropListType::CCorrDropListType() { m_bCanOverLap = false; }

QString CCorrDropListType::GetName() const { return QStringLiteral("DropList"); }

QString CCorrDropListType::GetUGID() const { return QStringLiteral("{1667B3A0-5E3B-4C4B-9C4E-1B8B0E6A0102}"); }

void CCorrDropListType::OnDraw(QPainter* dc, QRect* rect, int, long, CUGCell* cell, int selected, int current)
{
    QRect inner;
    DrawBorder(dc, rect, &inner, cell);
    QColor text, back;
    GetColors(cell, selected, current, &text, &back);
    DrawBackground(dc, &inner, back);
    // At most a third of the cell: a width of 30 gives 10, unless the scaled limit is smaller.
    // Below 4 the arrow is left out.
    const int button = std::min(inner.width() / 3, Scaled(14));
    QRect textRect = inner.adjusted(0, 0, -button, 0);
    DrawText(dc, &textRect, cell, text);
    if (button < 4)
        return;
    // QRect::right() is the last pixel inside, hence the + 1: for pixels 0 to 59 and a button of
    // 14 the box covers 46 to 59.
    const QRect arrowBox(inner.right() - button + 1, inner.top(), button, inner.height());
    dc->save();
    dc->fillRect(arrowBox, QColor(225, 225, 225));
    const QPoint c = arrowBox.center();
    const int s = std::max(2, button / 4);
    dc->setPen(Qt::NoPen);
    dc->setBrush(QColor(60, 60, 60));
    dc->drawPolygon(QPolygon({QPoint(c.x() - s, c.y() - s / 2), QPoint(c.x() + s, c.y() - s / 2),
                              QPoint(c.x(), c.y() + s / 2 + 1)}));
    dc->restore();
}
