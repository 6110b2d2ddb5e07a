/*
 * Builds the K1 tables that show each microphone position separately. Setup drives the work: it
 * picks the measurements that get a group, sizes the grid, writes the headings, fills the groups
 * and the fixed columns, then draws the lines and places the legend. The class keeps no state of
 * its own; everything lives in the grid, mainly its column count, m_nLastRow and m_nGroups, and in
 * the document. The control id selects the reference-source or the source table, and the filter
 * selects the band scale, 0 being 1/3 octave.
 */
#include "analysis/tables/corrections/CBgnPosLayout.h"

#include <algorithm>

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/tables/directivity/CDIGridLayout.h"
#include "analysis/tables/CTabGrid.h"
#include "analysis/tables/CValueCells.h"
#include "platform/grid/CQelMultiFontType.h"
#include "platform/meastool/BandTable.h"

namespace {

constexpr short kLeft = UG_BDR_LTHIN;
constexpr short kLeftTop = UG_BDR_LTHIN | UG_BDR_TTHIN;
constexpr short kCentred = UG_ALIGNCENTER | UG_ALIGNVCENTER;
constexpr unsigned int kRssTable = CVantoraDoc::VIEW_K1RSS;

// Bands 13 to 43 give 31 rows on the 1/3-octave scale, bands 5 to 14 give 10 on the octave scale.
// Both limits are inclusive.
int FirstBand(int filter) { return filter == 0 ? 13 : 5; }
int LastBand(int filter) { return filter == 0 ? 43 : 14; }
int Row(int band, int filter) { return BandTable::BandToRow(band, filter); }

int MeasList(unsigned int id) { return id == kRssTable ? CVantoraDoc::LIST_RSS : CVantoraDoc::LIST_SURFACE; }

// Returns null for a missing list or a position outside it, which the callers turn into empty
// cells or an empty title. The element still belongs to the list.
const QPowerData* Element(const CVantoraDoc& doc, int nListId, int position)
{
    const CPowerDataList* list = doc.GetList(nListId);
    if (!list || position < 0 || position >= list->GetCount())
        return nullptr;
    return list->Find(list->FindIndex(position));
}

bool BgnCorrectionOn()
{
    const IAppContext* app = GetAppContext();
    // Without an application context the correction counts as off.
    return app && app->GetSettings().m_bBgnCorrection;
}

// Headings of the fixed columns 1 and 2 and of the group columns, by code and table.
struct Symbols {
    QString corrected, uncorrected, position, background;
};

// ISO 3745 has its own symbols without a source index, the same for both tables. Other codes add
// (RSS) or (ST), and ISO 3743-1:1994 differs from the rest only in the double prime of its
// background level.
Symbols SymbolsFor(StandardCode::Code code, unsigned int id)
{
    // Text placed after this markup is subscript, because nothing here resets it.
    const QString sub = QStringLiteral("<:F,Arial,12,400><:S,-1>");
    const bool rss = id == kRssTable;
    const QString who = rss ? QStringLiteral("(RSS)") : QStringLiteral("(ST)");
    if (code == StandardCode::Iso3745)
        return {"L" + sub + "pf", "L'" + sub + "p", "L'" + sub + "pi", "L''" + sub + "pi"};
    return {"L" + sub + "p" + who, "L'" + sub + "p" + who, "L'" + sub + "pi" + who,
            (code == StandardCode::Iso3743_1_1994 ? "L''" : "L") + sub + "pi(B)"};
}

} // namespace

const QList<QSpectrum>& CBgnPosLayout::K1Array(const CCalc& calc, unsigned int nCtrlId)
{
    return nCtrlId == kRssTable ? calc.m_aK1Rss : calc.m_aK1;
}

// The array may hold a K1 for every measurement or only for the included ones, and its size tells
// which. With an average and 6 measurements the list count is 7; an array of 6 is then indexed by
// position, so position 3 gives element 2. If it holds 4, the group number is the index.
int CBgnPosLayout::K1Index(const CVantoraDoc& doc, unsigned int nCtrlId, int g, int position)
{
    const CPowerDataList* list = doc.GetList(MeasList(nCtrlId));
    // The average at position 0 is not a measurement, so it is subtracted; the lower limit of 0
    // covers an empty list.
    const qsizetype measurements = list ? std::max<qsizetype>(0, list->GetCount() - 1) : 0;
    const qsizetype n = K1Array(doc.m_Calc, nCtrlId).size();
    // One K1 per pair, excluded measurements included: pair by list position.
    if (n == measurements && n > 0)
        return position - 1;
    return g;
}

// The order matters: the column count must be final before the groups are filled, as
// FillPositionColumns ignores a group that does not fit, and DrawLines takes the right edge from
// it.
bool CBgnPosLayout::Setup(CTabGrid& grid, CQelMultiFontType& multiFont, int filter)
{
    const CVantoraDoc* doc = grid.GetDoc();
    const unsigned int id = grid.GetDlgCtrlID();
    const int n = doc ? int(K1Array(doc->m_Calc, id).size()) : 0;
    // A true value implies n > 0 and hence a document, which is why the code for the groups uses
    // doc without testing it.
    const bool bShow = BgnCorrectionOn() && n > 0;

    // The included measurements that get a group: at most one per K1 element.
    QList<int> positions;
    if (bShow) {
        const CPowerDataList* list = doc->GetList(MeasList(id));
        // Starts at 1 to skip the average. The positions kept are list positions, so they may have
        // gaps where measurements are excluded.
        for (int p = 1; list && p < list->GetCount() && positions.size() < n; ++p) {
            const QPowerData* data = list->Find(list->FindIndex(p));
            if (data && data->m_Spectrum.GetStatus() == QSpectrum::STATUS_INCLUDED)
                positions.append(p);
        }
    }
    // The groups of an earlier build go: their cells and joins are dropped.
    grid.SetNumberCols(5, 0);
    // Five fixed columns, four per group and one closing column. Three groups make 18 columns:
    // groups at 5, 9 and 13, the closing column at 17. Without groups, column 5 is the closing
    // column.
    grid.SetNumberCols(bShow ? 4 * int(positions.size()) + 6 : 6, 0);
    for (long row : {0L, 1L, 2L})
        grid.QuickSetText(5, row, QString());
    // FillPositionColumns raises this again as the groups are written.
    grid.m_nGroups = 0;

    grid.ShowBandRange(CDIGridLayout::LowerBand(grid, filter), CDIGridLayout::UpperBand(grid, filter));
    const int mf = grid.AddCellType(&multiFont);
    // Without a document the headings and the legend fall back to the ISO 3744:1994 forms.
    const StandardCode::Code code = doc ? doc->m_ReportInfo.m_nStandard : StandardCode::Iso3744_1994;
    const Symbols s = SymbolsFor(code, id);
    const int titleFont = grid.AddFont(QStringLiteral("Arial"), 16, 600);
    const int headingFont = grid.AddFont(QStringLiteral("Arial"), 15, 600);

    // Joins of the heading cells from an earlier set-up are released before "Total" is joined over
    // columns 1 to 4.
    grid.UnJoinCells(1, 0);
    grid.UnJoinCells(1, -1);
    grid.JoinCells(1, 0, 4, 0);
    // Columns 0 to 4 stay in view while the groups are scrolled.
    grid.LockColumns(5);
    grid.QuickSetText(1, 0, QStringLiteral("Total"));
    grid.QuickSetFont(1, 0, titleFont);
    grid.QuickSetAlignment(1, 0, kCentred);
    const QString headings[] = {s.corrected, s.uncorrected, QStringLiteral("K<:F,Arial,12,400><:S,-1>1(Tot)"),
                                QStringLiteral("N")};
    for (int col = 1; col <= 4; ++col) {
        grid.QuickSetText(col, 1, headings[col - 1]);
        grid.QuickSetAlignment(col, 1, kCentred);
        if (col >= 2)
            grid.QuickSetFont(col, 1, titleFont);
        else
            grid.QuickSetFont(col, 1, headingFont);
        // Column 4 is left out because its heading "N" contains no markup.
        if (col <= 3)
            grid.QuickSetCellType(col, 1, mf);
    }
    grid.SetColWidth(0, 80);
    grid.SetColWidth(1, 50);
    grid.SetColWidth(2, 50);
    grid.SetColWidth(3, code == StandardCode::Iso3745 ? 50 : 45);
    grid.SetColWidth(4, 35);
    grid.QuickSetText(0, grid.m_nLastRow - 1, QStringLiteral("Sum A"));

    // g numbers the groups without gaps, while positions[g] is the place in the list; both are
    // needed to find the right K1.
    for (int g = 0; g < positions.size(); ++g) {
        const QPowerData* data = Element(*doc, MeasList(id), positions[g]);
        FillPositionColumns(grid, filter, data ? data->m_Spectrum.GetTitle() : QString(), g, positions[g], mf);
    }
    WriteFixedColumns(grid, filter, bShow);
    DrawLines(grid, filter);

    const int last = grid.GetNumberCols() - 1;
    const long rows = grid.GetNumberRows();
    // Below the sum row come one empty row, the legend block down to rows - 2 and a last row, each
    // joined across all columns except the closing one.
    grid.JoinCells(0, grid.m_nLastRow, last - 1, grid.m_nLastRow);
    grid.JoinCells(0, grid.m_nLastRow + 1, last - 1, rows - 2);
    grid.JoinCells(0, rows - 1, last - 1, rows - 1);
    grid.JoinCells(-1, grid.m_nLastRow, -1, rows - 2);
    // The last row and the last column hold no content and are reduced to the width of a line.
    grid.SetRowHeight(rows - 1, 1);
    grid.SetColWidth(last, 1);
    const long legend = grid.m_nLastRow + 1;
    grid.QuickSetText(0, legend, GetLegendText(code, id));
    // The legend is one long text in a single joined cell, so it needs the multi-line type and top
    // alignment.
    grid.QuickSetCellTypeEx(0, legend, UGCT_NORMALMULTILINE);
    grid.QuickSetAlignment(0, legend, UG_ALIGNLEFT | UG_ALIGNTOP);
    return bShow;
}

void CBgnPosLayout::WriteFixedColumns(CTabGrid& grid, int filter, bool bShow)
{
    const CVantoraDoc* doc = grid.GetDoc();
    const unsigned int id = grid.GetDlgCtrlID();
    const CPowerDataList* list = doc ? doc->GetList(MeasList(id)) : nullptr;
    // The head of the list is the average over the positions; an empty spectrum takes its place if
    // there is none.
    const QSpectrum average = list && !list->IsEmpty() ? list->GetHead().m_Spectrum : QSpectrum(0, filter);
    const QSpectrum empty(QSpectrum::TYPE_LEVEL, filter);
    // k1 is a reference, so the fallback has to be a named object that lives as long as the loop.
    const QSpectrum& k1 = doc ? (id == kRssTable ? doc->m_Calc.m_K1Rss : doc->m_Calc.m_K1) : empty;
    for (int band = FirstBand(filter); band <= LastBand(filter); ++band) {
        const int row = Row(band, filter);
        // Emptied before the test below, so that a band without an average, or a table with values
        // switched off, shows blanks and not old numbers.
        for (int col = 1; col <= 4; ++col)
            CValueCells::SetEmpty(grid, col, row);
        const double a = average.GetSpecLine(band);
        if (!bShow || !HasValue(a))
            continue;
        const double k = k1.GetSpecLine(band);
        // The corrected level is the average minus K1, for example 62.0 - 1.3 = 60.7. Without a K1
        // the average is shown uncorrected.
        CValueCells::SetValue(grid, 1, row, HasValue(k) ? a - k : a, 1);
        CValueCells::SetValue(grid, 2, row, a, 1);
        CValueCells::SetValue(grid, 3, row, k, 1);
        const int count = average.GetAvrCnt(band);
        // Skips the marker for a missing count; a real count is shown without decimals.
        if (count > NO_VALUE_LIMIT)
            CValueCells::SetValue(grid, 4, row, count, 0);
    }
    const long sum = grid.m_nLastRow - 1;
    // The sum row shows no levels here; its only possible entry is the star under K1 when the
    // whole correction failed.
    for (int col = 1; col <= 4; ++col)
        CValueCells::SetEmpty(grid, col, sum);
    if (bShow && doc && doc->m_Calc.m_nK1Status == CCalc::STATUS_FAILED)
        grid.QuickSetText(3, sum, QStringLiteral("*"));
}

void CBgnPosLayout::FillPositionColumns(CTabGrid& grid, int filter, const QString& title, int g, int position,
                                        int multiFontIdx)
{
    const CVantoraDoc* doc = grid.GetDoc();
    if (!doc)
        return;
    const unsigned int id = grid.GetDlgCtrlID();
    const StandardCode::Code code = doc->m_ReportInfo.m_nStandard;
    // Groups start after the five fixed columns: group 0 takes columns 5 to 8, group 2 takes 13 to
    // 16.
    const int c = 4 * g + 5;
    // A group that would run past the grid is dropped without a message, and m_nGroups stays as it
    // was.
    if (c + 3 >= grid.GetNumberCols())
        return;
    grid.JoinCells(c, -1, c + 3, -1);
    grid.JoinCells(c, 0, c + 3, 0);
    grid.QuickSetText(c, 0, title);
    grid.QuickSetLabelText(c, 0, title);
    grid.QuickSetCellType(c, 0, grid.m_nNoteType);
    grid.QuickSetFont(c, 0, grid.AddFont(QStringLiteral("Arial"), 16, 600));
    grid.QuickSetAlignment(c, 0, UG_ALIGNLEFT | UG_ALIGNVCENTER);

    const QPowerData* meas = Element(*doc, MeasList(id), position);
    // The background is paired by list position, not by group number, since excluded measurements
    // keep their place in the list.
    const QPowerData* bgn = Element(*doc, CVantoraDoc::LIST_BACKGROUND, position);
    const QList<QSpectrum>& array = K1Array(doc->m_Calc, id);
    const int k = K1Index(*doc, id, g, position);
    // An index outside the array leaves the K1 and status columns of this group empty.
    const QSpectrum* k1 = k >= 0 && k < array.size() ? &array[k] : nullptr;
    for (int band = FirstBand(filter); band <= LastBand(filter); ++band) {
        const int row = Row(band, filter);
        CValueCells::SetValue(grid, c, row, meas ? meas->m_Spectrum.GetSpecLine(band) : NO_VALUE, 1);
        CValueCells::SetValue(grid, c + 1, row, bgn ? bgn->m_Spectrum.GetSpecLine(band) : NO_VALUE, 1);
        const double v = k1 ? k1->GetSpecLine(band) : NO_VALUE;
        CValueCells::SetValue(grid, c + 2, row, v, 1);
        QString status;
        if (HasValue(v)) {
            // Unlike the remarks of the averaged table, single bits are tested here. If both are
            // set, the star wins over the C.
            const BYTE bits = k1->GetMeasStatus(band);
            if (bits & QSpectrum::MS_OVERLOAD)
                status = QStringLiteral("*");
            else if (bits & QSpectrum::MS_MANUAL)
                status = QStringLiteral("C");
        }
        grid.QuickSetText(c + 3, row, status);
        grid.QuickSetAlignment(c + 3, row, UG_ALIGNCENTER);
    }

    const Symbols s = SymbolsFor(code, id);
    const QString headings[] = {s.position, s.background, QStringLiteral("K<:F,Arial,12,400><:S,-1>1i"),
                                QStringLiteral("S")};
    const int font = grid.AddFont(QStringLiteral("Arial"), 15, 600);
    for (int i = 0; i < 4; ++i) {
        grid.QuickSetText(c + i, 1, headings[i]);
        grid.QuickSetCellType(c + i, 1, multiFontIdx);
        grid.QuickSetFont(c + i, 1, font);
        grid.QuickSetAlignment(c + i, 1, kCentred);
        grid.SetColWidth(c + i, 45);
    }
    // Narrows the status column after the loop has given all four columns the same width.
    grid.SetColWidth(c + 3, 30);
    if (code == StandardCode::Iso3741_2010 || code == StandardCode::Iso3743_1_1994 || StandardCode::IsIso3747(code))
        grid.SetColWidth(c, 50);
    // Counts correctly only if the groups are written in ascending order, as Setup does.
    grid.m_nGroups = g + 1;
}

// A later border replaces an earlier one on the same cell, so the plain left lines come first and
// the rows with a top line follow.
void CBgnPosLayout::DrawLines(CTabGrid& grid, int filter)
{
    const long sum = grid.m_nLastRow - 1;
    // The lowest band shown gets a top line as well, which separates it from the bands above it.
    const int lowerRow = Row(CDIGridLayout::LowerBand(grid, filter), filter);
    const int last = grid.GetNumberCols() - 1;
    for (int col = 0; col <= 4; ++col)
        for (long row = 0; row <= grid.m_nLastRow; ++row)
            grid.QuickSetBorder(col, row, kLeft);
    for (int col = 1; col <= 4; ++col)
        grid.QuickSetBorder(col, 1, kLeftTop);
    for (int col = 0; col <= 4; ++col) {
        grid.QuickSetBorder(col, 2, kLeftTop);
        grid.QuickSetBorder(col, sum, kLeftTop);
        grid.QuickSetBorder(col, lowerRow, kLeftTop);
    }
    grid.QuickSetBorder(0, 0, kLeftTop);
    grid.QuickSetBorder(1, 0, kLeftTop);
    // The closing column is excluded here; it gets its left border in the two heading rows further
    // down.
    for (int col = 5; col < last; ++col) {
        for (int band = FirstBand(filter); band <= LastBand(filter); ++band)
            grid.QuickSetBorder(col, Row(band, filter), kLeft);
        // Must follow the band loop, because lowerRow is itself a band row and would lose its top
        // line otherwise.
        for (long row : {0L, 1L, 2L, sum, long(lowerRow)})
            grid.QuickSetBorder(col, row, kLeftTop);
    }
    grid.QuickSetBorder(last, 0, kLeft);
    grid.QuickSetBorder(last, 1, kLeft);
    // Replaces the left line drawn above. Setup later joins this row across the table, so this one
    // cell closes the table at the bottom.
    grid.QuickSetBorder(0, grid.m_nLastRow, UG_BDR_TTHIN);
}

void CBgnPosLayout::DrawLowerBandLine(CTabGrid& grid, int filter, int lower)
{
    CDIGridLayout::DrawLowerBandLine(grid, filter, lower);
}
