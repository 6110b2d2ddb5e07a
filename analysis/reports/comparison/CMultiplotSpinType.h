#pragma once
// Cell type with a spin button: the cell draws like a normal cell (background colour,
// picture, text) with an up and a down arrow at its right edge. A click on an arrow is
// told by HitTest; the grid then changes the cell (the set-up's curve table).
#include <QPoint>
#include <QRect>

#include "platform/grid/CUGCellType.h"

class CMultiplotSpinType : public CUGCellType {
public:
    // Spin messages.
    static constexpr int kSpinUp = 16;
    static constexpr int kSpinDown = 17;
    // Width of the arrows in grid pixels.
    static constexpr int kButtonWidth = 13;

    QString GetName() const override;
    QString GetUGID() const override;
    void OnDraw(QPainter* dc, QRect* rect, int col, long row, CUGCell* cell, int selected, int current) override;

    // kSpinUp or kSpinDown for a point on an arrow of a cell of that rectangle, else 0.
    static int HitTest(const QRect& cell, const QPoint& point);
};
