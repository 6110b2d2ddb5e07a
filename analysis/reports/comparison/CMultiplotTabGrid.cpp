// Layout and contents of the comparison table.
#include "analysis/reports/comparison/CMultiplotTabGrid.h"

#include "analysis/model/document/CPowerDataList.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/reports/comparison/CMultiplotInput.h"
#include "analysis/reports/comparison/CMultiplotStrings.h"
#include "analysis/tables/CGridSelection.h"
#include "analysis/tables/ITabGridHost.h"
#include "analysis/tables/TableGrid.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/QPowerData.h"

namespace {
constexpr short kHeadingAlign = UG_ALIGNCENTER | UG_ALIGNVCENTER;
constexpr short kTitleAlign = UG_ALIGNLEFT | UG_ALIGNVCENTER;
constexpr int kHeadingRowHeight = 30;
constexpr long kSpareRow = 33;
} // namespace

CMultiplotTabGrid::CMultiplotTabGrid(QWidget* parent) : CTabGrid(parent) { CMultiplotStrings::Register(); }

int CMultiplotTabGrid::GetMeasurementCount() const
{
    ITabGridHost* host = GetHost();
    const CPowerDataList* list = host ? host->GetList() : nullptr;
    return list ? int(list->GetCount()) : 0;
}

// Measurements count from column 1, since column 0 holds the frequencies: column 3 is list index
// 2. A missing host or list, or a position not found, gives null.
const QPowerData* CMultiplotTabGrid::Measurement(int nCol) const
{
    ITabGridHost* host = GetHost();
    const CPowerDataList* list = host ? host->GetList() : nullptr;
    if (!list || nCol < 1)
        return nullptr;
    const CPowerDataList::POSITION pos = list->FindIndex(nCol - 1);
    return pos ? list->Find(pos) : nullptr;
}

int CMultiplotTabGrid::GetGraphType() const
{
    const CVantoraDoc* doc = GetDoc();
    return doc ? doc->m_nGraphType : 0;
}

QString CMultiplotTabGrid::ValueText(const QPowerData& data, int nBand) const
{
    // The rows are 1/3-octave bands: a spectrum on the octave scale has none of them.
    if (data.m_Spectrum.GetFilter() != QSpectrum::FILTER_THIRD)
        return QString();
    // The correction spectrum is added before the band is read, so the table shows corrected
    // levels. A band without a value gives an empty text, and the graph type sets the number of
    // decimals.
    const double value = data.m_Spectrum.AddCorrection(data.m_CorrSpectrum).GetSpecLine(nBand);
    if (!HasValue(value))
        return QString();
    return QSpectrum::FloatToString(value, CMultiplotInput::Decimals(GetGraphType()));
}

// The table starts with two columns, the frequencies and a closing column one unit wide, and no
// measurement. AddMeasurementColumns later inserts its columns between them by adding at the right
// and reusing the old closing column.
void CMultiplotTabGrid::OnSetup()
{
    m_nLastRow = kLastRow;
    TableGrid::SetValueDefaults(*this, m_nFontDefault);
    EnableMenu(1);
    EnableCellOverLap(0);
    SetUserSizingMode(0);
    SetGridLines(0);
    m_nNoteType = AddCellType(&m_noteType);

    SetNumberRows(kLastRow + 1, 0);
    SetNumberCols(2, 0);
    m_nLastNavCol = 0;
    SetColWidth(0, kColWidth);
    SetColWidth(1, 1);
    SetRowHeight(0, kHeadingRowHeight);
    SetRowHeight(1, kHeadingRowHeight);

    QuickSetText(0, 0, LoadString(CMultiplotStrings::IDS_FREQUENCY));
    QuickSetFont(0, 0, m_nFontTitle);
    QuickSetAlignment(0, 0, kHeadingAlign);
    QuickSetText(0, 1, QStringLiteral("[Hz]"));
    QuickSetFont(0, 1, m_nFontHeading);
    QuickSetAlignment(0, 1, kHeadingAlign);
    for (int band = LOWEST_BAND; band <= HIGHEST_BAND; ++band) {
        // A band's row is the band less kBandOffset; WriteColumn adds the offset again to get from
        // row to band.
        const long row = band - kBandOffset;
        QuickSetNumber(0, row, BandTable::Frequency(band, QSpectrum::FILTER_THIRD), 0);
        QuickSetAlignment(0, row, UG_ALIGNRIGHT);
        QuickSetFont(0, row, m_nFontLabel);
    }
    LockColumns(1);
    LockRows(2);

    // These margins apply only when there is no application context to supply the page set-up.
    long left = 12, top = 30;
    if (IAppContext* app = GetAppContext()) {
        left = app->GetSettings().m_PageSetup_MeasTab.m_nLeftMargin;
        top = app->GetSettings().m_PageSetup_MeasTab.m_nTopMargin;
    }
    PrintSetOption(UG_PRINT_FRAME, 0);
    PrintSetOption(UG_PRINT_LEFTMARGIN, left);
    PrintSetOption(UG_PRINT_TOPMARGIN, top);
    PrintSetOption(UG_PRINT_RIGHTMARGIN, 0);
    PrintSetOption(UG_PRINT_BOTTOMMARGIN, 0);

    SetColumnBorders(0);
    ShowBandRange(GetLowerBand(), GetUpperBand());
    JoinBottomRow(1);
}

// Column 0 and measurement columns have their own cases; for the last column only the shared part
// below runs. That part runs on each call because the last column moves as the table grows. The
// first band row shown gets a top line that sets it off from the headings.
void CMultiplotTabGrid::SetColumnBorders(int col)
{
    const int last = GetNumberCols() - 1;
    const long lowerRow = GetLowerBand() - kBandOffset;
    if (col == 0) {
        for (long row = 0; row <= kLastRow; ++row)
            QuickSetBorder(0, row, UG_BDR_LTHIN);
        // These rows were given a left line just above and are now set again with both lines, so
        // the left flag has to be repeated.
        for (long row : {0L, 1L, kSpareRow, lowerRow})
            QuickSetBorder(0, row, UG_BDR_LTHIN | UG_BDR_TTHIN);
    } else if (col < last) {
        for (long row = 2; row <= kLastBandRow; ++row)
            QuickSetBorder(col, row, UG_BDR_LTHIN);
        for (long row : {0L, 1L, 2L, kSpareRow, lowerRow})
            QuickSetBorder(col, row, UG_BDR_LTHIN | UG_BDR_TTHIN);
    }
    // The thin last column closes the last measurement column.
    for (long row = 0; row <= kSpareRow; ++row)
        QuickSetBorder(last, row, UG_BDR_LTHIN);
    QuickSetBorder(last, kLastRow, 0);
    QuickSetBorder(0, kLastRow, UG_BDR_TTHIN);
}

void CMultiplotTabGrid::JoinBottomRow(int nHeight)
{
    JoinCells(0, kLastRow, GetNumberCols() - 1, kLastRow);
    SetRowHeight(kLastRow, nHeight);
}

// The title and value cells can be edited, while the "#n" cell stays locked. The column must
// already exist, and so must the closing column to its right, because SetColumnBorders takes the
// last column as the closing one.
void CMultiplotTabGrid::FormatColumn(int col, const QString& title)
{
    QuickSetText(col, 0, title);
    QuickSetLabelText(col, 0, title);
    QuickSetFont(col, 0, m_nFontTitle);
    QuickSetAlignment(col, 0, kTitleAlign);
    QuickSetCellType(col, 0, m_nNoteType);
    QuickSetReadOnly(col, 0, 0);
    QuickSetText(col, 1, QStringLiteral("#%1").arg(col));
    QuickSetFont(col, 1, m_nFontHeading);
    QuickSetAlignment(col, 1, kHeadingAlign);
    QuickSetReadOnly(col, 1, 1);
    for (long row = 2; row <= kSpareRow; ++row) {
        QuickSetReadOnly(col, row, 0);
        QuickSetParam(col, row, PARAM_VALUE);
    }
    SetColumnBorders(col);
    SetColWidth(col, kColWidth);
}

// The first call has m_nGroups 0, so col is 1 and the table grows from 2 to 3 columns: frequency,
// measurement and closing column. The last column to navigate to is then 3 - 2 = 1. The table must
// grow before FormatColumn, which draws borders by the column count.
void CMultiplotTabGrid::AddMeasurementColumns(const QString& title)
{
    const int col = m_nGroups + 1;
    if (GetNumberCols() < col + 2)
        SetNumberCols(col + 2, 0);
    FormatColumn(col, title);
    ++m_nGroups;
    m_nLastNavCol = GetNumberCols() - 2;
}

void CMultiplotTabGrid::WriteColumn(int col, const QPowerData& data)
{
    // Bands without a value write an empty text, which also clears what an earlier measurement
    // left in the cell.
    for (long row = 2; row <= kLastBandRow; ++row)
        QuickSetText(col, row, ValueText(data, int(row) + kBandOffset));
    QuickSetText(col, 0, data.m_Spectrum.GetTitle());
    QuickSetLabelText(col, 0, data.m_Spectrum.GetTitle());
}

// Fills only columns that exist already, so AddMeasurementColumns has to run first for each
// measurement. A null list changes nothing, and an empty one clears everything right of the
// frequencies.
void CMultiplotTabGrid::FillTable(CPowerDataList* pList)
{
    if (!pList)
        return;
    if (pList->IsEmpty() && GetNumberCols() > 1) {
        // Nothing of a deleted measurement stays behind in the thin columns.
        for (int col = 1; col < GetNumberCols(); ++col)
            for (long row = 0; row <= kLastRow; ++row)
                DeleteCell(col, row);
        SetColumnBorders(0);
        SetColWidth(1, 1);
        LockColumns(1);
    }
    ShowBandRange(GetLowerBand(), GetUpperBand());
    int col = 1;
    for (const QPowerData& data : *pList) {
        // The last column is the closing one, so writing stops before it: with 3 columns only
        // column 1 is filled, and further measurements are left out.
        if (col > GetNumberCols() - 2)
            break;
        WriteColumn(col++, data);
    }
    // Needed after the table has grown: FormatColumn widened the former closing column, and the
    // new one has not been narrowed yet.
    SetColWidth(GetNumberCols() - 1, 1);
    SetRowHeight(kLastRow, 1);
    RedrawAll();
}

// Rewrites a single column after its measurement has changed. A column with no measurement, or one
// not yet added to the table, is left alone.
void CMultiplotTabGrid::UpdateMeasurement(int nCol)
{
    const QPowerData* data = Measurement(nCol);
    if (!data || nCol > GetNumberCols() - 2)
        return;
    WriteColumn(nCol, *data);
    RedrawAll();
}

void CMultiplotTabGrid::ShowColumns(int, bool) {}

void CMultiplotTabGrid::IncludeMeasurement(int) {}

int CMultiplotTabGrid::OnMenuStart(int, long, int) { return CGridSelection::ShowParentMenu(*this); }
