#pragma once
// The per-position K1 table on the octave scale; as CBgnCorrGrid_3745.
#include "analysis/tables/COctTabGrid.h"
#include "analysis/tables/CReadOnlyTabGridT.h"
#include "platform/grid/CQelMultiFontType.h"

class COctBgnCorrGrid_3745 : public CReadOnlyTabGridT<COctTabGrid> {
public:
    explicit COctBgnCorrGrid_3745(QWidget* parent = nullptr);

    QString GetLegendText() const;
    void FillPositionColumns(const QString& title, int group, int position);

    void OnSetup() override;
    int ShowBandRange(int nLower, int nUpper) override;
    void ClearCell(int, long, bool) override {}

    CQelMultiFontType m_MultiFont;
    bool m_bShowK1 = false;
};
