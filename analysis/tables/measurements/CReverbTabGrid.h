#pragma once
// The reverberation-time table on the 1/3-octave scale: the bands 20 Hz to 20 kHz in the
// rows 2 to 32.
#include "analysis/tables/measurements/CReverbTabGridT.h"

class CReverbTabGrid : public CReverbTabGridT<CTabGrid> {
public:
    explicit CReverbTabGrid(QWidget* parent = nullptr);
};
