/*
 * Fixes the two switches of CBgnCorrGrid for the octave reference-source table.
 */
#include "analysis/tables/corrections/CBgnRssCorrGrid_Oct.h"

CBgnRssCorrGrid_Oct::CBgnRssCorrGrid_Oct(QWidget* parent) : CBgnCorrGrid(true, true, parent) {}
