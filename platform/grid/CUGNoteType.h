#pragma once
// Cell type that draws like a normal cell and carries a note: the cell's label
// text, marked by a small triangle in the top right corner and shown as a tip
// while the pointer rests on the cell.
#include "platform/grid/CUGCellType.h"

class CUGNoteType : public CUGCellType {
public:
    QString GetName() const override;
    QString GetUGID() const override;
    void OnDraw(QPainter* dc, QRect* rect, int col, long row, CUGCell* cell, int selected, int current) override;
    QString GetNoteText(CUGCell* cell) const override;
};
