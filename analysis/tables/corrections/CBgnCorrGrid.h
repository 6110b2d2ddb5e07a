#pragma once
// The K1 table of a project on the 1/3-octave scale: per band the average level of
// the noise source under test, the average background-noise level, their difference,
// K1 and a remark; the A-weighted sums; a legend of the symbols. The reference-source
// and octave tables are variants of it (CBgnRssCorrGrid, CBgnCorrGrid_Oct,
// CBgnRssCorrGrid_Oct). Read-only; every OnSetup rebuilds the table from the project.
#include "analysis/model/document/CReportInfo.h"
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/tables/corrections/CCorrResultGrid.h"

class QSpectrum;

class CBgnCorrGrid : public CCorrResultGrid {
public:
    static constexpr int kCols = 8;
    static constexpr int kRowsThird = 44;
    static constexpr int kRowsOctave = 23;

    explicit CBgnCorrGrid(QWidget* parent = nullptr);

    void OnSetup() override;
    // Values and remarks of the band rows and the Sum A row.
    virtual void FillTable();
    // Empties the value and remark cells.
    virtual void ClearTable();

    bool IsRss() const { return m_bRss; }

    // Headings of columns 2 to 4 and the legend labels of the standard code (empty
    // texts for a source table under a code without them).
    struct Symbols {
        QString level, background, difference;
        QString levelLabel, backgroundLabel, differenceLabel, formula;
    };
    static Symbols SymbolsFor(bool bRss, StandardCode::Code nStandard);

protected:
    CBgnCorrGrid(bool bOctave, bool bRss, QWidget* parent);

private:
    void WriteHeadings() override;
    void DrawLines() override;
    void WriteLegend() override;
    void FillSumRow(const QSpectrum& level, const QSpectrum& background);
    QString SumK1Text(bool* pNumber) const;

    bool m_bRss;
};
