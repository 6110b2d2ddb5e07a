#pragma once
// The directivity table of the free-field standards on the octave scale; as CDIGrid,
// with the headings D'Imax and V'I.
#include "analysis/tables/COctTabGrid.h"
#include "analysis/tables/CReadOnlyTabGridT.h"

class CDIGrid_Oct : public CReadOnlyTabGridT<COctTabGrid> {
public:
    explicit CDIGrid_Oct(QWidget* parent = nullptr);

    static QString GetLegendText();

    void OnSetup() override;
    int ShowBandRange(int nLower, int nUpper) override;
    void AddPositionColumn(const QString& title, int i);
};
