/*
 * Draws the normal cell first and then, on top of it, a red corner triangle if the cell has a
 * note; printed output gets no mark.
 */
#include "platform/grid/CUGNoteType.h"

#include "platform/grid/CUGCell.h"

#include <QPolygon>

QString CUGNoteType::GetName() const { return QStringLiteral("Note"); }

QString CUGNoteType::GetUGID() const { return QStringLiteral("{1667B3A0-5E3B-4C4B-9C4E-1B8B0E6A0002}"); }

void CUGNoteType::OnDraw(QPainter* dc, QRect* rect, int col, long row, CUGCell* cell, int selected, int current)
{
    CUGCellType::OnDraw(dc, rect, col, row, cell, selected, current);
    if (GetNoteText(cell).isEmpty() || IsPrinting())
        return;
    const int size = Scaled(5);
    // QRect's right() is the last column inside the rectangle, so the corner lies within the cell.
    const QPoint corner(rect->right(), rect->top());
    const QPolygon triangle({corner, corner - QPoint(size, 0), corner + QPoint(0, size)});
    dc->save();
    dc->setPen(Qt::NoPen);
    dc->setBrush(QColor(200, 0, 0));
    dc->drawPolygon(triangle);
    dc->restore();
}

QString CUGNoteType::GetNoteText(CUGCell* cell) const
{
    // A missing cell or unset label gives an empty text, which OnDraw takes as no note.
    return cell && cell->IsPropertySet(UGCELL_LABEL_SET) ? cell->GetLabelText() : QString();
}
