#pragma once
// The measurement table control of the octave-band projects: the bands 5 to 14
// (31.5 Hz to 16 kHz) in the rows 2 to 11, the Sum A row 12, the separator row 13 and
// the legend block below, 34 rows in all. Everything else is the table control's; the
// graph always shows the measurement of the current column alone.
#include "analysis/tables/CTabGrid.h"

class COctTabGrid : public CTabGrid {
public:
    explicit COctTabGrid(QWidget* parent = nullptr);

    int GetBandFilter() const override;
    // Shows the bands nLower..nUpper (5..14, lower not above upper); -1 and no change
    // otherwise. The Sum A row stays shown in every octave table.
    int ShowBandRange(int nLower, int nUpper) override;

protected:
    bool GraphShowsSingle() const override;
};
