// Typing reverberation times and titles: the text rules, the key filter and the commit.
#include "tests/analysis/tables/TableFixture.h"

#include <QLineEdit>

#include "analysis/tables/measurements/CReverbInput.h"
#include "platform/grid/CUGEdit.h"
#include "tests/common/TestSupport.h"

using namespace vt::doctest;
using namespace vt::tabletest;

TEST(ReverbInputTest, NormalizeCompletesEmptiesZerosAndRefusesTheRest)
{
    struct Case {
        const char* text;
        QChar decimal;
        bool ok;
        const char* stored;
    };
    const QChar p('.'), c(',');
    const Case cases[] = {
        {"2", p, true, "2.00"},     {".5", p, true, "0.5"},      {"1.", p, true, "1.00"},
        {"12.5", p, true, "12.5"},  {"59.99", p, true, "59.99"}, {"05.5", p, true, "05.5"},
        {"", p, true, ""},          {"0", p, true, ""},          {"00", p, true, ""},
        {"0.00", p, true, ""},      {"0.", p, true, ""},         {".0", p, true, ""},
        {"60", p, false, ""},       {"60.00", p, false, ""},     {"123", p, false, ""},
        {"059.99", p, false, ""},   {"1.234", p, false, ""},     {".555", p, false, ""},
        {"1.2.3", p, false, ""},    {"1..", p, false, ""},       {"abc", p, false, ""},
        {"-1", p, false, ""},       {"1,5", p, false, ""},       {"2", c, true, "2,00"},
        {",5", c, true, "0,5"},     {"0,00", c, true, ""},       {"1.5", c, false, ""},
    };
    for (const Case& k : cases) {
        QString out = QStringLiteral("unchanged");
        const bool ok = CReverbInput::Normalize(QString::fromLatin1(k.text), k.decimal, &out);
        EXPECT_EQ(ok, k.ok) << k.text;
        if (k.ok)
            EXPECT_EQ(out, QString::fromLatin1(k.stored)) << k.text;
        else
            EXPECT_EQ(out, "unchanged") << k.text;
    }
    EXPECT_EQ(CReverbInput::ToNumber("0,5", c), 0.5);
    EXPECT_EQ(CReverbInput::ToNumber("", p), NO_VALUE);
}

TEST(ReverbInputTest, ProspectiveTextReplacesTheSelection)
{
    struct Case {
        const char* text;
        int start, end;
        unsigned int key;
        const char* result;
    };
    const Case cases[] = {
        {"1.23", 0, 4, '5', "5"},     {"1.23", 0, 1, '7', "7.23"}, {"15.25", 4, 5, '9', "15.29"},
        {"12", 2, 2, '.', "12."},     {"12.3", 4, 4, 8, "12."},    {"12.3", 0, 4, 8, ""},
        {"12.3", 0, 0, 8, "12.3"},    {"12.3", 3, 2, 8, "123"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CReverbInput::Prospective(QString::fromLatin1(k.text), k.start, k.end, k.key),
                  QString::fromLatin1(k.result))
            << k.text << " " << k.start << ".." << k.end;
}

namespace {

class ReverbEditTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        reverbTable({reverbSet(1.5), reverbSet(2.5)});
    }
    QString editText() const { return m_grid->GetEditCtrl()->GetWindowText(); }
};

} // namespace

TEST_F(ReverbEditTest, FilterKeepsTheTypingLimits)
{
    m_grid->GotoCell(4, 12);
    type("1");
    CUGEdit* edit = m_grid->GetEditCtrl();
    struct Case {
        const char* before; // caret at the end
        const char* typed;
        const char* after;
    };
    const Case cases[] = {
        {"12.3", ".", "12.3"},   // a second decimal separator
        {"1.", ".", "1."},
        {"059.9", "9", "059.99"}, // six characters can be typed
        {"059.99", "9", "059.99"}, // a seventh cannot
        {"1.23", "4", "1.23"},   // a third decimal
        {"6", "0", "60"},        // 60 s and more: emptied on leaving, not kept as 6 s
        {"10", "0", "100"},
        {"12.3", "a", "12.3"},
        {"12.3", "4", "12.34"},
        {"59.9", "9", "59.99"},
        {"0", "0", "00"},        // zeros pass: they clear the band
    };
    for (const Case& c : cases) {
        edit->SetWindowText(QString::fromLatin1(c.before));
        if (QString::fromLatin1(c.typed) == "a")
            key(Qt::Key_A, "a");
        else
            type(QString::fromLatin1(c.typed));
        EXPECT_EQ(editText(), QString::fromLatin1(c.after)) << c.before << " + " << c.typed;
    }
    // Backspace always goes in; the commit empties what the table does not take.
    edit->SetWindowText("12.3");
    edit->SetSel(2, 3);
    key(Qt::Key_Backspace);
    EXPECT_EQ(editText(), "123");
    edit->SetSel(-1, -1);
    key(Qt::Key_Backspace);
    EXPECT_EQ(editText(), "12");

    edit->SetWindowText("59.99");
    key(Qt::Key_Return);
    ASSERT_EQ(m_host->m_values.size(), 1);
    EXPECT_EQ(m_host->m_values.last().value, 59.99);
}

TEST_F(ReverbEditTest, FilterTakesTheSelectionIntoAccount)
{
    m_grid->GotoCell(4, 12);
    type("15.25");
    CUGEdit* edit = m_grid->GetEditCtrl();
    edit->SetSel(0, 1);
    type("7");
    EXPECT_EQ(editText(), "75.25") << "a time of 60 s or more goes in, to be emptied on leaving";
    edit->SetSel(4, 5);
    type("9");
    EXPECT_EQ(editText(), "75.29") << "the selected last decimal is replaced";
    edit->SetSel(0, 5);
    type("3");
    EXPECT_EQ(editText(), "3");
}

TEST_F(ReverbEditTest, LeavingTheCellStoresTheCompletedTime)
{
    struct Case {
        long row;
        const char* typed;
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {10, "2", 2.0, "2.00"}, {11, ".5", 0.5, "0.5"},   {12, "1.", 1.0, "1.00"},
        {13, "0", NO_VALUE, ""}, {14, "00", NO_VALUE, ""}, {15, "0.00", NO_VALUE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_host->m_values.clear();
        m_grid->GotoCell(7, c.row);
        type(QString::fromLatin1(c.typed));
        key(Qt::Key_Return);
        EXPECT_FALSE(m_grid->IsEditing());
        EXPECT_EQ(m_grid->GetCurrentRow(), c.row + 1) << "Enter moves on, without editing there";
        ASSERT_EQ(m_host->m_values.size(), 1);
        const RecordingHost::Value v = m_host->m_values.first();
        EXPECT_EQ(v.col, 7);
        EXPECT_EQ(v.value, c.value);
        EXPECT_EQ(v.band, int(c.row) + 11);
        EXPECT_TRUE(v.manual);
        EXPECT_TRUE(v.recalc);
        EXPECT_EQ(text(7, c.row), QString::fromLatin1(c.shown));
        EXPECT_FALSE(m_grid->m_bEdited);
    }
}

TEST_F(ReverbEditTest, TheCellEnteredAfterAnEditShowsItsTimeCompleted)
{
    struct Case {
        const char* before;
        const char* after;
    };
    // A time the commit would not take stays shown as it is: it is stored.
    const Case cases[] = {{"2", "2.00"}, {".5", "0.5"}, {"5.", "5.00"}, {"75.00", "75.00"}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        m_grid->QuickSetText(7, 11, QString::fromLatin1(c.before));
        m_grid->GotoCell(7, 10);
        type(QStringLiteral("3"));
        key(Qt::Key_Return);
        ASSERT_EQ(m_grid->GetCurrentRow(), 11);
        EXPECT_EQ(text(7, 11), QString::fromLatin1(c.after));
    }
    m_grid->QuickSetText(7, 21, QStringLiteral("2"));
    m_grid->GotoCell(7, 20);
    key(Qt::Key_Down);
    EXPECT_EQ(text(7, 21), "2") << "without an edit the cell entered keeps its text";
}

TEST_F(ReverbEditTest, CommaSeparatorIsTypedAndStored)
{
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    reverbTable({reverbSet(1.5)});
    m_grid->GotoCell(4, 12);
    type("2.5");
    EXPECT_EQ(editText(), "25") << "the point is no separator here";
    key(Qt::Key_Escape);
    type(",5,");
    EXPECT_EQ(editText(), ",5");
    key(Qt::Key_Tab);
    ASSERT_EQ(m_host->m_values.size(), 1);
    EXPECT_EQ(m_host->m_values.first().value, 0.5);
    EXPECT_EQ(text(4, 12), "0,5");
}

// Escape leaves the measured value alone, also at the next cell change.
TEST_F(ReverbEditTest, CancelledEditCommitsNothing)
{
    m_grid->GotoCell(4, 12);
    type("7");
    key(Qt::Key_Escape);
    EXPECT_FALSE(m_grid->IsEditing());
    EXPECT_EQ(text(4, 12), "1.50");
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    EXPECT_TRUE(m_host->m_values.isEmpty());
    EXPECT_EQ(text(4, 12), "1.50");
}

TEST_F(ReverbEditTest, UnchangedTextCommitsNothing)
{
    m_grid->GotoCell(4, 12);
    type("1.50");
    key(Qt::Key_Return);
    EXPECT_TRUE(m_host->m_values.isEmpty()) << "retyping the shown value keeps its status";
    m_grid->GotoCell(4, 14);
    m_grid->OnDClicked(4, 14, nullptr, nullptr, 1);
    ASSERT_TRUE(m_grid->IsEditing());
    key(Qt::Key_Tab);
    EXPECT_TRUE(m_host->m_values.isEmpty());
}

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
    m_grid->GetCell(7, 0, &cell);
    EXPECT_EQ(cell.GetLabelText(), "R1");
    EXPECT_TRUE(m_host->m_values.isEmpty());

    // Delete on a title clears it.
    click(4, 0);
    key(Qt::Key_Delete);
    ASSERT_EQ(m_host->m_titles.size(), 2);
    EXPECT_EQ(m_host->m_titles.last(), qMakePair(4, QString()));
}

TEST_F(ReverbEditTest, FocusLossStoresTheTypedValue)
{
    auto* other = new QLineEdit(m_host.get());
    other->setGeometry(0, 0, 10, 10);
    other->show();
    m_grid->GotoCell(4, 12);
    type("3.3");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(m_grid->IsEditing());
    ASSERT_EQ(m_host->m_values.size(), 1);
    EXPECT_EQ(m_host->m_values.first().value, 3.3);
    EXPECT_EQ(m_host->m_values.first().band, 23);
}

// Emptying the cell would erase the measured time on a typo: the entry is refused with
// the limits, and the cell keeps its value; the zero forms still remove it.
TEST_F(ReverbEditTest, TimesBeyondTheLimitsAreRefusedAndTheCellKeepsItsValue)
{
    const QString before = text(4, 12);
    ASSERT_FALSE(before.isEmpty());
    for (const char* typed : {"75", "059.99", "60.00", "1.234", "abc"}) {
        SCOPED_TRACE(typed);
        m_host->m_values.clear();
        m_prompt->Clear();
        m_grid->GotoCell(4, 12);
        type("2");
        m_grid->GetEditCtrl()->SetWindowText(QString::fromLatin1(typed));
        key(Qt::Key_Return);
        EXPECT_TRUE(m_host->m_values.isEmpty());
        EXPECT_EQ(text(4, 12), before);
        ASSERT_EQ(m_prompt->Texts().size(), 1);
        EXPECT_TRUE(m_prompt->Texts()[0].contains(QLatin1String(typed))) << m_prompt->Texts()[0].toStdString();
        EXPECT_TRUE(m_prompt->Texts()[0].contains(QStringLiteral("from 0.01 s to below 60.0 s")))
            << m_prompt->Texts()[0].toStdString();
    }
    for (const char* zero : {"0", "0.00", "00"}) {
        SCOPED_TRACE(zero);
        m_host->m_values.clear();
        m_prompt->Clear();
        m_grid->GotoCell(4, 12);
        type(zero);
        key(Qt::Key_Return);
        ASSERT_EQ(m_host->m_values.size(), 1);
        EXPECT_EQ(m_host->m_values.first().value, NO_VALUE);
        EXPECT_EQ(text(4, 12), "");
        EXPECT_TRUE(m_prompt->Texts().isEmpty());
    }
}
