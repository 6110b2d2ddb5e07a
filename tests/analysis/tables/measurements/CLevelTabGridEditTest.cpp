// Typing levels, corrections and titles into the level table: every key goes in, and the
// commit reads the whole text and stores it through the view.
#include "tests/analysis/tables/LevelTableFixture.h"

#include "tests/common/TestSupport.h"

using namespace vt::doctest;
using namespace vt::tabletest;

namespace {

// Types into a level table as a user would and checks three things after each commit: what reached
// the recording host, what the cell shows and what the prompt said. Text goes into the editor of
// the current cell, and Return, Tab or a move commits it, while Escape discards it. Columns 4 and
// 9 hold the levels of the two surface measurements, column 7 holds corrections, and row 0 holds
// the titles. The host and the prompt collect their records, so loops clear them before each case
// to count only the new ones.
class LevelTabGridEditTest : public LevelTableTest {
protected:
    // The base class has to set up first, since levelTable builds on what it prepares. The two
    // levels, 60 and 70 dB, are the starting values the tests below rely on.
    void SetUp() override
    {
        LevelTableTest::SetUp();
        levelTable({surface(60.0), surface(70.0)});
    }
};

} // namespace

TEST_F(LevelTabGridEditTest, LeavingALevelCellStoresTheCompletedLevel)
{
    struct Case {
        long row;
        const char* typed;
        double value;
        const char* shown;
    };
    // The commit is wider than CLevelInput::Normalize: "65.35" keeps both decimals, "0065" is 65.0
    // and "+1e1" is read as 10.0. All three forms of zero are stored as NO_VALUE and leave the
    // cell empty.
    const Case cases[] = {
        {10, "65", 65.0, "65.0"},  {11, "65.", 65.0, "65.0"},  {12, ".5", 0.5, "0.5"},
        {13, "-.5", -0.5, "-0.5"}, {14, "199.9", 199.9, "199.9"}, {15, "-199.9", -199.9, "-199.9"},
        {16, "0", NO_VALUE, ""},   {17, "00", NO_VALUE, ""},   {18, "0.0", NO_VALUE, ""},
        {19, "65.35", 65.35, "65.35"}, {20, "0065", 65.0, "65.0"}, {21, "+1e1", 10.0, "10.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        values().clear();
        // Each case has a row of its own, so every edit starts from a cell still holding its
        // original level and no text can match one left by an earlier case.
        m_grid->GotoCell(9, c.row);
        type(QString::fromLatin1(c.typed));
        key(Qt::Key_Return);
        EXPECT_FALSE(m_grid->IsEditing());
        ASSERT_EQ(values().size(), 1);
        const RecordingHost::Value v = values().first();
        EXPECT_EQ(v.col, 9);
        EXPECT_EQ(v.value, c.value);
        // The band follows from the row: row 10 is band 21, row 19 is band 30.
        EXPECT_EQ(v.band, int(c.row) + 11);
        EXPECT_TRUE(v.manual) << "a typed level is a manual input";
        EXPECT_TRUE(v.recalc);
        EXPECT_EQ(text(9, c.row), QString::fromLatin1(c.shown));
        EXPECT_FALSE(m_grid->m_bEdited);
    }
}

TEST_F(LevelTabGridEditTest, LeavingACorrectionCellStoresTheCorrection)
{
    struct Case {
        long row;
        const char* typed;
        double value;
        const char* shown;
    };
    // Unlike a level, a typed 0 is a real correction here: it is stored as 0.0 and shown, not
    // turned into an empty cell.
    const Case cases[] = {
        {10, "0", 0.0, "0.0"}, {11, "-2.5", -2.5, "-2.5"}, {12, "99.9", 99.9, "99.9"}, {13, "3", 3.0, "3.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        values().clear();
        m_grid->GotoCell(7, c.row);
        type(QString::fromLatin1(c.typed));
        // Tab commits just as Return does in the level test.
        key(Qt::Key_Tab);
        ASSERT_EQ(values().size(), 1);
        EXPECT_EQ(values().first().col, 7) << "the correction column of the group";
        EXPECT_EQ(values().first().value, c.value);
        EXPECT_EQ(values().first().band, int(c.row) + 11);
        EXPECT_EQ(text(7, c.row), QString::fromLatin1(c.shown));
    }
}

// A key dropped on the way would turn what was typed into another number ("1e3" into
// 13.0 dB, "6-5" into -6.0 dB): every key goes in, in level and correction cells alike.
TEST_F(LevelTabGridEditTest, EveryKeyGoesIn)
{
    for (int col : {4, 7}) {
        m_grid->GotoCell(col, 12);
        // The first key opens the editor. The assertion below guards the loop, which uses the edit
        // control and needs it open.
        type("1");
        ASSERT_TRUE(m_grid->IsEditing());
        for (const char* typed : {"1e3", "6-5", "65.35", "-19999", "2,5", "abc", "1999"}) {
            // Emptying the text keeps the same editor open between cases, so nothing is committed
            // until Escape ends the edit.
            m_grid->GetEditCtrl()->SetWindowText(QString());
            type(QString::fromLatin1(typed));
            EXPECT_EQ(editText(), QString::fromLatin1(typed)) << col;
        }
        key(Qt::Key_Escape);
    }
    EXPECT_TRUE(values().isEmpty()) << "Escape commits nothing";
}

TEST_F(LevelTabGridEditTest, TheFirstKeyReplacesTheShownValue)
{
    m_grid->GotoCell(4, 19);
    ASSERT_EQ(text(4, 19), "60.0");
    type("7");
    EXPECT_EQ(editText(), "7") << "the editor opens with the shown value selected";
    m_grid->GetEditCtrl()->SetWindowText("65.3");
    // Selecting only the first character shows that a key replaces the selection and nothing more:
    // with "6" selected in "65.3", typing 2 gives "25.3".
    m_grid->GetEditCtrl()->SetSel(0, 1);
    type("2");
    EXPECT_EQ(editText(), "25.3");
    key(Qt::Key_Return);
    ASSERT_EQ(values().size(), 1);
    EXPECT_EQ(values().first().value, 25.3);
}

// Return on row 10 commits and moves to row 11, whose text was put there beforehand. Entering that
// cell is what completes it, for example ".5" to "0.5", though nobody typed there.
TEST_F(LevelTabGridEditTest, TheCellEnteredAfterAnEditShowsItsNumberCompleted)
{
    struct Case {
        int col;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {4, "65", "65.0"}, {4, ".5", "0.5"}, {7, "-3.", "-3.0"}, {7, "-4", "-4.0"},
        // Values the commit would not take stay shown as they are: they are stored.
        {7, "-12.5", "-12.5"}, {4, "-150.0", "-150.0"}, {4, "250.0", "250.0"}, {4, "0.0", "0.0"},
        {4, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << " " << c.before);
        // The text is set directly in the grid, past the editor, because a commit would have
        // completed it already.
        m_grid->QuickSetText(c.col, 11, QString::fromLatin1(c.before));
        m_grid->GotoCell(c.col, 10);
        type("5");
        key(Qt::Key_Return);
        ASSERT_EQ(m_grid->GetCurrentRow(), 11);
        EXPECT_EQ(text(c.col, 11), QString::fromLatin1(c.after));
    }
    // Without an edit the cell entered keeps its text.
    m_grid->QuickSetText(4, 21, QStringLiteral("65"));
    // The move from row 20 to 21 is the same, but no edit came before it, so "65" must not become
    // "65.0".
    m_grid->GotoCell(4, 20);
    key(Qt::Key_Down);
    ASSERT_EQ(m_grid->GetCurrentRow(), 21);
    EXPECT_EQ(text(4, 21), "65");
}

TEST_F(LevelTabGridEditTest, UnchangedOrCancelledTextStoresNothing)
{
    m_grid->GotoCell(4, 19);
    // The typed text equals the one shown, so there is nothing to store. Storing it would mark the
    // level as a manual input, although the user changed nothing.
    type("60.0");
    key(Qt::Key_Return);
    EXPECT_TRUE(values().isEmpty()) << "retyping the shown value keeps its status";
    m_grid->GotoCell(4, 20);
    type("5");
    // After Escape the move down leaves the cell as well, which checks that the discarded "5" is
    // not committed late.
    key(Qt::Key_Escape);
    key(Qt::Key_Down);
    EXPECT_TRUE(values().isEmpty());
    EXPECT_EQ(text(4, 20), "60.0");
}

// Emptying the cell would erase the measured value on a typo: the entry is refused with
// the column's limits, and the cell keeps its value.
TEST_F(LevelTabGridEditTest, TextsBeyondTheLimitsAreRefusedAndTheCellKeepsItsValue)
{
    struct Case {
        int col;
        const char* text; // typed or pasted into the editor
        const char* limits;
    };
    const char* const level = "from -199.9 dB to 199.9 dB";
    const char* const correction = "above -100.0 dB and below 100.0 dB";
    const char* const notANumber = "it is not a number";
    // The two refusals differ: "1e3" is a number, 1000, and fails on the limit, while "6-5" is no
    // number at all. The bounds differ too: a level may be exactly 199.9, but a correction must
    // stay inside 100, so "-100.0" is refused.
    const Case cases[] = {{4, "250", level},      {4, "-250", level},           {4, "1e3", level},
                          {4, "6a", notANumber},  {4, "6-5", notANumber},       {4, "-", notANumber},
                          {7, "100", correction}, {7, "-100.0", correction},    {7, "2,5", notANumber}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << " " << c.text);
        values().clear();
        m_prompt->Clear();
        const QString before = text(c.col, 19);
        m_grid->GotoCell(c.col, 19);
        // A key is typed first only to open the editor; its text is then replaced as a whole, as
        // pasting would do.
        type("6");
        m_grid->GetEditCtrl()->SetWindowText(QString::fromLatin1(c.text));
        key(Qt::Key_Return);
        EXPECT_TRUE(values().isEmpty());
        EXPECT_EQ(text(c.col, 19), before);
        ASSERT_EQ(m_prompt->Texts().size(), 1);
        // The message has to open with the refused text in quotes, so the user sees what was
        // rejected although the cell already shows its old value again.
        EXPECT_TRUE(m_prompt->Texts()[0].startsWith(QStringLiteral("\"%1\" is refused").arg(QLatin1String(c.text))))
            << m_prompt->Texts()[0].toStdString();
        EXPECT_TRUE(m_prompt->Texts()[0].contains(QLatin1String(c.limits))) << m_prompt->Texts()[0].toStdString();
    }
}

TEST_F(LevelTabGridEditTest, CommaSeparatorIsTypedAndStored)
{
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    // SetUp built its table before the guard was in place. Building it again under the comma
    // locale makes the cells show "60,0" and the editor use the comma.
    levelTable({surface(60.0)});
    m_grid->GotoCell(4, 19);
    type("2.5");
    EXPECT_EQ(editText(), "2.5") << "the point is a separator too";
    // Escape drops "2.5", so the one value recorded afterwards can only come from "-,5".
    key(Qt::Key_Escape);
    type("-,5");
    key(Qt::Key_Tab);
    ASSERT_EQ(values().size(), 1);
    EXPECT_EQ(values().first().value, -0.5);
    EXPECT_EQ(text(4, 19), "-0,5");
}

// Pasted into the editor under ',', a point that can only be a decimal separator is one;
// a point before exactly three digits may separate thousands, and such a text is refused
// saying how to type the number: no text becomes a number the user may not have meant.
TEST_F(LevelTabGridEditTest, UnderACommaAPointIsADecimalSeparatorAndNeverAGroupSeparator)
{
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    levelTable({surface(60.0)});
    const char* const grouping = "may be read two ways, as a point before three digits may separate thousands";
    const struct {
        const char* pasted;
        double value;       // NO_VALUE: refused
        // "1.500" could be 1.5 or 1500 and is refused, whereas "0.500" passes as 0.5, since a
        // thousands group does not follow a lone zero. "21.55" has only two digits after the
        // point, so it has one reading. A text with both separators is no number in either order.
        const char* reason; // of a refusal
    } cases[] = {
        {"1.500", NO_VALUE, grouping},   {"12.345", NO_VALUE, grouping},
        {"0.500", 0.5, nullptr},         {"21.55", 21.55, nullptr},
        {"1.5", 1.5, nullptr},           {"1.234,5", NO_VALUE, "is not a number"},
        {"1,234.5", NO_VALUE, "is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        values().clear();
        m_prompt->Clear();
        m_grid->GotoCell(4, 19);
        type("6");
        m_grid->GetEditCtrl()->SetWindowText(QString::fromLatin1(c.pasted));
        key(Qt::Key_Return);
        if (c.value == NO_VALUE) {
            EXPECT_TRUE(values().isEmpty());
            EXPECT_EQ(text(4, 19), "60,0");
            ASSERT_EQ(m_prompt->Texts().size(), 1);
            EXPECT_TRUE(m_prompt->Texts()[0].contains(QLatin1String(c.pasted))) << m_prompt->Texts()[0].toStdString();
            EXPECT_TRUE(m_prompt->Texts()[0].contains(QLatin1String(c.reason))) << m_prompt->Texts()[0].toStdString();
        } else {
            ASSERT_EQ(values().size(), 1);
            EXPECT_EQ(values().first().value, c.value);
            EXPECT_TRUE(m_prompt->Texts().isEmpty());
            // A taken value changes the cell, so the starting text is put back; refused cases
            // expect to find "60,0" unchanged.
            m_grid->QuickSetText(4, 19, QStringLiteral("60,0"));
        }
    }
}

TEST_F(LevelTabGridEditTest, TitleTakesAnyKeyAndIsRenamedThroughTheView)
{
    m_grid->GotoCell(9, 0);
    type("a-b");
    // The editor is already open, so this text is appended and does not replace "a-b" as a first
    // key would. The minus signs also show that a title is not held to the rules for numbers.
    type("-1");
    EXPECT_EQ(editText(), "a-b-1");
    key(Qt::Key_Return);
    ASSERT_EQ(m_host->m_titles.size(), 1);
    // A title reaches the host as a pair of column and text in a list of its own, and the value
    // list must stay empty.
    EXPECT_EQ(m_host->m_titles.first(), qMakePair(9, QStringLiteral("a-b-1")));
    CUGCell cell;
    m_grid->GetCell(9, 0, &cell);
    EXPECT_EQ(cell.GetLabelText(), "a-b-1");
    EXPECT_TRUE(values().isEmpty());
}

TEST_F(LevelTabGridEditTest, LeavingTheSelectedGroupsEndsTheGroupSelection)
{
    // Row -1 is the heading above the grid's rows; clicking it selects the whole group to which
    // column 4 belongs.
    click(4, -1);
    ASSERT_EQ(m_grid->m_arrSelGroups, QList<int>({1}));
    m_grid->GotoCell(6, 19);
    EXPECT_EQ(m_grid->m_arrSelGroups, QList<int>({1})) << "inside the group";
    // Column 9 belongs to the next group, so going there must clear both the list and the flag;
    // one without the other would leave the selection state inconsistent.
    m_grid->GotoCell(9, 19);
    EXPECT_TRUE(m_grid->m_arrSelGroups.isEmpty());
    EXPECT_FALSE(m_grid->m_bGroupSel);
}
