#pragma once
// The table of a comparison project (list 127): one column per compared measurement,
// numbered "#1" ... in list order, one row per 1/3-octave band from 20 Hz (row 2) to
// 20 kHz (row 32). A cell shows the measurement's level plus its correction, with one
// decimal for levels and two for reverberation times (the project's graph type).
// Values and titles typed or pasted go back through the view (ITabGridHost); whole
// measurements are added, deleted, copied and pasted, at most ten of them. Column 0 holds
// the band frequencies, the last column is one pixel wide, row 33 is always hidden and
// row 34 is the bottom line.
#include "analysis/tables/CTabGrid.h"

class QPowerData;

class CMultiplotTabGrid : public CTabGrid {
public:
    static constexpr int kMaxMeasurements = 10;
    static constexpr int kLastRow = 34;
    static constexpr int kLastBandRow = 32;
    static constexpr int kBandOffset = 11; // band of a row = row + 11
    static constexpr int kColWidth = 80;

    explicit CMultiplotTabGrid(QWidget* parent = nullptr);

    // Number of measurements in the project's list.
    int GetMeasurementCount() const;
    // The measurement shown in column nCol (1 ...), or nullptr.
    const QPowerData* Measurement(int nCol) const;
    // The project's graph type (0 levels, 1 reverberation times).
    int GetGraphType() const;
    // The text a band cell shows: level plus correction, empty without a value.
    QString ValueText(const QPowerData& data, int nBand) const;

    // Whether whole measurement columns are selected by their headings and still shown
    // so; when the grid no longer shows them, the selection ends here.
    bool HasMeasSelection();

    // Grid notifications.
    void OnSetup() override;
    void OnTH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed) override;
    int OnEditVerify(int col, long row, CUGEdit* edit, unsigned int* vcKey) override;
    void OnCellChange(int oldcol, int newcol, long oldrow, long newrow) override;
    void OnKeyDown(unsigned int* vcKey, int processed) override;
    int OnMenuStart(int col, long row, int section) override;

    // CTabGrid.
    void AddMeasurement(const QString& title, bool bAddToDocument, bool bCheckDuplicate) override;
    void DeleteMeasurement() override;
    void Copy() override;
    void Paste() override;
    void PasteMeasurements() override;
    void AddMeasurementColumns(const QString& title) override;
    void FillTable(CPowerDataList* pList) override;
    void UpdateMeasurement(int nCol) override;
    void ShowColumns(int nFirstCol, bool bHide) override;
    void IncludeMeasurement(int nStatus) override;

    // The bottom row joined across all columns, 1 pixel high.
    void JoinBottomRow(int nHeight);

private:
    void FormatColumn(int col, const QString& title);
    void SetColumnBorders(int col);
    void WriteColumn(int col, const QPowerData& data);
    void CommitEdit(int col, long row);
    // A block of values from the current cell: refused whole when it reaches beyond the
    // measurements or the project's upper band, or holds a text that is no number.
    void PasteValues(const QStringList& lines);
};
