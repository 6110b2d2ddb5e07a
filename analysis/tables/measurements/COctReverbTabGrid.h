#pragma once
// The reverberation-time table on the octave scale: the bands 31.5 Hz to 16 kHz in the
// rows 2 to 11.
#include "analysis/tables/COctTabGrid.h"
#include "analysis/tables/measurements/CReverbTabGridT.h"

class COctReverbTabGrid : public CReverbTabGridT<COctTabGrid> {
public:
    explicit COctReverbTabGrid(QWidget* parent = nullptr);
};
