/*
 * Only hands the parent on; the table's behaviour comes from the CReverbTabGridT base.
 */
#include "analysis/tables/measurements/CReverbTabGrid.h"

CReverbTabGrid::CReverbTabGrid(QWidget* parent) : CReverbTabGridT<CTabGrid>(parent) {}
