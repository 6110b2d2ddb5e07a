/*
 * A CBgnCorrGrid whose variant is fixed by the two constructor flags.
 */
#include "analysis/tables/CBgnRssCorrGrid.h"

CBgnRssCorrGrid::CBgnRssCorrGrid(QWidget* parent) : CBgnCorrGrid(false, true, parent) {}
