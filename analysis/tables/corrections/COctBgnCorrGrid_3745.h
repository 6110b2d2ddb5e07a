#pragma once
// The per-position K1 table on the octave scale (see CBgnPosTabGridT).
#include "analysis/tables/COctTabGrid.h"
#include "analysis/tables/corrections/CBgnPosTabGridT.h"

class COctBgnCorrGrid_3745 : public CBgnPosTabGridT<COctTabGrid, 1> {
public:
    explicit COctBgnCorrGrid_3745(QWidget* parent = nullptr) : CBgnPosTabGridT(parent) {}
};
