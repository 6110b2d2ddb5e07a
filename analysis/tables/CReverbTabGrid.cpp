/*
 * Constructs the reverberation-time table over CTabGrid, forwarding the parent.
 */
#include "analysis/tables/CReverbTabGrid.h"

CReverbTabGrid::CReverbTabGrid(QWidget* parent) : CReverbTabGridT<CTabGrid>(parent) {}
