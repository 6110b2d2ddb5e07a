#pragma once
// The K1 table of the reference sound source, octave scale.
#include "analysis/tables/corrections/CBgnCorrGrid.h"

class CBgnRssCorrGrid_Oct : public CBgnCorrGrid {
public:
    explicit CBgnRssCorrGrid_Oct(QWidget* parent = nullptr);
};
