/*
 * Supplies the steps from which a derived result table builds itself in OnSetup. LoadReportInfo
 * takes a copy of the project's report information, SetupGrid sets cell defaults and registers the
 * rich-text type, WriteFrequencies labels the rows, and FinishSetup calls the derived headings,
 * lines and legend before hiding unused bands. The derived class must set m_nRows first, since the
 * sum row and the closing row are counted back from it.
 */
#include "analysis/tables/corrections/CCorrResultGrid.h"

#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/tables/CCorrTableStrings.h"
#include "analysis/tables/CGridSelection.h"
#include "analysis/tables/ITabGridHost.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/QSpectrum.h"

#include <algorithm>

CCorrResultGrid::CCorrResultGrid(bool bOctave, QWidget* parent) : CUGCtrl(parent), m_bOctave(bOctave)
{
    CCorrTableStrings::Register();
    m_nFontDefault = AddFont(QStringLiteral("Arial"), 15, 400);
    m_nFontLabel = AddFont(QStringLiteral("Arial"), 15, 500);
    m_nFontHeading = AddFont(QStringLiteral("Arial"), 16, 600);
}

CVantoraDoc* CCorrResultGrid::GetDoc() const
{
    return GetHostDocument(this);
}

const CAppSettings& CCorrResultGrid::Settings()
{
    // Static because a reference is returned, which must stay valid after the call.
    static const CAppSettings defaults;
    const IAppContext* app = GetAppContext();
    return app ? app->GetSettings() : defaults;
}

void CCorrResultGrid::SetupGrid()
{
    CUGCell cell;
    GetGridDefault(&cell);
    cell.SetReadOnly(1);
    cell.SetNumberDecimals(1);
    SetGridDefault(&cell);
    SetDefFont(m_nFontDefault);
    SetMultiSelectMode(1);
    SetUserSizingMode(0);
    EnableMenu(1);
    SetGridLines(0);
    EnableCellOverLap(0);

    const CAppSettings& settings = Settings();
    PrintSetOption(UG_PRINT_FRAME, 0);
    PrintSetOption(UG_PRINT_LEFTMARGIN, settings.m_PageSetup_Result.m_nLeftMargin);
    PrintSetOption(UG_PRINT_TOPMARGIN, settings.m_PageSetup_Result.m_nTopMargin);
    PrintSetOption(UG_PRINT_RIGHTMARGIN, 0);
    PrintSetOption(UG_PRINT_BOTTOMMARGIN, 0);

    // SetMarkup and the derived tables use this index, so SetupGrid has to run before any rich
    // text is written.
    m_nMultiFontIdx = AddCellType(&m_MultiFont);
}

void CCorrResultGrid::SetMarkup(int col, long row, const QString& text)
{
    QuickSetText(col, row, text);
    QuickSetCellType(col, row, m_nMultiFontIdx);
}

void CCorrResultGrid::SetHeading(int col, long row, const QString& text)
{
    QuickSetText(col, row, text);
    QuickSetFont(col, row, m_nFontHeading);
    QuickSetAlignment(col, row, UG_ALIGNCENTER | UG_ALIGNVCENTER);
}

void CCorrResultGrid::OnTH_LClicked(int, long, int, QRect*, QPoint* point, int)
{
    if (point)
        CGridSelection::SelectColumn(*this, *point);
}

void CCorrResultGrid::OnSH_LClicked(int, long row, int, QRect*, QPoint* point, int)
{
    if (point)
        CGridSelection::SelectRow(*this, row, *point);
}

void CCorrResultGrid::OnCB_LClicked(int, QRect*, QPoint*, int)
{
    CGridSelection::SelectAll(*this);
    RedrawAll();
}

int CCorrResultGrid::OnMenuStart(int, long, int)
{
    return CGridSelection::ShowParentMenu(*this);
}

int CCorrResultGrid::BandRow(int band) const
{
    return BandTable::BandToRow(band, m_bOctave ? QSpectrum::FILTER_OCTAVE : QSpectrum::FILTER_THIRD);
}

void CCorrResultGrid::WriteFrequencies(const QString& sumText)
{
    const int filter = m_bOctave ? QSpectrum::FILTER_OCTAVE : QSpectrum::FILTER_THIRD;
    for (int band = FirstBand(); band <= LastBand(); ++band) {
        const int row = BandRow(band);
        // Written without decimals; ShowBands later rewrites the 31.5 Hz row, which needs one.
        QuickSetNumber(0, row, BandTable::Frequency(band, filter), 0);
        QuickSetAlignment(0, row, UG_ALIGNRIGHT);
        QuickSetFont(0, row, m_nFontLabel);
    }
    QuickSetText(0, SumRow(), sumText);
}

int CCorrResultGrid::ShowBands(int lower, int upper)
{
    // A 1/3-octave range may start below the table, at bands 0 to 12, although the first row
    // belongs to band 13.
    const int lowest = m_bOctave ? 5 : 0;
    const int highest = LastBand();
    if (lower < lowest || lower > highest || upper < lowest || upper > highest || lower > upper)
        return -1;
    // Band 5 on the octave scale and band 15 on the 1/3-octave scale are 31.5 Hz. The decimal
    // appears only when the range reaches down to that band.
    const bool bFrom31 = m_bOctave ? lower == 5 : lower < 16;
    QuickSetNumber(0, BandRow(m_bOctave ? 5 : 15), 31.5, bFrom31 ? 1 : 0);
    // The closing row keeps its height.
    for (long row = 2; row < m_nRows - 1; ++row)
        SetRowHeight(row, 20);
    // All heights were restored above, so a wider range brings back rows that an earlier call had
    // hidden.
    for (int band = FirstBand(); band <= LastBand(); ++band)
        if (band < lower || band > upper)
            SetRowHeight(BandRow(band), 0);
    // The first band row shown: below the table's first band that is its first row.
    const int firstRow = BandRow(std::max(lower, FirstBand()));
    for (int col = 0; col < GetNumberCols() - 1; ++col)
        QuickSetBorder(col, firstRow, UG_BDR_LTHIN | UG_BDR_TTHIN);
    RedrawAll();
    return 0;
}

void CCorrResultGrid::LoadReportInfo()
{
    const CVantoraDoc* doc = GetDoc();
    m_ReportInfo = doc ? doc->m_ReportInfo : CReportInfo(true);
}

// The order matters: DrawLines sets the borders of every table row, so the top line that ShowBands
// puts on the first visible band has to come after it.
void CCorrResultGrid::FinishSetup()
{
    WriteHeadings();
    DrawLines();
    WriteLegend();
    ShowBandRange(m_ReportInfo.m_nLowerFreq, m_ReportInfo.m_nUpperFreq);
    SetRowHeight(m_nRows - 1, 3);
    RedrawAll();
}
