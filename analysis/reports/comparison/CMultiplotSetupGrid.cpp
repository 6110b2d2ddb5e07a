/*
 * Shows the line and colour choices of the curves and lets the user step through them with spin
 * buttons. LoadSettings writes the arrays into the cells, a click passes from OnLClicked to
 * OnCellTypeNotify, which changes only the cell, and StoreSettings brings the result back into the
 * arrays. Until that last call the arrays hold the old choices. The line type decides which array
 * the first column shows, so it must be set before the cells are loaded and still be the same when
 * they are stored.
 */
#include "analysis/reports/comparison/CMultiplotSetupGrid.h"

#include "analysis/reports/comparison/CMultiplotLinePicture.h"
#include "analysis/reports/comparison/CMultiplotStrings.h"
#include "platform/framework/strings/CStringTable.h"

// The texts are registered here because OnSetup loads the headings from the string table. The
// titles start as "#1" to "#10" and stay so until the owner replaces them.
CMultiplotSetupGrid::CMultiplotSetupGrid(QWidget* parent) : CUGCtrl(parent)
{
    CMultiplotStrings::Register();
    for (int k = 0; k < kCurves; ++k)
        m_aLineTitle[k] = QStringLiteral("#%1").arg(k + 1);
}

const std::array<int, CMultiplotSetupGrid::kCurves>& CMultiplotSetupGrid::LineArray() const
{
    return m_nMultiplotLineType == 1 ? m_aLineStyle : m_aLineSize;
}

// The default cell is made read-only and left-aligned first, so cells without settings of their
// own follow it. The spin type must be added before LoadSettings, which gives its id to the cells.
void CMultiplotSetupGrid::OnSetup()
{
    CUGCell cell;
    GetGridDefault(&cell);
    cell.SetReadOnly(1);
    cell.SetAlignment(UG_ALIGNLEFT | UG_ALIGNVCENTER);
    SetGridDefault(&cell);
    SetDefFont(AddFont(QStringLiteral("Arial"), 15, 400));
    m_nFontHeading = AddFont(QStringLiteral("Arial"), 15, 600);
    SetTH_Height(0);
    SetSH_Width(0);
    SetGridLines(0);
    EnableCellOverLap(0);
    SetUserSizingMode(0);
    m_nSpinType = AddCellType(&m_spin);

    SetNumberCols(5, 0);
    // Ten curves need 21 rows: the heading in row 0, the curves in rows 1, 3 and so on to 19, and
    // a spacer below each, the last in row 20.
    SetNumberRows(2 * kCurves + 1, 0);
    const int widths[] = {90, 10, 90, 10, 367};
    for (int col = 0; col < 5; ++col)
        SetColWidth(col, widths[col]);
    const struct {
        int col;
        UINT id;
    } headings[] = {{kLineCol, CMultiplotStrings::IDS_LINE_STYLE},
                    {kColorCol, CMultiplotStrings::IDS_LINE_COLOR},
                    {kTitleCol, CMultiplotStrings::IDS_LINE_TITLE}};
    for (const auto& h : headings) {
        QuickSetText(h.col, 0, LoadString(h.id));
        QuickSetFont(h.col, 0, m_nFontHeading);
    }
    LoadSettings();
}

void CMultiplotSetupGrid::LoadSettings()
{
    for (int k = 0; k < kCurves; ++k) {
        const long row = CurveRow(k);
        QuickSetCellType(kColorCol, row, m_nSpinType);
        // The cell keeps the colour itself, not its index; StoreSettings and the spin buttons find
        // the index again through ColorIndex.
        QuickSetBackColor(kColorCol, row, CMultiplotLinePicture::Color(m_aLineColor[k]));
        QuickSetText(kTitleCol, row, m_aLineTitle[k]);
    }
    ShowLineSettings();
}

// The number keeps the index behind the picture and the param keeps its kind, so that
// StoreSettings can read back a choice that is visible only as a picture.
void CMultiplotSetupGrid::SetLineCell(int k, int nIndex)
{
    const long row = CurveRow(k);
    const int kind = m_nMultiplotLineType == 1 ? CMultiplotLinePicture::Pattern : CMultiplotLinePicture::Thickness;
    CUGCell cell;
    GetCell(kLineCol, row, &cell);
    cell.SetBitmap(CMultiplotLinePicture::Picture(kind, nIndex));
    cell.SetNumber(nIndex);
    cell.SetNumberDecimals(0);
    cell.SetParam(kind == CMultiplotLinePicture::Pattern ? kParamPattern : kParamThickness);
    cell.SetCellType(m_nSpinType);
    SetCell(kLineCol, row, &cell);
}

void CMultiplotSetupGrid::ShowLineSettings()
{
    for (int k = 0; k < kCurves; ++k) {
        const long spacer = CurveRow(k) + 1;
        SetRowHeight(spacer, 5);
        JoinCells(0, spacer, 3, spacer);
        SetLineCell(k, LineArray()[k]);
    }
    RedrawAll();
    viewport()->repaint();
}

void CMultiplotSetupGrid::StoreSettings()
{
    const long kind = m_nMultiplotLineType == 1 ? kParamPattern : kParamThickness;
    std::array<int, kCurves>& line = m_nMultiplotLineType == 1 ? m_aLineStyle : m_aLineSize;
    for (int k = 0; k < kCurves; ++k) {
        const long row = CurveRow(k);
        CUGCell cell;
        GetCellIndirect(kLineCol, row, &cell);
        // A sample of the other kind leaves the value as it is.
        if (cell.GetParam() == kind)
            line[k] = int(cell.GetNumber());
        GetCellIndirect(kColorCol, row, &cell);
        // A background that is not in the palette gives a negative index, and the curve then keeps
        // its former colour.
        const int color = CMultiplotLinePicture::ColorIndex(cell.GetBackColor());
        if (color >= 0)
            m_aLineColor[k] = color;
    }
}

int CMultiplotSetupGrid::OnCellTypeNotify(long, int col, long row, long msg, long)
{
    if (msg != CMultiplotSpinType::kSpinUp && msg != CMultiplotSpinType::kSpinDown)
        return 1;
    if (row < 1 || row % 2 == 0 || row >= GetNumberRows())
        return 1;
    const int step = msg == CMultiplotSpinType::kSpinUp ? 1 : -1;
    CUGCell cell;
    GetCellIndirect(col, row, &cell);
    if (col == kColorCol) {
        // An unknown colour counts as index 0, so a step up from it leads to index 1.
        const int index = std::max(0, CMultiplotLinePicture::ColorIndex(cell.GetBackColor()));
        // Adding kNumColors keeps the left side of % from going negative: index 0 with step -1
        // gives kNumColors - 1, the last colour.
        const int next = (index + step + CMultiplotLinePicture::kNumColors) % CMultiplotLinePicture::kNumColors;
        QuickSetBackColor(col, row, CMultiplotLinePicture::Color(next));
    } else if (col == kLineCol) {
        int next = int(cell.GetNumber()) + step;
        if (next > CMultiplotLinePicture::kNumIndexes - 1)
            next = 0;
        if (next < 0)
            next = CMultiplotLinePicture::kNumIndexes - 1;
        // Reverses CurveRow: row 7 gives (7 - 1) / 2 = 3, the fourth curve.
        SetLineCell(int(row - 1) / 2, next);
    }
    RedrawCell(col, row);
    return 1;
}

void CMultiplotSetupGrid::OnLClicked(int col, long row, int updn, QRect* rect, QPoint* point, int)
{
    if (updn || !rect || !point || (col != kLineCol && col != kColorCol))
        return;
    // HitTest gives 0 beside the arrows, so a click on the sample or colour itself changes
    // nothing.
    if (const int msg = CMultiplotSpinType::HitTest(*rect, *point))
        OnCellTypeNotify(m_nSpinType, col, row, msg, 0);
}
