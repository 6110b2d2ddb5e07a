// The correction spectra set-up: the grid loads the application's spectra, reads typed
// values whole, fills a column through "Init", chooses channels, and the dialog stores
// everything at OK only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "analysis/tables/correctionspectra/CCorrDialog.h"
#include "analysis/tables/correctionspectra/CCorrGrid.h"
#include "analysis/tables/correctionspectra/CInitCorrDlg.h"
#include "platform/grid/CUGEdit.h"
#include "tests/analysis/model/VantoraDocFixture.h"
#include "tests/common/TestSupport.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace ccorr_grid_test {

namespace {

// A band sits in the row of its number less 14, below the three heading rows: band 30 (1 kHz) in
// row 16, band 17 (50 Hz) in row 3 and band 40 (10 kHz) in row 26.
constexpr long kRow1k = 30 - 14;

// Each test starts from known spectra and channels in the application's settings, opens the dialog
// on them and drives the grid with real key events. Results are read from the cells, from the
// messages collected in m_prompt and, after OK, from the settings.
class CorrGridTest : public vt::doctest::DocTest {
protected:
    void SetUp() override
    {
        vt::doctest::DocTest::SetUp();
        CAppSettings& s = m_app.m_settings;
        for (int i = 0; i < 10; ++i) {
            s.m_aCorrSpec[i].SetTitle(QStringLiteral("Corr %1").arg(i + 1));
            // Every band is first written as missing, so the cells of a column are empty unless a
            // value is set below; tests that look for an empty cell or a missing band rely on
            // this.
            for (int b = 0; b < 44; ++b)
                s.m_aCorrSpec[i].InsertSpecLine(b, -999.9, 1, 1);
        }
        // Band 30 appears in row 16 and band 17 in row 3. The second value has two decimals on
        // purpose: its cell shows one decimal but must hold both, and OK must store -0.25
        // unrounded.
        s.m_aCorrSpec[0].InsertSpecLine(30, 1.5, 1, 1);
        s.m_aCorrSpec[0].InsertSpecLine(17, -0.25, 1, 1);
        // The stored channel numbers are 1 for CH1/A, 2 for CH2/B and 0 for NONE. Index 0 belongs
        // to grid column 1, as column 0 holds the frequencies.
        s.m_aCorrChannel[0] = 1;
        s.m_aCorrChannel[1] = 2;
    }

    CCorrGrid& grid(CCorrDialog& dlg) { return dlg.GetGrid(); }

    // Sends one key press and returns when it has been handled, so a test can check the grid
    // straight afterwards.
    static void key(CCorrGrid& g, int qtKey, const QString& text = QString(), Qt::KeyboardModifiers mods = {})
    {
        // The target is chosen anew for each key, because the first character typed on a cell
        // opens the edit and the following ones have to go to the edit control. Both branches are
        // cast to QWidget* as the conditional needs one common type.
        QWidget* target = g.IsEditing() ? static_cast<QWidget*>(static_cast<QPlainTextEdit*>(g.GetEditCtrl()))
                                        : static_cast<QWidget*>(&g);
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
        QApplication::sendEvent(target, &press);
    }
    static void type(CCorrGrid& g, const QString& text)
    {
        for (QChar c : text) {
            // A character outside the groups below goes out as an unknown key that still carries
            // its text. The letter arithmetic holds for A to Z only: 'x' gives Key_A + 23.
            int k = Qt::Key_unknown;
            if (c.isDigit())
                k = Qt::Key_0 + (c.unicode() - '0');
            else if (c == QLatin1Char('.'))
                k = Qt::Key_Period;
            else if (c == QLatin1Char(','))
                k = Qt::Key_Comma;
            else if (c == QLatin1Char('-'))
                k = Qt::Key_Minus;
            else if (c.isLetter())
                k = Qt::Key_A + (c.toUpper().unicode() - 'A');
            key(g, k, QString(c));
        }
    }
    // Types into a cell and leaves it downwards; the text the cell is left with.
    static QString typeInto(CCorrGrid& g, int col, long row, const QString& text)
    {
        // Moving down closes the edit, and only then is the text read as a value. The result is
        // the text shown, rounded to one decimal; HeldText gives the value behind it.
        g.GotoCell(col, row);
        type(g, text);
        key(g, Qt::Key_Down);
        return g.QuickGetText(col, row);
    }
};

TEST_F(CorrGridTest, SetupShowsTheApplicationsSpectra)
{
    vt::test::LocaleGuard guard(vt::test::commaLocale());
    CCorrDialog dlg;
    CCorrGrid& g = grid(dlg);
    // Three heading rows (title, channel, button), 24 bands from 50 Hz to 10 kHz in rows 3 to 26,
    // and a closing row 27 that is 3 high.
    ASSERT_EQ(g.GetNumberRows(), 28);
    // The frequency column, ten spectra in columns 1 to 10 and a closing column 11 that is 3 wide.
    ASSERT_EQ(g.GetNumberCols(), 12);
    EXPECT_EQ(g.GetTH_Height(), 0);
    EXPECT_EQ(g.QuickGetText(0, 0), "Frequency");
    EXPECT_EQ(g.QuickGetText(0, 1), "[Hz]");
    EXPECT_EQ(g.QuickGetText(0, 3), "50");
    EXPECT_EQ(g.QuickGetText(0, kRow1k), "1000");
    EXPECT_EQ(g.QuickGetText(0, 26), "10000");
    EXPECT_EQ(g.GetRowHeight(27), 3);
    EXPECT_EQ(g.QuickGetText(1, 0), "Corr 1");
    CUGCell title;
    g.GetCell(1, 0, &title);
    // The title is kept twice, as the cell's text and as its label, and the two must agree;
    // TitleEditBecomesTheNote checks the same after an edit.
    EXPECT_EQ(title.GetLabelText(), "Corr 1");
    EXPECT_EQ(title.GetCellType(), g.m_nNoteIdx);
    EXPECT_EQ(g.QuickGetText(1, 1), "CH1/A");
    EXPECT_EQ(g.QuickGetText(2, 1), "CH2/B");
    EXPECT_EQ(g.QuickGetText(3, 1), "NONE");
    EXPECT_EQ(g.QuickGetText(1, 2), "Init");
    EXPECT_EQ(g.QuickGetText(1, kRow1k), "1,5");
    EXPECT_EQ(g.QuickGetText(1, 3), "-0,3") << "a value shows one decimal";
    EXPECT_EQ(g.HeldText(1, 3), "-0,25") << "and holds all of them";
    EXPECT_EQ(g.QuickGetText(1, 4), "");
    CUGCell cell;
    g.GetCellIndirect(0, 5, &cell);
    EXPECT_TRUE(cell.GetReadOnly());
    g.GetCellIndirect(4, 5, &cell);
    EXPECT_FALSE(cell.GetReadOnly());
    EXPECT_EQ(g.GetColWidth(1), 77);
    EXPECT_EQ(g.GetColWidth(11), 3);
}

// Every key goes in and the text is read whole when the cell is left: a key filter once
// made 2 5 0 into 25.0, 2.55 into 2.5 and "1x" into 1.0.
TEST_F(CorrGridTest, TypedValuesAreStoredAsTypedOrRefused)
{
    struct Case {
        const char* typed;
        const char* shown; // nullptr: refused, the cell keeps its value
        const char* held;  // the value the cell holds then
        const char* reason;
    };
    // The limits belong to the range: 100 is taken, 250 is refused. Rounding touches the shown
    // text only, so 2.55 shows 2.6 and stays 2.55, and -0.04 shows 0.0 without a minus but stays
    // -0.04. For a refused text, held is the 9.5 put in before typing.
    const Case cases[] = {
        {"3", "3.0", "3.0", nullptr},       {".5", "0.5", "0.5", nullptr},     {"5.", "5.0", "5.0", nullptr},
        {"0", "0.0", "0.0", nullptr},       {"00", "0.0", "0.0", nullptr},     {"0.0", "0.0", "0.0", nullptr},
        {"-2.5", "-2.5", "-2.5", nullptr},  {"2.55", "2.6", "2.55", nullptr},  {"-0", "0.0", "0.0", nullptr},
        {"100", "100.0", "100.0", nullptr}, {"0.04", "0.0", "0.04", nullptr},  {"-0.04", "0.0", "-0.04", nullptr},
        {"250", nullptr, "9.5", "from -100.0 dB to 100.0 dB"},                 {"-", nullptr, "9.5", "not a number"},
        {"2-", nullptr, "9.5", "not a number"},                                {"1x", nullptr, "9.5", "not a number"},
    };
    for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
        vt::test::LocaleGuard guard(locale);
        const QString sep = QLocale().decimalPoint();
        CCorrDialog dlg;
        CCorrGrid& g = grid(dlg);
        // Each case takes the next row, so the 16 cases fill rows 3 to 18. The column has 24 band
        // rows, which limits how many cases the table can grow to.
        long row = 3;
        for (const Case& c : cases) {
            const QString typed = QString::fromLatin1(c.typed).replace('.', sep);
            SCOPED_TRACE(typed.toStdString());
            // Messages pile up in m_prompt, and the checks below count those of one case.
            m_prompt->Clear();
            // A value is put in first, so that a refused text can be seen to leave it alone and an
            // accepted one to replace it.
            g.SetValueText(4, row, QStringLiteral("9") + sep + QStringLiteral("5"));
            const QString shown = typeInto(g, 4, row, typed);
            // The cursor moves on even when the text was refused; the refusal does not hold the
            // user in the cell.
            EXPECT_EQ(g.GetCurrentRow(), row + 1);
            EXPECT_EQ(g.HeldText(4, row), QString::fromLatin1(c.held).replace('.', sep));
            if (c.shown) {
                EXPECT_EQ(shown, QString::fromLatin1(c.shown).replace('.', sep));
                EXPECT_TRUE(m_prompt->Texts().isEmpty());
            } else {
                EXPECT_EQ(shown, QStringLiteral("9") + sep + QStringLiteral("5"));
                ASSERT_EQ(m_prompt->Texts().size(), 1);
                EXPECT_TRUE(m_prompt->Texts()[0].contains(QLatin1Char('"') + typed + QLatin1Char('"')));
                EXPECT_TRUE(m_prompt->Texts()[0].contains(QLatin1String(c.reason))) << m_prompt->Texts()[0].toStdString();
            }
            ++row;
        }
        // Typing over a value replaces it.
        EXPECT_EQ(typeInto(g, 1, kRow1k, QStringLiteral("7")), QStringLiteral("7") + sep + "0");
    }
}

TEST_F(CorrGridTest, OkStoresWhatWasTypedAndCancelKeepsTheSpectra)
{
    {
        // This dialog lives in its own block, so it is gone before the next one is built from the
        // unchanged settings.
        CCorrDialog dlg;
        CCorrGrid& g = grid(dlg);
        typeInto(g, 2, kRow1k, QStringLiteral("4.5"));
        dlg.GetCancelButton()->click();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(m_app.m_settings.m_aCorrSpec[1].HasValue(30));

    // The second dialog loads the spectra afresh, so the 4.5 found at the end can only come from
    // its own OK.
    CCorrDialog dlg;
    CCorrGrid& g = grid(dlg);
    typeInto(g, 2, kRow1k, QStringLiteral("4.5"));
    // Del on a value cell empties it.
    g.GotoCell(1, kRow1k);
    key(g, Qt::Key_Delete);
    key(g, Qt::Key_Down);
    // A title typed and left open when OK is pressed still counts.
    g.GotoCell(3, 0);
    type(g, QStringLiteral("Hydrophone"));
    dlg.GetOkButton()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);

    const CAppSettings& s = m_app.m_settings;
    EXPECT_DOUBLE_EQ(s.m_aCorrSpec[1].GetSpecLine(30), 4.5);
    // OK fills the octave spectrum too. Band 30 is the only third-octave value in the octave at 1
    // kHz, so octave band 10 gets the same 4.5.
    EXPECT_DOUBLE_EQ(s.m_aCorrSpecOct[1].GetSpecLine(10), 4.5);
    EXPECT_EQ(s.m_aCorrSpec[0].GetSpecLine(30), NO_VALUE);
    // Emptying the cell takes away the value only; the measurement status 1 from SetUp stays.
    EXPECT_EQ(s.m_aCorrSpec[0].GetMeasStatus(30), 1);
    EXPECT_DOUBLE_EQ(s.m_aCorrSpec[0].GetSpecLine(17), -0.25) << "an untouched value is stored as it was";
    EXPECT_EQ(s.m_aCorrSpec[2].GetTitle(), "Hydrophone");
    EXPECT_EQ(s.m_aCorrChannel[0], 1u);
    EXPECT_EQ(s.m_aCorrChannel[1], 2u);
    EXPECT_EQ(s.m_aCorrChannel[2], 0u);
}

// A text pasted into the editor is read as a typed one: one that holds no value the cell
// takes is refused with its reason, and the cell keeps the value it showed; a value or an
// emptied cell goes in as pasted.
TEST_F(CorrGridTest, APastedTextWithoutAValueIsRefusedAndTheCellKeepsItsValue)
{
    struct Case {
        const char* pasted; // with '.' for the user's separator, '#' for the other one
        const char* shown;  // the cell afterwards, '.' for the user's separator
        const char* held;   // what the cell holds and OK stores
        bool refused;
    };
    // The refused texts cover both reasons: "150" is out of range, while letters, a lone minus,
    // the other separator or two separators make no number. The empty text is accepted and leaves
    // the band without a value.
    const Case cases[] = {
        {"abc", "1.5", "1.5", true},   {"1#5#0", "1.5", "1.5", true},  {"150", "1.5", "1.5", true},
        {"2.55", "2.6", "2.55", false}, {"1.5.0", "1.5", "1.5", true}, {"-7.5", "-7.5", "-7.5", false},
        {"-", "1.5", "1.5", true},      {"", "", "", false},
    };
    for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
        vt::test::LocaleGuard guard(locale);
        const QChar sep = QLocale().decimalPoint().at(0);
        const QChar other = sep == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
        for (const Case& c : cases) {
            // '.' has to be replaced before '#'. Under ',' the text "1#5#0" must become "1.5.0";
            // the other way round its new dots would turn into commas and the case of the wrong
            // separator would be lost.
            const QString pasted = QString::fromLatin1(c.pasted).replace('.', sep).replace('#', other);
            SCOPED_TRACE(pasted.toStdString());
            m_prompt->Clear();
            CCorrDialog dlg;
            CCorrGrid& g = grid(dlg);
            g.GotoCell(1, kRow1k);
            // One typed character opens the edit, which GetEditCtrl needs on the next line.
            // SetWindowText then swaps the whole text without key events, as a paste does.
            type(g, QStringLiteral("7"));
            g.GetEditCtrl()->SetWindowText(pasted);
            key(g, Qt::Key_Down);
            EXPECT_EQ(g.QuickGetText(1, kRow1k), QString::fromLatin1(c.shown).replace('.', sep));
            if (c.refused) {
                ASSERT_EQ(m_prompt->Texts().size(), 1);
                EXPECT_TRUE(m_prompt->Texts()[0].contains(QLatin1Char('"') + pasted + QLatin1Char('"')))
                    << m_prompt->Texts()[0].toStdString();
                EXPECT_TRUE(m_prompt->Texts()[0].contains(QStringLiteral("not a number"))
                            || m_prompt->Texts()[0].contains(QStringLiteral("from -100.0 dB to 100.0 dB")))
                    << m_prompt->Texts()[0].toStdString();
            } else {
                EXPECT_TRUE(m_prompt->Texts().isEmpty());
            }
            // What OK stores is what the cell holds.
            dlg.GetOkButton()->click();
            const QString held = QString::fromLatin1(c.held);
            if (held.isEmpty())
                EXPECT_FALSE(m_app.m_settings.m_aCorrSpec[0].HasValue(30));
            else
                EXPECT_DOUBLE_EQ(m_app.m_settings.m_aCorrSpec[0].GetSpecLine(30), held.toDouble());
            // OK has written this case's value into the settings, so the 1.5 that the next dialog
            // must load is put back.
            m_app.m_settings.m_aCorrSpec[0].InsertSpecLine(30, 1.5, 1, 1);
        }
    }
    // OK pressed with the pasted text still in the editor: refused all the same.
    m_prompt->Clear();
    CCorrDialog dlg;
    CCorrGrid& g = grid(dlg);
    g.GotoCell(1, kRow1k);
    type(g, QStringLiteral("7"));
    g.GetEditCtrl()->SetWindowText(QStringLiteral("abc"));
    dlg.GetOkButton()->click();
    EXPECT_EQ(m_prompt->Texts().size(), 1);
    EXPECT_DOUBLE_EQ(m_app.m_settings.m_aCorrSpec[0].GetSpecLine(30), 1.5);
}

TEST_F(CorrGridTest, TitleEditBecomesTheNote)
{
    CCorrDialog dlg;
    CCorrGrid& g = grid(dlg);
    g.GotoCell(5, 0);
    type(g, QStringLiteral("Mic"));
    // The title is taken over when the cell is left, and the label checked below has to follow the
    // text.
    key(g, Qt::Key_Down);
    EXPECT_EQ(g.QuickGetText(5, 0), "Mic");
    CUGCell cell;
    g.GetCell(5, 0, &cell);
    EXPECT_EQ(cell.GetLabelText(), "Mic");
}

TEST_F(CorrGridTest, InitFillsEveryBandOfTheColumn)
{
    vt::test::LocaleGuard guard(vt::test::commaLocale());
    CCorrDialog dlg;
    CCorrGrid& g = grid(dlg);
    // A click in the button row opens the value dialog for the clicked column, as a child of the
    // grid that does not block, so the test can find it and fill it in.
    g.OnLClicked(3, CCorrGrid::kButtonRow, 1, nullptr, nullptr, 1);
    auto* init = g.findChild<CInitCorrDlg*>();
    ASSERT_NE(init, nullptr);
    init->GetValueEdit()->setText(QStringLiteral("1,5"));
    init->GetOkButton()->click();
    // Rows 3 to 26 are all the band rows; the neighbouring column must stay empty.
    for (long row = 3; row <= 26; ++row)
        EXPECT_EQ(g.QuickGetText(3, row), "1,5") << row;
    EXPECT_EQ(g.QuickGetText(4, 10), "");

    // Cancel changes nothing.
    g.OnLClicked(4, CCorrGrid::kButtonRow, 1, nullptr, nullptr, 1);
    QApplication::processEvents();
    // The first dialog may still be among the grid's children, so the second one is picked by
    // being visible.
    CInitCorrDlg* second = nullptr;
    for (CInitCorrDlg* d : g.findChildren<CInitCorrDlg*>())
        if (d->isVisible())
            second = d;
    ASSERT_NE(second, nullptr);
    second->GetValueEdit()->setText(QStringLiteral("2"));
    second->reject();
    EXPECT_EQ(g.QuickGetText(4, 10), "");
}

// The field takes every key; OK reads the whole text and refuses with its reason what is
// no correction value, keeping the dialog open (a validator once made 5 a 0 0 into 50).
TEST_F(CorrGridTest, InitDialogReadsTheWholeText)
{
    struct Case {
        const char* typed;
        const char* value; // nullptr: refused
        const char* reason;
    };
    // An accepted text is normalised, "50" to "50.0", and an empty one is accepted as an empty
    // value. "500" is a number but lies outside the range, so its message gives the limits.
    const Case cases[] = {
        {"-12.5", "-12.5", nullptr},
        {"5a00", nullptr, "Initial correction-value: \"5a00\" is refused: it is not a number."},
        {"500", nullptr, "Initial correction-value: \"500\" is refused: the values of this field lie from -100.0 dB to 100.0 dB."},
        {"50", "50.0", nullptr},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_prompt->Clear();
        CInitCorrDlg dlg;
        dlg.show();
        QLineEdit* edit = dlg.GetValueEdit();
        for (QChar ch : QString::fromLatin1(c.typed)) {
            // The key code can be 0 because a line edit inserts the text that the event carries.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &press);
        }
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed)) << "the field takes every key";
        dlg.GetOkButton()->click();
        if (c.value) {
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(dlg.m_sValue, QString::fromLatin1(c.value));
            EXPECT_TRUE(m_prompt->Texts().isEmpty());
        } else {
            EXPECT_TRUE(dlg.isVisible()) << "the dialog stays open";
            // The whole message is compared, so any change in its wording has to be made here too.
            EXPECT_EQ(m_prompt->Texts(), QStringList{QString::fromUtf8(c.reason) + QStringLiteral(" The field keeps its value.")});
        }
    }
}

TEST_F(CorrGridTest, ChannelListChoosesTheChannel)
{
    CCorrDialog dlg;
    CCorrGrid& g = grid(dlg);
    // The menu comes back while still open, which lets the test trigger its entries. Column 1
    // stands for the first spectrum, whose channel 1 is the ticked entry.
    QMenu* menu = g.ShowChannelList(1);
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), "CH1/A");
    EXPECT_TRUE(actions[0]->isChecked());
    // The position in the list is not the stored number: the third entry is NONE and is stored as
    // 0, the second is CH2/B and is stored as 2.
    actions[2]->trigger();
    menu->close();
    EXPECT_EQ(g.QuickGetText(1, 1), "NONE");
    QMenu* other = g.ShowChannelList(3);
    other->actions()[1]->trigger();
    other->close();
    dlg.OnOK();
    EXPECT_EQ(m_app.m_settings.m_aCorrChannel[0], 0u);
    EXPECT_EQ(m_app.m_settings.m_aCorrChannel[2], 2u);
}

TEST_F(CorrGridTest, KeysMoveAsTheSetUpNeeds)
{
    CCorrDialog dlg;
    CCorrGrid& g = grid(dlg);
    struct Case {
        int fromCol;
        long fromRow;
        int qtKey;
        Qt::KeyboardModifiers mods;
        int toCol;
        long toRow;
    };
    // Tab wraps within the row between columns 10 and 0 and leaves out the closing column 11, and
    // Right stops at column 10. Downwards the closing row does count: End and Ctrl+Down reach row
    // 27.
    const Case cases[] = {
        {10, 5, Qt::Key_Tab, Qt::NoModifier, 0, 5},
        {0, 5, Qt::Key_Backtab, Qt::ShiftModifier, 10, 5},
        {4, 5, Qt::Key_Tab, Qt::NoModifier, 5, 5},
        {10, 5, Qt::Key_Right, Qt::NoModifier, 10, 5},
        {10, 5, Qt::Key_End, Qt::NoModifier, 10, 27},
        {0, 5, Qt::Key_Home, Qt::NoModifier, 0, 0},
        {4, 5, Qt::Key_Left, Qt::ControlModifier, 0, 5},
        {4, 5, Qt::Key_Up, Qt::ControlModifier, 4, 0},
        {4, 5, Qt::Key_Down, Qt::ControlModifier, 4, 27},
        {4, 5, Qt::Key_Right, Qt::ControlModifier, 10, 5},
    };
    for (const Case& c : cases) {
        // Each case sets its own starting cell, so a failed move does not carry over into the next
        // one.
        g.GotoCell(c.fromCol, c.fromRow);
        key(g, c.qtKey, QString(), c.mods);
        EXPECT_EQ(g.GetCurrentCol(), c.toCol) << "key " << c.qtKey << " from " << c.fromCol;
        EXPECT_EQ(g.GetCurrentRow(), c.toRow) << "key " << c.qtKey << " from " << c.fromCol;
    }
    // Typing in the channel and button rows starts no edit.
    g.GotoCell(2, 1);
    type(g, QStringLiteral("5"));
    EXPECT_FALSE(g.IsEditing());
    // The frequency column is read-only, so typing there must not open an edit either.
    g.GotoCell(0, 5);
    type(g, QStringLiteral("5"));
    EXPECT_FALSE(g.IsEditing());
    // Nor in the closing row that End and Ctrl+Down reach.
    g.GotoCell(4, 27);
    type(g, QStringLiteral("5"));
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(g.QuickGetText(4, 27), QString());
}

} // namespace

}  // namespace ccorr_grid_test
