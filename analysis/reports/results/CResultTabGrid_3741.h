#pragma once
// Result table of ISO 3741, the precision methods in reverberation test rooms. With the
// comparison method (a calibrated reference sound source) the band table shows LW, the
// reference source's sound power and level and the source's level, each corrected for
// background noise; with the direct method the reverberation time takes the place of
// the reference source. Climate and test room below; no warning lines.
#include "analysis/reports/results/CResultTabGrid.h"

class CResultTabGrid_3741 : public CResultTabGrid {
    Q_OBJECT
public:
    explicit CResultTabGrid_3741(QWidget* parent = nullptr) : CResultTabGrid(parent) {}

    void JoinFields() override;
    void FillBandTable() override;
    void SetResult() override;
    void FillConditions() override;
    virtual void FillTestRoomBlock();
};
