#pragma once
// Result table of the enveloping-surface methods over a reflecting plane, ISO 3744 and
// ISO 3746 in both editions, and of every standard without a table of its own: LW, the
// corrected surface level, the reference source level or the reverberation time, K1,
// K2, the verdicts per band and of the A-weighted sums, and the block of room, climate,
// reference box and measurement surface.
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/reports/results/CResultTabGrid.h"

class CResultTabGrid_3744 : public CResultTabGrid {
    Q_OBJECT
public:
    explicit CResultTabGrid_3744(QWidget* parent = nullptr) : CResultTabGrid(parent) {}

    void JoinFields() override;
    void FillBandTable() override;
    void SetResult() override;
    void FillConditions() override;

    // Name of the measurement surface and its reflecting planes.
    static QString ShapeText(SurfaceShape::Code nShape);

private:
    void fillBandRows(int lower, int upper);
    void fillSumRow(long rs, int lower, int upper);
    QString sumVerdict() const;
};
