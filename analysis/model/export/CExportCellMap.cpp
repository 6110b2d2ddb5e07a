#include "analysis/model/export/CExportCellMap.h"

#include <algorithm>

#include "analysis/model/export/CExportStrings.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/calc/CalcRules.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/model/resulttexts/CResultGaps.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/ValueRounding.h"

const CExportCellMap::CellTable& CExportCellMap::TemplateCells()
{
    static const CellTable cells = {{
        {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 9}, // band columns B .. I
        {2, 10}, {2, 11}, {2, 12}, {2, 13}, {2, 14}, {2, 15}, {2, 16}, // J .. P
        {32, 14},                                                      // last band row
        {34, 2},  // 16 B34 client
        {35, 1},  // 17 A35 object
        {35, 2},  // 18 B35 object text
        {36, 1},  // 19 A36 description
        {36, 2},  // 20 B36 description text
        {37, 1},  // 21 A37 second description
        {37, 2},  // 22 B37 second description text
        {38, 2},  // 23 B38 date
        {39, 2},  // 24 B39 date of test
        {40, 2},  // 25 B40 signature
        {41, 1},  // 26 A41 number of the report
        {41, 2},  // 27 B41 auxiliary field
        {42, 2},  // 28 B42 company
        {44, 2},  // 29 B44 room volume
        {45, 2},  // 30 B45 temperature
        {46, 2},  // 31 B46 humidity
        {48, 2},  // 32 B48 d0
        {49, 2},  // 33 B49 l1 (ISO 3745: room length)
        {50, 2},  // 34 B50 l2 (room width)
        {51, 2},  // 35 B51 l3 (room height)
        {49, 3},  // 36 C49 label of l1
        {50, 3},  // 37 C50 label of l2
        {51, 3},  // 38 C51 label of l3
        {53, 2},  // 39 B53 surface shape
        {54, 2},  // 40 B54 surface area
        {55, 2},  // 41 B55 radius or distance label
        {55, 3},  // 42 C55 radius or distance
        {57, 2},  // 43 B57 A-weighted sound power level
        {60, 2},  // 44 B60 remarks
        {38, 5},  // 45 E38 first remark line
        {40, 5},  // 46 E40 second remark line
        {34, 5},  // 47 E34 first footnote
        {35, 5},  // 48 E35 second footnote
        {58, 2},  // 49 B58 version
        {47, 2},  // 50 B47 barometric pressure
        {56, 3},  // 51 C56 cylinder height
        {58, 2},  // 52 B58 ISO 3741: test-room surface
    }};
    return cells;
}

CExportCellMap::Options CExportCellMap::OptionsFromApp()
{
    Options o;
    const IAppContext* app = GetAppContext();
    const CAppSettings defaults;
    const CAppSettings& s = app ? app->GetSettings() : defaults;
    o.m_bBgnCorrection = s.m_bBgnCorrection;
    o.m_bExactRating = s.m_bExactRating;
    o.m_sFirm = s.m_sFirm;
    if (app)
        o.m_sVersion = app->GetVersionText();
    return o;
}

CExportCellMap::CExportCellMap(const CellTable& cells, IExportCells& out) : m_cells(cells), m_out(out)
{
    CExportStrings::Register();
}

CExportCellMap::~CExportCellMap() = default;

void CExportCellMap::Write(const CVantoraDoc& doc, const CReportInfo& info, const Options& options)
{
    m_pInfo = &info;
    m_pCalc = &doc.m_Calc;
    m_opt = options;
    m_nFilter = doc.GetFilter();
    m_nOffset = m_nFilter == QSpectrum::FILTER_OCTAVE ? 3 : 11;
    m_bNote1 = false;
    m_bNote2 = false;
    m_pGaps.reset();

    writeVersion();
    if (doc.IsMultiplot()) {
        // A comparison of measurements has no results of its own.
        writeHeader();
        return;
    }
    m_source = CalcRules::HeadSpectrum(doc, CVantoraDoc::LIST_SURFACE);
    m_rss = CalcRules::HeadSpectrum(doc, CVantoraDoc::LIST_RSS);
    m_reverb = CalcRules::HeadSpectrum(doc, CVantoraDoc::LIST_REVERB);
    m_background = CalcRules::HeadSpectrum(doc, CVantoraDoc::LIST_BACKGROUND);
    m_workstation = CalcRules::HeadSpectrum(doc, CVantoraDoc::LIST_WORKSTATION);
    m_pGaps = std::make_unique<CResultGaps>(doc);

    writeBands();
    writeTotals();
    writeRemarks();
    writeSurface();
    writeEnvironment();
    writeHeader();
    writeShape();
    writeComparison();
}

void CExportCellMap::writeVersion()
{
    text(49, QStringLiteral("Vantora Version ") + m_opt.m_sVersion);
}

int CExportCellMap::firstBand() const
{
    return std::max(m_pInfo->m_nLowerFreq, 0);
}

int CExportCellMap::lastBand() const
{
    return std::min(m_pInfo->m_nUpperFreq, BandTable::NumOfBands(m_nFilter) - 1);
}

bool CExportCellMap::bandRow(int nBand, int* pRow) const
{
    const int nRow = nBand - m_nOffset;
    // Rows above the first band row hold the sheet's headings, rows below the last its totals.
    if (nRow < 2 || nRow > cell(15).nRow)
        return false;
    *pRow = nRow;
    return true;
}

bool CExportCellMap::bandShown(int nBand) const
{
    return m_pCalc->m_LW.HasValue(nBand) && HasValue(m_pCalc->m_dLWA);
}

void CExportCellMap::writeNote1()
{
    text(47, QStringLiteral("1   ") + LoadString(CExportStrings::IDS_BGN_TOO_HIGH));
    const bool bMoveNote2 = m_bNote2 && !m_bNote1;
    m_bNote1 = true;
    if (bMoveNote2)
        writeNote2();
}

void CExportCellMap::writeNote2()
{
    // Footnote 2 follows footnote 1, or stands first while there is none.
    text(m_bNote1 ? 48 : 47, QStringLiteral("2   ") + LoadString(CExportStrings::IDS_FEW_POINTS));
    m_bNote2 = true;
}

void CExportCellMap::number(int nRow, int nColumn, double dValue)
{
    if (HasValue(dValue))
        m_out.WriteNumber(nRow, nColumn, dValue);
}

void CExportCellMap::text(int nRow, int nColumn, const QString& sText)
{
    if (!sText.isEmpty())
        m_out.WriteString(nRow, nColumn, sText);
}

double CExportCellMap::asum(const QSpectrum& s) const
{
    // The bands of the scale only: the difference of two far-off band numbers overflows.
    return s.GetASum(firstBand(), std::max(0, lastBand() - firstBand() + 1));
}

bool CExportCellMap::isComparisonStandard() const
{
    return StandardCode::IsComparisonStandard(m_pInfo->m_nStandard);
}
