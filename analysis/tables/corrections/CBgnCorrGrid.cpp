// Layout of the K1 tables: frequencies, headings, lines, joins and the legend.
#include "analysis/tables/corrections/CBgnCorrGrid.h"

#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/tables/CCorrTableStrings.h"
#include "platform/framework/strings/CStringTable.h"

namespace {
// The left line doubles as the divider to the previous column, so a row needs no right borders;
// the right edge comes from the extra column 7.
constexpr short kBgnCorrGridLeft = UG_BDR_LTHIN;
constexpr short kBgnCorrGridLeftTop = UG_BDR_LTHIN | UG_BDR_TTHIN;
constexpr int kRowHeight = 20;
} // namespace

CBgnCorrGrid::CBgnCorrGrid(QWidget* parent) : CBgnCorrGrid(false, false, parent) {}

CBgnCorrGrid::CBgnCorrGrid(bool bOctave, bool bRss, QWidget* parent)
    : CCorrResultGrid(bOctave, parent), m_bRss(bRss)
{
    // Gives the row count a value before the first OnSetup, since ClearTable and the drawing code
    // take their loop limits from it.
    m_nRows = m_bOctave ? kRowsOctave : kRowsThird;
}

// LoadReportInfo has to run before the table is filled, because the sum row and the symbols depend
// on the standard and frequency range in m_ReportInfo. The correction setting then chooses between
// filling and clearing; the "Sum A" label is written either way.
void CBgnCorrGrid::OnSetup()
{
    m_nRows = m_bOctave ? kRowsOctave : kRowsThird;
    SetNumberCols(kCols, 0);
    SetNumberRows(m_nRows, 0);
    LoadReportInfo();
    SetupGrid();

    WriteFrequencies(QStringLiteral("Sum A"));
    if (Settings().m_bBgnCorrection)
        FillTable();
    else
        ClearTable();

    for (long row : {0L, 1L}) {
        SetRowHeight(row, kRowHeight);
        // Stops at column 6, because column 7 holds no text and only carries the right edge.
        for (int col = 0; col <= 6; ++col) {
            QuickSetFont(col, row, m_nFontHeading);
            QuickSetAlignment(col, row, UG_ALIGNCENTER | UG_ALIGNVCENTER);
        }
    }
    SetHeading(0, 0, LoadString(CCorrTableStrings::IDS_FREQUENCY));
    SetHeading(0, 1, QStringLiteral("[Hz]"));
    // Columns 1 and 7 are one unit wide: 1 is a narrow gap after the frequencies, 7 exists for its
    // left border. The array must keep kCols entries, in column order.
    const int widths[kCols] = {80, 1, 60, 60, 60, 60, 320, 1};
    for (int col = 0; col < kCols; ++col)
        SetColWidth(col, widths[col]);
    FinishSetup();
}

void CBgnCorrGrid::WriteHeadings()
{
    // WriteLegend asks for the same set with the same arguments, so headings and legend show
    // matching symbols.
    const Symbols s = SymbolsFor(m_bRss, m_ReportInfo.m_nStandard);
    SetHeading(2, 0, s.level);
    SetHeading(3, 0, s.background);
    SetHeading(4, 0, s.difference);
    // The markup in angle brackets switches the font and then lowers the text, which turns the 1
    // after K into a subscript. It is interpreted by the multi-font cell type set in the loop
    // below.
    SetHeading(5, 0, m_bRss ? QStringLiteral("K<:F,Arial,12,400><:S,-1>1(RSS)")
                            : QStringLiteral("K<:F,Arial,12,400><:S,-1>1"));
    // Only row 0 gets the multi-font type; the unit in row 1 is plain text.
    for (int col = 2; col <= 5; ++col) {
        QuickSetCellType(col, 0, m_nMultiFontIdx);
        SetHeading(col, 1, QStringLiteral("[dB]"));
    }
    SetHeading(6, 0, LoadString(CCorrTableStrings::IDS_REMARKS));
    SetHeading(6, 1, QString());
}

void CBgnCorrGrid::DrawLines()
{
    // Row 1 gets no top line, so a symbol and its unit read as one heading block between the lines
    // above rows 0 and 2.
    for (int col = 0; col <= 6; ++col) {
        QuickSetBorder(col, 0, kBgnCorrGridLeftTop);
        QuickSetBorder(col, 2, kBgnCorrGridLeftTop);
        QuickSetBorder(col, 1, kBgnCorrGridLeft);
    }
    for (long row = 0; row <= 2; ++row)
        QuickSetBorder(7, row, kBgnCorrGridLeft);
    for (int band = FirstBand(); band <= LastBand(); ++band)
        for (int col = 0; col <= 7; ++col)
            QuickSetBorder(col, BandRow(band), kBgnCorrGridLeft);
    const int sum = SumRow();
    for (int col = 0; col <= 6; ++col) {
        QuickSetBorder(col, sum, kBgnCorrGridLeftTop);
        // A top line on the row below closes the sum row at its bottom.
        QuickSetBorder(col, sum + 1, UG_BDR_TTHIN);
    }
    QuickSetBorder(7, sum, kBgnCorrGridLeft);
    // Set after the loop, which gave this cell only a top line; the outer left edge has to
    // continue down here.
    QuickSetBorder(0, sum + 1, kBgnCorrGridLeftTop);
    QuickSetBorder(7, sum + 1, kBgnCorrGridLeft);
    // The legend has no inner lines, only the left edge in column 0 and the right edge drawn by
    // column 7. The last row is left out, as it carries the closing line.
    for (long row = sum + 2; row < m_nRows - 1; ++row) {
        QuickSetBorder(0, row, kBgnCorrGridLeft);
        QuickSetBorder(7, row, kBgnCorrGridLeft);
    }
    QuickSetBorder(0, m_nRows - 1, UG_BDR_TTHIN);
}

void CBgnCorrGrid::WriteLegend()
{
    // All legend rows are counted from the sum row: one empty row, the title, four symbol rows and
    // a three-row block for the sum. With the sum in row s, the title is in s + 2 and the block
    // covers s + 7 to s + 9.
    const int sum = SumRow();
    const int empty = sum + 1;
    const int legend = sum + 2;
    // On the octave scale the empty row and the title row are joined from column 0, on the
    // 1/3-octave scale from column 2, which leaves the title cell in column 0 on its own.
    const int first = m_bOctave ? 0 : 2;
    JoinCells(first, empty, 6, empty);
    JoinCells(first, legend, 6, legend);
    QuickSetText(0, legend, LoadString(CCorrTableStrings::IDS_LEGEND_TITLE));
    for (int row = legend + 1; row <= legend + 4; ++row)
        JoinCells(2, row, 6, row);
    JoinCells(2, legend + 5, 6, legend + 7);
    JoinCells(0, m_nRows - 1, 6, m_nRows - 1);

    const Symbols s = SymbolsFor(m_bRss, m_ReportInfo.m_nStandard);
    SetMarkup(0, legend + 1, s.levelLabel);
    QuickSetText(2, legend + 1,
                 LoadString(m_bRss ? CCorrTableStrings::IDS_RSS_LEVEL : CCorrTableStrings::IDS_SOURCE_LEVEL));
    SetMarkup(0, legend + 2, s.backgroundLabel);
    QuickSetText(2, legend + 2, LoadString(CCorrTableStrings::IDS_BGN_LEVEL));
    SetMarkup(0, legend + 3, s.differenceLabel);
    SetMarkup(2, legend + 3, s.formula);
    // The markup resets the offset and the font before the colon, so that only the 1 and (RSS) are
    // lowered.
    SetMarkup(0, legend + 4, m_bRss ? QStringLiteral("K<:F,Arial,12,400><:S,-1>1(RSS)<:S,0><:F,Arial,15,400>:")
                                    : QStringLiteral("K<:F,Arial,12,400><:S,-1>1<:S,0><:F,Arial,15,400>:"));
    QuickSetText(2, legend + 4, LoadString(CCorrTableStrings::IDS_BGN_CORR_SUM));
    QuickSetText(0, legend + 5, QStringLiteral("Sum A:"));
    QuickSetText(2, legend + 5,
                 LoadString(m_bOctave ? CCorrTableStrings::IDS_SUM_OCTAVE : CCorrTableStrings::IDS_SUM_THIRD));
    // The sum explanation wraps over its three joined rows, which needs the multi-line cell type.
    QuickSetCellTypeEx(2, legend + 5, UGCT_NORMALMULTILINE);
}
