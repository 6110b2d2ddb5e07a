#pragma once
// The directivity table of ISO 3745 on the 1/3-octave scale: the number of positions
// per band, then DI and the directivity factor Q of every position; no A-weighted
// row. The positions are shown only while background-noise correction is on and the
// project has K1 per measurement. Read-only; every OnSetup rebuilds it.
#include "analysis/tables/CReadOnlyTabGridT.h"
#include "analysis/tables/CTabGrid.h"

class CDIGrid_3745 : public CReadOnlyTabGridT<CTabGrid> {
public:
    explicit CDIGrid_3745(QWidget* parent = nullptr);

    static QString GetLegendText();

    void OnSetup() override;
    int ShowBandRange(int nLower, int nUpper) override;
    void AddPositionColumns(const QString& title, int i);
};
