#pragma once
// The per-position K1 table on the 1/3-octave scale (see CBgnPosTabGridT).
#include "analysis/tables/CTabGrid.h"
#include "analysis/tables/corrections/CBgnPosTabGridT.h"

class CBgnCorrGrid_3745 : public CBgnPosTabGridT<CTabGrid, 0> {
public:
    explicit CBgnCorrGrid_3745(QWidget* parent = nullptr) : CBgnPosTabGridT(parent) {}
};
