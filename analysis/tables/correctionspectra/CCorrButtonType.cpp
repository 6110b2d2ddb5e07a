/*
 * Paints a button cell from the outside in: cell border, background, raised frame, then text.
 * Selection and focus are ignored, so the button looks the same in both states.
 */
#include "analysis/tables/correctionspectra/CCorrButtonType.h"

#include "platform/grid/CUGCell.h"

CCorrButtonType::CCorrButtonType() { m_bCanOverLap = false; }

QString CCorrButtonType::GetName() const { return QStringLiteral("Button"); }

QString CCorrButtonType::GetUGID() const { return QStringLiteral("{1667B3A0-5E3B-4C4B-9C4E-1B8B0E6A0101}"); }

void CCorrButtonType::OnDraw(QPainter* dc, QRect* rect, int, long, CUGCell* cell, int, int)
{
    QRect inner;
    DrawBorder(dc, rect, &inner, cell);
    const QColor back = cell->GetBackColor();
    DrawBackground(dc, &inner, back);
    const QRect face = inner.adjusted(Scaled(1), Scaled(1), -Scaled(1), -Scaled(1));
    // In a smaller face the light and dark edges would run into each other, so only the text is
    // drawn.
    if (face.width() > 2 && face.height() > 2) {
        dc->save();
        // Light top and left edges with dark bottom and right ones make the face look raised.
        dc->setPen(back.lighter(140));
        dc->drawLine(face.topLeft(), face.topRight());
        dc->drawLine(face.topLeft(), face.bottomLeft());
        dc->setPen(back.darker(160));
        dc->drawLine(face.bottomLeft(), face.bottomRight());
        dc->drawLine(face.topRight(), face.bottomRight());
        dc->restore();
    }
    QRect text = face;
    DrawText(dc, &text, cell, cell->GetTextColor());
}
