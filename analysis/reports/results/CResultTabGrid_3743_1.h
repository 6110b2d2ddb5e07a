#pragma once
// Result table of ISO 3743-1 in both editions, the comparison method in hard-walled
// test rooms: LW, the calibrated sound power and the level of the reference sound source
// and the level of the source under test per band; climate, test room and reference box.
#include "analysis/reports/results/CResultTabGrid.h"

class CResultTabGrid_3743_1 : public CResultTabGrid {
    Q_OBJECT
public:
    explicit CResultTabGrid_3743_1(QWidget* parent = nullptr) : CResultTabGrid(parent) {}

    void JoinFields() override;
    void FillBandTable() override;
    void SetResult() override;
    void FillConditions() override;
    virtual void FillRefBoxBlock();
    virtual void FillTestRoomBlock();
};
