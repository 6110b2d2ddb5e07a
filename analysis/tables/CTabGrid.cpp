// Construction, the empty table, the band range and the status characters.
#include "analysis/tables/CTabGrid.h"

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/tables/ITabGridHost.h"
#include "analysis/tables/TableGrid.h"
#include "analysis/tables/TableStrings.h"
#include "platform/framework/strings/CNumberText.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/QSpectrum.h"

#include <algorithm>

namespace {
// Builds the empty measurement table and answers the questions about its geometry: which row holds
// a band, which columns hold a list position and which bands the project shows. The row side
// follows from GetBandFilter, so a subclass that overrides it gets its own band limits and row
// count, while the group columns follow from the control id through GetGroupWidth. OnSetup lays
// out four fixed columns, a 1-px closing column and the legend rows. ClearGroups returns to that
// column layout before groups are built again, and ShowBandRange then works on row heights without
// removing rows.
constexpr short kTabGridHeadingAlign = UG_ALIGNCENTER | UG_ALIGNVCENTER;
constexpr int kBandRowHeight = 20;
constexpr int kHeadingRowHeight = 30;
} // namespace

CTabGrid::CTabGrid(QWidget* parent) : CUGCtrl(parent)
{
    // The strings are registered here because OnSetup loads its headings from them; the font
    // indexes made below are used there too.
    TableStrings::Register();
    m_cDecimal = CNumberText::DecimalSeparator();
    m_nFontDefault = AddFont(QStringLiteral("Arial"), 15, 400);
    m_nFontLabel = AddFont(QStringLiteral("Arial"), 15, 500);
    m_nFontTitle = AddFont(QStringLiteral("Arial"), 16, 600);
    m_nFontHeading = AddFont(QStringLiteral("Arial"), 15, 600);
}

CTabGrid::~CTabGrid() = default;

// Looked up on each call, so a changed parent is followed; nullptr when the parent widget is no
// ITabGridHost.
ITabGridHost* CTabGrid::GetHost() const { return dynamic_cast<ITabGridHost*>(parentWidget()); }

CVantoraDoc* CTabGrid::GetDoc() const
{
    ITabGridHost* host = GetHost();
    return host ? host->GetDocument() : nullptr;
}

int CTabGrid::GetBandFilter() const { return QSpectrum::FILTER_THIRD; }

int CTabGrid::GetFirstBand() const { return GetBandFilter() == QSpectrum::FILTER_THIRD ? LOWEST_BAND : OCT_LOWEST_BAND; }

int CTabGrid::GetLastBand() const { return GetBandFilter() == QSpectrum::FILTER_THIRD ? HIGHEST_BAND : OCT_HIGHEST_BAND; }

int CTabGrid::BandRow(int band) const { return BandTable::BandToRow(band, GetBandFilter()); }

// Heading rows, the Sum A row and the legend must not pass for bands, so whatever BandTable
// returns is checked against the table's limits. PasteValues stops on the -1.
int CTabGrid::RowBand(long row) const
{
    const int band = BandTable::RowToBand(int(row), GetBandFilter());
    return band >= GetFirstBand() && band <= GetLastBand() ? band : -1;
}

// Without a document the third-octave table starts at band 20 (100 Hz) and the octave table at its
// first band. The clamp keeps a stored band inside the table's rows: a stored 10 becomes 13 in the
// third-octave table.
int CTabGrid::GetLowerBand() const
{
    const CVantoraDoc* doc = GetDoc();
    const int fallback = GetBandFilter() == QSpectrum::FILTER_THIRD ? 20 : GetFirstBand();
    return std::clamp(doc ? doc->m_ReportInfo.m_nLowerFreq : fallback, GetFirstBand(), GetLastBand());
}

// Counterpart of GetLowerBand, with band 40 (10 kHz) as the third-octave fallback. PasteValues
// counts the rows it accepts down to this band.
int CTabGrid::GetUpperBand() const
{
    const CVantoraDoc* doc = GetDoc();
    const int fallback = GetBandFilter() == QSpectrum::FILTER_THIRD ? 40 : GetLastBand();
    return std::clamp(doc ? doc->m_ReportInfo.m_nUpperFreq : fallback, GetFirstBand(), GetLastBand());
}

int CTabGrid::GetGroupWidth() const
{
    return GetDlgCtrlID() == CVantoraDoc::LIST_REVERB ? BandTable::ReverbGroupWidth : BandTable::LevelGroupWidth;
}

// The group width selects the column mapping here and in ColumnToListPos; both must test it alike,
// or a column would not lead back to its own group.
int CTabGrid::GroupColumn(int nListPos) const
{
    return GetGroupWidth() == BandTable::ReverbGroupWidth ? BandTable::ReverbGroupColumn(nListPos)
                                                          : BandTable::LevelGroupColumn(nListPos);
}

int CTabGrid::ColumnToListPos(int nCol) const
{
    return GetGroupWidth() == BandTable::ReverbGroupWidth ? BandTable::ReverbColumnToListPos(nCol)
                                                          : BandTable::LevelColumnToListPos(nCol);
}

void CTabGrid::OnSetup()
{
    // Set here and not in the constructor, where the virtual GetBandFilter would still resolve to
    // the base. SumRow and the legend joins depend on it.
    m_nLastRow = GetBandFilter() == QSpectrum::FILTER_THIRD ? LAST_ROW : OCT_LAST_ROW;
    // Third-octave: 34 + 21 = 55 rows, 0 to 54. Octave: 13 + 21 = 34 rows, 0 to 33.
    const long rows = m_nLastRow + LEGEND_ROWS;

    TableGrid::SetValueDefaults(*this, m_nFontDefault);
    SetDoubleBufferMode(1);
    EnableMenu(1);
    EnableCellOverLap(0);
    SetUserSizingMode(0);
    SetGridLines(0);
    m_nNoteType = AddCellType(&m_noteType);

    SetNumberRows(rows, 0);
    SetNumberCols(FIXED_COLS + 1, 0);
    // The closing column at index FIXED_COLS is no target for the keys, so navigation ends one
    // column before it.
    m_nLastNavCol = FIXED_COLS - 1;
    SetColWidth(FIXED_COLS, 1);
    SetRowHeight(rows - 1, 3);

    // These margins stand when there is no application context.
    long left = 12, top = 30;
    if (IAppContext* app = GetAppContext()) {
        left = app->GetSettings().m_PageSetup_MeasTab.m_nLeftMargin;
        top = app->GetSettings().m_PageSetup_MeasTab.m_nTopMargin;
    }
    PrintSetOption(UG_PRINT_LEFTMARGIN, left);
    PrintSetOption(UG_PRINT_TOPMARGIN, top);
    PrintSetOption(UG_PRINT_RIGHTMARGIN, 0);
    PrintSetOption(UG_PRINT_BOTTOMMARGIN, 0);
    PrintSetOption(UG_PRINT_FRAME, 0);

    for (int band = GetFirstBand(); band <= GetLastBand(); ++band) {
        const int row = BandRow(band);
        QuickSetNumber(0, row, BandTable::Frequency(band, GetBandFilter()), 0);
        QuickSetAlignment(0, row, UG_ALIGNRIGHT);
        QuickSetFont(0, row, m_nFontLabel);
    }

    SetRowHeight(0, kHeadingRowHeight);
    SetRowHeight(1, kHeadingRowHeight);
    auto heading = [this](int col, long row, const QString& text, int font) {
        QuickSetText(col, row, text);
        QuickSetFont(col, row, font);
        QuickSetAlignment(col, row, kTabGridHeadingAlign);
    };
    heading(0, 0, LoadString(TableStrings::IDS_FREQUENCY), m_nFontTitle);
    heading(1, 0, LoadString(TableStrings::IDS_AVERAGE), m_nFontTitle);
    heading(0, 1, QStringLiteral("[Hz]"), m_nFontHeading);
    heading(1, 1, QString(), m_nFontHeading);
    heading(2, 1, QStringLiteral("SD"), m_nFontHeading);
    heading(3, 1, QStringLiteral("N"), m_nFontHeading);
    JoinCells(1, 0, 3, 0);
    JoinCells(1, -1, 3, -1);

    SetColWidth(0, 80);
    SetColWidth(1, 50);
    SetColWidth(2, 50);
    SetColWidth(3, 35);
    LockColumns(FIXED_COLS);
    LockRows(2);

    JoinLegendRows(FIXED_COLS - 1);

    // Later passes set the border of some of the same cells again, so this general pass has to
    // come first. Rows 0, the project's lowest band and Sum A then gain a top line, and the corner
    // cell of the separator row ends with a top line alone.
    for (int col = 0; col < FIXED_COLS; ++col)
        for (long row = 0; row <= m_nLastRow; ++row)
            QuickSetBorder(col, row, UG_BDR_LTHIN);
    SetClosingBorders();
    const int lowerRow = BandRow(GetLowerBand());
    for (int col = 0; col < FIXED_COLS; ++col)
        for (long row : {0L, long(lowerRow), long(SumRow())})
            QuickSetBorder(col, row, UG_BDR_LTHIN | UG_BDR_TTHIN);
    // Starts at column 1, so no line separates the frequency title from its unit below.
    for (int col = 1; col < FIXED_COLS; ++col)
        QuickSetBorder(col, 1, UG_BDR_LTHIN | UG_BDR_TTHIN);
    QuickSetBorder(0, m_nLastRow, UG_BDR_TTHIN);
}

void CTabGrid::SetClosingBorders()
{
    for (long row = 0; row < m_nLastRow; ++row)
        QuickSetBorder(FIXED_COLS, row, UG_BDR_LTHIN);
}

// With 55 rows the separator row 34, the legend block 35 to 53 and the closing row 54 are each
// joined across the columns, and the side heading over rows 34 to 53. A caller that changes the
// column count has to call this again with the new last column.
void CTabGrid::JoinLegendRows(int lastCol)
{
    const long rows = GetNumberRows();
    lastCol = std::max(0, lastCol);
    JoinCells(0, m_nLastRow, lastCol, m_nLastRow);
    JoinCells(0, m_nLastRow + 1, lastCol, rows - 2);
    JoinCells(0, rows - 1, lastCol, rows - 1);
    JoinCells(-1, m_nLastRow, -1, rows - 2);
}

void CTabGrid::ClearGroups()
{
    m_nGroups = 0;
    // Shrinking drops the cells of the old groups, so no old value, colour or edit
    // mark is left in the columns that are built again.
    SetNumberCols(FIXED_COLS, 0);
    // Column 4 comes back as a new, empty closing column, so its width and left lines must be set
    // again.
    SetNumberCols(FIXED_COLS + 1, 0);
    SetColWidth(FIXED_COLS, 1);
    SetClosingBorders();
    JoinLegendRows(FIXED_COLS - 1);
    UpdateLastNavCol();
}

void CTabGrid::UpdateLastNavCol()
{
    // Starts at the column before the closing one and skips columns hidden by width 0; if all are
    // hidden, column 0 remains.
    for (int col = GetNumberCols() - 2; col >= 0; --col) {
        if (GetColWidth(col) > 0) {
            m_nLastNavCol = col;
            return;
        }
    }
    m_nLastNavCol = 0;
}

int CTabGrid::ShowBandRange(int nLower, int nUpper)
{
    // Checked before anything is touched, so a refused range leaves the table as it was.
    if (nLower < LOWEST_BAND || nLower > HIGHEST_BAND || nUpper < LOWEST_BAND || nUpper > HIGHEST_BAND
        || nLower > nUpper)
        return -1;
    // Band 15 is 31.5 Hz, which needs the decimal that OnSetup's labels lack. From a lower band of
    // 16 on its row is hidden and the label does not matter.
    if (nLower < 16)
        QuickSetNumber(0, BandRow(15), BandTable::Frequency(15, QSpectrum::FILTER_THIRD), 1);
    // Every band row gets its height back first; otherwise bands hidden by an earlier, narrower
    // range would stay hidden.
    for (long row = 2; row < m_nLastRow; ++row)
        SetRowHeight(row, kBandRowHeight);
    for (int band = LOWEST_BAND; band <= HIGHEST_BAND; ++band)
        if (band < nLower || band > nUpper)
            SetRowHeight(BandRow(band), 0);
    const UINT id = GetDlgCtrlID();
    // Reverberation times and the multiplot table show no Sum A row; it is hidden by height 0 and
    // keeps its index, so SumRow stays valid.
    const bool bSum = id != UINT(CVantoraDoc::LIST_REVERB) && id != UINT(CVantoraDoc::LIST_MULTIPLOT);
    SetRowHeight(SumRow(), bSum ? kBandRowHeight : 0);
    SetRowHeight(m_nLastRow, kBandRowHeight);
    RedrawAll();
    return 0;
}

// A manual input hides the other two marks. Overload and suspicious together give "*?", and a band
// with none of the three bits gives an empty text.
QString CTabGrid::GetStatusText(const QSpectrum& spectrum, int nBand) const
{
    const BYTE status = spectrum.GetMeasStatus(nBand);
    if (status & QSpectrum::MS_MANUAL)
        return QStringLiteral("H");
    QString text;
    if (status & QSpectrum::MS_OVERLOAD)
        text += QLatin1Char('*');
    if (status & QSpectrum::MS_SUSPICIOUS)
        text += QLatin1Char('?');
    return text;
}
