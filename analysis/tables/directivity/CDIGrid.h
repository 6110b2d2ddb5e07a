#pragma once
// The directivity table of the free-field standards on the 1/3-octave scale: DI*max,
// VI* and the number of positions per band, then DI* of every included microphone
// position, with the A-weighted values in the Sum A row. Read-only; every OnSetup
// rebuilds it from the project's results.
#include "analysis/tables/CReadOnlyTabGridT.h"
#include "analysis/tables/CTabGrid.h"

class CDIGrid : public CReadOnlyTabGridT<CTabGrid> {
public:
    explicit CDIGrid(QWidget* parent = nullptr);

    static QString GetLegendText();

    void OnSetup() override;
    int ShowBandRange(int nLower, int nUpper) override;
    void AddPositionColumn(const QString& title, int i);
};
