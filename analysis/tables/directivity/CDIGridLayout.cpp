/*
 * Fills the directivity tables from the document's calculation results, in a free-field form and
 * an ISO 3745 form. Each set-up first shows the band range and sets the column count, then adds
 * the columns per microphone position, joins the closing rows and finally writes the legend with
 * an optional pairing note. The grid's m_nLastRow is the reference for the sum row above it and
 * the legend below it. The filter argument selects the scale: 0 for 1/3-octave bands, anything
 * else for octaves. Without a document the tables are still built, but with empty values.
 */
#include "analysis/tables/directivity/CDIGridLayout.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/calc/CalcRules.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/model/calc/PairedK1.h"
#include "analysis/tables/CCorrTableStrings.h"
#include "analysis/tables/CTabGrid.h"
#include "analysis/tables/CValueCells.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/BandTable.h"

namespace {

constexpr short kDIGridLayoutLeft = UG_BDR_LTHIN;
constexpr short kDIGridLayoutLeftTop = UG_BDR_LTHIN | UG_BDR_TTHIN;
constexpr short kDIGridLayoutCentred = UG_ALIGNCENTER | UG_ALIGNVCENTER;

// The tables cover bands 13 to 43 on the 1/3-octave scale and 5 to 14 on the octave scale. The
// loops and clamps below all use these two limits, so a row is never asked for a band outside
// them.
int FirstBandDIGridLayout(int filter) { return filter == 0 ? 13 : 5; }
int LastBandDIGridLayout(int filter) { return filter == 0 ? 43 : 14; }
int RowDIGridLayout(int band, int filter) { return BandTable::BandToRow(band, filter); }

int TitleFont(CTabGrid& grid) { return grid.AddFont(QStringLiteral("Arial"), 16, 600); }
int HeadingFont(CTabGrid& grid) { return grid.AddFont(QStringLiteral("Arial"), 15, 600); }

void Heading(CTabGrid& grid, int col, long row, const QString& text)
{
    grid.QuickSetText(col, row, text);
    grid.QuickSetFont(col, row, row == 0 ? TitleFont(grid) : HeadingFont(grid));
    grid.QuickSetAlignment(col, row, kDIGridLayoutCentred);
}

// Points into the document, so it is valid only as long as the document is; null means that the
// grid has none.
const CCalc* Calc(const CTabGrid& grid)
{
    const CVantoraDoc* doc = grid.GetDoc();
    return doc ? &doc->m_Calc : nullptr;
}

// A count of 0 appears as an empty cell, not as the digit 0.
void SetCount(CTabGrid& grid, int col, long row, int count)
{
    if (count > 0)
        CValueCells::SetValue(grid, col, row, count, 0);
    else
        CValueCells::SetEmpty(grid, col, row);
}

// Sets the multi-line cell type, by which FitNoteLine measures afterwards; it therefore has to run
// before that function.
void WriteLegend(CTabGrid& grid, const QString& text)
{
    const long row = grid.m_nLastRow + 1;
    grid.QuickSetText(0, row, text);
    grid.QuickSetCellTypeEx(0, row, UGCT_NORMALMULTILINE);
    grid.QuickSetAlignment(0, row, UG_ALIGNLEFT | UG_ALIGNTOP);
}

// Widens the closing column so that the legend area shows the note on one line.
void FitNoteLine(CTabGrid& grid, const QString& note)
{
    if (note.isEmpty())
        return;
    // The legend sits in the row below m_nLastRow, where WriteLegend has put it.
    const long row = grid.m_nLastRow + 1;
    const int last = grid.GetNumberCols() - 1;
    CUGCell cell;
    grid.GetCellIndirect(0, row, &cell);
    CUGCellType* type = grid.GetCellType(cell.GetCellType());
    if (!type || last < 1)
        return;
    // Only the local copy of the cell gets the bare note. The full legend stays in the grid, and
    // trimming removes the blank line that PairingNote appends, which would otherwise be measured
    // too.
    cell.SetText(note.trimmed());
    // Measuring text needs a painter; the one-pixel image only serves to provide one.
    QImage image(1, 1, QImage::Format_ARGB32);
    QPainter painter(&image);
    QSize best;
    type->GetBestSize(&painter, &best, &cell);
    int width = 0;
    for (int col = 0; col < last; ++col)
        width += grid.GetColWidth(col);
    // The closing column takes just the missing width: if the other columns come to 300 and the
    // note needs 420, it becomes 120 wide.
    if (best.width() <= width)
        return;
    grid.SetColWidth(last, best.width() - width);
    // JoinClosingRows ended the legend area one column short of the closing column. It is joined
    // anew to include that column, or the added width would not help the note.
    grid.UnJoinCells(0, row);
    grid.JoinCells(0, row, last, grid.GetNumberRows() - 2);
}

} // namespace

// The report's lower frequency is brought into the range of the scale: on the 1/3-octave scale a
// setting of 10 becomes 13. Without a document the scale's first band is used.
int CDIGridLayout::LowerBand(const CTabGrid& grid, int filter)
{
    const CVantoraDoc* doc = grid.GetDoc();
    return std::clamp(doc ? doc->m_ReportInfo.m_nLowerFreq : FirstBandDIGridLayout(filter), FirstBandDIGridLayout(filter),
                      LastBandDIGridLayout(filter));
}

// Clamped like the lower band, with the scale's last band standing in when there is no document.
int CDIGridLayout::UpperBand(const CTabGrid& grid, int filter)
{
    const CVantoraDoc* doc = grid.GetDoc();
    return std::clamp(doc ? doc->m_ReportInfo.m_nUpperFreq : LastBandDIGridLayout(filter), FirstBandDIGridLayout(filter),
                      LastBandDIGridLayout(filter));
}

// Adds up the average counts that the DI spectra carry for the band. Counts at or below
// NO_VALUE_LIMIT mark a missing value and are left out, so they cannot lower the sum.
int CDIGridLayout::PositionCount(const CCalc& calc, int band)
{
    int sum = 0;
    for (const QSpectrum& di : calc.m_aDI) {
        const int count = di.GetAvrCnt(band);
        if (count > NO_VALUE_LIMIT)
            sum += count;
    }
    return sum;
}

// Marks the lowest band of the report with a line above its row, from column 0 up to the column
// before the closing one. It replaces the borders of those cells, so the left line is set along
// with it.
void CDIGridLayout::DrawLowerBandLine(CTabGrid& grid, int filter, int lower)
{
    const int row = RowDIGridLayout(std::clamp(lower, FirstBandDIGridLayout(filter), LastBandDIGridLayout(filter)), filter);
    for (int col = 0; col < grid.GetNumberCols() - 1; ++col)
        grid.QuickSetBorder(col, row, kDIGridLayoutLeftTop);
}

// The title is also stored as the label of the note cell, as the correction spectra grid does with
// its titles.
void CDIGridLayout::WriteTitle(CTabGrid& grid, int col, const QString& title)
{
    grid.QuickSetText(col, 0, title);
    grid.QuickSetLabelText(col, 0, title);
    grid.QuickSetCellType(col, 0, grid.m_nNoteType);
    grid.QuickSetFont(col, 0, TitleFont(grid));
    grid.QuickSetAlignment(col, 0, UG_ALIGNLEFT | UG_ALIGNVCENTER);
}

// Joins the rows below the bands into wide fields: the row at m_nLastRow, the legend area and the
// final thin row. It reads the column count, so SetNumberCols has to come first. The closing
// column stays outside the joins and is narrowed to 1.
void CDIGridLayout::JoinClosingRows(CTabGrid& grid)
{
    const int last = grid.GetNumberCols() - 1;
    const long rows = grid.GetNumberRows();
    const int joinTo = std::max(0, last - 1);
    grid.JoinCells(0, grid.m_nLastRow, joinTo, grid.m_nLastRow);
    grid.JoinCells(0, grid.m_nLastRow + 1, joinTo, rows - 2);
    grid.JoinCells(0, rows - 1, joinTo, rows - 1);
    grid.JoinCells(-1, grid.m_nLastRow, -1, rows - 2);
    grid.SetRowHeight(rows - 1, 1);
    grid.SetColWidth(last, 1);
}

// Builds the table with DI*max, VI* and N in columns 1 to 3 and one column per position from
// column 4 on.
void CDIGridLayout::SetupFreeField(CTabGrid& grid, int filter)
{
    grid.ShowBandRange(LowerBand(grid, filter), UpperBand(grid, filter));
    // Columns 1 to 3 get separate headings, so any join starting at column 1 is undone first.
    grid.UnJoinCells(1, 0);
    grid.UnJoinCells(1, -1);
    const bool octave = filter != 0;
    Heading(grid, 1, 0, octave ? QStringLiteral("D'Imax") : QStringLiteral("DI*max"));
    Heading(grid, 2, 0, octave ? QStringLiteral("V'I") : QStringLiteral("VI*"));
    Heading(grid, 3, 0, QStringLiteral("N"));
    Heading(grid, 1, 1, QStringLiteral("[dB]"));
    Heading(grid, 2, 1, QStringLiteral("[dB]"));
    Heading(grid, 3, 1, QString());
    const long sum = grid.m_nLastRow - 1;
    grid.QuickSetText(0, sum, QStringLiteral("Sum A"));

    const CCalc* calc = Calc(grid);
    const int n = calc ? int(calc->m_aDI.size()) : 0;
    // One frequency column, three shared columns, n positions and the closing column: six
    // positions give 11 columns, with the positions in 4 to 9 and the closing column at 10.
    grid.SetNumberCols(n + 5, 0);
    // The shared columns are emptied up front because AddPositionColumn is what fills them; with
    // no positions they stay empty.
    for (int band = FirstBandDIGridLayout(filter); band <= LastBandDIGridLayout(filter); ++band)
        for (int col = 1; col <= 3; ++col)
            CValueCells::SetEmpty(grid, col, RowDIGridLayout(band, filter));
    for (int col = 1; col <= 3; ++col)
        CValueCells::SetEmpty(grid, col, sum);

    for (int i = 0; i < n; ++i)
        AddPositionColumn(grid, filter, calc->m_aDI[i].GetTitle(), i);
    for (int col = 4; col < n + 4; ++col)
        grid.SetColWidth(col, 80);
    grid.QuickSetBorder(0, grid.m_nLastRow, UG_BDR_TTHIN);
    JoinClosingRows(grid);
    // The note goes in front of the legend text, and its width is fitted last, when the column
    // widths are final.
    const QString note = PairingNote(grid.GetDoc());
    WriteLegend(grid, note + FreeFieldLegend(filter));
    FitNoteLine(grid, note);
}

// Fills column i + 4 with one position's DI and writes the shared columns along with it. An index
// outside the results, or a missing document, leaves the grid untouched.
void CDIGridLayout::AddPositionColumn(CTabGrid& grid, int filter, const QString& title, int i)
{
    const CCalc* calc = Calc(grid);
    if (!calc || i < 0 || i >= calc->m_aDI.size())
        return;
    grid.m_nGroups = i;
    const int c = i + 4;
    WriteTitle(grid, c, title);
    Heading(grid, c, 1, QStringLiteral("[dB]"));
    const QSpectrum& di = calc->m_aDI[i];
    for (int band = FirstBandDIGridLayout(filter); band <= LastBandDIGridLayout(filter); ++band) {
        const int row = RowDIGridLayout(band, filter);
        CValueCells::SetValue(grid, c, row, di.GetSpecLine(band), 1);
        // Columns 1 to 3 do not depend on i: each added position writes the same values again, so
        // they are complete after the first one.
        CValueCells::SetValue(grid, 1, row, calc->m_DIMax.GetSpecLine(band), 1);
        CValueCells::SetValue(grid, 2, row, calc->m_VI.GetSpecLine(band), 1);
        SetCount(grid, 3, row, PositionCount(*calc, band));
        grid.QuickSetBorder(c, row, kDIGridLayoutLeft);
    }
    const long sum = grid.m_nLastRow - 1;
    // A position without an A-weighted result gets NO_VALUE, so the index never runs past m_aDIA.
    CValueCells::SetValue(grid, c, sum, i < calc->m_aDIA.size() ? calc->m_aDIA[i] : NO_VALUE, 1);
    CValueCells::SetValue(grid, 1, sum, calc->m_dDIMaxA, 1);
    CValueCells::SetValue(grid, 2, sum, calc->m_dVIA, 1);
    // These rows also get a line on top. This follows the band loop, which would otherwise reset a
    // band row among them to the left line alone.
    for (long row : {0L, 1L, 2L, sum})
        grid.QuickSetBorder(c, row, kDIGridLayoutLeftTop);
    const int last = grid.GetNumberCols() - 1;
    grid.QuickSetBorder(last, 0, kDIGridLayoutLeft);
    grid.QuickSetBorder(last, 1, kDIGridLayoutLeft);
    grid.m_nGroups = i + 1;
    // Drawn again for each position, because the band loop has just overwritten the border in the
    // new column.
    DrawLowerBandLine(grid, filter, LowerBand(grid, filter));
}

// Builds the table with N in column 1 and a DI and Q pair per position. The pairs appear only when
// background correction is on and K1 results exist; otherwise just the frequency and N columns
// remain visible.
void CDIGridLayout::SetupIso3745(CTabGrid& grid, int filter)
{
    grid.ShowBandRange(LowerBand(grid, filter), UpperBand(grid, filter));
    grid.UnJoinCells(1, 0);
    grid.UnJoinCells(1, -1);
    // The frequency and N columns stay in place while the position pairs scroll.
    grid.LockColumns(2);
    Heading(grid, 1, 0, QStringLiteral("N"));
    Heading(grid, 1, 1, QString());

    const CCalc* calc = Calc(grid);
    const int n = calc ? int(calc->m_aDI.size()) : 0;
    const IAppContext* app = GetAppContext();
    const bool bBgn = app && app->GetSettings().m_bBgnCorrection;
    // Frequency, N, two columns per position and the closing column: ten positions give 23
    // columns, with the pairs in 2 to 21 and the closing column at 22.
    grid.SetNumberCols(2 * n + 3, 0);
    const bool bPositions = bBgn && calc && !calc->m_aK1.isEmpty();
    if (bPositions) {
        for (int i = 0; i < n; ++i)
            AddPositionColumns(grid, filter, calc->m_aDI[i].GetTitle(), i);
        for (int col = 2; col <= 2 * n + 1; ++col)
            grid.SetColWidth(col, 50);
    } else {
        // No position is added in this case, so N is emptied here. Three columns of width 0 stay
        // behind it as hidden remains of the layout.
        for (int band = FirstBandDIGridLayout(filter); band <= LastBandDIGridLayout(filter); ++band)
            CValueCells::SetEmpty(grid, 1, RowDIGridLayout(band, filter));
        grid.SetNumberCols(5, 0);
        for (int col = 2; col <= 4; ++col)
            grid.SetColWidth(col, 0);
    }
    // Read only now, since the branch without positions has changed the column count to 5.
    const int lastCol = grid.GetNumberCols() - 1;
    JoinClosingRows(grid);
    // JoinClosingRows has just set this column to width 1, so it is hidden afterwards. FitNoteLine
    // runs later still and may open it again for a long note.
    if (!bPositions)
        grid.SetColWidth(lastCol, 0); // only the frequency and N columns remain
    const QString note = PairingNote(grid.GetDoc());
    WriteLegend(grid, note + Iso3745Legend());
    FitNoteLine(grid, note);

    // No A-weighted row: the row is one empty field under the bands.
    const long sum = grid.m_nLastRow - 1;
    for (int col = 0; col <= lastCol; ++col)
        grid.QuickSetText(col, sum, QString());
    grid.JoinCells(0, sum, lastCol, sum);
    grid.QuickSetBorder(0, sum, UG_BDR_TTHIN);
    // The line above the closing field now belongs to the sum row, so the one at m_nLastRow is
    // removed.
    grid.QuickSetBorder(0, grid.m_nLastRow, 0);
    // The side heading is joined from the sum row down, one row higher than JoinClosingRows did,
    // to match the empty field.
    grid.JoinCells(-1, sum, -1, grid.GetNumberRows() - 2);
}

// Position i takes columns 2i + 2 and 2i + 3, so the first uses 2 and 3 and the fourth 8 and 9. As
// in the free-field table, an invalid index changes nothing.
void CDIGridLayout::AddPositionColumns(CTabGrid& grid, int filter, const QString& title, int i)
{
    const CCalc* calc = Calc(grid);
    if (!calc || i < 0 || i >= calc->m_aDI.size())
        return;
    grid.m_nGroups = i;
    const int c = 2 * i + 2;
    WriteTitle(grid, c, title);
    // The title in row 0 and the heading above it span both columns of the pair, while row 1 names
    // DI and Q separately.
    grid.JoinCells(c, 0, c + 1, 0);
    grid.JoinCells(c, -1, c + 1, -1);
    Heading(grid, c, 1, QStringLiteral("DI"));
    Heading(grid, c + 1, 1, QStringLiteral("Q"));
    const QSpectrum& di = calc->m_aDI[i];
    // If there is no Q result for this position, a fresh spectrum on the same scale takes its
    // place, so the loop can read it without indexing past m_aQ.
    const QSpectrum q = i < calc->m_aQ.size() ? calc->m_aQ[i] : QSpectrum(QSpectrum::TYPE_LEVEL, filter);
    for (int band = FirstBandDIGridLayout(filter); band <= LastBandDIGridLayout(filter); ++band) {
        const int row = RowDIGridLayout(band, filter);
        SetCount(grid, 1, row, PositionCount(*calc, band));
        CValueCells::SetValue(grid, c, row, di.GetSpecLine(band), 1);
        CValueCells::SetValue(grid, c + 1, row, q.GetSpecLine(band), 1);
        grid.QuickSetBorder(c, row, kDIGridLayoutLeft);
        grid.QuickSetBorder(c + 1, row, kDIGridLayoutLeft);
    }
    // Set after the band loop, so that the top line is not replaced by the plain left border in a
    // row both of them touch.
    for (int col : {c, c + 1})
        for (long row : {0L, 1L, 2L})
            grid.QuickSetBorder(col, row, kDIGridLayoutLeftTop);
    const int last = grid.GetNumberCols() - 1;
    grid.QuickSetBorder(last, 0, kDIGridLayoutLeft);
    grid.QuickSetBorder(last, 1, kDIGridLayoutLeft);
    grid.m_nGroups = i + 1;
    DrawLowerBandLine(grid, filter, LowerBand(grid, filter));
}

// Gives a note with both measurement counts when the surface and background lists do not pair. It
// is empty without a document, with background correction off, without surface measurements or
// when the lists pair.
QString CDIGridLayout::PairingNote(const CVantoraDoc* doc)
{
    if (!doc || !CalcRules::BgnCorrectionOn())
        return QString();
    // Measurements after the "Average" head of a list.
    const auto count = [doc](int list) {
        const CPowerDataList* p = doc->GetList(list);
        // The head entry is not a measurement, so a list of 11 entries with a head counts as 10. A
        // missing list or one without a head counts as 0.
        return p && CalcRules::ListHead(*doc, list) ? int(p->GetCount()) - 1 : 0;
    };
    const int nPositions = count(CVantoraDoc::LIST_SURFACE);
    if (nPositions == 0 || PairedK1::ListsPair(*doc, CVantoraDoc::LIST_SURFACE, CVantoraDoc::LIST_BACKGROUND))
        return QString();
    CCorrTableStrings::Register();
    // The two line breaks leave an empty line between the note and the legend that follows it.
    return CStringTable::Format(CCorrTableStrings::IDS_NOTE_PAIRS, nPositions, count(CVantoraDoc::LIST_BACKGROUND))
           + QStringLiteral("\n\n");
}

// Needs no grid or document, so the legend is available before a table exists. The last part
// explains the Sum A row and differs between the two scales.
QString CDIGridLayout::FreeFieldLegend(int filter)
{
    CCorrTableStrings::Register();
    return LoadString(CCorrTableStrings::IDS_LEGEND) + LoadString(CCorrTableStrings::IDS_LEGEND_DIMAX)
           + LoadString(CCorrTableStrings::IDS_LEGEND_VI) + LoadString(CCorrTableStrings::IDS_LEGEND_NPOS)
           + LoadString(filter == 0 ? CCorrTableStrings::IDS_SUMA_THIRD : CCorrTableStrings::IDS_SUMA_OCTAVE);
}

// Has no Sum A part, since this table leaves that row empty.
QString CDIGridLayout::Iso3745Legend()
{
    CCorrTableStrings::Register();
    return LoadString(CCorrTableStrings::IDS_LEGEND) + LoadString(CCorrTableStrings::IDS_LEGEND_DI)
           + LoadString(CCorrTableStrings::IDS_LEGEND_Q) + LoadString(CCorrTableStrings::IDS_LEGEND_NPOS);
}
