#pragma once
// Cell type that draws a drop-down list cell: the chosen text and a small arrow
// button at the right edge. The grid that uses it opens the list itself.
#include "platform/grid/CUGCellType.h"

class CCorrDropListType : public CUGCellType {
public:
    CCorrDropListType();
    QString GetName() const override;
    QString GetUGID() const override;
    void OnDraw(QPainter* dc, QRect* rect, int col, long row, CUGCell* cell, int selected, int current) override;
};
