#pragma once
// The level table of a list of sound-pressure measurements on the octave scale: the
// bands 31.5 Hz to 16 kHz in the rows 2 to 11, the Sum A row 12.
#include "analysis/tables/measurements/CLevelTabGridT.h"
#include "analysis/tables/COctTabGrid.h"

class COctLevelTabGrid : public CLevelTabGridT<COctTabGrid> {
public:
    explicit COctLevelTabGrid(QWidget* parent = nullptr);

    // The legend, ending with the paragraph on the octave sum level.
    static QString GetLegendText();
};
