#pragma once
// Cell type that draws a push button: the cell's back colour with a raised frame and
// the text centred. The grid that uses it reports a click on it itself.
#include "platform/grid/CUGCellType.h"

class CCorrButtonType : public CUGCellType {
public:
    // The notification a click on the button sends (OnCellTypeNotify).
    static constexpr long UGCT_BUTTONCLICK = 3;
    // Extended style of a button drawn without its own highlight colours.
    static constexpr long UGCT_BUTTONNOFOCUS = 16;

    CCorrButtonType();
    QString GetName() const override;
    QString GetUGID() const override;
    void OnDraw(QPainter* dc, QRect* rect, int col, long row, CUGCell* cell, int selected, int current) override;
};
