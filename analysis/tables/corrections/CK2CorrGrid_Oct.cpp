/*
 * Selects the octave scale of CK2CorrGrid through its protected constructor.
 */
#include "analysis/tables/corrections/CK2CorrGrid_Oct.h"

CK2CorrGrid_Oct::CK2CorrGrid_Oct(QWidget* parent) : CK2CorrGrid(true, parent) {}
