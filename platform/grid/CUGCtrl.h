#pragma once
// The grid control: a scroll area that owns a grid model and offers the kit's
// operations and notifications. Subclasses build their table in OnSetup and
// override the On... notifications. Mouse and key input reach the notifications
// first; click points and rectangles are relative to the section clicked (cells,
// top heading, side heading, corner button), with x = 0 at the left edge of the
// columns and y = 0 at the top of the rows.
#include "platform/grid/CUGGridGeometry.h"
#include "platform/grid/CUGGridModel.h"
#include "platform/grid/CUGPrintLayout.h"
#include "platform/grid/UGDefines.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPagedPaintDevice>
#include <map>
#include <memory>

class CUGEdit;
class QScrollBar;

class CUGCtrl : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CUGCtrl(QWidget* parent = nullptr);
    ~CUGCtrl() override;

    // Makes the grid a child window with a control id and runs OnSetup.
    int CreateGrid(unsigned long style, const QRect& rect, QWidget* parent, unsigned int id);
    unsigned int GetDlgCtrlID() const { return m_id; }
    CUGGridModel& GetModel() { return m_model; }
    const CUGGridModel& GetModel() const { return m_model; }

    // Counts and sizes (0 hides a column or row; -1 is the side or top heading).
    int SetNumberCols(int cols, int redraw = 1);
    void ReserveCols(int cols) { m_model.ReserveCols(cols); }
    int GetNumberCols() const { return m_model.GetNumberCols(); }
    int SetNumberRows(long rows, int redraw = 1);
    long GetNumberRows() const { return m_model.GetNumberRows(); }
    void SetDefColWidth(int width);
    void SetDefRowHeight(int height);
    int SetColWidth(int col, int width);
    int GetColWidth(int col) const { return m_model.GetColWidth(col); }
    int SetRowHeight(long row, int height);
    int GetRowHeight(long row) const { return m_model.GetRowHeight(row); }
    void SetTH_Height(int height) { SetRowHeight(-1, height); }
    int GetTH_Height() const { return m_model.GetTH_Height(); }
    void SetSH_Width(int width) { SetColWidth(-1, width); }
    int GetSH_Width() const { return m_model.GetSH_Width(); }
    int LockColumns(int numCols);
    int LockRows(long numRows);

    // Cells.
    int GetCell(int col, long row, CUGCell* cell) const { return m_model.GetCell(col, row, cell); }
    int SetCell(int col, long row, CUGCell* cell) { return m_model.SetCell(col, row, cell); }
    int GetCellIndirect(int col, long row, CUGCell* cell) const { return m_model.GetCellIndirect(col, row, cell); }
    int DeleteCell(int col, long row) { return m_model.DeleteCell(col, row); }
    int GetGridDefault(CUGCell* cell) const { return m_model.GetGridDefault(cell); }
    int SetGridDefault(CUGCell* cell) { return m_model.SetGridDefault(cell); }
    int GetHeadingDefault(CUGCell* cell) const { return m_model.GetHeadingDefault(cell); }
    int SetHeadingDefault(CUGCell* cell) { return m_model.SetHeadingDefault(cell); }
    int QuickSetText(int col, long row, const QString& text)
    {
        return Change(col, row, [&](CUGCell& c) { c.SetText(text); });
    }
    QString QuickGetText(int col, long row) const;
    int QuickGetText(int col, long row, QString* text) const;
    int QuickSetNumber(int col, long row, double number)
    {
        return Change(col, row, [&](CUGCell& c) { c.SetNumber(number); });
    }
    int QuickSetNumber(int col, long row, double number, int decimals)
    {
        return Change(col, row, [&](CUGCell& c) {
            c.SetNumber(number);
            c.SetNumberDecimals(decimals);
        });
    }
    int QuickSetLabelText(int col, long row, const QString& text)
    {
        return Change(col, row, [&](CUGCell& c) { c.SetLabelText(text); });
    }
    int QuickSetMask(int col, long row, const QString& mask)
    {
        return Change(col, row, [&](CUGCell& c) { c.SetMask(mask); });
    }
    int QuickSetFont(int col, long row, int index)
    {
        return Change(col, row, [&](CUGCell& c) { c.SetFont(index); });
    }
    int QuickSetAlignment(int col, long row, short alignment)
    {
        return Change(col, row, [&](CUGCell& c) { c.SetAlignment(alignment); });
    }
    int QuickSetBorder(int col, long row, short border)
    {
        return Change(col, row, [&](CUGCell& c) { c.SetBorder(border); });
    }
    int QuickSetBorderColor(int col, long row, const QColor& color)
    {
        return Change(col, row, [&](CUGCell& c) { c.SetBorderColor(color); });
    }
    int QuickSetTextColor(int col, long row, const QColor& color)
    {
        return Change(col, row, [&](CUGCell& c) { c.SetTextColor(color); });
    }
    int QuickSetBackColor(int col, long row, const QColor& color)
    {
        return Change(col, row, [&](CUGCell& c) { c.SetBackColor(color); });
    }
    int QuickSetReadOnly(int col, long row, int readOnly)
    {
        return Change(col, row, [&](CUGCell& c) { c.SetReadOnly(readOnly); });
    }
    int QuickSetParam(int col, long row, long param)
    {
        return Change(col, row, [&](CUGCell& c) { c.SetParam(param); });
    }
    int QuickSetCellType(int col, long row, long index)
    {
        return Change(col, row, [&](CUGCell& c) { c.SetCellType(int(index)); });
    }
    int QuickSetCellTypeEx(int col, long row, long style)
    {
        return Change(col, row, [&](CUGCell& c) { c.SetCellTypeEx(style); });
    }
    // Gives every cell of the range the properties that cell sets.
    int QuickSetRange(int startCol, long startRow, int endCol, long endRow, CUGCell* cell);

    // Fonts and cell types.
    int AddFont(const QString& face, int height, int weight) { return m_model.AddFont(face, height, weight); }
    const CUGFont* GetFont(int index) const { return m_model.GetFont(index); }
    int SetDefFont(int index) { return m_model.SetDefFont(index); }
    int AddCellType(CUGCellType* type) { return m_model.AddCellType(type); }
    CUGCellType* GetCellType(int index) const { return m_model.GetCellType(index); }

    // Joined fields.
    int JoinCells(int startCol, long startRow, int endCol, long endRow);
    int UnJoinCells(int col, long row) { return m_model.UnJoinCells(col, row); }
    int GetJoinStartCell(int* col, long* row) const { return m_model.GetJoinStartCell(col, row); }
    int GetJoinRange(int* startCol, long* startRow, int* endCol, long* endRow) const
    {
        return m_model.GetJoinRange(startCol, startRow, endCol, endRow);
    }

    // The current cell. GotoCell notifies OnCellChange and scrolls the cell into
    // view; SetCurrentCell sets it without a notification.
    int GotoCell(int col, long row);
    int SetCurrentCell(int col, long row);
    int GetCurrentCol() const { return m_model.GetCurrentCol(); }
    long GetCurrentRow() const { return m_model.GetCurrentRow(); }

    // Selection.
    CUGMultiSelect* GetMultiSelect() { return &m_model.GetMultiSelect(); }
    int SelectRange(int startCol, long startRow, int endCol, long endRow);
    int ClearSelections();
    int IsSelected(int col, long row, int* blockNum = nullptr) const;
    int EnumFirstSelected(int* col, long* row);
    int EnumNextSelected(int* col, long* row);

    // Settings.
    int SetMultiSelectMode(int state)
    {
        m_model.SetMultiSelectMode(state);
        return UG_SUCCESS;
    }
    int SetCurrentCellMode(int mode)
    {
        m_model.SetCurrentCellMode(mode);
        return UG_SUCCESS;
    }
    int SetGridLines(int state)
    {
        m_model.SetGridLines(state);
        return UG_SUCCESS;
    }
    int EnableCellOverLap(int state)
    {
        m_model.EnableCellOverLap(state);
        return UG_SUCCESS;
    }
    int SetUserSizingMode(int state)
    {
        m_model.SetUserSizingMode(state);
        return UG_SUCCESS;
    }
    int EnableMenu(int state)
    {
        m_menuEnabled = state != 0;
        return UG_SUCCESS;
    }
    int SetCancelMode(int state)
    {
        m_cancelMode = state != 0;
        return UG_SUCCESS;
    }
    int SetDoubleBufferMode(int) { return UG_SUCCESS; } // Qt paints double-buffered

    // Positions in the grid window.
    int GetCellRect(int col, long row, QRect* rect) const;
    int GetCellFromPoint(int x, int y, int* col, long* row) const;
    int GetLeftCol() const { return m_leftCol; }
    long GetTopRow() const { return m_topRow; }
    int SetLeftCol(int col);
    int SetTopRow(long row);

    // Editing.
    int StartEdit();
    int StartEdit(int key);
    // Ends the edit: OnEditFinish, the text stored when accepted, then with the
    // continue flag OnEditContinue for the proposed cell.
    int EditCtrlFinished(const QString& string, int cancelFlag, int continueFlag, int continueCol, long continueRow);
    bool IsEditing() const { return m_editing; }
    CUGEdit* GetEditCtrl() const { return m_edit; }
    int GetEditCol() const { return m_editCol; }
    long GetEditRow() const { return m_editRow; }

    // Clipboard.
    int CopySelected();
    int CopyFromClipBoard(QString* string);

    // Printing: pages of a range, then one page at a time.
    int PrintInit(QPainter* dc, int startCol, long startRow, int endCol, long endRow);
    int PrintInit(QPaintDevice* device, int startCol, long startRow, int endCol, long endRow);
    int PrintPage(QPainter* dc, int pageNum);
    int PrintSetOption(int option, long param) { return m_model.PrintSetOption(option, param); }
    int PrintGetOption(int option, long* param) const { return m_model.PrintGetOption(option, param); }

    void RedrawAll();
    void RedrawCell(int col, long row);
    void RedrawRange(int startCol, long startRow, int endCol, long endRow);

    // Window timers by id; OnTimer runs for each tick until the timer is killed.
    unsigned int SetTimer(unsigned int id, unsigned int elapse);
    int KillTimer(unsigned int id);
    // Negative while the key (VK_SHIFT, VK_CONTROL, VK_MENU) was held at the last input.
    short GetKeyState(int virtualKey) const;

    // Kit notifications.
    virtual void OnSetup();
    virtual void OnLClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed);
    virtual void OnDClicked(int col, long row, QRect* rect, QPoint* point, int processed);
    virtual void OnTH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed);
    virtual void OnSH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed);
    virtual void OnCB_LClicked(int updn, QRect* rect, QPoint* point, int processed);
    // Before the grid moves for the key; set *vcKey to 0 to stop the movement.
    virtual void OnKeyDown(unsigned int* vcKey, int processed);
    virtual void OnCharDown(unsigned int* vcKey, int processed);
    virtual void OnCellChange(int oldcol, int newcol, long oldrow, long newrow);
    virtual void OnKillFocus(int section, QWidget* pNewWnd);
    virtual int OnMenuStart(int col, long row, int section);
    virtual int OnEditVerify(int col, long row, CUGEdit* edit, unsigned int* vcKey);
    virtual int OnEditFinish(int col, long row, CUGEdit* edit, const QString& string, int cancelFlag);
    virtual int OnEditContinue(int oldcol, long oldrow, int* newcol, long* newrow);
    // Horizontal scrolling; the base applies the new position.
    virtual void OnHScroll(unsigned int nSBCode, unsigned int nPos, QScrollBar* pScrollBar);
    virtual void OnTimer(unsigned int nIDEvent);

    // Used by the in-place editor.
    int VerifyEditKey(CUGEdit* edit, unsigned int* key);
    void FinishEditAndContinue(unsigned int direction);
    void EditKillFocus(QWidget* newFocus);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

private:
    template <typename F>
    int Change(int col, long row, F change)
    {
        CUGCell* cell = m_model.EditCell(col, row);
        if (!cell)
            return UG_ERROR;
        change(*cell);
        return UG_SUCCESS;
    }
    CUGGridGeometry Geometry() const;
    void UpdateScrollBars();
    void ScheduleScrollBarUpdate();
    void EnsureVisible(int col, long row);
    void SetScrollPosition(int leftCol, long topRow);
    void MoveByKey(unsigned int key);
    void MoveTo(int col, long row, bool extend);
    void HandleClick(QMouseEvent* event, int updn);
    bool IsOwnWidget(const QWidget* widget) const;
    void PlaceEditor();

    CUGGridModel m_model;
    CUGPrintLayout m_printLayout;
    CUGEdit* m_edit = nullptr;
    unsigned int m_id = 0;
    int m_leftCol = 0;
    long m_topRow = 0;
    bool m_editing = false;
    int m_editCol = 0;
    long m_editRow = 0;
    bool m_menuEnabled = false;
    bool m_cancelMode = true;
    bool m_scrollUpdatePending = false;
    bool m_applyingScroll = false;
    int m_lastHAction = SB_THUMBPOSITION;
    Qt::KeyboardModifiers m_modifiers;
    // Left-button drag in the cells extends the current block.
    bool m_dragging = false;
    std::map<unsigned int, std::unique_ptr<QBasicTimer>> m_timers;
};
