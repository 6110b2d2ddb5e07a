#pragma once
// The K2 table on the octave scale.
#include "analysis/tables/corrections/CK2CorrGrid.h"

class CK2CorrGrid_Oct : public CK2CorrGrid {
public:
    explicit CK2CorrGrid_Oct(QWidget* parent = nullptr);
};
