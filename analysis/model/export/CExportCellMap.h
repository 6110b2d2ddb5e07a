#pragma once
// Writes one project into the results sheet of its template, on the grid every
// template shares: a row per band (measured means, corrections, results, verdicts), the
// A-weighted totals, footnotes and remarks, the report header, the test environment,
// the measurement surface and the program's version. The cells go to an IExportCells,
// the opened workbook in an export, a recorder in the tests.
#include <QString>

#include <array>
#include <memory>

#include "platform/meastool/QSpectrum.h"

class CCalc;
class CResultGaps;
class CReportInfo;
class CVantoraDoc;

// A cell, 1-based (column 1 is A).
struct CCellPos {
    int nRow;
    int nColumn;
};

class IExportCells {
public:
    virtual ~IExportCells() = default;
    virtual void WriteNumber(int nRow, int nColumn, double dValue) = 0;
    // Never called with an empty text: the cell then keeps what the template holds.
    virtual void WriteString(int nRow, int nColumn, const QString& sText) = 0;
};

class CExportCellMap {
public:
    static constexpr int kCellCount = 53;
    using CellTable = std::array<CCellPos, kCellCount>;
    // The positions of the template grid (index 0 to 14: the band-table columns B to P).
    static const CellTable& TemplateCells();

    // What the cells take from the application.
    struct Options {
        bool m_bBgnCorrection = false; // K1 is subtracted and shown
        bool m_bExactRating = false;   // the A-weighted level to 0.1 dB
        QString m_sFirm;
        QString m_sVersion;            // short version text of the program
    };
    // The settings and version of the installed application context (defaults without).
    static Options OptionsFromApp();

    CExportCellMap(const CellTable& cells, IExportCells& out);
    ~CExportCellMap();

    // Fills the cells for doc, whose report information info is (a copy of the
    // project's). Reads only the list heads that exist; a comparison project gets the
    // version and the header texts only.
    void Write(const CVantoraDoc& doc, const CReportInfo& info, const Options& options);

private:
    // Band-table columns.
    enum Column { colB, colC, colD, colE, colF, colG, colH, colI, colJ, colK, colL, colM, colN, colO, colP };

    void writeVersion();
    void writeBands();
    void writeBandVerdict(int nBand, int nRow);
    void writeTotals();
    void writeRemarks();
    void writeSurface();
    void writeEnvironment();
    void writeHeader();
    void writeShape();
    void writeComparison();
    void writeComparisonBand(int nBand, int nRow);

    // The project's band range within the band scale.
    int firstBand() const;
    int lastBand() const;
    // The sheet row of a band; false for a band outside the sheet's band table.
    bool bandRow(int nBand, int* pRow) const;
    bool bandShown(int nBand) const;
    // Footnote 1 into its cell; footnote 2, when it stood there, moves to the next one.
    void writeNote1();
    void writeNote2();

    int col(Column c) const { return m_cells[c].nColumn; }
    const CCellPos& cell(int nIndex) const { return m_cells[nIndex]; }
    void number(int nRow, int nColumn, double dValue);
    void number(int nIndex, double dValue) { number(cell(nIndex).nRow, cell(nIndex).nColumn, dValue); }
    void text(int nRow, int nColumn, const QString& sText);
    void text(int nIndex, const QString& sText) { text(cell(nIndex).nRow, cell(nIndex).nColumn, sText); }
    double asum(const QSpectrum& s) const;
    bool isComparisonStandard() const;

    const CellTable& m_cells;
    IExportCells& m_out;

    // Inputs of one Write.
    const CReportInfo* m_pInfo = nullptr;
    const CCalc* m_pCalc = nullptr;
    Options m_opt;
    int m_nFilter = QSpectrum::FILTER_THIRD;
    int m_nOffset = 11;
    QSpectrum m_source;      // L'p(ST), list 122
    QSpectrum m_rss;         // L'p(RSS), list 123
    QSpectrum m_reverb;      // T, list 124
    QSpectrum m_background;  // L''p(B), list 125
    QSpectrum m_workstation; // list 126
    bool m_bNote1 = false;
    bool m_bNote2 = false;
    // What the result lacks: said in the remark cells of the bands and of the totals.
    std::unique_ptr<CResultGaps> m_pGaps;
};
