// Typing reverberation times and titles: every key goes in, the commit reads the whole
// text.
#include "tests/analysis/tables/TableFixture.h"

#include <QLineEdit>

#include "platform/grid/CUGEdit.h"
#include "tests/common/TestSupport.h"

using namespace vt::doctest;
using namespace vt::tabletest;

namespace {

// Each test starts with two measurements of 1.50 s and 2.50 s. A group has three columns here, so
// their times are in columns 4 and 7, and band b is in row b - 11.
class ReverbEditTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        reverbTable({reverbSet(1.5), reverbSet(2.5)});
    }
    // Reads the text of the open edit field, which may differ from the cell until the edit is
    // committed.
    QString editText() const { return m_grid->GetEditCtrl()->GetWindowText(); }
};

} // namespace

// A key dropped on the way would turn what was typed into another number ("100" into
// 10 s, "0.005" into 0.00, which removes the time): every key goes in.
TEST_F(ReverbEditTest, EveryKeyGoesIn)
{
    // Typing the first character opens the edit field, and the pointer taken after it is used for
    // all the texts that follow.
    m_grid->GotoCell(4, 12);
    type("1");
    CUGEdit* edit = m_grid->GetEditCtrl();
    for (const char* typed : {"12.3.", "059.999", "1.234", "100", "-1", "0.005", "1e3", "6-5", "2,5"}) {
        // The field stays open between the texts and is only emptied, so nothing is committed and
        // even texts that are no number can be tried.
        edit->SetWindowText(QString());
        type(QString::fromLatin1(typed));
        EXPECT_EQ(editText(), QString::fromLatin1(typed));
    }
    // Backspace takes the character before the caret or the selection.
    edit->SetWindowText("12.3");
    // The selection from 2 to 3 is the point of 12.3, and removing it leaves 123.
    edit->SetSel(2, 3);
    key(Qt::Key_Backspace);
    EXPECT_EQ(editText(), "123");
    // Takes the selection away; the next Backspace then removes the last character.
    edit->SetSel(-1, -1);
    key(Qt::Key_Backspace);
    EXPECT_EQ(editText(), "12");

    edit->SetWindowText("59.99");
    key(Qt::Key_Return);
    // Of everything typed above, only the text present at Return reaches the host.
    ASSERT_EQ(m_host->m_values.size(), 1);
    EXPECT_EQ(m_host->m_values.last().value, 59.99);
}

// Selections are given as start and end positions with the end not included: 0 to 1 is the first
// character of 15.25, and typing 7 over it gives 75.25.
TEST_F(ReverbEditTest, TypingReplacesTheSelection)
{
    m_grid->GotoCell(4, 12);
    type("15.25");
    CUGEdit* edit = m_grid->GetEditCtrl();
    edit->SetSel(0, 1);
    type("7");
    EXPECT_EQ(editText(), "75.25") << "a time of 60 s or more goes in, to be refused on leaving";
    edit->SetSel(4, 5);
    type("9");
    EXPECT_EQ(editText(), "75.29") << "the selected last decimal is replaced";
    edit->SetSel(0, 5);
    type("3");
    EXPECT_EQ(editText(), "3");
}

// On leaving, the text is read as a number, sent to the host and shown again with at least two
// decimals. Any form of zero removes the time instead of storing 0.
TEST_F(ReverbEditTest, LeavingTheCellStoresTheCompletedTime)
{
    struct Case {
        long row;
        const char* typed;
        double value;
        const char* shown;
    };
    // A third decimal is kept, as in 1.234, while shorter entries are filled up to two. Leading
    // zeros and exponents are read as in any number, so 1e1 becomes 10.00.
    const Case cases[] = {
        {10, "2", 2.0, "2.00"},  {11, ".5", 0.5, "0.50"},  {12, "1.", 1.0, "1.00"},
        {13, "0", NO_VALUE, ""}, {14, "00", NO_VALUE, ""}, {15, "0.00", NO_VALUE, ""},
        {16, "1.234", 1.234, "1.234"}, {17, "059.99", 59.99, "59.99"}, {18, "1e1", 10.0, "10.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_host->m_values.clear();
        m_grid->GotoCell(7, c.row);
        type(QString::fromLatin1(c.typed));
        key(Qt::Key_Return);
        EXPECT_FALSE(m_grid->IsEditing());
        EXPECT_EQ(m_grid->GetCurrentRow(), c.row + 1) << "Enter moves on, without editing there";
        // Exactly one value for each entry: moving on to the next row must not send it a second
        // time.
        ASSERT_EQ(m_host->m_values.size(), 1);
        const RecordingHost::Value v = m_host->m_values.first();
        EXPECT_EQ(v.col, 7);
        EXPECT_EQ(v.value, c.value);
        // Row 10 is band 21, the first of these cases.
        EXPECT_EQ(v.band, int(c.row) + 11);
        EXPECT_TRUE(v.manual);
        EXPECT_TRUE(v.recalc);
        EXPECT_EQ(text(7, c.row), QString::fromLatin1(c.shown));
        EXPECT_FALSE(m_grid->m_bEdited);
    }
}

// Entering a cell after an edit tidies its text, even though nothing was typed there.
TEST_F(ReverbEditTest, TheCellEnteredAfterAnEditShowsItsTimeCompleted)
{
    struct Case {
        const char* before;
        const char* after;
    };
    // A time the commit would not take stays shown as it is: it is stored.
    const Case cases[] = {{"2", "2.00"}, {".5", "0.50"}, {"5.", "5.00"}, {"75.00", "75.00"}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // The text is written straight into the cell, without an edit, so it can have a form that
        // a commit would have completed.
        m_grid->QuickSetText(7, 11, QString::fromLatin1(c.before));
        // The edit takes place one row above, and Enter then moves into row 11, which is the cell
        // under test.
        m_grid->GotoCell(7, 10);
        type(QStringLiteral("3"));
        key(Qt::Key_Return);
        ASSERT_EQ(m_grid->GetCurrentRow(), 11);
        EXPECT_EQ(text(7, 11), QString::fromLatin1(c.after));
    }
    // The same kind of text in row 21 is entered with the Down key from a cell that was not
    // edited, and must be left as it is.
    m_grid->QuickSetText(7, 21, QStringLiteral("2"));
    m_grid->GotoCell(7, 20);
    key(Qt::Key_Down);
    EXPECT_EQ(text(7, 21), "2") << "without an edit the cell entered keeps its text";
}

// Under ',' the point is a decimal separator too where it can be no other ("0.500", a
// common time); no field takes group separators, and a point before three digits that
// may be one is refused saying how to type the number.
TEST_F(ReverbEditTest, CommaAndPointAreBothDecimalSeparators)
{
    // The locale has to change before the table is made again, so that its texts are written with
    // the comma. It stays in force until the guard goes out of scope.
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    reverbTable({reverbSet(1.5)});
    const struct {
        const char* typed;
        double value;
        const char* shown;
    } cases[] = {{",5", 0.5, "0,50"}, {"2.5", 2.5, "2,50"}, {"0.500", 0.5, "0,50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        m_host->m_values.clear();
        m_grid->GotoCell(4, 12);
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(editText(), QString::fromLatin1(c.typed));
        key(Qt::Key_Tab);
        ASSERT_EQ(m_host->m_values.size(), 1);
        EXPECT_EQ(m_host->m_values.first().value, c.value);
        EXPECT_EQ(text(4, 12), QString::fromLatin1(c.shown));
    }
    // From here on the ambiguous form: 1.500 may be one and a half or fifteen hundred. In 0.500
    // the point cannot separate thousands, which is why that text was accepted above.
    m_host->m_values.clear();
    m_prompt->Clear();
    m_grid->GotoCell(4, 12);
    type(QStringLiteral("1.500"));
    key(Qt::Key_Tab);
    EXPECT_TRUE(m_host->m_values.isEmpty());
    // The value left by the last accepted case is still there.
    EXPECT_EQ(text(4, 12), QStringLiteral("0,50"));
    EXPECT_EQ(m_prompt->Texts(),
              QStringList{QStringLiteral("\"1.500\" is refused: it may be read two ways, as a point before three "
                                         "digits may separate thousands where the decimal separator is the comma: "
                                         "type the decimal with a comma, such as 1,500, and thousands without a "
                                         "separator, such as 1500.\nThe cell keeps its value.")});
}

// Escape leaves the measured value alone, also at the next cell change.
TEST_F(ReverbEditTest, CancelledEditCommitsNothing)
{
    m_grid->GotoCell(4, 12);
    type("7");
    key(Qt::Key_Escape);
    EXPECT_FALSE(m_grid->IsEditing());
    EXPECT_EQ(text(4, 12), "1.50");
    // Moving away and back would bring out a commit that Escape had only put off.
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    EXPECT_TRUE(m_host->m_values.isEmpty());
    EXPECT_EQ(text(4, 12), "1.50");
}

// A commit compares the text with the one shown. Sending an equal text would store the time as
// entered by hand although nobody changed it.
TEST_F(ReverbEditTest, UnchangedTextCommitsNothing)
{
    m_grid->GotoCell(4, 12);
    type("1.50");
    key(Qt::Key_Return);
    EXPECT_TRUE(m_host->m_values.isEmpty()) << "retyping the shown value keeps its status";
    m_grid->GotoCell(4, 14);
    // The second way into an edit: a double click opens the field without typing a character, and
    // Tab leaves it with the text unchanged.
    m_grid->OnDClicked(4, 14, nullptr, nullptr, 1);
    ASSERT_TRUE(m_grid->IsEditing());
    key(Qt::Key_Tab);
    EXPECT_TRUE(m_host->m_values.isEmpty());
}

// A title goes to the host by a call of its own, with the first column of its group, and never
// arrives as a value.
TEST_F(ReverbEditTest, TitleIsRenamedThroughTheView)
{
    m_grid->GotoCell(7, 0);
    key(Qt::Key_R, "R");
    key(Qt::Key_1, "1");
    EXPECT_EQ(editText(), "R1") << "a title takes any key";
    key(Qt::Key_Return);
    ASSERT_EQ(m_host->m_titles.size(), 1);
    EXPECT_EQ(m_host->m_titles.first(), qMakePair(7, QStringLiteral("R1")));
    CUGCell cell;
    // The new name must also be in the cell itself, as its label.
    m_grid->GetCell(7, 0, &cell);
    EXPECT_EQ(cell.GetLabelText(), "R1");
    EXPECT_TRUE(m_host->m_values.isEmpty());

    // Delete on a title clears it.
    click(4, 0);
    key(Qt::Key_Delete);
    // The list was not emptied after the rename, so the cleared title is its second entry.
    ASSERT_EQ(m_host->m_titles.size(), 2);
    EXPECT_EQ(m_host->m_titles.last(), qMakePair(4, QString()));
}

TEST_F(ReverbEditTest, FocusLossStoresTheTypedValue)
{
    // The host owns the field as its parent and deletes it, so the test does not have to.
    auto* other = new QLineEdit(m_host.get());
    other->setGeometry(0, 0, 10, 10);
    other->show();
    m_grid->GotoCell(4, 12);
    type("3.3");
    other->setFocus();
    // Lets pending events run before the checks, so that any part of the focus change still queued
    // is done by then.
    QApplication::processEvents();
    EXPECT_FALSE(m_grid->IsEditing());
    ASSERT_EQ(m_host->m_values.size(), 1);
    EXPECT_EQ(m_host->m_values.first().value, 3.3);
    // Row 12 is band 12 + 11 = 23.
    EXPECT_EQ(m_host->m_values.first().band, 23);
}

// Emptying the cell would erase the measured time on a typo: the entry is refused with
// its reason, and the cell keeps its value; the zero forms still remove it.
TEST_F(ReverbEditTest, RefusedTextsKeepTheCellsValue)
{
    // The text must not be empty: otherwise a cell wiped by a refused entry would compare equal
    // and go unnoticed.
    const QString before = text(4, 12);
    ASSERT_FALSE(before.isEmpty());
    const struct {
        const char* typed;
        const char* reason;
    } cases[] = {
        {"75", "the values of this column lie from 0.01 s to below 60.0 s"},
        {"60.00", "from 0.01 s to below 60.0 s"},
        {"-1", "from 0.01 s to below 60.0 s"},    // not 1.00 s
        {"0.005", "from 0.01 s to below 60.0 s"}, // not 0.00, which removes the time
        {"abc", "it is not a number"},
        {"1,5", "it is not a number; a comma is not read where the decimal separator is the point: type the "
                "decimal with a point, such as 1.5"}, // ',' is no separator under '.'
        {"1.2.3", "it is not a number"},
    };
    // All cases use the same cell and the same starting value, which works only because a refusal
    // leaves both untouched. Records and prompts are emptied each time, so exactly one message
    // belongs to each entry.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        m_host->m_values.clear();
        m_prompt->Clear();
        m_grid->GotoCell(4, 12);
        type(QString::fromLatin1(c.typed));
        key(Qt::Key_Return);
        EXPECT_TRUE(m_host->m_values.isEmpty());
        EXPECT_EQ(text(4, 12), before);
        ASSERT_EQ(m_prompt->Texts().size(), 1);
        // The message opens with the text as typed, in quotes. The reason is searched for anywhere
        // in it, so a case may list just the part that matters.
        EXPECT_TRUE(m_prompt->Texts()[0].startsWith(QStringLiteral("\"%1\" is refused").arg(QLatin1String(c.typed))))
            << m_prompt->Texts()[0].toStdString();
        EXPECT_TRUE(m_prompt->Texts()[0].contains(QLatin1String(c.reason))) << m_prompt->Texts()[0].toStdString();
    }
    // The empty text comes first and removes the measured time. The zero forms after it meet an
    // already empty cell, and each must still send its own removal.
    for (const char* zero : {"", "0", "0.00", "00"}) { // Backspace empties the shown time
        SCOPED_TRACE(zero);
        m_host->m_values.clear();
        m_prompt->Clear();
        m_grid->GotoCell(4, 12);
        // An empty string sends no key that would open the edit field, so Backspace opens it with
        // an empty text.
        if (!*zero)
            key(Qt::Key_Backspace);
        type(zero);
        key(Qt::Key_Return);
        ASSERT_EQ(m_host->m_values.size(), 1);
        EXPECT_EQ(m_host->m_values.first().value, NO_VALUE);
        EXPECT_EQ(text(4, 12), "");
        // Removing a time in this way is a valid entry and must not bring up a message.
        EXPECT_TRUE(m_prompt->Texts().isEmpty());
    }
}
