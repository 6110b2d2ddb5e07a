#pragma once
// The table of a project's reverberation-time list (124) on the band scale of its base
// (CTabGrid: 1/3 octave, COctTabGrid: octave): per measurement the columns T (seconds,
// two decimals, editable), S (status characters) and N (number of averages). Typed
// times and titles go back through the view. CReverbTabGrid and COctReverbTabGrid are
// the two instances.
#include "analysis/tables/measurements/CGroupTabGridT.h"
#include "platform/meastool/BandTable.h"

class QPowerData;

template <class TBase>
class CReverbTabGridT : public CGroupTabGridT<TBase> {
public:
    explicit CReverbTabGridT(QWidget* parent = nullptr);

    static QString GetLegendText();

    void OnSetup() override;
    void OnCellChange(int oldcol, int newcol, long oldrow, long newrow) override;
    int OnEditVerify(int col, long row, CUGEdit* edit, unsigned int* vcKey) override;

    void AddMeasurementColumns(const QString& title) override;
    void ShowColumns(int nFirstCol, bool bHide) override;
    void ClearCell(int nCol, long nRow, bool bRecalc) override;
    // The "T" cells of the band rows.
    const CValueCellRules* ValueCellRules(int col, long row) const override;

private:
    // The reverberation times have no A-weighted sum.
    bool HasSumRow() const override { return false; }

    static constexpr CTabGrid::GroupLayout kLayout{&BandTable::ReverbGroupColumn, &BandTable::ReverbColumnToListPos,
                                                   BandTable::ReverbGroupWidth};

    // Averages of the head element, and the group of list position k.
    void WriteAverages(const CPowerDataList& list) override;
    void WriteGroup(const QPowerData& data, int k) override;
    void SetGroupBackground(const QPowerData* data, int k) override;
};
