/*
 * Lays out the one-page test report as joined cells, keeps it up to date and prints it. OnSetup
 * joins the fields at the positions from InitFieldPositions, then adds fonts, texts, borders,
 * colours and the cell types for picture and markup. Refresh later renews contents with the help
 * of m_ReportInfo, a copy of the project's report information that also stands in when there is no
 * document. The accessors at the end give the form its way to the document and the application,
 * either of which may be absent.
 */
#include "analysis/reports/testreport/CReportGrid.h"

#include <QDir>

#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/reports/CFormGridSupport.h"
#include "analysis/reports/testreport/CReportGridStrings.h"
#include "analysis/tables/ITabGridHost.h"
#include "platform/framework/strings/CStringTable.h"

const QColor CReportGrid::kEditColor(220, 220, 220);
const QColor CReportGrid::kPrintColor(255, 255, 255);

CReportGrid::CReportGrid(QWidget* parent) : CFormGrid(parent) { CReportGridStrings::Register(); }

CReportGrid::~CReportGrid() = default;

// ---- set-up --------------------------------------------------------------------

void CReportGrid::OnSetup()
{
    BeginSetup({kNumCols, kNumRows, kColWidth, kRowHeight, kEdgeCol, kEdgeRow});

    // JoinFields and the steps below read the field positions and the last band row, so
    // InitFieldPositions must have run before.
    JoinFields();
    m_nTitleFont = AddFont(QStringLiteral("Arial"), 19, 700);
    m_nNormalFont = AddFont(QStringLiteral("Arial"), 13, 400);
    m_nBoldFont = AddFont(QStringLiteral("Arial"), 13, 600);
    m_nMarkFont = AddFont(QStringLiteral("Arial"), 8, 400);
    QuickSetFont(m_posTitle.col, m_posTitle.row, m_nTitleFont);
    QuickSetFont(2, 55, m_nNormalFont);
    QuickSetFont(m_posNoOfRep.col, m_posNoOfRep.row, m_nBoldFont);

    SetupHeader();
    SetBorders();
    SetEditMode(true);
    for (const FieldPos& f : {m_posClient, m_posTestDate, m_posFirm, m_posNoOfRep, m_posAuxField, m_posSignature,
                              m_posDate})
        SetCellReadOnly(f.col, f.row, false);

    // The graph field: its picture comes from the data folder, or is handed over.
    if (const IAppContext* app = GetAppContext())
        m_picture.SetPath(QDir(app->StartDataDir()).filePath(GraphFileName()));
    JoinCells(kGraphCol, kGraphRow, kGraphEndCol, kGraphEndRow);
    m_nPictureType = AddCellType(&m_picture);
    QuickSetCellType(kGraphCol, kGraphRow, m_nPictureType);
    GetCellRect(kGraphCol, kGraphRow, &m_rcGraph);

    m_nMarkupType = AddCellType(&m_markup);
    // The level heading is written with formatting tags in SetupHeader and needs the markup cell
    // type.
    QuickSetCellType(kLevelCol, kHeadingRow, m_nMarkupType);
    for (long row = m_nFirstBandRow; row <= m_nLastBandRow; ++row) {
        QuickSetCellType(kMarkCol, row, m_nMarkupType);
        QuickSetFont(kMarkCol, row, m_nMarkFont);
    }
    // First footnote row: the row directly below the bands holds the closing line.
    QuickSetCellType(kTableCol, m_nLastBandRow + 2, m_nMarkupType);

    SetColWidth(15, 15);
    // Column 16 stands just outside the table and holds the line at its right edge.
    SetColWidth(16, 5);
}

void CReportGrid::InitFieldPositions()
{
    // The pairs are row first, then column, while the grid calls take the column first.
    m_posTitle = {0, 0};
    m_posMethod = {2, 0};
    m_posClientLabel = {4, 0};
    m_posClient = {4, 8};
    m_posTestDateLabel = {4, 48};
    m_posTestDate = {4, 55};
    m_posHeading = {kHeadingRow, kTableCol};
    m_posGraph = {kGraphRow, kGraphCol};
    m_posFirm = {57, 0};
    m_posNoOfRep = {58, 0};
    m_posAuxField = {58, 18};
    m_posSpacer = {59, 0};
    m_posDateLabel = {60, 0};
    m_posDate = {60, 4};
    m_posSignatureLabel = {60, 23};
    m_posSignature = {60, 31};
    m_posBottom = {kEdgeRow, 0};
    int lower = 0;
    int upper = 0;
    BandRange(&lower, &upper);
    m_nFirstBandRow = kFirstBandRow;
    // Bands 0 to 20 end in row 22 + 20 = 42. An empty range puts the last row before the first, so
    // loops over the band rows do not run.
    m_nLastBandRow = kFirstBandRow + (upper - lower);
}

void CReportGrid::JoinBandRows(long r0, long rn)
{
    for (long row = r0; row <= rn; ++row) {
        // Three cells to a row: frequency in columns 2 to 8, level in 9 to 13, mark in 14 and 15.
        JoinCells(kTableCol, row, kLevelCol - 1, row);
        JoinCells(kLevelCol, row, kMarkCol - 1, row);
        JoinCells(kMarkCol, row, kMarkCol + 1, row);
        QuickSetAlignment(kTableCol, row, UG_ALIGNCENTER);
        QuickSetAlignment(kLevelCol, row, UG_ALIGNCENTER);
    }
    JoinCells(kTableCol, rn + 1, kMarkCol + 1, rn + 1);
    // Three footnote rows. With the most bands, 31, the last band lies in row 52 and the footnotes
    // reach row 56, the end of the table area.
    for (long row = rn + 2; row <= rn + 4; ++row)
        JoinCells(kTableCol, row, kTableEndCol, row);
}

void CReportGrid::JoinFields()
{
    JoinCells(m_posTitle.col, m_posTitle.row, kLastCol, m_posTitle.row + 1);
    JoinCells(m_posMethod.col, m_posMethod.row, kLastCol, m_posMethod.row);
    JoinCells(m_posMethod.col, m_posMethod.row + 1, kLastCol, m_posMethod.row + 1);
    // A field ends one column before its right neighbour starts, here 0 to 7 and then 8 to 47, so
    // moving a position also moves that end.
    JoinCells(m_posClientLabel.col, m_posClientLabel.row, m_posClient.col - 1, m_posClientLabel.row);
    JoinCells(m_posClient.col, m_posClient.row, m_posTestDateLabel.col - 1, m_posClient.row);
    JoinCells(m_posTestDateLabel.col, m_posTestDateLabel.row, m_posTestDate.col - 1, m_posTestDateLabel.row);
    JoinCells(m_posTestDate.col, m_posTestDate.row, kLastCol, m_posTestDate.row);

    JoinBandRows(kHeadingRow, m_nLastBandRow);
    // The heading rows have no marks: their level cell is joined again across the mark columns,
    // after the general join above.
    for (long row = kHeadingRow; row < m_nFirstBandRow; ++row)
        JoinCells(kLevelCol, row, kMarkCol + 1, row);

    JoinCells(m_posFirm.col, m_posFirm.row, kLastCol, m_posFirm.row);
    JoinCells(m_posNoOfRep.col, m_posNoOfRep.row, m_posAuxField.col - 1, m_posNoOfRep.row);
    JoinCells(m_posAuxField.col, m_posAuxField.row, kLastCol, m_posAuxField.row);
    JoinCells(m_posSpacer.col, m_posSpacer.row, kLastCol, m_posSpacer.row);
    JoinCells(m_posDateLabel.col, m_posDateLabel.row, m_posDate.col - 1, m_posDateLabel.row);
    JoinCells(m_posDate.col, m_posDate.row, m_posSignatureLabel.col - 1, m_posDate.row);
    JoinCells(m_posSignatureLabel.col, m_posSignatureLabel.row, m_posSignature.col - 1, m_posSignatureLabel.row);
    JoinCells(m_posSignature.col, m_posSignature.row, kLastCol, m_posSignature.row);
    JoinCells(m_posBottom.col, m_posBottom.row, kLastCol, m_posBottom.row);
}

void CReportGrid::SetBandBorders(long r0, long rn)
{
    for (long row = r0; row <= rn; ++row)
        for (int col : {kTableCol, kLevelCol, 16})
            QuickSetBorder(col, row, UG_BDR_LTHIN);
    QuickSetBorder(kTableCol, rn + 1, UG_BDR_TTHIN);
}

void CReportGrid::SetBorders()
{
    SetBandBorders(kHeadingRow, m_nLastBandRow);
    for (long row : {kHeadingRow, m_nFirstBandRow}) {
        QuickSetBorder(kTableCol, row, UG_BDR_LTHIN | UG_BDR_TTHIN);
        QuickSetBorder(kLevelCol, row, UG_BDR_LTHIN | UG_BDR_TTHIN);
        QuickSetBorder(kMarkCol, row, UG_BDR_TTHIN);
    }
    for (long row = 0; row < kEdgeRow; ++row) {
        // The left line of the edge column forms the right side of the frame.
        QuickSetBorder(kEdgeCol, row, UG_BDR_LTHIN);
        QuickSetBorder(0, row, UG_BDR_LTHIN);
    }
    // These three begin in column 0, so they name the left line of the loop above together with
    // their top line.
    for (const FieldPos& f : {m_posTitle, m_posClientLabel, m_posFirm})
        QuickSetBorder(f.col, f.row, UG_BDR_LTHIN | UG_BDR_TTHIN);
    for (const FieldPos& f : {m_posClient, m_posTestDateLabel, m_posTestDate, m_posBottom})
        QuickSetBorder(f.col, f.row, UG_BDR_TTHIN);
}

void CReportGrid::SetupHeader()
{
    using S = CReportGridStrings;
    LoadFields();
    // Title, method and symbol are read from the copy; Refresh renews that copy without calling
    // this method.
    QuickSetText(m_posTitle.col, m_posTitle.row, m_ReportInfo.m_sReportTitle);
    QuickSetText(m_posMethod.col, m_posMethod.row, m_ReportInfo.m_sMethodTitle);
    QuickSetText(m_posClientLabel.col, m_posClientLabel.row, LoadString(S::IDS_CLIENT));
    QuickSetText(m_posTestDateLabel.col, m_posTestDateLabel.row, LoadString(S::IDS_TEST_DATE));
    const long r = m_posHeading.row;
    QuickSetText(kTableCol, r, LoadString(S::IDS_FREQUENCY));
    QuickSetText(kTableCol, r + 1, QStringLiteral("f"));
    QuickSetText(kTableCol, r + 2, LoadString(S::IDS_HZ));
    QuickSetText(kLevelCol, r,
                 QStringLiteral("<:F,Arial,13,500>") + m_ReportInfo.m_sSymbol + QStringLiteral("<:S,-1>")
                     + m_ReportInfo.m_sSymbolIndex);
    QuickSetText(kLevelCol, r + 1, LoadString(m_ReportInfo.m_nFilter == BandScale::ThirdOctave ? S::IDS_THIRD_OCTAVE : S::IDS_OCTAVE));
    QuickSetText(kLevelCol, r + 2, LoadString(S::IDS_DB));
    for (long row = r; row < r + 3; ++row) {
        QuickSetAlignment(kTableCol, row, UG_ALIGNCENTER);
        QuickSetAlignment(kLevelCol, row, UG_ALIGNCENTER);
    }
    QuickSetText(m_posDateLabel.col, m_posDateLabel.row, LoadString(S::IDS_DATE));
    QuickSetText(m_posSignatureLabel.col, m_posSignatureLabel.row, LoadString(S::IDS_SIGNATURE));
}

void CReportGrid::SetResult() {}

// ---- refresh, picture, printing ------------------------------------------------

void CReportGrid::Refresh()
{
    LoadFields();
    // Renewed before FillTable, because the band range is taken from the copy; without a document
    // the last copy stays.
    if (const CVantoraDoc* doc = GetDocument())
        m_ReportInfo = doc->m_ReportInfo;
    FillTable();
    SetResult();
    RedrawAll();
}

void CReportGrid::SetGraphPicture(const QByteArray& svg)
{
    m_picture.SetPicture(svg);
    RedrawCell(kGraphCol, kGraphRow);
}

int CReportGrid::PrintForm(QPainter* dc)
{
    if (!dc || !dc->device())
        return 0;
    const CPageSetup& margins = Settings().m_PageSetup_Result;
    PrintSetOption(UG_PRINT_LEFTMARGIN, margins.m_nLeftMargin);
    PrintSetOption(UG_PRINT_TOPMARGIN, margins.m_nTopMargin);
    PrintSetOption(UG_PRINT_FITTOPAGE, 1);
    // From here to the second SetEditMode there must be no early return, or the fields would keep
    // their print colour on screen.
    SetEditMode(false);
    const int pages = PrintInit(dc, 0, 0, GetNumberCols() - 1, GetNumberRows() - 1);
    // The sheet is fitted to one page, so page 1 is the whole form.
    if (pages > 0)
        PrintPage(dc, 1);
    SetEditMode(true);
    return pages;
}

// ---- the project and the settings ----------------------------------------------

CAppSettings* CReportGrid::EditSettings() const
{
    IAppContext* app = GetAppContext();
    // Points at the application's own settings, so writing through it changes them directly; null
    // without an application.
    return app ? &app->GetSettings() : nullptr;
}

const CReportInfo& CReportGrid::ProjectInfo() const
{
    const CVantoraDoc* doc = GetDocument();
    // The reference may point into the document, so it should not be kept beyond the document's
    // life.
    return doc ? doc->m_ReportInfo : m_ReportInfo;
}

CReportInfo* CReportGrid::EditProjectInfo()
{
    CVantoraDoc* doc = GetDocument();
    // Without a document an edit lands in the copy, which the next Refresh with a document
    // replaces.
    return doc ? &doc->m_ReportInfo : &m_ReportInfo;
}

CReportInfo* CReportGrid::DefaultInfo() const
{
    IAppContext* app = GetAppContext();
    return app ? &app->GetDefaultReportInfo() : nullptr;
}

void CReportGrid::RecalcProject()
{
    if (CVantoraDoc* doc = GetDocument())
        doc->Recalc(CVantoraDoc::HINT_ALL);
}
