// The comparison report's sheet, its fields and the graph field.
#include "analysis/reports/comparison/CMultiplotReportGrid.h"

#include <QDir>

#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/reports/CFormGridSupport.h"
#include "analysis/reports/testreport/CReportGraph.h"

namespace {
constexpr short kCentered = UG_ALIGNCENTER | UG_ALIGNVCENTER;
} // namespace

CMultiplotReportGrid::CMultiplotReportGrid(QWidget* parent) : CReportGrid(parent) {}

CMultiplotReportGrid::~CMultiplotReportGrid() = default;

// Without a document the field starts where it does for levels, at row 32.
long CMultiplotReportGrid::GetPlotRow() const
{
    const CVantoraDoc* doc = GetDocument();
    return doc && doc->m_nGraphType == 1 ? kPlotRowTimes : kPlotRow;
}

void CMultiplotReportGrid::OnSetup()
{
    BeginSetup({kNumCols, kSheetRows, kColWidth, kRowHeight, kEdgeCol, kBottomRow});
    // The title is joined over these two rows, so its field is 30 + 10 = 40 high.
    SetRowHeight(0, 30);
    SetRowHeight(1, 10);

    JoinFields();
    SetupHeader();
    SetBorders();
    SetEditMode(true);
    for (int col : {kCaptionCol, kTextCol}) {
        QuickSetCellTypeEx(col, kFieldRow, UGCT_NORMALMULTILINE);
        QuickSetAlignment(col, kFieldRow, UG_ALIGNLEFT | UG_ALIGNTOP);
        SetCellReadOnly(col, kFieldRow, false);
    }

    // The thin rows between the legend rows first: the graph range lies below them.
    for (int k = 0; k < kLegendRows; ++k)
        SetRowHeight(LegendRow(k) + 1, 2);
    // The type number has to exist before SetGraphFile runs, which assigns it to the graph field.
    m_nPictureType = AddCellType(&m_picture);
    SetGraphFile();
    m_nTitleFont = AddFont(QStringLiteral("Arial"), 19, 700);
    QuickSetFont(m_posTitle.col, m_posTitle.row, m_nTitleFont);
    FillLegend();
}

void CMultiplotReportGrid::InitFieldPositions()
{
    m_posTitle = {0, 0};
    // Positions are given as row, then column, the reverse of the cell calls. SetGraphFile sets
    // this one again with the top row of the current graph type.
    m_posGraph = {kPlotRow, kPlotCol};
    m_posBottom = {kBottomRow, 0};
}

void CMultiplotReportGrid::JoinFields()
{
    // The title spans rows 0 and 1; the line under it is row 2.
    JoinCells(0, 0, kLastCol, 1);
    JoinCells(0, 2, kLastCol, 2);
    // The arguments are start column and row, then end column and row. The caption ends just
    // before the text begins, at column 7.
    JoinCells(kCaptionCol, kFieldRow, kTextCol - 1, kFieldEndRow);
    JoinCells(kTextCol, kFieldRow, kLastCol, kFieldEndRow);
    JoinCells(0, kBottomRow, kEdgeCol, kBottomRow);
}

void CMultiplotReportGrid::SetBorders()
{
    // The left line of the edge column serves as the right side of the frame.
    for (long row = 0; row < kBottomRow; ++row) {
        QuickSetBorder(0, row, UG_BDR_LTHIN);
        QuickSetBorder(kEdgeCol, row, UG_BDR_LTHIN);
    }
    // Top lines above the title, above row 2 and above the bottom row. The left flag is given
    // again because the loop stops before the bottom row, which needs its left line too.
    for (long row : {0L, 2L, kBottomRow})
        QuickSetBorder(0, row, UG_BDR_LTHIN | UG_BDR_TTHIN);
}

void CMultiplotReportGrid::SetupHeader()
{
    LoadFields();
    SetTextCell(0, 0, m_ReportInfo.m_sReportTitle, kCentered);
}

void CMultiplotReportGrid::SetDescription(const QString& s) { QuickSetText(kCaptionCol, kFieldRow, s); }
void CMultiplotReportGrid::SetDescriptionText(const QString& s) { QuickSetText(kTextCol, kFieldRow, s); }
QString CMultiplotReportGrid::GetDescription() const { return QuickGetText(kCaptionCol, kFieldRow); }
QString CMultiplotReportGrid::GetDescriptionText() const { return QuickGetText(kTextCol, kFieldRow); }

void CMultiplotReportGrid::LoadFields()
{
    const CReportInfo& ri = ProjectInfo();
    SetDescription(ri.m_sDescription);
    SetDescriptionText(ri.m_sDescriptionText);
}

// Counterpart of LoadFields. RefreshComparison loads the fields from the project again, so typed
// text has to be stored here before a refresh or it is replaced.
void CMultiplotReportGrid::StoreFields()
{
    CReportInfo& ri = *EditProjectInfo();
    ri.m_sDescription = GetDescription();
    ri.m_sDescriptionText = GetDescriptionText();
}

bool CMultiplotReportGrid::IsEditableField(int col, long row) const
{
    // Only the start cell of each joined field counts. A cell inside a field has to be mapped to
    // that start first, as Copy does.
    return row == kFieldRow && (col == kCaptionCol || col == kTextCol);
}

void CMultiplotReportGrid::SetEditMode(bool bEdit)
{
    SetFieldColor(kCaptionCol, kFieldRow, bEdit);
    SetFieldColor(kTextCol, kFieldRow, bEdit);
}

int CMultiplotReportGrid::Paste() { return PasteAndStore(); }

// Clearing begins at row 32 for both graph types. When a project changes from levels to
// reverberation times, the field starts at row 38, and rows 32 to 37 would otherwise keep parts of
// the old one.
void CMultiplotReportGrid::SetGraphFile()
{
    // A changed graph type leaves nothing of the other field behind.
    for (long row = kPlotRow; row <= kPlotEndRow; ++row)
        for (int col = 1; col <= kLastCol; ++col)
            DeleteCell(col, row);
    // A path already set is kept; the default file in the data directory is used only while there
    // is none.
    if (m_picture.GetPath().isEmpty())
        if (const IAppContext* app = GetAppContext())
            m_picture.SetPath(QDir(app->StartDataDir()).filePath(GraphFileName()));
    const long top = GetPlotRow();
    m_posGraph = {top, kPlotCol};
    JoinCells(kPlotCol, top, kPlotEndCol, kPlotEndRow);
    QuickSetCellType(kPlotCol, top, m_nPictureType);
    // Taken last, since the rectangle depends on the join and the row heights set before, and the
    // graph is sized to it.
    GetCellRect(kPlotCol, top, &m_rcGraph);
}

// The order matters: the field is placed first, because the graph window takes its size from it,
// and only then is the graph drawn and its file handed over. Without a document nothing is drawn
// and the result is false, but legend, fields and display are still refreshed.
bool CMultiplotReportGrid::RefreshComparison(CReportGraph& graph)
{
    SetGraphFile();
    graph.Graph().MoveWindow(GetGraphRange());
    const CVantoraDoc* doc = GetDocument();
    const bool written = doc && graph.RefreshComparison(*doc);
    // The field reads the new picture at its next paint.
    SetGraphFile(graph.GetGraphFile());
    FillLegend();
    LoadFields();
    RedrawAll();
    return written;
}
