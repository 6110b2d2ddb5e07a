#pragma once
// The level table of a list of sound-pressure measurements on the 1/3-octave scale:
// the bands 20 Hz to 20 kHz in the rows 2 to 32, the Sum A row 33.
#include "analysis/tables/measurements/CLevelTabGridT.h"

class CLevelTabGrid : public CLevelTabGridT<CTabGrid> {
public:
    explicit CLevelTabGrid(QWidget* parent = nullptr);

    // The legend of the level tables; it needs no table.
    static QString GetLegendText();
};
