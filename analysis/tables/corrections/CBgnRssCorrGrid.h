#pragma once
// The K1 table of the reference sound source, 1/3-octave scale.
#include "analysis/tables/corrections/CBgnCorrGrid.h"

class CBgnRssCorrGrid : public CBgnCorrGrid {
public:
    explicit CBgnRssCorrGrid(QWidget* parent = nullptr);
};
