/*
 * Ties the level table to the octave grid and its legend to the octave filter.
 */
#include "analysis/tables/measurements/COctLevelTabGrid.h"

#include "platform/meastool/QSpectrum.h"

COctLevelTabGrid::COctLevelTabGrid(QWidget* parent) : CLevelTabGridT<COctTabGrid>(parent) {}

QString COctLevelTabGrid::GetLegendText() { return LegendText(QSpectrum::FILTER_OCTAVE); }
