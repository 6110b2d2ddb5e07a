// Editing of the result table: the remarks are its one editable field; typed and pasted
// text goes into the project; keys, Paste and printing of the form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include "tests/analysis/reports/ResultTabTest.h"
#include "platform/grid/CUGEdit.h"

using namespace vt::resulttest;

namespace {

constexpr int kRemarksCol = 0;
constexpr long kRemarksRow = 51;

class ResultTabEdit : public ResultTabTest {
protected:
    void SetUp() override
    {
        ResultTabTest::SetUp();
        m_doc = &titled(project(1));
        m_doc->m_ReportInfo.m_sRemarks = QStringLiteral("Remarks:");
        m_view = &openView(*m_doc);
        m_table = &table(*m_view);
        m_app.m_bModified = false;
        m_doc->SetModifiedFlag(false);
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        ResultTabTest::TearDown();
    }

    void key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
        QApplication::sendEvent(m_table, &press);
    }
    void editRemarks(const QString& text)
    {
        m_table->GotoCell(kRemarksCol, kRemarksRow);
        ASSERT_EQ(m_table->StartEdit(), UG_SUCCESS);
        m_table->GetEditCtrl()->SetWindowText(text);
    }
    QString remarks() const { return m_doc->m_ReportInfo.m_sRemarks; }

    CVantoraDoc* m_doc = nullptr;
    CResultView* m_view = nullptr;
    CResultTabGrid* m_table = nullptr;
    QWidget m_elsewhere; // a window outside the table
};

TEST_F(ResultTabEdit, OnlyTheRemarksFieldOpensAnEditor)
{
    EXPECT_TRUE(m_table->IsEditableField(kRemarksCol, kRemarksRow));
    EXPECT_EQ(Shown(*m_table, kRemarksCol, kRemarksRow), "Remarks:");
    EXPECT_EQ(Cell(*m_table, kRemarksCol, kRemarksRow).GetBackColor(), QColor(220, 220, 220));
    for (auto [col, row] : {std::pair{0, 0L}, {2, 11L}, {0, 60L}, {1, 51L}, {27, 6L}})
        EXPECT_FALSE(m_table->IsEditableField(col, row)) << col << ", " << row;

    // Double-click: nothing on a value, the editor on the remarks.
    m_table->GotoCell(9, 21);
    m_table->OnDClicked(9, 21, nullptr, nullptr, 1);
    EXPECT_FALSE(m_table->IsEditing());
    m_table->GotoCell(kRemarksCol, kRemarksRow);
    m_table->OnDClicked(kRemarksCol, kRemarksRow, nullptr, nullptr, 1);
    EXPECT_TRUE(m_table->IsEditing());
    m_table->EditCtrlFinished(QString(), 1, 0, 0, 0);

    // Tab and Escape open no editor; a letter does, with the letter typed.
    for (unsigned int ch : {unsigned(VK_TAB), unsigned(VK_ESCAPE)}) {
        m_table->OnCharDown(&ch, 0);
        EXPECT_FALSE(m_table->IsEditing()) << ch;
    }
    key(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    ASSERT_TRUE(m_table->IsEditing());
    EXPECT_EQ(m_table->GetEditCtrl()->GetWindowText(), "a");
    m_table->EditCtrlFinished(QString(), 1, 0, 0, 0);
    EXPECT_EQ(remarks(), "Remarks:") << "a cancelled edit changes nothing";
    EXPECT_FALSE(m_app.m_bModified);
}

TEST_F(ResultTabEdit, DeleteStartsTheEditorWithBackspace)
{
    m_table->GotoCell(9, 21);
    key(Qt::Key_Delete);
    EXPECT_FALSE(m_table->IsEditing());
    m_table->GotoCell(kRemarksCol, kRemarksRow);
    key(Qt::Key_Delete);
    ASSERT_TRUE(m_table->IsEditing());
    // The editor opens with the whole text selected: Backspace empties it.
    EXPECT_EQ(m_table->GetEditCtrl()->GetWindowText(), QString());
}

TEST_F(ResultTabEdit, TypedRemarksGoIntoTheProjectWhenTheFocusLeaves)
{
    editRemarks(QStringLiteral("Mounted on\nrubber feet"));
    // A focus move inside the table (to its own editor) keeps the edit open.
    m_table->OnKillFocus(UG_GRID, m_table->GetEditCtrl());
    EXPECT_TRUE(m_table->IsEditing());
    EXPECT_EQ(remarks(), "Remarks:");

    m_table->OnKillFocus(UG_GRID, &m_elsewhere);
    EXPECT_FALSE(m_table->IsEditing());
    EXPECT_EQ(remarks(), "Mounted on\nrubber feet");
    EXPECT_EQ(Shown(*m_table, kRemarksCol, kRemarksRow), "Mounted on\nrubber feet");
    EXPECT_TRUE(m_app.m_bModified);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(ResultTabEdit, EmptiedRemarksAreStoredToo)
{
    editRemarks(QString());
    m_table->OnKillFocus(UG_GRID, &m_elsewhere);
    EXPECT_FALSE(m_table->IsEditing());
    EXPECT_EQ(remarks(), QString());
    EXPECT_EQ(Shown(*m_table, kRemarksCol, kRemarksRow), QString());
    EXPECT_TRUE(m_app.m_bModified);
}

TEST_F(ResultTabEdit, FinishedEditSurvivesARefreshBeforeTheFocusLeaves)
{
    editRemarks(QStringLiteral("Checked by R. S."));
    // Ended by a click on another cell of the table; a recalculation follows.
    m_table->EditCtrlFinished(m_table->GetEditCtrl()->GetWindowText(), 0, 0, 0, 0);
    refresh(*m_doc, CVantoraDoc::HINT_OPTIONS);
    EXPECT_EQ(remarks(), "Checked by R. S.");
    EXPECT_EQ(Shown(*m_table, kRemarksCol, kRemarksRow), "Checked by R. S.");
    EXPECT_TRUE(m_app.m_bModified);
}

TEST_F(ResultTabEdit, ClosingTheViewKeepsAnOpenEdit)
{
    editRemarks(QStringLiteral("Typed, then the window closed"));
    m_frames.clear(); // closes the frame and its view
    EXPECT_EQ(remarks(), "Typed, then the window closed");
    EXPECT_TRUE(m_app.m_bModified);
}

TEST_F(ResultTabEdit, LeavingWithoutAChangeLeavesTheProjectUnmodified)
{
    m_table->OnKillFocus(UG_GRID, &m_elsewhere);
    EXPECT_EQ(remarks(), "Remarks:");
    EXPECT_FALSE(m_app.m_bModified);
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(ResultTabEdit, PasteIntoTheRemarks)
{
    struct Case {
        const char* name;
        QString clipboard;
        int result;
        QString remarks;
    };
    const Case cases[] = {
        {"two lines", QStringLiteral("Line 1\r\nLine 2"), 0, QStringLiteral("Line 1\r\nLine 2")},
        {"a leading line break", QStringLiteral("\r\nAfter a break"), 0, QStringLiteral("\r\nAfter a break")},
        {"tabs", QStringLiteral("a\tb\tc"), 0, QStringLiteral("a\tb\tc")},
        {"no text", QString(), 1, QStringLiteral("Remarks:")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc->m_ReportInfo.m_sRemarks = QStringLiteral("Remarks:");
        refresh(*m_doc);
        m_app.m_bModified = false;
        if (c.clipboard.isEmpty())
            QGuiApplication::clipboard()->clear();
        else
            QGuiApplication::clipboard()->setText(c.clipboard);
        m_table->GotoCell(kRemarksCol, kRemarksRow);
        EXPECT_EQ(m_table->Paste(), c.result);
        EXPECT_EQ(remarks(), c.remarks);
        EXPECT_EQ(Shown(*m_table, kRemarksCol, kRemarksRow), c.remarks);
        EXPECT_EQ(m_app.m_bModified, c.result == 0);
        // Nothing lands in the hidden cells under the field or in the report number.
        EXPECT_EQ(Shown(*m_table, 1, kRemarksRow), QString());
        EXPECT_EQ(Shown(*m_table, 0, kRemarksRow + 1), QString());
        EXPECT_EQ(Shown(*m_table, 0, 60), "No. of test report:");
    }

    // Anywhere else Paste writes nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("stray"));
    m_table->GotoCell(0, 0);
    EXPECT_EQ(m_table->Paste(), 1);
    EXPECT_EQ(Shown(*m_table, 0, 0), "Sound power levels according to ISO");
}

TEST_F(ResultTabEdit, KeysKeepOffThePageFrame)
{
    // Column 69 beside the band table is a cell of its own; column 70 is the frame.
    m_table->GotoCell(69, 20);
    key(Qt::Key_Right);
    EXPECT_EQ(m_table->GetCurrentCol(), 69);
    m_table->GotoCell(2, 20);
    key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(m_table->GetCurrentCol(), 69);
    key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(m_table->GetCurrentCol(), 0);
    key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(m_table->GetCurrentRow(), 0);
    // Tab goes to the next field of the row.
    m_table->GotoCell(2, 20);
    key(Qt::Key_Tab);
    EXPECT_EQ(m_table->GetCurrentCol(), 9);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(m_table->GetCurrentCol(), 2);
}

TEST_F(ResultTabEdit, RemarksPrintWhiteAndShowGreyAgain)
{
    // Pixels of the field's screen grey on a printed page (A4 at 100 dpi).
    auto greyPixels = [](const QImage& page) {
        int n = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                n += page.pixel(x, y) == qRgb(220, 220, 220);
        return n;
    };
    auto blankPage = [] {
        QImage page(827, 1169, QImage::Format_RGB32);
        page.setDotsPerMeterX(3937);
        page.setDotsPerMeterY(3937);
        page.fill(Qt::white);
        return page;
    };
    QImage printed = blankPage();
    {
        QPainter dc(&printed);
        EXPECT_EQ(m_table->PrintForm(&dc), 1);
    }
    // The same page with the screen colours, laid out by the kit directly.
    QImage screen = blankPage();
    {
        QPainter dc(&screen);
        ASSERT_EQ(m_table->PrintInit(&dc, 0, 0, 70, 61), 1);
        m_table->PrintPage(&dc, 1);
    }
    EXPECT_GT(greyPixels(screen), 20000) << "the field is grey on screen";
    EXPECT_LT(greyPixels(printed), 100) << "and white when printed (a few are edges of letters)";
    EXPECT_EQ(Cell(*m_table, kRemarksCol, kRemarksRow).GetBackColor(), QColor(220, 220, 220));
    printed.save(vt::test::artifactDir() + "/result_table_print.png");
}

} // namespace
