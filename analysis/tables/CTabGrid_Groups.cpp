// The column groups of the level and reverberation tables: building, filling, selecting
// and editing them.
#include <algorithm>
#include <QLocale>
#include "analysis/tables/CTabGrid.h"

#include "analysis/model/document/CPowerDataList.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/tables/CValueCellRules.h"
#include "analysis/tables/ITabGridHost.h"
#include "analysis/tables/TableStrings.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/grid/CUGEdit.h"
#include "platform/meastool/QSpectrum.h"

namespace {
// A measurement takes a block of neighbouring columns, described by a GroupLayout: a function from
// group number to first column, the way back to the list position, and a width. One narrow closing
// column stands behind the last group. Building starts with BeginGroupColumns; borders are drawn
// at once or deferred, and m_nBorderedTo, m_nBorderedLower and m_nBorderedSum remember what has
// been done. An entry runs from VerifyGroupKey through ChangeGroupCell to CommitGroupEdit, which
// hands titles and values to the host. Selecting a heading fills m_arrSelGroups, which the
// commands on selected groups read.
constexpr short kTabGridGroupsHeadingAlign = UG_ALIGNCENTER | UG_ALIGNVCENTER;
} // namespace

// Leaves the cell's value alone. ClearSelectedCells calls ClearCell for the editable cells of the
// block.
void CTabGrid::ClearCell(int, long, bool) {}

// Index 0 is the head with the averages, so measurements start at 1. The result is null without a
// host or list, for a negative index and for one the list cannot find.
const QPowerData* CTabGrid::ListElement(int k) const
{
    ITabGridHost* host = GetHost();
    const CPowerDataList* list = host ? host->GetList() : nullptr;
    if (!list || k < 0)
        return nullptr;
    const CPowerDataList::POSITION pos = list->FindIndex(k);
    return pos ? list->Find(pos) : nullptr;
}

bool CTabGrid::IsGroupTitleCell(int col, long row, const GroupLayout& layout) const
{
    if (row != 0 || col < FIXED_COLS || col >= GetNumberCols() - 1)
        return false;
    // The way to the list position and back gives the group's first column, so just that column
    // matches. If group 2 covers columns 8 to 11, column 9 maps to 2 and back to 8, and is no
    // title cell.
    return layout.column(layout.toListPos(col)) == col;
}

// Hands out the edited cell and its text once, and ends the pending edit. The three outputs are
// written only when the result is true.
bool CTabGrid::TakeChangedEdit(int* col, long* row, QString* text)
{
    // The flag goes down before the first return. If a message box of the commit takes the focus,
    // CommitPendingEdit then finds nothing left to store.
    m_bEdited = false;
    const int c = m_nEditCol;
    const long r = m_nEditRow;
    if (!GetHost() || c < 0 || r < 0 || c >= GetNumberCols() || r >= GetNumberRows())
        return false;
    // Nothing typed that changed the cell: nothing to store.
    const bool changed = EditChangedText();
    // These are reset after EditChangedText, which reads the cell they name.
    m_nEditCol = -1;
    m_nEditRow = -1;
    if (!changed)
        return false;
    *col = c;
    *row = r;
    *text = QuickGetText(c, r);
    return true;
}

void CTabGrid::StoreTitle(int col, long row, const QString& text)
{
    // The label text is kept equal to the cell text, as SetGroupHeadings sets both.
    QuickSetLabelText(col, row, text);
    if (ITabGridHost* host = GetHost())
        host->SetMeasTitle(col, text);
}

// Sets the status through the first column of each selected group and recalculates once after the
// last. With no group selected the loop does nothing, but the selection still ends and the
// recalculation still runs.
void CTabGrid::IncludeSelectedGroups(int nStatus, GroupColumnFn groupColumn)
{
    // A copy, so the loop does not depend on m_arrSelGroups once the selection has ended.
    QList<int> groups;
    if (SyncGroupSelection())
        groups = m_arrSelGroups;
    // The inclusion ends the group selection.
    EndGroupSelection();
    ClearSelections();
    ITabGridHost* host = GetHost();
    CVantoraDoc* doc = GetDoc();
    if (!host || !doc)
        return;
    for (auto it = groups.crbegin(); it != groups.crend(); ++it)
        host->SetMeasStatus(groupColumn(*it), BYTE(nStatus));
    doc->Recalc(CVantoraDoc::HINT_ALL);
}

// Keeps the selection while the new column lies in one of the selected groups. With groups at
// columns 4 and 8 and a width of 4, column 9 keeps it and column 12 ends it.
void CTabGrid::EndGroupSelectionOutside(int newcol, GroupColumnFn groupColumn, int width)
{
    if (m_arrSelGroups.isEmpty())
        return;
    bool inside = false;
    for (int k : m_arrSelGroups) {
        const int c = groupColumn(k);
        inside = inside || (newcol >= c && newcol < c + width);
    }
    if (!inside)
        EndGroupSelection();
}

void CTabGrid::SetLegendRow(const QString& text)
{
    // The legend takes the row right below m_nLastRow.
    const long legendRow = m_nLastRow + 1;
    QuickSetCellTypeEx(0, legendRow, UGCT_NORMALMULTILINE);
    QuickSetAlignment(0, legendRow, UG_ALIGNLEFT);
    QuickSetText(0, legendRow, text);
}

// Writes the title into row 0 of the first column and the headings into row 1 from column c on.
// The headings array must hold at least count entries.
void CTabGrid::SetGroupHeadings(int c, const QString& title, const QString* headings, int count)
{
    QuickSetText(c, 0, title);
    QuickSetLabelText(c, 0, title);
    QuickSetCellType(c, 0, m_nNoteType);
    // The title must not be read-only: ClearGroupCell passes over read-only cells and could not
    // empty it.
    QuickSetReadOnly(c, 0, 0);
    QuickSetFont(c, 0, m_nFontTitle);
    QuickSetAlignment(c, 0, UG_ALIGNLEFT | UG_ALIGNVCENTER);
    for (int i = 0; i < count; ++i) {
        QuickSetText(c + i, 1, headings[i]);
        QuickSetFont(c + i, 1, m_nFontHeading);
        QuickSetAlignment(c + i, 1, kTabGridGroupsHeadingAlign);
    }
}

// Colours the group from the title down to the sum row. Null data counts as not excluded and gives
// white, and the columns are cut off at the table's edge.
void CTabGrid::SetGroupBackColor(const QPowerData* data, int c, int width)
{
    const QColor back = data && data->m_Spectrum.IsExcluded() ? ExcludedColor() : QColor(Qt::white);
    for (int col = c; col < c + width && col < GetNumberCols(); ++col)
        for (long row = 0; row <= SumRow(); ++row)
            QuickSetBackColor(col, row, back);
}

// Fills columns 1 to 3 with the average, its deviation and the count from the list's head. An
// empty list leaves the cells untouched and gives null; otherwise the pointer refers to the head
// element inside the list.
const QSpectrum* CTabGrid::WriteListAverages(const CPowerDataList& list, int decimals)
{
    if (list.IsEmpty())
        return nullptr;
    const QSpectrum& head = list.GetHead().m_Spectrum;
    // The head holds the averages, so a list of one element has no measurement yet and its cells
    // are blanked.
    const bool measured = list.GetCount() > 1;
    for (int band = GetFirstBand(); band <= GetLastBand(); ++band) {
        const int row = BandRow(band);
        const bool value = measured && head.HasValue(band);
        QuickSetText(1, row, value ? ShownText(head.GetSpecLineStr(band, decimals)) : QString());
        QuickSetText(2, row, value ? ShownText(head.GetSDStr(band, 2)) : QString());
        QuickSetText(3, row, value ? ShownText(head.GetAvrCntStr(band)) : QString());
    }
    return &head;
}

void CTabGrid::SelectByTopHeading(int col, int groupLastCol, GroupColumnFn groupColumn)
{
    EndGroupSelection();
    const long lastRow = GetNumberRows() - 1;
    if (col > 1) {
        SelectRange(col, 0, groupLastCol, lastRow);
        m_bGroupSel = true;
        // The groups are read back from the grid's selection, not derived from col. A group counts
        // when its first column is selected in both the top and the last row.
        for (int k = 1; k <= m_nGroups; ++k) {
            const int c = groupColumn(k);
            if (IsSelected(c, 0) && IsSelected(c, lastRow))
                m_arrSelGroups.append(k);
        }
    } else if (col == 1) {
        // The averages block is marked as a group selection, but no group number is listed, since
        // it is no measurement.
        SelectRange(1, 0, 3, lastRow);
        m_bGroupSel = true;
    } else {
        SelectRange(0, 0, 0, GetNumberRows() - 22);
    }
    RedrawAll();
}

// Null means the cell takes no value: CommitGroupEdit then stores nothing there, and
// ClearGroupCell clears nothing but titles.
const CValueCellRules* CTabGrid::ValueCellRules(int, long) const { return nullptr; }

CTabGrid::ColumnSwitches CTabGrid::ShownColumnKinds()
{
    ColumnSwitches s;
    if (IAppContext* app = GetAppContext()) {
        s.status = app->GetSettings().m_bShowColSatus;
        s.averages = app->GetSettings().m_bShowColNumOfAvg;
        s.correction = app->GetSettings().m_bShowColCorrection;
    }
    return s;
}

// withCorrection is for groups that have a correction column; AddMeasurement passes false for
// groups three columns wide.
void CTabGrid::ShowSwitchedColumns(bool withCorrection)
{
    const ColumnSwitches s = ShownColumnKinds();
    if (withCorrection)
        ShowColumns(COL_CORRECTION, !s.correction);
    ShowColumns(COL_AVERAGES, !s.averages);
    ShowColumns(COL_STATUS, !s.status);
}

// The spectrum's text for a missing value becomes an empty cell.
QString CTabGrid::ShownText(const QString& text) { return text == QSpectrum::NoValueText() ? QString() : text; }

// Raising m_bEdited is what makes ChangeGroupCell and CommitPendingEdit take up the entry later.
int CTabGrid::VerifyGroupKey(int, long, CUGEdit*, unsigned int)
{
    // Every key goes in, in a title as in a value cell: a key dropped on the way would
    // turn what was typed into another number ("1e3" into 13). The commit reads the
    // whole text.
    m_bEdited = true;
    return 1;
}

void CTabGrid::ChangeGroupCell(int newcol, long newrow, const GroupLayout& layout)
{
    if (m_bEdited) {
        // The cell entered shows its text completed; a text the commit would refuse
        // stays as it is, since it shows a value the measurement holds.
        if (const CValueCellRules* rules = ValueCellRules(newcol, newrow))
            QuickSetText(newcol, newrow, rules->Complete(QuickGetText(newcol, newrow), m_cDecimal));
        // The commit works on m_nEditCol and m_nEditRow, the cell that was edited, and not on
        // newcol and newrow.
        CommitGroupEdit(layout);
    }
    // Leaving the selected groups ends the group selection.
    EndGroupSelectionOutside(newcol, layout.column, layout.width);
}

// A title goes to the host as typed, while a value is first read by the rules of its cell. An
// entry equal to the text before the edit stores nothing, so a rounded display does not overwrite
// the more exact value behind it.
void CTabGrid::CommitGroupEdit(const GroupLayout& layout)
{
    int col = 0;
    long row = 0;
    QString text;
    if (!TakeChangedEdit(&col, &row, &text))
        return;
    if (IsGroupTitleCell(col, row, layout)) {
        StoreTitle(col, row, text);
        return;
    }
    const CValueCellRules* rules = ValueCellRules(col, row);
    if (!rules)
        return;
    const ValueLimits::TypedValue typed = rules->Read(text);
    if (typed.Refused()) {
        // Emptying the cell would erase the measured value on a typo: the entry is
        // refused with its reason, and the cell shows what the band holds.
        QuickSetText(col, row, m_sEditStartText);
        AfxMessageBox(rules->Refusal(text, typed), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // An entry that is neither refused nor a value blanks the cell and stores NO_VALUE for the
    // band.
    const bool value = typed.kind == ValueLimits::TypedValue::Value;
    QuickSetText(col, row, value ? rules->Format(typed.value, m_cDecimal) : QString());
    // The host needs no check here, because TakeChangedEdit gives false without one.
    GetHost()->SetMeasValue(col, value ? typed.value : NO_VALUE, RowBand(row), true, true);
}

// Clears a title or a value through the host and writes nothing into the grid itself. With bRecalc
// false, a caller that clears many cells can recalculate once at the end.
void CTabGrid::ClearGroupCell(int col, long row, bool bRecalc, const GroupLayout& layout)
{
    ITabGridHost* host = GetHost();
    if (!host || col < 0 || row < 0 || col >= GetNumberCols() || row >= GetNumberRows())
        return;
    CUGCell cell;
    GetCellIndirect(col, row, &cell);
    if (cell.GetReadOnly())
        return;
    if (IsGroupTitleCell(col, row, layout))
        host->SetMeasTitle(col, QString());
    else if (ValueCellRules(col, row))
        host->SetMeasValue(col, NO_VALUE, RowBand(row), false, bRecalc);
}

void CTabGrid::SelectGroupByTopHeading(int col, int updn, const GroupLayout& layout)
{
    if (updn || col < 0 || col >= GetNumberCols())
        return;
    // col is taken as the group's first column: column 8 with a width of 4 selects columns 8 to
    // 11.
    SelectByTopHeading(col, col + layout.width - 1, layout.column);
}

// Sets up the columns of the group after the m_nGroups existing ones and returns its first column.
// m_nGroups is not raised here, so a second call without raising it would write to the same group
// again.
int CTabGrid::BeginGroupColumns(const QString& title, const QString* headings, const GroupLayout& layout)
{
    const int g = m_nGroups;
    const int c = layout.column(g + 1);
    const int w = layout.width;
    // One more column than the group needs, for the closing column: a group at column 4 with a
    // width of 4 needs 9 columns, 4 to 7 and the closing column 8.
    if (GetNumberCols() < c + w + 1)
        SetNumberCols(c + w + 1, 0);
    // JoinGroupTitles stretches the last title over the closing column, where the new group now
    // starts. The title is therefore joined again over its own columns, for example 4 to 7 instead
    // of 4 to 8.
    if (g >= 1) {
        const int prev = layout.column(g);
        JoinCells(prev, 0, prev + w - 1, 0);
        JoinCells(prev, -1, prev + w - 1, -1);
    }
    SetGroupHeadings(c, title, headings, w);
    JoinCells(c, 0, c + w - 1, 0);
    JoinCells(c, -1, c + w - 1, -1);
    return c;
}

void CTabGrid::SetValueCells(int col, long lastRow, long param)
{
    // Rows 0 and 1 hold the title and the headings, so values start at row 2.
    for (long row = 2; row <= lastRow; ++row) {
        QuickSetReadOnly(col, row, 0);
        QuickSetParam(col, row, param);
    }
}

void CTabGrid::SetGroupBorders(GroupColumnFn groupColumn)
{
    const int closing = GetNumberCols() - 1;
    const long lowerRow = BandRow(GetLowerBand());
    // A table grown by a group keeps the borders of the columns before the new one, so
    // adding n measurements stays linear; a first group, a narrower table or other band
    // rows redraw every column.
    int fromCol = FIXED_COLS;
    // Growing from two to three groups of width 4, the first at column 4, moves the closing column
    // from 12 to 16. Group 3 starts at 12, so columns 12 to 16 are drawn and 4 to 11 are kept.
    if (m_nGroups > 1 && lowerRow == m_nBorderedLower && SumRow() == m_nBorderedSum && m_nBorderedTo <= closing)
        fromCol = std::max(int(FIXED_COLS), std::min(groupColumn(m_nGroups), m_nBorderedTo));
    for (int col = fromCol; col <= closing; ++col)
        for (long row = 0; row <= SumRow(); ++row)
            QuickSetBorder(col, row, UG_BDR_LTHIN);
    // This pass comes second because it replaces the plain left border with one that also has a
    // top line. The closing column is left out.
    for (int col = fromCol; col < closing; ++col)
        for (long row : {0L, 1L, 2L, long(SumRow()), lowerRow})
            QuickSetBorder(col, row, UG_BDR_LTHIN | UG_BDR_TTHIN);
    // The title before the new group no longer closes the table.
    if (m_nGroups > 1 && groupColumn(m_nGroups - 1) < fromCol)
        QuickSetBorder(groupColumn(m_nGroups - 1), 0, UG_BDR_LTHIN | UG_BDR_TTHIN);
    QuickSetBorder(0, m_nLastRow, UG_BDR_TTHIN);
    if (m_nGroups > 0)
        QuickSetBorder(groupColumn(m_nGroups), 0, UG_BDR_LTHIN | UG_BDR_TTHIN | UG_BDR_RTHIN);
    // Recorded last, since the test above compares with the state of the previous call.
    m_nBorderedTo = closing;
    m_nBorderedLower = lowerRow;
    m_nBorderedSum = SumRow();
}

// Hands the column ranges of the groups to the model for later and draws just the closing column
// now.
void CTabGrid::DeferGroupColumns(const GroupLayout& layout)
{
    const int closing = GetNumberCols() - 1;
    // The end is limited to the column before the closing one: a group at 4 with a width of 4 and
    // closing column 8 covers 4 to 7.
    for (int k = 1; k <= m_nGroups; ++k)
        GetModel().DeferColumns(layout.column(k), std::min(layout.column(k) + layout.width, closing) - 1);
    for (long row = 0; row <= SumRow(); ++row)
        QuickSetBorder(closing, row, UG_BDR_LTHIN);
    // Recorded as if drawn, so that SetGroupBorders can start at the next new group. The borders
    // of the deferred groups come from SetGroupCellBorders.
    if (m_nGroups > 0) {
        m_nBorderedTo = closing;
        m_nBorderedLower = BandRow(GetLowerBand());
        m_nBorderedSum = SumRow();
    }
}

void CTabGrid::SetGroupCellBorders(int c, int width)
{
    // The recorded row is used if there is one; a negative value means none was recorded.
    const long lowerRow = m_nBorderedLower >= 0 ? m_nBorderedLower : BandRow(GetLowerBand());
    for (int col = c; col < c + width && col < GetNumberCols() - 1; ++col) {
        for (long row = 0; row <= SumRow(); ++row)
            QuickSetBorder(col, row, UG_BDR_LTHIN);
        for (long row : {0L, 1L, 2L, long(SumRow()), lowerRow})
            QuickSetBorder(col, row, UG_BDR_LTHIN | UG_BDR_TTHIN);
    }
}

bool CTabGrid::RebuildGroups(CPowerDataList*) { return false; }

// Call this when the number of columns is final, because all three steps derive from it.
void CTabGrid::FinishGroupColumns()
{
    SetColWidth(GetNumberCols() - 1, 1);
    JoinLegendRows(GetNumberCols() - 2);
    UpdateLastNavCol();
}

void CTabGrid::JoinGroupTitles(const GroupLayout& layout)
{
    const int closing = GetNumberCols() - 1;
    JoinLegendRows(closing);
    for (int g = 1; g <= m_nGroups; ++g) {
        const int c = layout.column(g);
        // The last title also spans the closing column and carries the table's right border; the
        // others end with their own group.
        const int end = g == m_nGroups ? closing : c + layout.width - 1;
        JoinCells(c, 0, end, 0);
        JoinCells(c, -1, end, -1);
        if (g == m_nGroups) {
            QuickSetBorder(c, 0, UG_BDR_LTHIN | UG_BDR_TTHIN | UG_BDR_RTHIN);
            QuickSetBorder(closing, 0, UG_BDR_LTHIN);
        }
    }
    SetColWidth(closing, 1);
}

// Writes value, status and average count into columns c to c + 2. Bands without a value are
// blanked, so texts from an earlier filling do not remain.
void CTabGrid::WriteGroupBands(const QSpectrum& spectrum, int c, int decimals)
{
    // The texts of GetSpecLineStr, with the user's decimal point looked up once.
    const QString point = QLocale().decimalPoint();
    for (int band = GetFirstBand(); band <= GetLastBand(); ++band) {
        const int row = BandRow(band);
        const bool value = spectrum.HasValue(band);
        QuickSetText(c, row,
                     value ? ShownText(QSpectrum::FloatToString(spectrum.GetSpecLine(band), decimals, point)) : QString());
        QuickSetText(c + 1, row, value ? GetStatusText(spectrum, band) : QString());
        QuickSetText(c + 2, row, value ? ShownText(spectrum.GetAvrCntStr(band)) : QString());
        // A band marked as a manual input shows its status also without a value.
        if (spectrum.GetMeasStatus(band) == (QSpectrum::MS_MANUAL | QSpectrum::MS_MARKED))
            QuickSetText(c + 1, row, GetStatusText(spectrum, band));
    }
}

// Sets the width of one kind of column in each group: first column 5 and step 4 give 5, 9, 13 and
// so on, short of the closing column. The step must be positive or the loop would not end.
void CTabGrid::SetColumnKindWidth(int firstCol, int step, int width)
{
    for (int col = firstCol; col < GetNumberCols() - 1; col += step)
        SetColWidth(col, width);
    // The last navigable column is found anew, since a width of 0 hides columns.
    UpdateLastNavCol();
    RedrawAll();
    viewport()->repaint();
}
