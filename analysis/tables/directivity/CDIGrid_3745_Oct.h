#pragma once
// The directivity table of ISO 3745 on the octave scale; as CDIGrid_3745.
#include "analysis/tables/COctTabGrid.h"
#include "analysis/tables/CReadOnlyTabGridT.h"

class CDIGrid_3745_Oct : public CReadOnlyTabGridT<COctTabGrid> {
public:
    explicit CDIGrid_3745_Oct(QWidget* parent = nullptr);

    static QString GetLegendText();

    void OnSetup() override;
    int ShowBandRange(int nLower, int nUpper) override;
    void AddPositionColumns(const QString& title, int i);
};
