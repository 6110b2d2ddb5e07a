// Typing levels, corrections and titles into the level table: the key filter and the
// commit through the view.
#include "tests/analysis/tables/LevelTableFixture.h"

#include "tests/common/TestSupport.h"

using namespace vt::doctest;
using namespace vt::tabletest;

namespace {

class LevelTabGridEditTest : public LevelTableTest {
protected:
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
    const Case cases[] = {
        {10, "65", 65.0, "65.0"},  {11, "65.", 65.0, "65.0"},  {12, ".5", 0.5, "0.5"},
        {13, "-.5", -0.5, "-0.5"}, {14, "199.9", 199.9, "199.9"}, {15, "-199.9", -199.9, "-199.9"},
        {16, "0", NO_VALUE, ""},   {17, "00", NO_VALUE, ""},   {18, "0.0", NO_VALUE, ""},
        {19, "-", NO_VALUE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        values().clear();
        m_grid->GotoCell(9, c.row);
        type(QString::fromLatin1(c.typed));
        key(Qt::Key_Return);
        EXPECT_FALSE(m_grid->IsEditing());
        ASSERT_EQ(values().size(), 1);
        const RecordingHost::Value v = values().first();
        EXPECT_EQ(v.col, 9);
        EXPECT_EQ(v.value, c.value);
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
    const Case cases[] = {
        {10, "0", 0.0, "0.0"}, {11, "-2.5", -2.5, "-2.5"}, {12, "99.9", 99.9, "99.9"}, {13, "3", 3.0, "3.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        values().clear();
        m_grid->GotoCell(7, c.row);
        type(QString::fromLatin1(c.typed));
        key(Qt::Key_Tab);
        ASSERT_EQ(values().size(), 1);
        EXPECT_EQ(values().first().col, 7) << "the correction column of the group";
        EXPECT_EQ(values().first().value, c.value);
        EXPECT_EQ(values().first().band, int(c.row) + 11);
        EXPECT_EQ(text(7, c.row), QString::fromLatin1(c.shown));
    }
}

TEST_F(LevelTabGridEditTest, FilterKeepsTheTypingLimits)
{
    struct Case {
        int col;            // 4 level, 7 correction
        const char* before; // caret at the end
        const char* typed;
        const char* after;
    };
    const Case cases[] = {
        {4, "19", "9", "199"},       {4, "199", "9", "1999"},    // above 199.9 dB: emptied on leaving
        {4, "199.9", "9", "199.9"},  {4, "65.3", "4", "65.3"},   // a second decimal
        {4, "65.", ".", "65."},      {4, "65", "a", "65"},
        {4, "", "-", "-"},           {4, "1", "-", "1-"},        // a sign at any place
        {4, "1-", "5", "1-"},        {4, "-25", "0", "-250"},    // nothing after a sign inside
        {4, "-19", "9", "-199"},     {4, "-199", "9", "-1999"},  // negative: the commit empties it
        {4, "-199.9", "9", "-199.9"}, {4, "-19999", "9", "-19999"}, // seven characters
        {4, "006", "5", "0065"},
        {7, "99", "9", "999"},       {7, "9.9", "9", "9.9"},     // above 100.0 dB, a second decimal
        {7, "10", "0", "100"},       {7, "100.", "0", "100.0"},  // 100.0 dB can be typed
        {7, "100.0", "1", "100.0"},  {7, "-9", "9", "-99"},      // six characters
        {7, "", "-", "-"},
    };
    for (const Case& c : cases) {
        m_grid->GotoCell(c.col, 12);
        type("1");
        ASSERT_TRUE(m_grid->IsEditing());
        m_grid->GetEditCtrl()->SetWindowText(QString::fromLatin1(c.before));
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(editText(), QString::fromLatin1(c.after)) << c.col << ": " << c.before << " + " << c.typed;
        key(Qt::Key_Escape);
    }
    EXPECT_TRUE(values().isEmpty()) << "Escape commits nothing";

    // Backspace always goes in; a level the table does not take is refused on leaving.
    const QString before = text(4, 12);
    m_grid->GotoCell(4, 12);
    type("1");
    m_grid->GetEditCtrl()->SetWindowText("199.9");
    m_grid->GetEditCtrl()->SetSel(3, 4);
    key(Qt::Key_Backspace);
    EXPECT_EQ(editText(), "1999");
    key(Qt::Key_Return);
    EXPECT_TRUE(values().isEmpty());
    EXPECT_EQ(text(4, 12), before);
}

TEST_F(LevelTabGridEditTest, TheFirstKeyReplacesTheShownValue)
{
    m_grid->GotoCell(4, 19);
    ASSERT_EQ(text(4, 19), "60.0");
    type("7");
    EXPECT_EQ(editText(), "7") << "the editor opens with the shown value selected";
    m_grid->GetEditCtrl()->SetWindowText("65.3");
    m_grid->GetEditCtrl()->SetSel(0, 1);
    type("2");
    EXPECT_EQ(editText(), "25.3");
    key(Qt::Key_Return);
    ASSERT_EQ(values().size(), 1);
    EXPECT_EQ(values().first().value, 25.3);
}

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
        m_grid->QuickSetText(c.col, 11, QString::fromLatin1(c.before));
        m_grid->GotoCell(c.col, 10);
        type("5");
        key(Qt::Key_Return);
        ASSERT_EQ(m_grid->GetCurrentRow(), 11);
        EXPECT_EQ(text(c.col, 11), QString::fromLatin1(c.after));
    }
    // Without an edit the cell entered keeps its text.
    m_grid->QuickSetText(4, 21, QStringLiteral("65"));
    m_grid->GotoCell(4, 20);
    key(Qt::Key_Down);
    ASSERT_EQ(m_grid->GetCurrentRow(), 21);
    EXPECT_EQ(text(4, 21), "65");
}

TEST_F(LevelTabGridEditTest, UnchangedOrCancelledTextStoresNothing)
{
    m_grid->GotoCell(4, 19);
    type("60.0");
    key(Qt::Key_Return);
    EXPECT_TRUE(values().isEmpty()) << "retyping the shown value keeps its status";
    m_grid->GotoCell(4, 20);
    type("5");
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
    const Case cases[] = {{4, "250", level},       {4, "-250", level},       {4, "0065", level},
                          {4, "6a", level},        {7, "100", correction},   {7, "-100.0", correction}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << " " << c.text);
        values().clear();
        m_prompt->Clear();
        const QString before = text(c.col, 19);
        m_grid->GotoCell(c.col, 19);
        type("6");
        m_grid->GetEditCtrl()->SetWindowText(QString::fromLatin1(c.text));
        key(Qt::Key_Return);
        EXPECT_TRUE(values().isEmpty());
        EXPECT_EQ(text(c.col, 19), before);
        ASSERT_EQ(m_prompt->Texts().size(), 1);
        EXPECT_TRUE(m_prompt->Texts()[0].contains(QLatin1String(c.limits))) << m_prompt->Texts()[0].toStdString();
    }
}

TEST_F(LevelTabGridEditTest, CommaSeparatorIsTypedAndStored)
{
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    levelTable({surface(60.0)});
    m_grid->GotoCell(4, 19);
    type("2.5");
    EXPECT_EQ(editText(), "25") << "the point is no separator here";
    key(Qt::Key_Escape);
    type("-,5");
    key(Qt::Key_Tab);
    ASSERT_EQ(values().size(), 1);
    EXPECT_EQ(values().first().value, -0.5);
    EXPECT_EQ(text(4, 19), "-0,5");
}

// Pasted with the other separator or a group separator, a level is refused naming the
// text as the user gave it, never as the thousandfold number the locale would read.
TEST_F(LevelTabGridEditTest, UnderACommaAPastedTextWithPointsIsRefusedAsPasted)
{
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    levelTable({surface(60.0)});
    for (const char* pasted : {"1.500", "12.345", "1.234,5"}) {
        SCOPED_TRACE(pasted);
        values().clear();
        m_prompt->Clear();
        m_grid->GotoCell(4, 19);
        type("6");
        m_grid->GetEditCtrl()->SetWindowText(QString::fromLatin1(pasted));
        key(Qt::Key_Return);
        EXPECT_TRUE(values().isEmpty());
        EXPECT_EQ(text(4, 19), "60,0");
        ASSERT_EQ(m_prompt->Texts().size(), 1);
        EXPECT_TRUE(m_prompt->Texts()[0].contains(QLatin1String(pasted))) << m_prompt->Texts()[0].toStdString();
    }
}

TEST_F(LevelTabGridEditTest, TitleTakesAnyKeyAndIsRenamedThroughTheView)
{
    m_grid->GotoCell(9, 0);
    type("a-b");
    type("-1");
    EXPECT_EQ(editText(), "a-b-1");
    key(Qt::Key_Return);
    ASSERT_EQ(m_host->m_titles.size(), 1);
    EXPECT_EQ(m_host->m_titles.first(), qMakePair(9, QStringLiteral("a-b-1")));
    CUGCell cell;
    m_grid->GetCell(9, 0, &cell);
    EXPECT_EQ(cell.GetLabelText(), "a-b-1");
    EXPECT_TRUE(values().isEmpty());
}

TEST_F(LevelTabGridEditTest, LeavingTheSelectedGroupsEndsTheGroupSelection)
{
    click(4, -1);
    ASSERT_EQ(m_grid->m_arrSelGroups, QList<int>({1}));
    m_grid->GotoCell(6, 19);
    EXPECT_EQ(m_grid->m_arrSelGroups, QList<int>({1})) << "inside the group";
    m_grid->GotoCell(9, 19);
    EXPECT_TRUE(m_grid->m_arrSelGroups.isEmpty());
    EXPECT_FALSE(m_grid->m_bGroupSel);
}
