/*
 * Sets up the reverberation table on the octave grid, adding nothing else.
 */
#include "analysis/tables/measurements/COctReverbTabGrid.h"

COctReverbTabGrid::COctReverbTabGrid(QWidget* parent) : CReverbTabGridT<COctTabGrid>(parent) {}
