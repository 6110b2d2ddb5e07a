/*
 * Declares an octave table that takes its layout from outside and shuts off the measurement-table
 * operations of its base. Columns come in through FillPositionColumns, not through
 * AddMeasurementColumns.
 */
#pragma once
// The per-position K1 table on the octave scale; as CBgnCorrGrid_3745.
#include "analysis/tables/COctTabGrid.h"
#include "platform/grid/CQelMultiFontType.h"

class COctBgnCorrGrid_3745 : public COctTabGrid {
public:
    explicit COctBgnCorrGrid_3745(QWidget* parent = nullptr);

    QString GetLegendText() const;
    void FillPositionColumns(const QString& title, int group, int position);

    void OnSetup() override;
    int ShowBandRange(int nLower, int nUpper) override;
    void OnTH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed) override;
    int OnMenuStart(int col, long row, int section) override;
    int OnEditVerify(int col, long row, CUGEdit* edit, unsigned int* vcKey) override;
    void OnCellChange(int oldcol, int newcol, long oldrow, long newrow) override;
    // Clearing does nothing here, so no value reaches the host from this table.
    void ClearCell(int, long, bool) override {}

    // These overrides are empty so that calls made through the base class leave the position
    // columns alone.
    void AddMeasurementColumns(const QString&) override {}
    void FillTable(CPowerDataList*) override {}
    void UpdateMeasurement(int) override {}
    void ShowColumns(int, bool) override {}
    void IncludeMeasurement(int) override {}

    CQelMultiFontType m_MultiFont;
    // Holds the result of CBgnPosLayout::Setup; false until OnSetup has run.
    bool m_bShowK1 = false;
};
