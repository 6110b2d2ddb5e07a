/*
 * Selects the octave scale and the surface levels in the base class.
 */
#include "analysis/tables/corrections/CBgnCorrGrid_Oct.h"

CBgnCorrGrid_Oct::CBgnCorrGrid_Oct(QWidget* parent) : CBgnCorrGrid(true, false, parent) {}
