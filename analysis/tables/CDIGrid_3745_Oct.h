/*
 * Declares a table that gets its columns by position through AddPositionColumns and turns off five
 * inherited measurement operations.
 */
#pragma once
// The directivity table of ISO 3745 on the octave scale; as CDIGrid_3745.
#include "analysis/tables/COctTabGrid.h"

class CDIGrid_3745_Oct : public COctTabGrid {
public:
    explicit CDIGrid_3745_Oct(QWidget* parent = nullptr);

    // Static, so the legend can be had without a table.
    static QString GetLegendText();

    void OnSetup() override;
    int ShowBandRange(int nLower, int nUpper) override;
    void AddPositionColumns(const QString& title, int i);

    void OnTH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed) override;
    int OnMenuStart(int col, long row, int section) override;
    int OnEditVerify(int col, long row, CUGEdit* edit, unsigned int* vcKey) override;
    void OnCellChange(int oldcol, int newcol, long oldrow, long newrow) override;

    // The empty bodies let code that knows the table as a COctTabGrid make these calls without
    // changing it.
    void AddMeasurementColumns(const QString&) override {}
    void FillTable(CPowerDataList*) override {}
    void UpdateMeasurement(int) override {}
    void ShowColumns(int, bool) override {}
    void IncludeMeasurement(int) override {}
};
