#pragma once
// The table of a project's reverberation-time list (124) on the band scale of its base
// (CTabGrid: 1/3 octave, COctTabGrid: octave): per measurement the columns T (seconds,
// two decimals, editable), S (status characters) and N (number of averages). Typed
// times and titles go back through the view. CReverbTabGrid and COctReverbTabGrid are
// the two instances.
#include "analysis/tables/CTabGrid.h"
#include "platform/meastool/BandTable.h"

class QPowerData;

template <class TBase>
class CReverbTabGridT : public TBase {
public:
    explicit CReverbTabGridT(QWidget* parent = nullptr);

    static QString GetLegendText();

    void OnSetup() override;
    void OnCellChange(int oldcol, int newcol, long oldrow, long newrow) override;
    void OnTH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed) override;
    int OnEditVerify(int col, long row, CUGEdit* edit, unsigned int* vcKey) override;
    int OnMenuStart(int col, long row, int section) override;

    void AddMeasurementColumns(const QString& title) override;
    void FillTable(CPowerDataList* pList) override;
    void UpdateMeasurement(int nPos) override;
    void ShowColumns(int nFirstCol, bool bHide) override;
    void IncludeMeasurement(int nStatus) override;
    void ClearCell(int nCol, long nRow, bool bRecalc) override;
    // The "T" cells of the band rows.
    const CValueCellRules* ValueCellRules(int col, long row) const override;

private:
    static constexpr CTabGrid::GroupLayout kLayout{&BandTable::ReverbGroupColumn, &BandTable::ReverbColumnToListPos,
                                                   BandTable::ReverbGroupWidth};

    // Averages of the head element, and the group of list position k.
    void WriteAverages(const CPowerDataList& list);
    void WriteGroup(const QPowerData& data, int k);
    void SetGroupBackground(const QPowerData* data, int k);
};
