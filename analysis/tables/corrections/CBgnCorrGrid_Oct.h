#pragma once
// The K1 table of the noise source under test, octave scale.
#include "analysis/tables/corrections/CBgnCorrGrid.h"

class CBgnCorrGrid_Oct : public CBgnCorrGrid {
public:
    explicit CBgnCorrGrid_Oct(QWidget* parent = nullptr);
};
