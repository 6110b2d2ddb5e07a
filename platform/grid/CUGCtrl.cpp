/*
 * Turns Qt's paint, scroll, mouse, key, focus and timer events into operations on a grid model,
 * and reports them through the On... hooks whose default bodies stand at the end. Positions come
 * from a geometry object built from the model, the scroll position and the viewport size; the
 * scroll position counts columns and rows, not pixels. Clicks and movement keys meet in MoveTo,
 * which updates the selection blocks and then the current cell. One editor widget serves every
 * cell: StartEdit opens it over the current cell, PlaceEditor keeps it there as the grid scrolls,
 * and EditCtrlFinished closes it and stores the text. The flags m_editing and m_applyingScroll
 * stop calls that come back in through Qt's signals and focus changes from being handled twice.
 */
#include "platform/grid/CUGCtrl.h"

#include "platform/grid/CUGEdit.h"
#include "platform/grid/CUGKeyMap.h"
#include "platform/grid/CUGNavigator.h"
#include "platform/grid/CUGPainter.h"
#include "platform/framework/strings/CNumberText.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QHelpEvent>
#include <QTimerEvent>
#include <QToolTip>
#include <QWheelEvent>

namespace {
// Clipboard text longer than this is refused.
constexpr qsizetype kMaxClipboardChars = 4 * 1024 * 1024;

// Actions without a case of their own, such as a jump to either end, give SB_THUMBPOSITION, the
// same code scrollContentsBy falls back to when no action came first.
int ScrollCode(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINERIGHT;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINELEFT;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGERIGHT;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGELEFT;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return SB_THUMBPOSITION;
    }
}
} // namespace

CUGCtrl::CUGCtrl(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    // paintEvent fills the whole viewport itself, so Qt need not fill it beforehand.
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(false);
    // Qt emits actionTriggered before the bar's value changes, so the code stored here is ready
    // when scrollContentsBy runs for that change.
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { m_lastHAction = ScrollCode(action); });
    m_edit = new CUGEdit(this, viewport());
}

CUGCtrl::~CUGCtrl()
{
    // The editor goes first, while the grid it reports to is still whole.
    m_editing = false;
    // With m_editing already false, a loss of focus during the delete makes EditKillFocus return
    // at once instead of calling the hooks.
    delete m_edit;
    m_edit = nullptr;
}

int CUGCtrl::CreateGrid(unsigned long style, const QRect& rect, QWidget* parent, unsigned int id)
{
    if (parent)
        setParent(parent);
    setGeometry(rect);
    m_id = id;
    // OnSetup runs before RedrawAll, so the scroll ranges computed there already take in the
    // columns, rows and sizes it sets.
    OnSetup();
    RedrawAll();
    // Qt hides a widget when its parent is set, so a grid that is to be seen must be shown after
    // that step.
    if (style & WS_VISIBLE)
        show();
    return UG_SUCCESS;
}

CUGGridGeometry CUGCtrl::Geometry() const
{
    // Built anew at each call and kept nowhere, so it cannot fall behind a change of sizes or
    // scroll position.
    return CUGGridGeometry(m_model, m_leftCol, m_topRow, viewport()->size());
}

// ---- counts and sizes ----------------------------------------------------------

int CUGCtrl::SetNumberCols(int cols, int redraw)
{
    const int result = m_model.SetNumberCols(cols);
    // An edit in a column that is gone is cancelled; the cancel flag closes it whatever
    // OnEditFinish answers. Going from 10 columns to 5 cancels an edit in column 5, while one in
    // column 4 goes on.
    if (m_editing && m_editCol >= m_model.GetNumberCols())
        EditCtrlFinished(QString(), 1, 0, 0, 0);
    ScheduleScrollBarUpdate();
    if (redraw)
        viewport()->update();
    return result;
}

int CUGCtrl::SetNumberRows(long rows, int redraw)
{
    const int result = m_model.SetNumberRows(rows);
    // As for columns: the test follows the model's change, so it compares with the count the model
    // really took.
    if (m_editing && m_editRow >= m_model.GetNumberRows())
        EditCtrlFinished(QString(), 1, 0, 0, 0);
    ScheduleScrollBarUpdate();
    if (redraw)
        viewport()->update();
    return result;
}

void CUGCtrl::SetDefColWidth(int width)
{
    m_model.SetDefColWidth(width);
    ScheduleScrollBarUpdate();
}

void CUGCtrl::SetDefRowHeight(int height)
{
    m_model.SetDefRowHeight(height);
    ScheduleScrollBarUpdate();
}

int CUGCtrl::SetColWidth(int col, int width)
{
    // The update is only queued here and runs later from the event loop, so it sees the new width
    // although it is asked for before the model changes.
    ScheduleScrollBarUpdate();
    return m_model.SetColWidth(col, width);
}

int CUGCtrl::SetRowHeight(long row, int height)
{
    ScheduleScrollBarUpdate();
    return m_model.SetRowHeight(row, height);
}

int CUGCtrl::LockColumns(int numCols)
{
    ScheduleScrollBarUpdate();
    return m_model.LockColumns(numCols);
}

int CUGCtrl::LockRows(long numRows)
{
    ScheduleScrollBarUpdate();
    return m_model.LockRows(numRows);
}

// ---- cells ---------------------------------------------------------------------

QString CUGCtrl::QuickGetText(int col, long row) const
{
    const CUGCell* cell = m_model.PeekCell(col, row);
    return cell ? cell->GetText() : QString();
}

// Unlike the overload that returns the text, this one tells a cell that is not there from one with
// empty text; on UG_ERROR the caller's string is left as it was.
int CUGCtrl::QuickGetText(int col, long row, QString* text) const
{
    const CUGCell* cell = m_model.PeekCell(col, row);
    if (!cell || !text)
        return UG_ERROR;
    *text = cell->GetText();
    return UG_SUCCESS;
}

int CUGCtrl::QuickSetRange(int startCol, long startRow, int endCol, long endRow, CUGCell* cell)
{
    return m_model.SetRange(startCol, startRow, endCol, endRow, cell);
}

int CUGCtrl::JoinCells(int startCol, long startRow, int endCol, long endRow)
{
    return m_model.JoinCells(startCol, startRow, endCol, endRow);
}

// ---- current cell and selection ------------------------------------------------

int CUGCtrl::SetCurrentCell(int col, long row) { return m_model.SetCurrentCell(col, row); }

int CUGCtrl::GotoCell(int col, long row)
{
    // Out of range cells are refused before anything changes, so a failed call neither ends an
    // edit nor scrolls. SetCurrentCell, by contrast, goes straight to the model, without
    // scrolling, OnCellChange or a repaint.
    if (col < 0 || row < 0 || col >= GetNumberCols() || row >= GetNumberRows())
        return UG_ERROR;
    // Inside a joined field the target becomes the field's start cell, so the comparisons below
    // treat the whole field as one cell.
    m_model.GetJoinStartCell(&col, &row);
    if (m_editing && (col != m_editCol || row != m_editRow))
        EditCtrlFinished(m_edit->GetWindowText(), 0, 0, 0, 0);
    const int oldCol = GetCurrentCol();
    const long oldRow = GetCurrentRow();
    m_model.SetCurrentCell(col, row);
    EnsureVisible(col, row);
    // The hook runs after the model and the scroll position have changed, and not when the target
    // was already current.
    if (oldCol != col || oldRow != row)
        OnCellChange(oldCol, col, oldRow, row);
    viewport()->update();
    return UG_SUCCESS;
}

int CUGCtrl::SelectRange(int startCol, long startRow, int endCol, long endRow)
{
    const int result = m_model.SelectRange(startCol, startRow, endCol, endRow);
    viewport()->update();
    return result;
}

int CUGCtrl::ClearSelections()
{
    m_model.ClearSelections();
    viewport()->update();
    return UG_SUCCESS;
}

int CUGCtrl::IsSelected(int col, long row, int* blockNum) const
{
    return m_model.GetMultiSelect().IsSelected(col, row, blockNum) ? 1 : 0;
}

int CUGCtrl::EnumFirstSelected(int* col, long* row)
{
    // Without blocks the current cell counts as the whole selection: this call gives it and
    // EnumNextSelected then returns UG_ERROR, so a caller's loop runs once. An empty grid gives
    // UG_ERROR here too.
    if (m_model.GetMultiSelect().GetNumberBlocks() == 0) {
        *col = GetCurrentCol();
        *row = GetCurrentRow();
        return GetNumberCols() > 0 && GetNumberRows() > 0 ? UG_SUCCESS : UG_ERROR;
    }
    return m_model.GetMultiSelect().EnumFirstSelected(col, row);
}

int CUGCtrl::EnumNextSelected(int* col, long* row)
{
    if (m_model.GetMultiSelect().GetNumberBlocks() == 0)
        return UG_ERROR;
    return m_model.GetMultiSelect().EnumNextSelected(col, row);
}

// ---- positions and scrolling ---------------------------------------------------

int CUGCtrl::GetCellRect(int col, long row, QRect* rect) const
{
    if (!rect || !m_model.IsValidCell(col, row))
        return UG_ERROR;
    *rect = Geometry().CellRect(col, row);
    return UG_SUCCESS;
}

int CUGCtrl::GetCellFromPoint(int x, int y, int* col, long* row) const
{
    // Headings and the corner count as hits as well; UG_ERROR comes back only for a point in no
    // section.
    return Geometry().HitTest(QPoint(x, y), col, row) ? UG_SUCCESS : UG_ERROR;
}

int CUGCtrl::SetLeftCol(int col)
{
    SetScrollPosition(col, m_topRow);
    return UG_SUCCESS;
}

int CUGCtrl::SetTopRow(long row)
{
    SetScrollPosition(m_leftCol, row);
    return UG_SUCCESS;
}

void CUGCtrl::SetScrollPosition(int leftCol, long topRow)
{
    const CUGGridGeometry geometry = Geometry();
    // The locked columns never scroll, so their count is the lowest position. With 2 locked
    // columns and a maximum of 10, a request for 0 gives 2 and one for 15 gives 10. std::clamp
    // requires that the maximum is not below the locked count.
    m_leftCol = std::clamp(leftCol, m_model.GetLockedColumns(), geometry.MaxLeftCol());
    m_topRow = std::clamp(topRow, m_model.GetLockedRows(), geometry.MaxTopRow());
    // setValue calls scrollContentsBy before it returns; the flag makes that call do nothing,
    // otherwise OnHScroll would run for a move the user did not make with the bar.
    m_applyingScroll = true;
    horizontalScrollBar()->setValue(m_leftCol);
    verticalScrollBar()->setValue(int(m_topRow));
    m_applyingScroll = false;
    PlaceEditor();
    viewport()->update();
}

void CUGCtrl::EnsureVisible(int col, long row)
{
    const CUGGridGeometry geometry = Geometry();
    SetScrollPosition(geometry.LeftColToShow(col), geometry.TopRowToShow(row));
}

void CUGCtrl::ScheduleScrollBarUpdate()
{
    // Many changes in a row share one update: setting 100 column widths queues a single call.
    // UpdateScrollBars clears the flag, so the next change queues again.
    if (m_scrollUpdatePending)
        return;
    m_scrollUpdatePending = true;
    // Passing this as the context lets Qt drop the queued call if the grid is destroyed first.
    QMetaObject::invokeMethod(this, [this] { UpdateScrollBars(); }, Qt::QueuedConnection);
}

void CUGCtrl::UpdateScrollBars()
{
    m_scrollUpdatePending = false;
    const CUGGridGeometry geometry = Geometry();
    // Set before the ranges, since setRange can move a bar's value by itself and so reach
    // scrollContentsBy.
    m_applyingScroll = true;
    const int lockCols = m_model.GetLockedColumns();
    const long lockRows = m_model.GetLockedRows();
    horizontalScrollBar()->setRange(lockCols, geometry.MaxLeftCol());
    verticalScrollBar()->setRange(int(lockRows), int(geometry.MaxTopRow()));
    // A page is the distance from the first scrolling column to the last visible one, 7 for
    // columns 5 to 12, and at least 1 so that a page step still moves when a single column fills
    // the view.
    horizontalScrollBar()->setPageStep(std::max(1, geometry.LastVisibleCol() - m_leftCol));
    verticalScrollBar()->setPageStep(std::max(1, int(geometry.LastVisibleRow() - m_topRow)));
    // The range may have shrunk since the last update: a top row of 90 with a new maximum of 40
    // becomes 40.
    m_leftCol = std::clamp(m_leftCol, lockCols, geometry.MaxLeftCol());
    m_topRow = std::clamp(m_topRow, lockRows, geometry.MaxTopRow());
    horizontalScrollBar()->setValue(m_leftCol);
    verticalScrollBar()->setValue(int(m_topRow));
    m_applyingScroll = false;
}

void CUGCtrl::scrollContentsBy(int dx, int dy)
{
    if (m_applyingScroll)
        return;
    // dx and dy serve only to tell which bar moved; the new position is read from the bar as a
    // column or row number.
    if (dx != 0) {
        const int code = m_lastHAction;
        // The code is used up by this one scroll, so a later change of value without an action
        // does not inherit it.
        m_lastHAction = SB_THUMBPOSITION;
        OnHScroll(unsigned(code), unsigned(horizontalScrollBar()->value()), horizontalScrollBar());
    }
    if (dy != 0) {
        m_topRow = verticalScrollBar()->value();
        PlaceEditor();
        viewport()->update();
    }
}

void CUGCtrl::OnHScroll(unsigned int, unsigned int nPos, QScrollBar*)
{
    // This is where a move of the horizontal bar reaches m_leftCol; scrollContentsBy does not set
    // it, so a replacement of this method has to call it for the columns to move. The scroll code
    // is not used here.
    m_leftCol = std::clamp(int(nPos), m_model.GetLockedColumns(), Geometry().MaxLeftCol());
    PlaceEditor();
    viewport()->update();
}

// ---- painting ------------------------------------------------------------------

void CUGCtrl::RedrawAll()
{
    UpdateScrollBars();
    PlaceEditor();
    viewport()->update();
}

void CUGCtrl::RedrawCell(int col, long row)
{
    QRect rect;
    if (GetCellRect(col, row, &rect) == UG_SUCCESS)
        viewport()->update(rect);
}

void CUGCtrl::RedrawRange(int startCol, long startRow, int endCol, long endRow)
{
    QRect a, b;
    // The area is the rectangle spanning both corner cells. If either corner is not a valid cell,
    // the whole viewport is repainted instead.
    if (GetCellRect(startCol, startRow, &a) == UG_SUCCESS && GetCellRect(endCol, endRow, &b) == UG_SUCCESS)
        viewport()->update(a.united(b));
    else
        viewport()->update();
}

void CUGCtrl::paintEvent(QPaintEvent*)
{
    QPainter dc(viewport());
    dc.fillRect(viewport()->rect(), QColor(255, 255, 255));
    CUGPainter painter(m_model, 1.0, false);
    painter.SetShowSelection(true);
    Geometry().Paint(&dc, painter);
}

void CUGCtrl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Called directly, not queued, so that the scroll position fits the new size before the editor
    // is placed by it.
    UpdateScrollBars();
    PlaceEditor();
}

// ---- mouse ---------------------------------------------------------------------

void CUGCtrl::HandleClick(QMouseEvent* event, int updn)
{
    // updn is 1 for a press and 0 for a release. Kept in m_modifiers because MoveTo and
    // GetKeyState read the modifiers from there.
    m_modifiers = event->modifiers();
    const CUGGridGeometry geometry = Geometry();
    int col = 0;
    long row = 0;
    const QPoint pos = event->position().toPoint();
    const int section = geometry.HitTest(pos, &col, &row);
    if (!section)
        return;
    m_model.GetJoinStartCell(&col, &row);
    // The hooks get positions relative to their own section. With cells starting at (40, 20), a
    // click at (100, 50) in the grid is passed as (60, 30); in the top heading only x is shifted,
    // in the side heading only y.
    const QPoint sectionOrigin(section == UG_TOPHEADING || section == UG_GRID ? geometry.CellsLeft() : 0,
                               section == UG_SIDEHEADING || section == UG_GRID ? geometry.CellsTop() : 0);
    QPoint point = pos - sectionOrigin;
    QRect rect = geometry.CellRect(col, row).translated(-sectionOrigin);
    switch (section) {
    case UG_CORNERBUTTON: OnCB_LClicked(updn, &rect, &point, 0); break;
    case UG_TOPHEADING: OnTH_LClicked(col, row, updn, &rect, &point, 0); break;
    case UG_SIDEHEADING: OnSH_LClicked(col, row, updn, &rect, &point, 0); break;
    default: {
        if (updn) {
            // The move comes before OnLClicked, so the hook already finds the clicked cell
            // current. A release only notifies.
            MoveTo(col, row, m_modifiers & Qt::ShiftModifier);
            m_dragging = m_model.GetMultiSelectMode();
        }
        OnLClicked(col, row, updn, &rect, &point, 1);
        break;
    }
    }
    viewport()->update();
}

void CUGCtrl::MoveTo(int col, long row, bool extend)
{
    CUGMultiSelect& select = m_model.GetMultiSelect();
    const bool multi = m_model.GetMultiSelectMode();
    if (multi && extend) {
        // The current cell anchors the range: with (2, 3) current and no block yet, Shift and a
        // click on (5, 7) give a block between those two cells.
        if (select.GetNumberBlocks() == 0)
            select.StartBlock(GetCurrentCol(), GetCurrentRow());
        select.EndBlock(col, row);
        // Extending scrolls to the far end but leaves the current cell where it is, so GotoCell
        // and OnCellChange are not reached.
        EnsureVisible(col, row);
        return;
    }
    // Control keeps the existing blocks and adds one. Without it they are cleared, and
    // multi-select mode starts a new block of one cell, while single mode is left with none, which
    // EnumFirstSelected reads as the current cell.
    if (multi && (m_modifiers & Qt::ControlModifier)) {
        select.StartBlock(col, row);
    } else {
        select.ClearAll();
        if (multi)
            select.StartBlock(col, row);
    }
    GotoCell(col, row);
}

void CUGCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Ends the edit with its text before the click moves the current cell, so the text is offered
    // to the cell it was typed in.
    if (m_editing)
        EditCtrlFinished(m_edit->GetWindowText(), 0, 0, 0, 0);
    setFocus(Qt::MouseFocusReason);
    HandleClick(event, 1);
}

void CUGCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    // The hooks get the cell under the pointer at release, which after a drag can differ from the
    // pressed one.
    HandleClick(event, 0);
}

void CUGCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return;
    int col = 0;
    long row = 0;
    // Over a heading or outside the cells the block keeps its last end. m_dragging stays set, so
    // the drag goes on once the pointer is back over the cells.
    if (Geometry().HitTest(event->position().toPoint(), &col, &row) != UG_GRID)
        return;
    m_model.GetMultiSelect().EndBlock(col, row);
    viewport()->update();
}

void CUGCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_modifiers = event->modifiers();
    const CUGGridGeometry geometry = Geometry();
    int col = 0;
    long row = 0;
    const QPoint pos = event->position().toPoint();
    // Qt sends this event in place of the second press, so no second OnLClicked with updn 1 comes;
    // the first press has already made the cell current.
    if (geometry.HitTest(pos, &col, &row) != UG_GRID)
        return;
    m_model.GetJoinStartCell(&col, &row);
    const QPoint origin(geometry.CellsLeft(), geometry.CellsTop());
    QPoint point = pos - origin;
    QRect rect = geometry.CellRect(col, row).translated(-origin);
    OnDClicked(col, row, &rect, &point, 1);
}

void CUGCtrl::wheelEvent(QWheelEvent* event)
{
    // A wheel notch is 120 units and moves three rows: a delta of 240 at top row 10 gives 10 - 6 =
    // 4. A delta under one notch divides to 0 and does not scroll.
    const int steps = event->angleDelta().y() / 120;
    if (steps)
        SetScrollPosition(m_leftCol, m_topRow - 3L * steps);
    event->accept();
}

void CUGCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_menuEnabled)
        return;
    int col = 0;
    long row = 0;
    // The event comes through the viewport, in its coordinates.
    const QPoint pos = event->pos();
    int section = Geometry().HitTest(pos, &col, &row);
    // Off the cells and headings, for example below the last row, the menu is opened for the
    // current cell.
    if (!section) {
        section = UG_GRID;
        col = GetCurrentCol();
        row = GetCurrentRow();
    }
    OnMenuStart(col, row, section);
    event->accept();
}

bool CUGCtrl::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        int col = 0;
        long row = 0;
        QString note;
        // Headings are looked up too, since any section but 0 passes this test.
        if (Geometry().HitTest(help->pos(), &col, &row)) {
            m_model.GetJoinStartCell(&col, &row);
            CUGCell cell;
            m_model.GetCellIndirect(col, row, &cell);
            CUGCellType* type = m_model.GetCellType(cell.GetCellType());
            note = type->GetNoteText(&cell);
            // A number the cell shows as "###" shows whole in its tip.
            if (note.isEmpty()) {
                // The type object keeps the scale and printing state of its last drawing, so both
                // are set back to the screen's before the number is measured.
                type->SetDrawState(1.0, false);
                note = type->GetHiddenNumber(&cell, Geometry().CellRect(col, row), viewport()->logicalDpiY());
            }
        }
        if (note.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), note, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// ---- keys ----------------------------------------------------------------------

bool CUGCtrl::focusNextPrevChild(bool) { return false; }

void CUGCtrl::keyPressEvent(QKeyEvent* event)
{
    // Tab arrives here as an ordinary key, because focusNextPrevChild refuses to move the focus.
    m_modifiers = event->modifiers();
    unsigned int vk = CUGKeyMap::ToVirtualKey(event->key());
    if (vk) {
        // The hook gets the key by pointer and may replace it; MoveByKey then works with the new
        // value, and ignores 0. The hook may also start an edit, after which the key moves
        // nothing.
        OnKeyDown(&vk, 0);
        if (!m_editing)
            MoveByKey(vk);
    }
    // An edit opened by OnKeyDown ends the handling here, so the same key press does not reach
    // OnCharDown as well.
    if (m_editing)
        return;
    unsigned int ch = CUGKeyMap::ToCharCode(event->key(), event->text());
    if (ch && !(m_modifiers & Qt::ControlModifier))
        OnCharDown(&ch, 0);
    event->accept();
}

void CUGCtrl::MoveByKey(unsigned int key)
{
    int col = GetCurrentCol();
    long row = GetCurrentRow();
    // Shift extends the current block from its far end; the current cell stays.
    if ((m_modifiers & Qt::ShiftModifier) && m_model.GetMultiSelectMode())
        m_model.GetMultiSelect().GetCurrentBlock(nullptr, nullptr, &col, &row);
    bool moved = false;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END: moved = CUGNavigator::Step(m_model, key, &col, &row); break;
    case VK_PRIOR:
    case VK_NEXT: {
        const CUGGridGeometry geometry = Geometry();
        // A page is as many rows as lie between the top row and the last visible one, 19 for rows
        // 5 to 24, and at least one.
        moved = CUGNavigator::Page(m_model, key, std::max(1L, geometry.LastVisibleRow() - m_topRow), &col, &row);
        break;
    }
    default: return;
    }
    if (moved)
        MoveTo(col, row, m_modifiers & Qt::ShiftModifier);
    viewport()->update();
}

short CUGCtrl::GetKeyState(int virtualKey) const
{
    // The answer reflects the modifiers stored at the last key press or click, not the keyboard at
    // this moment. -128 sets the high bit of the short, so both a test for a negative value and
    // one with 0x8000 see the key as down.
    Qt::KeyboardModifier flag;
    switch (virtualKey) {
    case VK_SHIFT: flag = Qt::ShiftModifier; break;
    case VK_CONTROL: flag = Qt::ControlModifier; break;
    case VK_MENU: flag = Qt::AltModifier; break;
    default: return 0;
    }
    return (m_modifiers & flag) ? short(-128) : short(0);
}

// ---- focus ---------------------------------------------------------------------

bool CUGCtrl::IsOwnWidget(const QWidget* widget) const
{
    // The editor lies inside the grid and so counts as its own: focus passing between the two is
    // not leaving the grid. Null, when no widget has the focus, is not own.
    return widget && (widget == this || isAncestorOf(widget));
}

void CUGCtrl::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // An opening popup, such as a context menu, takes the focus only for a while and is not
    // reported as leaving.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    QWidget* next = QApplication::focusWidget();
    if (!IsOwnWidget(next))
        OnKillFocus(UG_GRID, next);
}

void CUGCtrl::EditKillFocus(QWidget* newFocus)
{
    if (!m_editing || IsOwnWidget(newFocus))
        return;
    // The hook may end the edit itself, which is why m_editing is tested once more after it.
    OnKillFocus(UG_GRID, newFocus);
    // Leaving the grid ends an open edit with its text, unless cancel mode is off:
    // then the edit stays open for the grid's own focus handling.
    if (m_editing && m_cancelMode)
        EditCtrlFinished(m_edit->GetWindowText(), 0, 0, 0, 0);
}

// ---- editing -------------------------------------------------------------------

int CUGCtrl::StartEdit() { return StartEdit(0); }

int CUGCtrl::StartEdit(int key)
{
    if (m_editing || GetNumberCols() == 0 || GetNumberRows() == 0)
        return UG_ERROR;
    const int col = GetCurrentCol();
    const long row = GetCurrentRow();
    CUGCell cell;
    m_model.GetCellIndirect(col, row, &cell);
    if (cell.GetReadOnly())
        return UG_ERROR;
    EnsureVisible(col, row);
    // Set before PlaceEditor, which does nothing without it, and after EnsureVisible, whose own
    // PlaceEditor call would otherwise use the cell of the previous edit.
    m_editing = true;
    m_editCol = col;
    m_editRow = row;
    const bool multiLine =
        cell.IsPropertySet(UGCELL_CELLTYPEEX_SET) && (cell.GetCellTypeEx() & UGCT_NORMALMULTILINE);
    const int fontIndex = cell.IsPropertySet(UGCELL_FONT_SET) ? cell.GetFont() : m_model.GetDefFont();
    m_edit->setFont(m_model.GetFontTable().GetQFont(fontIndex, 1.0));
    m_edit->Begin(cell.GetText(), multiLine, cell.GetMask(),
                  cell.IsPropertySet(UGCELL_ALIGNMENT_SET) ? cell.GetAlignment() : short(0));
    PlaceEditor();
    m_edit->show();
    // The grid loses the focus here, but focusOutEvent finds the editor as the next widget and
    // does not call OnKillFocus.
    m_edit->setFocus(Qt::OtherFocusReason);
    // The key that opened the edit is typed only after Begin has loaded the cell's text and mask;
    // 0 opens the editor with the text alone.
    if (key)
        m_edit->TypeChar(unsigned(key));
    return UG_SUCCESS;
}

void CUGCtrl::PlaceEditor()
{
    if (!m_editing)
        return;
    const CUGGridGeometry geometry = Geometry();
    QRect rect = geometry.CellRect(m_editCol, m_editRow);
    // Cuts off the part of a cell that has scrolled under the headings, so that the editor does
    // not cover them.
    rect = rect.intersected(QRect(geometry.CellsLeft(), geometry.CellsTop(), viewport()->width(), viewport()->height()));
    // A cell cut down to 3 pixels still gets an editor 8 pixels wide.
    if (rect.width() < 8)
        rect.setWidth(8);
    if (rect.height() < 8)
        rect.setHeight(8);
    m_edit->setGeometry(rect);
}

int CUGCtrl::VerifyEditKey(CUGEdit* edit, unsigned int* key)
{
    if (!m_editing)
        return 0;
    return OnEditVerify(m_editCol, m_editRow, edit, key);
}

int CUGCtrl::EditCtrlFinished(const QString& string, int cancelFlag, int continueFlag, int continueCol,
                              long continueRow)
{
    if (!m_editing)
        return UG_ERROR;
    // Copied because the next cell's StartEdit, further down, overwrites both members.
    const int col = m_editCol;
    const long row = m_editRow;
    // Asked while the edit is still open. An answer of 0 keeps it open with its text, but cannot
    // hold back a cancel.
    const int accepted = OnEditFinish(col, row, m_edit, string, cancelFlag);
    if (!accepted && !cancelFlag)
        return UG_ERROR; // the edit stays open
    // Cleared before the focus moves and the editor is hidden: both can bring in EditKillFocus,
    // which would otherwise finish the same edit again.
    m_editing = false;
    // The grid takes the focus back only if the editor still has it; when the edit ends because
    // another widget took the focus, that widget keeps it.
    const bool hadFocus = m_edit->hasFocus();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    m_edit->hide();
    if (accepted && !cancelFlag) {
        if (CUGCell* cell = m_model.EditCell(col, row)) {
            // Read as every typed number is read: the locale's reading would take group
            // separators ("1.500" as 1500 under ',').
            double value = 0.0;
            const bool isNumber = CNumberText::ParseTyped(string, &value);
            // A number cell takes the value only when the text reads as a number, otherwise the
            // text itself. In any other cell a typed 12 stays text.
            if (cell->GetDataType() == UGCELLDATA_NUMBER && isNumber)
                cell->SetNumber(value);
            else
                cell->SetText(string);
        }
    }
    if (continueFlag && !cancelFlag) {
        int newCol = continueCol;
        long newRow = continueRow;
        // The hook may change the target or refuse it with 0. m_editing is already false, so
        // GotoCell does not try to finish the edit again.
        if (OnEditContinue(col, row, &newCol, &newRow) && GotoCell(newCol, newRow) == UG_SUCCESS)
            StartEdit();
    }
    viewport()->update();
    return UG_SUCCESS;
}

void CUGCtrl::FinishEditAndContinue(unsigned int direction)
{
    if (!m_editing)
        return;
    int col = m_editCol;
    long row = m_editRow;
    // Steps from the edited cell. Where there is no further cell, as at the grid's edge, the
    // continue flag is 0 and the edit simply ends.
    const bool next = CUGNavigator::Step(m_model, direction, &col, &row);
    EditCtrlFinished(m_edit->GetWindowText(), 0, next ? 1 : 0, col, row);
}

// ---- clipboard -----------------------------------------------------------------

int CUGCtrl::CopySelected()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return UG_ERROR;
    // The text has to be taken first, as the next step removes the blocks it is gathered from.
    clipboard->setText(m_model.GetSelectedText());
    ClearSelections();
    return UG_SUCCESS;
}

int CUGCtrl::CopyFromClipBoard(QString* string)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || !string)
        return UG_ERROR;
    const QString text = clipboard->text();
    // An empty clipboard and one over the limit of 4,194,304 characters both give UG_ERROR and
    // leave the caller's string alone; a text of exactly that length is taken.
    if (text.isEmpty() || text.size() > kMaxClipboardChars)
        return UG_ERROR;
    *string = text;
    return UG_SUCCESS;
}

// ---- printing ------------------------------------------------------------------

int CUGCtrl::PrintInit(QPainter* dc, int startCol, long startRow, int endCol, long endRow)
{
    // A painter that is not active has no device, and 0 is returned for it as for a null painter.
    if (!dc || !dc->device())
        return 0;
    return PrintInit(dc->device(), startCol, startRow, endCol, endRow);
}

int CUGCtrl::PrintInit(QPaintDevice* device, int startCol, long startRow, int endCol, long endRow)
{
    if (!device)
        return 0;
    // The layout is kept in m_printLayout, from which PrintPage draws, so this call has to come
    // before the first page.
    return m_printLayout.Init(m_model, device->width(), device->height(), device->logicalDpiX(),
                              device->logicalDpiY(), startCol, startRow, endCol, endRow);
}

int CUGCtrl::PrintPage(QPainter* dc, int pageNum) { return m_printLayout.DrawPage(m_model, dc, pageNum); }

// ---- timers --------------------------------------------------------------------

unsigned int CUGCtrl::SetTimer(unsigned int id, unsigned int elapse)
{
    // Setting an id again restarts its timer with the new interval instead of adding a second one.
    auto& timer = m_timers[id];
    if (!timer)
        timer = std::make_unique<QBasicTimer>();
    // The interval is capped to what a signed int holds: 0xffffffff becomes 0x7fffffff rather than
    // a negative number.
    timer->start(int(std::min(elapse, 0x7fffffffu)), this);
    return id;
}

int CUGCtrl::KillTimer(unsigned int id)
{
    const auto it = m_timers.find(id);
    if (it == m_timers.end() || !it->second->isActive())
        return 0;
    // The stopped timer stays in the map for SetTimer to start again; killing it a second time
    // returns 0.
    it->second->stop();
    return 1;
}

void CUGCtrl::timerEvent(QTimerEvent* event)
{
    for (auto& [id, timer] : m_timers) {
        // Finds the caller's id for Qt's own timer id. The loop is left right after the hook, so
        // OnTimer may add timers to the map; events that match none go to the base class.
        if (timer->timerId() == event->timerId()) {
            OnTimer(id);
            return;
        }
    }
    QAbstractScrollArea::timerEvent(event);
}

// ---- default notifications -----------------------------------------------------

void CUGCtrl::OnSetup() {}
void CUGCtrl::OnLClicked(int, long, int, QRect*, QPoint*, int) {}
void CUGCtrl::OnDClicked(int, long, QRect*, QPoint*, int) {}
void CUGCtrl::OnTH_LClicked(int, long, int, QRect*, QPoint*, int) {}
void CUGCtrl::OnSH_LClicked(int, long, int, QRect*, QPoint*, int) {}
void CUGCtrl::OnCB_LClicked(int, QRect*, QPoint*, int) {}
void CUGCtrl::OnKeyDown(unsigned int*, int) {}
void CUGCtrl::OnCharDown(unsigned int*, int) {}
void CUGCtrl::OnCellChange(int, int, long, long) {}
void CUGCtrl::OnKillFocus(int, QWidget*) {}
int CUGCtrl::OnMenuStart(int, long, int) { return 1; }
int CUGCtrl::OnEditVerify(int, long, CUGEdit*, unsigned int*) { return 1; }
// Accepts every edit by default, so EditCtrlFinished goes on to store the text unless the edit was
// cancelled.
int CUGCtrl::OnEditFinish(int, long, CUGEdit*, const QString&, int) { return 1; }
int CUGCtrl::OnEditContinue(int, long, int*, long*) { return 1; }
void CUGCtrl::OnTimer(unsigned int) {}
