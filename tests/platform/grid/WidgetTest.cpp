/*
 * Drives live grid widgets with synthetic key, mouse, focus and menu events and checks what the
 * grid does and which notifications it sends. A grid subclass overrides the notification methods,
 * stores their arguments, appends their names to a log and answers as the test has configured it.
 * The fixture puts such a grid and a line edit, which can take the focus away, into one shown
 * window. Events are sent synchronously, so a test can check their effect at once; focus changes,
 * repaints and timers need the event loop to run first. Mouse positions and cell rectangles are in
 * viewport coordinates, headings included.
 */
#include "platform/grid/CUGCtrl.h"
#include "platform/grid/CUGEdit.h"
#include "tests/common/WaitUntil.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// A grid that records what the kit tells it.
class RecordingGrid : public CUGCtrl {
public:
    int setupRuns = 0;
    // Names of the notifications in the order of their arrival. SetUp clears it, so a test sees
    // only what its own actions caused.
    std::vector<std::string> log;
    // OnEditVerify: what the editor held when the key arrived, and the answer.
    QString verifiedText;
    int selStart = -1, selEnd = -1;
    bool refuseDigits = false;
    // OnEditFinish.
    int finishCancel = -1;
    QString finishText;
    // OnKeyDown: where the current cell was, and what to do with the key.
    int keyDownCol = -1;
    bool swallowKeys = false;
    // A column of 0 or more makes OnKeyDown move the current cell there first; -1 turns this off.
    int moveToColOnKey = -1;
    // Heading clicks.
    int thCol = -9;
    QPoint thPoint;
    bool continueEditing = true;
    bool startEditOnChar = true;

    // CreateGrid has run this by the time it returns, and a test calls it a second time on the
    // live grid, so the calls here must bear repeating without adding a second font or join.
    void OnSetup() override
    {
        ++setupRuns;
        SetNumberCols(6);
        SetNumberRows(30);
        SetDefColWidth(50);
        SetDefRowHeight(20);
        SetDefFont(AddFont("Arial", 15, 400));
        SetMultiSelectMode(1);
        // Row -1 is the top heading, so this joins the headings of columns 2 to 4 and leaves the
        // body cells below them separate.
        JoinCells(2, -1, 4, -1);
        LockColumns(1);
        LockRows(1);
        QuickSetText(1, 1, "65.3");
        QuickSetReadOnly(0, 5, 1);
    }
    // Runs before the key changes the editor, so the recorded text and selection are those the key
    // is about to act on. Returning 0 refuses the key.
    int OnEditVerify(int col, long row, CUGEdit* edit, unsigned int* vcKey) override
    {
        verifiedText = edit->GetWindowText();
        edit->GetSel(selStart, selEnd);
        log.push_back("verify");
        return !(refuseDigits && *vcKey >= '0' && *vcKey <= '9');
    }
    int OnEditFinish(int col, long row, CUGEdit* edit, const QString& string, int cancelFlag) override
    {
        finishCancel = cancelFlag;
        finishText = string;
        log.push_back("finish");
        return 1;
    }
    int OnEditContinue(int oldcol, long oldrow, int* newcol, long* newrow) override
    {
        log.push_back("continue");
        return continueEditing;
    }
    // Runs before the grid acts on the key. Because the key is passed by pointer, setting it to 0
    // here takes it away from the grid.
    void OnKeyDown(unsigned int* vcKey, int processed) override
    {
        keyDownCol = GetCurrentCol();
        log.push_back("keydown");
        if (moveToColOnKey >= 0)
            SetCurrentCell(moveToColOnKey, GetCurrentRow());
        if (swallowKeys)
            *vcKey = 0;
    }
    void OnCharDown(unsigned int* vcKey, int processed) override
    {
        log.push_back("char");
        // StartEdit receives the character, so the key that opens the editor is also its first
        // input. Tab and Escape carry character codes too and would otherwise open an editor.
        if (startEditOnChar && *vcKey != VK_TAB && *vcKey != VK_ESCAPE)
            StartEdit(int(*vcKey));
    }
    void OnCellChange(int oldcol, int newcol, long oldrow, long newrow) override { log.push_back("cellchange"); }
    void OnTH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed) override
    {
        // updn is nonzero for the press and zero for the release, so the release of a click does
        // not overwrite the recorded values.
        if (updn) {
            thCol = col;
            thPoint = *point;
        }
    }
    void OnKillFocus(int section, QWidget* pNewWnd) override { log.push_back("killfocus"); }
};

// Gives each test a shown window with a focused grid whose current cell is (1, 1), holding "65.3".
// The helpers deliver input straight to a widget, without depending on the desktop's real keyboard
// or pointer.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(400, 300);
        grid = new RecordingGrid;
        grid->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(0, 0, 300, 300), &window, 103);
        other = new QLineEdit(&window);
        other->setGeometry(310, 0, 80, 20);
        window.show();
        QApplication::processEvents();
        // The focus and the current cell are set before the log is cleared, so the notifications
        // these steps cause do not end up in a test's expected order.
        grid->setFocus();
        grid->GotoCell(1, 1);
        grid->log.clear();
    }

    // Sends a press and its release to the target, the grid or its open editor. The text carries
    // the typed character; keys such as arrows go without one. Both events carry the same
    // modifiers.
    static void Key(QWidget* target, int key, const QString& text = QString(),
                    Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(target, &release);
    }

    // The position counts from the viewport's corner. The release reports no buttons held, as Qt
    // does once the last one is up.
    void Click(QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPointF global = grid->viewport()->mapToGlobal(QPointF(pos));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), global, Qt::LeftButton, Qt::LeftButton, mods);
        QApplication::sendEvent(grid->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), global, Qt::LeftButton, Qt::NoButton, mods);
        QApplication::sendEvent(grid->viewport(), &release);
    }

    QWidget window;
    RecordingGrid* grid = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace

TEST_F(WidgetTest, TypedKeyReachesEditVerifyWithTheEditorsText)
{
    Key(grid, Qt::Key_7, "7");
    ASSERT_TRUE(grid->IsEditing());
    EXPECT_EQ(grid->verifiedText, "65.3") << "the first key sees the text as displayed";
    EXPECT_EQ(grid->selStart, 0);
    EXPECT_EQ(grid->selEnd, 4) << "the editor starts with its whole text selected";
    EXPECT_EQ(grid->GetEditCtrl()->GetWindowText(), "7");
    // From here the keys go to the editor, which now holds "7" with the caret behind it, so the
    // filter sees that text and a selection start of 1.
    Key(grid->GetEditCtrl(), Qt::Key_2, "2");
    EXPECT_EQ(grid->verifiedText, "7");
    EXPECT_EQ(grid->selStart, 1);
    grid->refuseDigits = true;
    Key(grid->GetEditCtrl(), Qt::Key_3, "3");
    EXPECT_EQ(grid->GetEditCtrl()->GetWindowText(), "72") << "a refused key is dropped";
    Key(grid->GetEditCtrl(), Qt::Key_Backspace);
    EXPECT_EQ(grid->GetEditCtrl()->GetWindowText(), "7") << "Backspace goes through the filter too";
}

TEST_F(WidgetTest, EscapeFinishesWithTheCancelFlagAndKeepsTheCell)
{
    Key(grid, Qt::Key_9, "9");
    Key(grid->GetEditCtrl(), Qt::Key_Escape);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->finishCancel, 1);
    EXPECT_EQ(grid->QuickGetText(1, 1), "65.3");
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(WidgetTest, EnterStoresTheTextAndProposesTheCellBelow)
{
    // OnEditContinue will answer 0, so the finished edit must leave the current cell where it is
    // and open no further editor.
    grid->continueEditing = false;
    Key(grid, Qt::Key_4, "4");
    Key(grid->GetEditCtrl(), Qt::Key_Return);
    EXPECT_EQ(grid->finishCancel, 0);
    EXPECT_EQ(grid->finishText, "4");
    EXPECT_EQ(grid->QuickGetText(1, 1), "4");
    // The whole path of one edit: the key reaches the grid, its character opens the editor, the
    // filter passes it, and Return finishes the edit before the grid asks whether to go on.
    const std::vector<std::string> order = {"keydown", "char", "verify", "finish", "continue"};
    EXPECT_EQ(grid->log, order);
    EXPECT_EQ(grid->GetCurrentRow(), 1) << "a refused continuation leaves the current cell";
    // Accepted: the grid moves on and edits the next cell.
    grid->continueEditing = true;
    Key(grid, Qt::Key_5, "5");
    // Tab proposes the cell to the right, so an accepted continuation goes from column 1 to column
    // 2.
    Key(grid->GetEditCtrl(), Qt::Key_Tab);
    EXPECT_EQ(grid->GetCurrentCol(), 2);
    EXPECT_TRUE(grid->IsEditing());
}

TEST_F(WidgetTest, ReadOnlyCellsAreNotEdited)
{
    grid->GotoCell(0, 5);
    EXPECT_EQ(grid->StartEdit(), UG_ERROR);
    // OnCharDown calls StartEdit as well, so the refusal has to hold for typing just as for the
    // direct call.
    Key(grid, Qt::Key_A, "a");
    EXPECT_FALSE(grid->IsEditing());
}

TEST_F(WidgetTest, MaskedCellsTakeOnlyWhatTheMaskAdmits)
{
    grid->QuickSetMask(1, 2, "0CCCC");
    grid->GotoCell(1, 2);
    Key(grid, Qt::Key_X, "x");
    EXPECT_EQ(grid->GetEditCtrl()->GetWindowText(), "") << "the first place takes a digit only";
    // The key code is 0 because the text alone carries the character. The mask has five places:
    // "21.55" fills them and the last 5 finds no room.
    for (const char* c : {"2", "1", ".", "5", "5", "5"})
        Key(grid->GetEditCtrl(), 0, c);
    EXPECT_EQ(grid->GetEditCtrl()->GetWindowText(), "21.55");
}

TEST_F(WidgetTest, KeyDownRunsBeforeTheGridMoves)
{
    // The hook recorded column 1 although the grid ends in column 2, which shows that it ran
    // before the step.
    Key(grid, Qt::Key_Right);
    EXPECT_EQ(grid->keyDownCol, 1);
    EXPECT_EQ(grid->GetCurrentCol(), 2);
    // A key set to 0 does not move the grid.
    grid->swallowKeys = true;
    Key(grid, Qt::Key_Right);
    EXPECT_EQ(grid->GetCurrentCol(), 2);
    // Moving the current cell in OnKeyDown: the grid's own step starts from there.
    grid->swallowKeys = false;
    grid->moveToColOnKey = 4;
    // The current cell is in column 2, the hook moves it to 4, and the arrow's own step then ends
    // in 5, the last column.
    Key(grid, Qt::Key_Right);
    EXPECT_EQ(grid->GetCurrentCol(), 5);
    // Tab is left to the tables.
    grid->moveToColOnKey = -1;
    Key(grid, Qt::Key_Tab, "\t");
    EXPECT_EQ(grid->GetCurrentCol(), 5);
    EXPECT_FALSE(grid->IsEditing()) << "OnCharDown got Tab and started nothing";
}

TEST_F(WidgetTest, ShiftArrowsExtendTheBlockAndGetKeyStateSeesShift)
{
    grid->GotoCell(1, 3);
    grid->ClearSelections();
    // The block is anchored at row 3. Two steps down with Shift held move its other end to row 5.
    grid->GetMultiSelect()->StartBlock(1, 3);
    Key(grid, Qt::Key_Down, QString(), Qt::ShiftModifier);
    Key(grid, Qt::Key_Down, QString(), Qt::ShiftModifier);
    // A negative value means that the key is down, as with the Win32 function of this name. Key
    // sends its release event with the Shift modifier still set.
    EXPECT_LT(grid->GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(grid->GetKeyState(VK_CONTROL), 0);
    int sc = 0, ec = 0;
    long sr = 0, er = 0;
    ASSERT_EQ(grid->GetMultiSelect()->GetCurrentBlock(&sc, &sr, &ec, &er), UG_SUCCESS);
    EXPECT_EQ(sr, 3);
    EXPECT_EQ(er, 5);
}

TEST_F(WidgetTest, JoinedHeadingClickGivesTheJoinsFirstColumnAndThePointer)
{
    // Side heading 30 wide, column 0 locked; the join covers columns 2 to 4.
    const int x = grid->GetSH_Width() + 50 + 50 + 50 + 10; // inside column 3
    // With a side heading of 30, x is 190 in the viewport and 160 from the left edge of the
    // columns. Column 3 lies under the pointer, yet the click reports column 2, where the join
    // starts.
    Click(QPoint(x, 5));
    EXPECT_EQ(grid->thCol, 2);
    EXPECT_EQ(grid->thPoint, QPoint(160, 5)) << "x counts from the left edge of the columns";
    int col = 0;
    long row = 0;
    // The join covers the heading row only, so in the body the same x gives column 3. The 25
    // pixels below the heading pass row 0, which is 20 high, and end in row 1.
    ASSERT_EQ(grid->GetCellFromPoint(x, grid->GetTH_Height() + 25, &col, &row), UG_SUCCESS);
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 1);
}

TEST_F(WidgetTest, ClicksMoveTheCurrentCellAndCtrlAddsBlocks)
{
    QRect rect;
    grid->GetCellRect(3, 4, &rect);
    Click(rect.center());
    EXPECT_EQ(grid->GetCurrentCol(), 3);
    EXPECT_EQ(grid->GetCurrentRow(), 4);
    grid->GetCellRect(1, 6, &rect);
    // Ctrl keeps the block at (3, 4) and adds one at (1, 6). The plain click that follows on the
    // same cell drops the earlier block.
    Click(rect.center(), Qt::ControlModifier);
    EXPECT_TRUE(grid->IsSelected(3, 4));
    EXPECT_TRUE(grid->IsSelected(1, 6));
    Click(rect.center());
    EXPECT_FALSE(grid->IsSelected(3, 4));
}

TEST_F(WidgetTest, CopySelectedPutsTheTextOnTheClipboard)
{
    grid->QuickSetText(1, 2, "a");
    grid->QuickSetText(2, 2, "b");
    grid->QuickSetNumber(1, 3, 2.5, 2);
    grid->ClearSelections();
    grid->SelectRange(1, 2, 2, 3);
    ASSERT_EQ(grid->CopySelected(), UG_SUCCESS);
    QString text;
    ASSERT_EQ(grid->CopyFromClipBoard(&text), UG_SUCCESS);
    // Cells are parted by tabs and rows by line breaks, with no break after the last row. The
    // number appears with its two decimals, and the empty cell (2, 3) adds nothing after its tab.
    EXPECT_EQ(text, "a\tb\n2.50\t");
    QGuiApplication::clipboard()->setText(QString());
    EXPECT_EQ(grid->CopyFromClipBoard(&text), UG_ERROR);
    QGuiApplication::clipboard()->setText(QString(5 * 1024 * 1024, QChar('x')));
    EXPECT_EQ(grid->CopyFromClipBoard(&text), UG_ERROR) << "oversized clipboard text is refused";
}

TEST_F(WidgetTest, LeavingTheGridEndsTheEditAndKeepsTheText)
{
    Key(grid, Qt::Key_8, "8");
    ASSERT_TRUE(grid->IsEditing());
    // Moving the focus to the line edit closes the editor as a normal finish, not a cancelled one,
    // so the typed text replaces "65.3".
    other->setFocus();
    QApplication::processEvents();
    EXPECT_NE(std::find(grid->log.begin(), grid->log.end(), "killfocus"), grid->log.end());
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->finishCancel, 0);
    EXPECT_EQ(grid->QuickGetText(1, 1), "8");
}

TEST_F(WidgetTest, WithCancelModeOffTheEditStaysOpenForTheGrid)
{
    grid->SetCancelMode(0);
    Key(grid, Qt::Key_8, "8");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_NE(std::find(grid->log.begin(), grid->log.end(), "killfocus"), grid->log.end());
    EXPECT_TRUE(grid->IsEditing());
    // With the cancel mode at 0 the editor outlives the loss of focus, so the text reaches the
    // cell only through this explicit call.
    ASSERT_EQ(grid->EditCtrlFinished(grid->GetEditCtrl()->GetWindowText(), 0, 0, 0, 0), UG_SUCCESS);
    EXPECT_EQ(grid->QuickGetText(1, 1), "8");
}

TEST_F(WidgetTest, SetupRunsAgainOnALiveGrid)
{
    // The count must be the same after the second setup: adding Arial 15 400 again has to yield
    // the existing font, and joining the same headings again must not leave two joins.
    const int fonts = grid->GetModel().GetFontTable().GetCount();
    grid->SelectRange(0, 0, 5, 29);
    grid->OnSetup();
    grid->RedrawAll();
    QApplication::processEvents();
    EXPECT_EQ(grid->setupRuns, 2);
    EXPECT_EQ(grid->GetModel().GetFontTable().GetCount(), fonts);
    EXPECT_EQ(grid->GetModel().GetJoins().GetCount(), 1);
    EXPECT_EQ(grid->GetDlgCtrlID(), 103u);
    QImage shot(grid->size(), QImage::Format_ARGB32);
    grid->render(&shot);
    EXPECT_FALSE(shot.isNull());
}

TEST_F(WidgetTest, ScrollingKeepsLockedPartsAndCallsTheHorizontalHook)
{
    struct Hooked : RecordingGrid {
        int calls = 0;
        void OnHScroll(unsigned int code, unsigned int pos, QScrollBar* bar) override
        {
            ++calls;
            // Forwarding to the base class leaves the grid's own handling in place while the calls
            // are counted.
            CUGCtrl::OnHScroll(code, pos, bar);
        }
    };
    auto* hooked = new Hooked;
    hooked->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(0, 0, 200, 200), &window, 104);
    // This follows CreateGrid because OnSetup sets 6 columns there and would replace an earlier
    // value.
    hooked->SetNumberCols(40);
    hooked->RedrawAll();
    QApplication::processEvents();
    hooked->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(hooked->calls, 1);
    // With one column locked, scrolling starts at column 1, so a single step makes column 2 the
    // first scrolled one.
    EXPECT_EQ(hooked->GetLeftCol(), 2);
    int col = 0;
    long row = 0;
    hooked->GetCellFromPoint(hooked->GetSH_Width() + 10, hooked->GetTH_Height() + 5, &col, &row);
    EXPECT_EQ(col, 0) << "the locked column stays";
    // The locked column takes the first 50 pixels after the side heading, so 60 lies in the first
    // scrolled column, which is now 2. The 25 pixels down pass the locked row.
    hooked->GetCellFromPoint(hooked->GetSH_Width() + 60, hooked->GetTH_Height() + 25, &col, &row);
    EXPECT_EQ(col, 2);
    // Going to a cell scrolls it into view without the hook.
    hooked->GotoCell(39, 29);
    EXPECT_EQ(hooked->calls, 1);
    QRect rect;
    hooked->GetCellRect(39, 29, &rect);
    EXPECT_LE(rect.right(), hooked->viewport()->width());
    EXPECT_LE(rect.bottom(), hooked->viewport()->height());
}

// A field joined from the locked columns into the scrolled ones (a table's legend)
// shows the same text wherever the table is scrolled sideways.
TEST_F(WidgetTest, AJoinFromTheLockedColumnsStaysWholeWhileScrolledSideways)
{
    auto* wide = new CUGCtrl;
    wide->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(0, 0, 300, 200), &window, 105);
    wide->SetNumberCols(40);
    wide->SetNumberRows(12);
    wide->SetDefColWidth(50);
    wide->SetDefRowHeight(20);
    wide->LockColumns(2);
    // The field spans columns 0 to 38 and rows 4 to 7, so it begins in the two locked columns and
    // reaches far into the scrolled ones.
    wide->JoinCells(0, 4, 38, 7);
    wide->QuickSetCellTypeEx(0, 4, UGCT_NORMALMULTILINE);
    wide->QuickSetAlignment(0, 4, UG_ALIGNLEFT | UG_ALIGNTOP);
    const QString legend = QStringLiteral("Legend: a line much wider than the two locked columns\nand a second one");
    wide->QuickSetText(0, 4, legend);
    wide->RedrawAll();
    QApplication::processEvents();

    QRect before;
    ASSERT_EQ(wide->GetCellRect(0, 4, &before), UG_SUCCESS);
    const QImage unscrolled = wide->viewport()->grab().toImage();
    wide->SetLeftCol(12);
    QApplication::processEvents();
    ASSERT_EQ(wide->GetLeftCol(), 12);
    QRect after;
    // Column 5 is scrolled out of sight, as columns 2 to 11 are, but (5, 6) belongs to the join,
    // so the rectangle returned is that of the whole field.
    ASSERT_EQ(wide->GetCellRect(5, 6, &after), UG_SUCCESS);
    EXPECT_EQ(after.left(), before.left()) << "the field starts where its first column is";
    EXPECT_GE(after.right(), wide->viewport()->width() - 1) << "and reaches over the scrolled columns";
    const QImage scrolled = wide->viewport()->grab().toImage();

    const QRect shown = before.intersected(wide->viewport()->rect());
    // The two locked columns take 100 pixels. Asking for more than 100 beyond them makes sure that
    // the comparison below also covers the part that scrolling could disturb.
    ASSERT_GT(shown.width(), 2 * 50 + 100);
    EXPECT_EQ(scrolled.copy(shown), unscrolled.copy(shown)) << "the field looks as it did before scrolling";
}

namespace {

// Records the heading, corner, menu and double-click notifications.
class NotifiedGrid : public CUGCtrl {
public:
    std::vector<std::string> seen;
    int ticks = 0;
    void OnSetup() override
    {
        SetNumberCols(4);
        SetNumberRows(10);
        SetDefColWidth(50);
        SetDefRowHeight(20);
        EnableMenu(1);
    }
    void OnSH_LClicked(int col, long row, int updn, QRect*, QPoint* point, int) override
    {
        if (updn)
            seen.push_back("SH " + std::to_string(col) + "," + std::to_string(row) + " y" + std::to_string(point->y()));
    }
    void OnCB_LClicked(int updn, QRect*, QPoint*, int) override
    {
        if (updn)
            seen.push_back("CB");
    }
    void OnDClicked(int col, long row, QRect*, QPoint*, int) override
    {
        seen.push_back("DC " + std::to_string(col) + "," + std::to_string(row));
        // Opening the editor from inside the notification is part of the test: it must still be
        // open when the double-click has been handled.
        StartEdit();
    }
    int OnMenuStart(int col, long row, int section) override
    {
        seen.push_back("MENU " + std::to_string(col) + "," + std::to_string(row) + " s" + std::to_string(section));
        return 1;
    }
    void OnTimer(unsigned int id) override
    {
        // Kills the timer from within its own tick, the second one, so the count must stay at 2.
        if (id == 1234 && ++ticks == 2)
            KillTimer(1234);
    }
};

} // namespace

TEST_F(WidgetTest, HeadingCornerMenuAndDoubleClickNotifications)
{
    auto* g = new NotifiedGrid;
    g->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(0, 0, 250, 250), &window, 105);
    QApplication::processEvents();
    // Sends a single event of the given type, so a press comes without its release and a
    // double-click without the press before it.
    auto send = [&](QEvent::Type type, QPoint pos, Qt::MouseButton button) {
        const QPointF global = g->viewport()->mapToGlobal(QPointF(pos));
        QMouseEvent e(type, QPointF(pos), global, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                      Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &e);
    };
    const int sh = g->GetSH_Width(), th = g->GetTH_Height();
    // 45 pixels below the top heading lie in row 2, which spans 40 to 59. The column is -1 for the
    // side heading, and the reported y counts from the top heading's lower edge.
    send(QEvent::MouseButtonPress, QPoint(5, th + 45), Qt::LeftButton);
    send(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    send(QEvent::MouseButtonDblClick, QPoint(sh + 60, th + 30), Qt::LeftButton);
    // 110 pixels past the side heading lie in column 2 and 5 below the top heading in row 0, hence
    // "MENU 2,0".
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(sh + 110, th + 5), g->viewport()->mapToGlobal(QPoint(sh + 110, th + 5)));
    QApplication::sendEvent(g->viewport(), &menu);
    const std::vector<std::string> expected = {"SH -1,2 y45", "CB", "DC 1,1", "MENU 2,0 s1"};
    EXPECT_EQ(g->seen, expected);
    EXPECT_TRUE(g->IsEditing()) << "the double-click handler opened the editor";
    delete g; // with its editor open
}

TEST_F(WidgetTest, TimersTickUntilKilled)
{
    auto* g = new NotifiedGrid;
    // The grid is created without WS_VISIBLE and with an empty rectangle, so its timers have to
    // work while it is not shown.
    g->CreateGrid(WS_CHILD, QRect(), &window, 106);
    g->SetTimer(1234, 5);
    // The 5 ms timer needs far less than the 20 seconds allowed; the long limit keeps a slow
    // machine from failing the test.
    ASSERT_TRUE(vt::test::waitUntil([&] { return g->ticks >= 2; }, 20000));
    EXPECT_EQ(g->ticks, 2);
    EXPECT_EQ(g->KillTimer(1234), 0) << "already killed in its tick";
}

TEST_F(WidgetTest, MultiLineCellsTakeLineBreaksAndNumbersStayNumbers)
{
    grid->QuickSetCellTypeEx(1, 4, UGCT_NORMALMULTILINE);
    grid->QuickSetText(1, 4, "Mounting");
    grid->GotoCell(1, 4);
    ASSERT_EQ(grid->StartEdit(), UG_SUCCESS);
    // Drops the initial selection of the whole text and puts the caret at its end. Without this
    // the next key would replace "Mounting".
    grid->GetEditCtrl()->SetSel(-1, -1);
    // In a multi-line cell Return inserts a line break and leaves the editor open, so "c" still
    // goes into the same text.
    Key(grid->GetEditCtrl(), Qt::Key_Return);
    Key(grid->GetEditCtrl(), Qt::Key_C, "c");
    grid->EditCtrlFinished(grid->GetEditCtrl()->GetWindowText(), 0, 0, 0, 0);
    EXPECT_EQ(grid->QuickGetText(1, 4), "Mounting\nc");

    grid->QuickSetNumber(2, 4, 12.5, 1);
    grid->GotoCell(2, 4);
    ASSERT_EQ(grid->StartEdit(), UG_SUCCESS);
    EXPECT_EQ(grid->GetEditCtrl()->GetWindowText(), "12.5");
    // Text that reads as a number keeps the cell numeric. The value stays 7.25, and only the
    // displayed text is rounded to one decimal, giving "7.3".
    grid->EditCtrlFinished("7.25", 0, 0, 0, 0);
    CUGCell cell;
    grid->GetCell(2, 4, &cell);
    EXPECT_EQ(cell.GetDataType(), UGCELLDATA_NUMBER);
    EXPECT_EQ(cell.GetText(), "7.3") << "shown with the cell's decimals";
    EXPECT_DOUBLE_EQ(cell.GetNumber(), 7.25);
    grid->StartEdit();
    grid->EditCtrlFinished("n/a", 0, 0, 0, 0);
    EXPECT_EQ(grid->QuickGetText(2, 4), "n/a") << "text that is no number is kept as typed";
}
