/*
 * Constructs the reverberation-time table on the octave scale, forwarding the parent.
 */
#include "analysis/tables/COctReverbTabGrid.h"

COctReverbTabGrid::COctReverbTabGrid(QWidget* parent) : CReverbTabGridT<COctTabGrid>(parent) {}
