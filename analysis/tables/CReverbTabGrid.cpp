// Layout and contents of the reverberation-time table.
#include "analysis/tables/CReverbTabGrid.h"

#include "analysis/model/CPowerDataList.h"
#include "analysis/model/CVantoraDoc.h"
#include "analysis/model/IAppContext.h"
#include "analysis/tables/CGridSelection.h"
#include "analysis/tables/ITabGridHost.h"
#include "analysis/tables/TableStrings.h"
#include "platform/framework/CStringTable.h"
#include "platform/meastool/BandTable.h"

namespace {
constexpr int kWidthT = 45;
constexpr int kWidthSN = 30;
constexpr short kHeadingAlign = UG_ALIGNCENTER | UG_ALIGNVCENTER;
constexpr short kTitleAlign = UG_ALIGNLEFT | UG_ALIGNVCENTER;

// A spectrum text, empty where the band has none.
QString Shown(const QString& text) { return text == QSpectrum::NoValueText() ? QString() : text; }

struct ColumnSwitches {
    bool status = true;
    bool averages = true;
};

ColumnSwitches Switches()
{
    ColumnSwitches s;
    if (IAppContext* app = GetAppContext()) {
        s.status = app->GetSettings().m_bShowColSatus;
        s.averages = app->GetSettings().m_bShowColNumOfAvg;
    }
    return s;
}
} // namespace

CReverbTabGrid::CReverbTabGrid(QWidget* parent) : CTabGrid(parent) {}

QString CReverbTabGrid::GetLegendText()
{
    TableStrings::Register();
    QString text;
    for (UINT id : {TableStrings::IDS_LEGEND, TableStrings::IDS_LEGEND_TAVG, TableStrings::IDS_LEGEND_SD,
                    TableStrings::IDS_LEGEND_N, TableStrings::IDS_LEGEND_T, TableStrings::IDS_LEGEND_S,
                    TableStrings::IDS_LEGEND_STATUS})
        text += LoadString(id);
    return text;
}

void CReverbTabGrid::OnSetup()
{
    CTabGrid::OnSetup();
    QuickSetText(1, 1, QStringLiteral("T avg"));
    QuickSetAlignment(1, 1, kHeadingAlign);
    const long legendRow = m_nLastRow + 1;
    QuickSetCellTypeEx(0, legendRow, UGCT_NORMALMULTILINE);
    QuickSetAlignment(0, legendRow, UG_ALIGNLEFT);
    QuickSetText(0, legendRow, GetLegendText());
    const ColumnSwitches s = Switches();
    ShowColumns(COL_AVERAGES, !s.averages);
    ShowColumns(COL_STATUS, !s.status);
}

const QPowerData* CReverbTabGrid::Element(int k) const
{
    ITabGridHost* host = GetHost();
    const CPowerDataList* list = host ? host->GetList() : nullptr;
    if (!list || k < 0)
        return nullptr;
    const CPowerDataList::POSITION pos = list->FindIndex(k);
    return pos ? list->Find(pos) : nullptr;
}

bool CReverbTabGrid::IsTitleCell(int col, long row) const
{
    if (row != 0 || col < FIXED_COLS || col >= GetNumberCols() - 1)
        return false;
    return BandTable::ReverbGroupColumn(BandTable::ReverbColumnToListPos(col)) == col;
}

bool CReverbTabGrid::IsValueCell(int col, long row) const
{
    CUGCell cell;
    GetCellIndirect(col, row, &cell);
    return row > 1 && !cell.GetReadOnly() && cell.GetParam() == PARAM_VALUE;
}

void CReverbTabGrid::AddMeasurementColumns(const QString& title)
{
    const int g = m_nGroups;
    const int c = BandTable::ReverbGroupColumn(g + 1);
    if (GetNumberCols() < c + BandTable::ReverbGroupWidth + 1)
        SetNumberCols(c + BandTable::ReverbGroupWidth + 1, 0);
    if (g >= 1) {
        // The previous last title no longer reaches over the closing column.
        const int prev = BandTable::ReverbGroupColumn(g);
        JoinCells(prev, 0, prev + 2, 0);
        JoinCells(prev, -1, prev + 2, -1);
    }

    QuickSetText(c, 0, title);
    QuickSetLabelText(c, 0, title);
    QuickSetCellType(c, 0, m_nNoteType);
    QuickSetReadOnly(c, 0, 0);
    QuickSetFont(c, 0, m_nFontTitle);
    QuickSetAlignment(c, 0, kTitleAlign);
    const QString headings[] = {QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("N")};
    for (int i = 0; i < BandTable::ReverbGroupWidth; ++i) {
        QuickSetText(c + i, 1, headings[i]);
        QuickSetFont(c + i, 1, m_nFontHeading);
        QuickSetAlignment(c + i, 1, kHeadingAlign);
    }
    JoinCells(c, 0, c + 2, 0);
    JoinCells(c, -1, c + 2, -1);
    for (long row = 2; row <= SumRow(); ++row) {
        QuickSetReadOnly(c, row, 0);
        QuickSetParam(c, row, PARAM_VALUE);
    }
    SetGroupBackground(Element(g + 1), g + 1);
    ++m_nGroups;
    SetGroupBorders();

    const ColumnSwitches s = Switches();
    for (int k = 1; k <= m_nGroups; ++k) {
        const int col = BandTable::ReverbGroupColumn(k);
        SetColWidth(col, kWidthT);
        SetColWidth(col + 1, s.status ? kWidthSN : 0);
        SetColWidth(col + 2, s.averages ? kWidthSN : 0);
    }
    SetColWidth(GetNumberCols() - 1, 1);
    JoinLegendRows(GetNumberCols() - 2);
    UpdateLastNavCol();
}

void CReverbTabGrid::SetGroupBackground(const QPowerData* data, int k)
{
    const QColor back = data && data->m_Spectrum.IsExcluded() ? ExcludedColor() : QColor(Qt::white);
    const int c = BandTable::ReverbGroupColumn(k);
    for (int col = c; col < c + BandTable::ReverbGroupWidth && col < GetNumberCols(); ++col)
        for (long row = 0; row <= SumRow(); ++row)
            QuickSetBackColor(col, row, back);
}

void CReverbTabGrid::SetGroupBorders()
{
    const int closing = GetNumberCols() - 1;
    const long lowerRow = BandRow(GetLowerBand());
    for (int col = FIXED_COLS; col <= closing; ++col)
        for (long row = 0; row <= SumRow(); ++row)
            QuickSetBorder(col, row, UG_BDR_LTHIN);
    for (int col = FIXED_COLS; col < closing; ++col)
        for (long row : {0L, 1L, 2L, long(SumRow()), lowerRow})
            QuickSetBorder(col, row, UG_BDR_LTHIN | UG_BDR_TTHIN);
    QuickSetBorder(0, m_nLastRow, UG_BDR_TTHIN);
    if (m_nGroups > 0)
        QuickSetBorder(BandTable::ReverbGroupColumn(m_nGroups), 0, UG_BDR_LTHIN | UG_BDR_TTHIN | UG_BDR_RTHIN);
}

void CReverbTabGrid::WriteAverages(const CPowerDataList& list)
{
    if (list.IsEmpty())
        return;
    const QSpectrum& head = list.GetHead().m_Spectrum;
    const bool measured = list.GetCount() > 1;
    for (int band = LOWEST_BAND; band <= HIGHEST_BAND; ++band) {
        const int row = BandRow(band);
        const bool value = measured && head.HasValue(band);
        QuickSetText(1, row, value ? Shown(head.GetSpecLineStr(band, 2)) : QString());
        QuickSetText(2, row, value ? Shown(head.GetSDStr(band, 2)) : QString());
        QuickSetText(3, row, value ? Shown(head.GetAvrCntStr(band)) : QString());
    }
}

void CReverbTabGrid::WriteGroup(const QPowerData& data, int k)
{
    const int c = BandTable::ReverbGroupColumn(k);
    if (c + 2 >= GetNumberCols())
        return;
    const QSpectrum& spectrum = data.m_Spectrum;
    for (int band = LOWEST_BAND; band <= HIGHEST_BAND; ++band) {
        const int row = BandRow(band);
        const bool value = spectrum.HasValue(band);
        QuickSetText(c, row, value ? Shown(spectrum.GetSpecLineStr(band, 2)) : QString());
        QuickSetText(c + 1, row, value ? GetStatusText(spectrum, band) : QString());
        QuickSetText(c + 2, row, value ? Shown(spectrum.GetAvrCntStr(band)) : QString());
        if (spectrum.GetMeasStatus(band) == (QSpectrum::MS_MANUAL | QSpectrum::MS_MARKED))
            QuickSetText(c + 1, row, GetStatusText(spectrum, band));
    }
    QuickSetText(c, 0, spectrum.GetTitle());
    QuickSetLabelText(c, 0, spectrum.GetTitle());
}

void CReverbTabGrid::FillTable(CPowerDataList* pList)
{
    if (!pList)
        return;
    ShowBandRange(GetLowerBand(), GetUpperBand());
    WriteAverages(*pList);
    int k = 0;
    for (const QPowerData& data : *pList) {
        if (k > 0 && k <= m_nGroups)
            WriteGroup(data, k);
        ++k;
    }
    const int closing = GetNumberCols() - 1;
    JoinLegendRows(closing);
    for (int g = 1; g <= m_nGroups; ++g) {
        const int c = BandTable::ReverbGroupColumn(g);
        const int end = g == m_nGroups ? closing : c + 2;
        JoinCells(c, 0, end, 0);
        if (g == m_nGroups)
            QuickSetBorder(c, 0, UG_BDR_LTHIN | UG_BDR_TTHIN | UG_BDR_RTHIN);
    }
    SetColWidth(closing, 1);
    RedrawAll();
}

void CReverbTabGrid::UpdateMeasurement(int nPos)
{
    ITabGridHost* host = GetHost();
    const CPowerDataList* list = host ? host->GetList() : nullptr;
    const QPowerData* data = Element(nPos);
    if (!list || !data || nPos < 1 || nPos > m_nGroups)
        return;
    WriteAverages(*list);
    WriteGroup(*data, nPos);
    SetGroupBackground(data, nPos);
    RedrawAll();
}

void CReverbTabGrid::ShowColumns(int nFirstCol, bool bHide)
{
    // The reverberation groups have no correction column.
    if (nFirstCol != COL_STATUS && nFirstCol != COL_AVERAGES)
        return;
    for (int col = nFirstCol; col < GetNumberCols() - 1; col += BandTable::ReverbGroupWidth)
        SetColWidth(col, bHide ? 0 : kWidthSN);
    UpdateLastNavCol();
    RedrawAll();
    viewport()->repaint();
}

void CReverbTabGrid::IncludeMeasurement(int nStatus)
{
    if (!SyncGroupSelection())
        return;
    const QList<int> groups = m_arrSelGroups;
    // The inclusion ends the group selection.
    EndGroupSelection();
    ClearSelections();
    ITabGridHost* host = GetHost();
    CVantoraDoc* doc = GetDoc();
    if (!host || !doc)
        return;
    for (auto it = groups.crbegin(); it != groups.crend(); ++it)
        host->SetMeasStatus(BandTable::ReverbGroupColumn(*it), BYTE(nStatus));
    doc->Recalc(CVantoraDoc::HINT_ALL);
}

void CReverbTabGrid::ClearCell(int nCol, long nRow, bool bRecalc)
{
    CUGCell cell;
    GetCellIndirect(nCol, nRow, &cell);
    ITabGridHost* host = GetHost();
    if (cell.GetReadOnly() || !host)
        return;
    if (IsTitleCell(nCol, nRow))
        host->SetMeasTitle(nCol, QString());
    else if (IsValueCell(nCol, nRow))
        host->SetMeasValue(nCol, NO_VALUE, BandTable::RowToBand(int(nRow), QSpectrum::FILTER_THIRD), false, bRecalc);
}

void CReverbTabGrid::OnTH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed)
{
    CTabGrid::OnTH_LClicked(col, row, updn, rect, point, processed);
    if (updn || col < 0 || col >= GetNumberCols())
        return;
    EndGroupSelection();
    const long lastRow = GetNumberRows() - 1;
    if (col > 1) {
        SelectRange(col, 0, col + 2, lastRow);
        m_bGroupSel = true;
        for (int k = 1; k <= m_nGroups; ++k) {
            const int c = BandTable::ReverbGroupColumn(k);
            if (IsSelected(c, 0) && IsSelected(c, lastRow))
                m_arrSelGroups.append(k);
        }
    } else if (col == 1) {
        SelectRange(1, 0, 3, lastRow);
        m_bGroupSel = true;
    } else {
        SelectRange(0, 0, 0, GetNumberRows() - 22);
    }
    RedrawAll();
}

int CReverbTabGrid::OnMenuStart(int, long, int) { return CGridSelection::ShowParentMenu(*this); }
