#pragma once
// The print run of a result view. The wide tables (directivity, and the per-position K1
// tables of the standard codes 4, 5, 7, 8 and 9) print landscape in column chunks, the
// end column of each 3 pixels wide, rows 0 to the separator row, then the legend page
// when the results' page set-up asks for it. Every other table prints portrait in one
// job, its last column 3 pixels wide while a page is drawn; the result table prints its
// editable field white.
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/reports/printing/CPrintRun.h"

#include "platform/framework/archive/WinTypes.h"

class CPrintRunResultView : public CPrintRun {
public:
    // pLegend: the view's legend control (wide tables only).
    CPrintRunResultView(CUGCtrl& grid, CUGCtrl* pLegend, UINT nViewId, StandardCode::Code nStandard, BandScale::Code nFilter,
                        const QString& sWindowTitle, QWidget* pParent);

    // The legend of a wide table.
    static QString LegendTextOf(UINT nViewId, StandardCode::Code nStandard, BandScale::Code nFilter);

protected:
    QList<CPrintChunk> Chunks() const override;
    long LastPrintedRow() const override;
    CUGCtrl* LegendGrid() override { return m_bChunked ? m_pLegend : nullptr; }
    QString LegendText() const override;
    void BeginChunk() override;
    void EndChunk() override;
    void OnBeginPrinting() override;
    void OnBeforePage() override;
    void OnAfterPage() override;
    void OnEndPrinting() override;

private:
    CUGCtrl* m_pLegend;
    const UINT m_nViewId;
    const StandardCode::Code m_nStandard;
    const BandScale::Code m_nFilter;
    int m_nEndColWidth = 0;
    int m_nLastColWidth = 0;
};
