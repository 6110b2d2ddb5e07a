/*
 * Fixes the two switches of CBgnCorrGrid for the 1/3-octave reference-source table.
 */
#include "analysis/tables/corrections/CBgnRssCorrGrid.h"

CBgnRssCorrGrid::CBgnRssCorrGrid(QWidget* parent) : CBgnCorrGrid(false, true, parent) {}
