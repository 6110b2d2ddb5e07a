#pragma once
// The print run of a measurement table (lists 122 to 126): landscape, in column chunks
// whose widths follow the column switches, rows 0 to the separator row; the end column
// of each chunk is printed 3 pixels wide with a thin left line, so that every chunk is
// closed on its right; then the legend page when the measurement tables' page set-up
// asks for it. The legend page is drawn by the view's hidden legend control, with the
// margins that control took when the view was made.
#include "analysis/reports/printing/CPrintRun.h"

class CTabGrid;

class CPrintRunTabView : public CPrintRun {
public:
    CPrintRunTabView(CTabGrid& grid, CUGCtrl* pLegend, const QString& sWindowTitle, QWidget* pParent);
    ~CPrintRunTabView() override;

    // The legend of the table: of the reverberation table, else of the level tables on
    // the table's band scale.
    static QString LegendTextOf(const CTabGrid& grid);

protected:
    QList<CPrintChunk> Chunks() const override;
    long LastPrintedRow() const override;
    CUGCtrl* LegendGrid() override { return m_pLegend; }
    QString LegendText() const override;
    void BeginChunk() override;
    void EndChunk() override;
    void OnEndPrinting() override;

private:
    bool IsReverb() const;

    CTabGrid& m_tab;
    CUGCtrl* m_pLegend;
    int m_nEndColWidth = 0;
};
