/*
 * Fixes the level table template and its legend to the 1/3-octave scale.
 */
#include "analysis/tables/measurements/CLevelTabGrid.h"

#include "platform/meastool/QSpectrum.h"

CLevelTabGrid::CLevelTabGrid(QWidget* parent) : CLevelTabGridT<CTabGrid>(parent) {}

QString CLevelTabGrid::GetLegendText() { return LegendText(QSpectrum::FILTER_THIRD); }
