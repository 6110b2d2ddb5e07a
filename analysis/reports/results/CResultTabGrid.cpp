/*
 * Lays out and fills the parts of the result form that its subclasses share, and prints the form.
 * OnSetup drives the work: it registers the markup type and the fonts, joins the fields and then
 * calls the virtual fill methods, so the subclass's overrides run within it. Fields are found
 * through the m_pos members, which InitFieldPositions sets and which the joins, borders and fills
 * read. The remarks travel between their cell and the document; the titles come from the copy in
 * m_ReportInfo.
 */
#include "analysis/reports/results/CResultTabGrid.h"

#include <QPainter>

#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/calc/CCalc.h"
#include "analysis/model/resulttexts/CResultGaps.h"
#include "analysis/model/resulttexts/CResultText.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/reports/CFormGridSupport.h"
#include "analysis/reports/results/CResultTabGridStrings.h"
#include "analysis/tables/ITabGridHost.h"
#include "platform/framework/strings/CStringTable.h"

const QString CResultTabGrid::kK1 = QStringLiteral("K<:F,Arial,12,400><:S,-1>1");
const QString CResultTabGrid::kK1End = QStringLiteral("K<:F,Arial,12,400><:S,-1>1<:F,Arial,13,400>");
const QString CResultTabGrid::kK2 = QStringLiteral("K<:F,Arial,12,400><:S,-1>2");
const QString CResultTabGrid::kK2End = QStringLiteral("K<:F,Arial,12,400><:S,-1>2<:F,Arial,13,400>");
const QString CResultTabGrid::kLp = QStringLiteral("L<:F,Arial,12,400><:S,-1>p");
const QString CResultTabGrid::kFootnote1 = QStringLiteral("<:F,Arial,8,400> 1<:S,1> <:F,Arial,13,500>");

namespace {
const QColor kResultTabGridEditColor(220, 220, 220);
const QColor kResultTabGridPrintColor(255, 255, 255);
} // namespace

CResultTabGrid::CResultTabGrid(QWidget* parent) : CFormGrid(parent)
{
    // Registered here so that the texts are in the string table before a fill loads one by its id.
    CResultTabGridStrings::Register();
}

CResultTabGrid::~CResultTabGrid() = default;

// ---- set-up --------------------------------------------------------------------

void CResultTabGrid::OnSetup()
{
    BeginSetup({kNumCols, kNumRows, kColWidth, kRowHeight, kEdgeCol, kEdgeRow});

    // The markup type must be added first: the cells below are given its number, and so is the row
    // SetTotalRemark writes when SetResult calls it.
    m_nMarkupType = AddCellType(&m_markup);
    JoinFields();
    m_nTitleFont = AddFont(QStringLiteral("Arial"), 19, 700);
    m_nNoOfRepFont = AddFont(QStringLiteral("Arial"), 13, 600);
    QuickSetFont(m_posTitle.col, m_posTitle.row, m_nTitleFont);
    QuickSetFont(m_posNoOfRep.col, m_posNoOfRep.row, m_nNoOfRepFont);
    QuickSetCellType(m_posResult.col, m_posResult.row, m_nMarkupType);
    // The three warning lines lie around the result row: with the base position, row 6, they are
    // rows 5, 6 and 7.
    for (long row = m_posWarning.row - 1; row <= m_posWarning.row + 1; ++row)
        QuickSetCellType(m_posWarning.col, row, m_nMarkupType);

    FillConditions();
    SetBorders();
    SetResult();

    QuickSetCellTypeEx(m_posRemarks.col, m_posRemarks.row, UGCT_NORMALMULTILINE);
    SetCellReadOnly(m_posRemarks.col, m_posRemarks.row, false);
    SetEditMode(true);
}

void CResultTabGrid::InitFieldPositions()
{
    // Positions are written row first, while the grid calls take the column first: {51, 0} is row
    // 51, column 0.
    m_posTitle = {0, 0};
    m_posMethod = {2, 0};
    m_posRemarks = {51, 0};
    m_posResult = {kResultRow, kResultCol};
    m_posWarning = {kResultRow, kWarningCol};
    m_posNoOfRep = {60, 0};
    m_posAuxField = {60, 17};
    m_nBandFirstRow = kBandTop;
    m_nBandFirstCol = kBandLeft;
    m_nBandLastCol = kBandRight;
    m_nBandLastRow = kBandTop + (m_ReportInfo.m_nUpperFreq - m_ReportInfo.m_nLowerFreq);
}

// With the base positions the result box takes rows 5 to 7, the result lines in columns 2 to 26
// and the warnings in columns 27 to 67. The remarks take rows 51 to 59 over the full width, and
// row 60 is split at column 17 between the report number and the auxiliary text.
void CResultTabGrid::JoinFields()
{
    const int last = kEdgeCol - 1;
    JoinCells(m_posTitle.col, m_posTitle.row, last, m_posTitle.row + 1);
    for (long row = m_posMethod.row; row <= m_posMethod.row + 2; ++row)
        JoinCells(m_posMethod.col, row, last, row);
    const int w = m_posWarning.col;
    for (long row = m_posResult.row - 1; row <= m_posResult.row + 1; ++row) {
        JoinCells(m_posResult.col, row, w - 1, row);
        JoinCells(w, row, w + 40, row);
    }
    JoinCells(m_posResult.col, m_posResult.row + 2, kBandRight, m_posResult.row + 2);
    JoinCells(m_posRemarks.col, m_posRemarks.row, last, m_posRemarks.row + 8);
    JoinCells(m_posNoOfRep.col, m_posNoOfRep.row, m_posAuxField.col - 1, m_posNoOfRep.row);
    JoinCells(m_posAuxField.col, m_posAuxField.row, last, m_posAuxField.row);
    JoinCells(0, kEdgeRow, last, kEdgeRow);
}

// Cells are given left and top lines only, so a box is closed by its neighbours. The result box
// gets its right side from column 68 (27 + 41) and its bottom from the top line of row 8; the edge
// column and the edge row close the whole form in the same way.
void CResultTabGrid::SetBorders()
{
    const long r = m_posResult.row;
    const int c = m_posResult.col;
    const int w = m_posWarning.col;
    QuickSetBorder(c, r - 1, UG_BDR_LTHIN | UG_BDR_TTHIN);
    QuickSetBorder(c, r, UG_BDR_LTHIN);
    QuickSetBorder(c, r + 1, UG_BDR_LTHIN);
    for (long row = r - 1; row <= r + 1; ++row)
        QuickSetBorder(w + 41, row, UG_BDR_LTHIN);
    QuickSetBorder(w, r - 1, UG_BDR_TTHIN);
    QuickSetBorder(c, r + 2, UG_BDR_TTHIN);
    for (long row = 0; row < kEdgeRow; ++row) {
        QuickSetBorder(kEdgeCol, row, UG_BDR_LTHIN);
        QuickSetBorder(0, row, UG_BDR_LTHIN);
    }
    // The loop has given this cell and the one below a left line alone; they are set again with
    // both lines, so these calls must stay after it.
    QuickSetBorder(0, 0, UG_BDR_LTHIN | UG_BDR_TTHIN);
    QuickSetBorder(m_posMethod.col, m_posMethod.row + 2, UG_BDR_LTHIN | UG_BDR_TTHIN);
    QuickSetBorder(0, kEdgeRow, UG_BDR_TTHIN);
}

// ---- fields --------------------------------------------------------------------

void CResultTabGrid::SetRemarks(const QString& sText) { QuickSetText(m_posRemarks.col, m_posRemarks.row, sText); }

QString CResultTabGrid::GetRemarks() const { return QuickGetText(m_posRemarks.col, m_posRemarks.row); }

// Without a document the cell keeps its text.
void CResultTabGrid::LoadFields()
{
    if (const CVantoraDoc* doc = GetDocument())
        SetRemarks(doc->m_ReportInfo.m_sRemarks);
}

void CResultTabGrid::StoreFields()
{
    if (CVantoraDoc* doc = GetDocument())
        doc->m_ReportInfo.m_sRemarks = GetRemarks();
}

void CResultTabGrid::SetEditMode(bool bEdit)
{
    QuickSetBackColor(m_posRemarks.col, m_posRemarks.row, bEdit ? kResultTabGridEditColor : kResultTabGridPrintColor);
}

// The remarks, the auxiliary text and the report number are read from the document itself, so that
// they are current even where m_ReportInfo is an older copy.
void CResultTabGrid::FillConditions()
{
    LoadFields();
    QuickSetText(m_posTitle.col, m_posTitle.row, m_ReportInfo.m_sReportTitle);
    QuickSetText(m_posMethod.col, m_posMethod.row, m_ReportInfo.m_sMethodTitle);
    if (const CVantoraDoc* doc = GetDocument()) {
        QuickSetText(m_posAuxField.col, m_posAuxField.row, doc->m_ReportInfo.m_sAuxField);
        QuickSetText(m_posNoOfRep.col, m_posNoOfRep.row, doc->m_ReportInfo.m_sNoOfRep);
    }
}

bool CResultTabGrid::IsEditableField(int col, long row) const
{
    // The joined remarks are known by their first cell alone: with the base position (0, 51) is
    // editable and (0, 52) is not.
    return col == m_posRemarks.col && row == m_posRemarks.row;
}

int CResultTabGrid::PrintForm(QPainter* dc)
{
    if (!dc)
        return 0;
    const CPageSetup& margins = Settings().m_PageSetup_Result;
    // The margins must be set before PrintInit, which lays out the pages with them.
    PrintSetOption(UG_PRINT_LEFTMARGIN, margins.m_nLeftMargin);
    PrintSetOption(UG_PRINT_TOPMARGIN, margins.m_nTopMargin);
    SetEditMode(false);
    const int pages = PrintInit(dc, 0, 0, kNumCols - 1, kNumRows - 1);
    if (pages > 0)
        PrintPage(dc, 1);
    // Reached with no page laid out as well, so the grey of the editable field comes back after a
    // failed print too.
    SetEditMode(true);
    return pages;
}

// ---- the project and the settings ----------------------------------------------

QSpectrum CResultTabGrid::HeadSpectrum(int nListId) const
{
    if (const CVantoraDoc* doc = GetDocument())
        if (const CPowerDataList* list = doc->GetList(nListId); list && !list->IsEmpty())
            return list->GetHead().m_Spectrum;
    // Callers get a spectrum in either case and can read its bands without asking whether the list
    // exists or holds anything.
    return QSpectrum(QSpectrum::TYPE_LEVEL, BandScale::FilterOf(m_ReportInfo.m_nFilter));
}

QString CResultTabGrid::LevelAText() const { return LevelAText(ExactRating()); }

QString CResultTabGrid::LevelAText(bool bExact) const { return CResultText::LevelA(Calc().m_dLWA, bExact); }

// Label, value and unit are fitted as one text, so the font chosen suits the whole line: a value
// of "85.2" is measured as the label followed by " 85.2 dB".
void CResultTabGrid::SetResultLine(const QString& sValue)
{
    // The field is narrower in some forms (ISO 3744 without its fourth band column):
    // the line takes the largest font that shows it whole.
    SetMarkupCell(m_posResult.col, m_posResult.row,
                  FormGrid::FittedResultLine(*this, m_posResult.col, m_posResult.row,
                                             LoadString(CResultTabGridStrings::IDS_LWA) + QChar(' ') + sValue
                                                 + QStringLiteral(" dB")),
                  UG_ALIGNLEFT | UG_ALIGNVCENTER);
}

// Needs m_nMarkupType, so it may be called only once OnSetup has added the type. By default it
// writes row 7, just below the result line.
void CResultTabGrid::SetTotalRemark(long nRow)
{
    const CVantoraDoc* doc = GetDocument();
    const QString sRemark = doc ? CResultGaps(*doc).TotalRemark() : QString();
    const int col = m_posResult.col;
    // Measured in the markup type it is drawn with, in the largest font that shows it whole.
    QuickSetCellType(col, nRow, m_nMarkupType);
    // An empty remark skips the fitting but is still written, which clears the remark of an
    // earlier fill.
    const QString sLine = sRemark.isEmpty() ? QString() : FormGrid::FittedLine(*this, col, nRow, sRemark, 400, 12, 8);
    SetMarkupCell(col, nRow, sLine, UG_ALIGNLEFT | UG_ALIGNVCENTER);
}
