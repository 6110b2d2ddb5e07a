#pragma once
// Result table of ISO 3745, the precision method in anechoic and hemi-anechoic rooms:
// LW, the surface level corrected for background noise and the total K1 per band; the
// climate, the dimensions of the test room and the measurement surface.
#include "analysis/reports/results/CResultTabGrid.h"

class CResultTabGrid_3745 : public CResultTabGrid {
    Q_OBJECT
public:
    explicit CResultTabGrid_3745(QWidget* parent = nullptr) : CResultTabGrid(parent) {}

    void JoinFields() override;
    void FillBandTable() override;
    void SetResult() override;
    void FillConditions() override;
    virtual void FillSurfaceBlock();
    virtual void FillTestRoomBlock();
};
