#pragma once
// The level table of one list of sound-pressure measurements (122, 123, 125, 126) on the
// band scale of its base (CTabGrid: 1/3 octave, COctTabGrid: octave). The "Average" of
// the list fills columns 1 to 3; the measurement at list position k the five columns
// from 5k - 1: "L" (level, editable), "S" (status characters), "N" (number of
// averages), "Corr." (correction, editable) and "S/N" (hidden). Typed levels,
// corrections and titles, cleared cells and inclusion states go back through the view.
// CLevelTabGrid and COctLevelTabGrid are the two instances.
#include "analysis/tables/measurements/CGroupTabGridT.h"
#include "platform/meastool/BandTable.h"

#include <vector>

class QPowerData;

template <class TBase>
class CLevelTabGridT : public CGroupTabGridT<TBase> {
public:
    explicit CLevelTabGridT(QWidget* parent = nullptr);

    // Column widths of a group as it is built, and as ShowColumns shows a kind.
    static constexpr int kWidthL = 45;
    static constexpr int kWidthCorrBuilt = 45;
    static constexpr int kWidthShown = 30;     // "S", "N"
    static constexpr int kWidthCorrShown = 40; // "Corr."

    // The legend: its last paragraph names the band scale (0 1/3 octave, 1 octave).
    static QString LegendText(int nFilter);

    void OnSetup() override;
    void OnCellChange(int oldcol, int newcol, long oldrow, long newrow) override;
    int OnEditVerify(int col, long row, CUGEdit* edit, unsigned int* vcKey) override;

    void AddMeasurementColumns(const QString& title) override;
    bool RebuildGroups(CPowerDataList* pList) override;
    void ShowColumns(int nFirstCol, bool bHide) override;
    void ClearCell(int nCol, long nRow, bool bRecalc) override;
    const CValueCellRules* ValueCellRules(int col, long row) const override;

    // Editable cells: a group's title, its level cells (4) and correction cells (7).
    bool IsTitleCell(int col, long row) const;
    // PARAM_VALUE, PARAM_CORRECTION or 0.
    long ValueKind(int col, long row) const;

private:
    static constexpr CTabGrid::GroupLayout kLayout{&BandTable::LevelGroupColumn, &BandTable::LevelColumnToListPos,
                                                   BandTable::LevelGroupWidth};

    // The cells of the groups in columns first..last, as building and filling them
    // leaves them.
    void MakeGroups(int first, int last);
    // The data set of group k: the one the rebuild found there, else the list's.
    const QPowerData* GroupData(int k) const;
    void WriteAverages(const CPowerDataList& list) override;
    void WriteGroup(const QPowerData& data, int k) override;
    void SetGroupBackground(const QPowerData* data, int k) override;
    // The widths of the groups from nFirst on.
    void SetGroupWidths(int nFirst);

    // The list positions of the groups of the last rebuild, by group.
    std::vector<quint64> m_groupPositions;
};
