// Measurement > Calibration against the simulated instrument: the band arrows cycle in
// the set-up's range and move the live cursor, the channel fields follow the active
// channels, and a value goes to the instrument with one decimal and is kept only when
// the instrument takes it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "control/shell/CMainFrame.h"
#include "control/measure/CMicSensDlg.h"
#include "control/document/CMireldaDoc.h"
#include "control/shell/MireldaCommands.h"
#include "tests/common/TestSupport.h"
#include "tests/common/TypedTexts.h"
#include "tests/control/MireldaFrameFixture.h"

using namespace mirelda;

namespace {

// Exercises the calibration dialog by clicking its buttons and then comparing four places: the
// dialog's fields, the document's set-up and cursor, the simulated instrument's log and the
// prompts. Most tests build the dialog through dialog() without running it modally, so a click is
// handled at once and can be checked on the next line. Those that send a value must connect first.
// The last test goes through the frame's command instead and operates the dialog from inside its
// own event loop.
class MicSensDlgTest : public ct::MireldaFrameFixture {
protected:
    // Fills the members before OnInitDialog, which turns them into field texts and enabled
    // buttons. In channels, 0 stands for both channels, 1 for A alone and 2 for B alone. The frame
    // is the parent but the caller owns the dialog, which must be destroyed before the frame.
    std::unique_ptr<CMicSensDlg> dialog(int lower, int upper, int band, int channels = 0)
    {
        auto d = std::make_unique<CMicSensDlg>(*frame(), frame());
        d->m_nLowerFreq = lower;
        d->m_nUpperFreq = upper;
        d->m_nBand = band;
        d->m_nActivateChannel = channels;
        d->m_dSensMic1 = 50.0;
        // Differs from channel 1's 50.0, so that swapped channels would be noticed.
        d->m_dSensMic2 = 48.5;
        d->OnInitDialog();
        return d;
    }
};

TEST_F(MicSensDlgTest, TheBandArrowsCycleThroughTheRangeAndMoveTheLiveCursor)
{
    struct Case {
        int band;
        bool increment;
        int expectBand;
        const char* frequency;
    };
    // The first two cases wrap around the ends, 40 up to 17 and 17 down to 40; the other two take
    // a single step from band 30 (1000 Hz).
    const Case cases[] = {
        {40, true, 17, "50.0 Hz"},
        {17, false, 40, "10000.0 Hz"},
        {30, true, 31, "1250.0 Hz"},
        {30, false, 29, "800.0 Hz"},
    };
    for (const Case& c : cases) {
        // A fresh dialog per case, so the starting band does not depend on the case before.
        auto d = dialog(17, 40, c.band);
        d->ArrowButton(c.increment)->click();
        EXPECT_EQ(d->m_nBand, c.expectBand) << c.band;
        EXPECT_EQ(d->FrequencyEdit()->text(), QString::fromLatin1(c.frequency));
        EXPECT_EQ(doc()->m_nCursorBand, c.expectBand) << "the live cursor follows";
    }
}

TEST_F(MicSensDlgTest, OnlyTheActiveChannelsCanBeSent)
{
    auto onlyA = dialog(17, 40, 30, 1);
    EXPECT_TRUE(onlyA->ChannelEdit(1)->isEnabled());
    EXPECT_EQ(onlyA->ChannelEdit(1)->text(), QStringLiteral("50.0"));
    EXPECT_FALSE(onlyA->ChannelEdit(2)->isEnabled());
    EXPECT_FALSE(onlyA->SendButton(2)->isEnabled());
    // The inactive channel shows dashes in place of the 48.5 it was given.
    EXPECT_TRUE(onlyA->ChannelEdit(2)->text().contains(QStringLiteral("- - -")));

    auto onlyB = dialog(17, 40, 30, 2);
    EXPECT_FALSE(onlyB->SendButton(1)->isEnabled());
    EXPECT_EQ(onlyB->ChannelEdit(2)->text(), QStringLiteral("48.5"));

    auto both = dialog(17, 40, 30, 0);
    EXPECT_TRUE(both->SendButton(1)->isEnabled() && both->SendButton(2)->isEnabled());
}

TEST_F(MicSensDlgTest, AValueIsSentWithOneDecimalAndKeptOnlyWhenTheInstrumentTakesIt)
{
    ASSERT_TRUE(connectNow()) << prompts.Texts().join(" | ").toStdString();
    // The user's locale writes a comma; the instrument gets '.'.
    const QLocale before;
    // The default locale is process-wide, so it has to be put back before the test ends. No ASSERT
    // stands between here and the restoring line, as one would leave the test early.
    QLocale::setDefault(QLocale(QLocale::German));
    CMeasSetup& setup = *doc()->m_pMeasSetup;
    setup.SetActivateChannel(CMeasSetup::CHANNEL_BOTH);
    const double old = setup.GetSensMic1();
    auto d = dialog(17, 40, 30, 0);
    d->m_dSensMic1 = old;
    // A second initialisation brings the set-up's own sensitivity into the field in place of the
    // 50.0 that dialog() put there.
    d->OnInitDialog();

    // Leaves just the commands caused by the click in the log.
    sim->ClearLog();
    d->ChannelEdit(1)->setText(QStringLiteral("42.26"));
    d->SendButton(1)->click();
    EXPECT_TRUE(sim->Log().contains(QStringLiteral("SetSensitivity 1,42.3"))) << sim->Log().join(" | ").toStdString();
    // The set-up takes the rounded value that was sent, 42.3, not the 42.26 that was typed, so
    // both sides hold the same number.
    EXPECT_DOUBLE_EQ(setup.GetSensMic1(), 42.3);
    EXPECT_EQ(d->ChannelEdit(1)->text(), QStringLiteral("42.3"));
    EXPECT_TRUE(prompts.Texts().isEmpty());

    // Refused: string 212, the set-up and the field keep 42.3.
    sim->SetReply(QStringLiteral("SetSensitivity 1,39.0"), QStringLiteral("ERROR"));
    // "39" goes out as 39.0, which is why the scripted refusal above is keyed on the text with one
    // decimal.
    d->ChannelEdit(1)->setText(QStringLiteral("39"));
    d->SendButton(1)->click();
    // Restored before the checks, because the ASSERT below can end the test.
    QLocale::setDefault(before);
    EXPECT_DOUBLE_EQ(setup.GetSensMic1(), 42.3);
    EXPECT_EQ(d->ChannelEdit(1)->text(), QStringLiteral("42.3"));
    ASSERT_EQ(prompts.Texts().size(), 1);
    EXPECT_TRUE(prompts.Texts().first().startsWith(QStringLiteral("Connection failed.")));
}

TEST_F(MicSensDlgTest, ATextThatIsNoNumberIsRefusedAndNothingGoesToTheInstrument)
{
    ASSERT_TRUE(connectNow()) << prompts.Texts().join(" | ").toStdString();
    CMeasSetup& setup = *doc()->m_pMeasSetup;
    setup.SetActivateChannel(CMeasSetup::CHANNEL_BOTH);
    // Equal to the value dialog() gives channel 2, so set-up and field start out alike and 48.5 is
    // what a refusal must bring back.
    setup.SetSensMic2(48.5);
    auto d = dialog(17, 40, 30, 0);
    // "5O.0" contains a letter O and "42.3.1" two points. Qt's own number conversion accepts "nan"
    // and "inf", so a successful conversion alone is not enough to let a text through.
    for (const char* typed : {"abc", "", "5O.0", "42.3.1", "nan", "inf"}) {
        SCOPED_TRACE(typed);
        sim->ClearLog();
        // The same dialog and prompts serve all six texts; without clearing, the count of one
        // message below would fail from the second text on.
        prompts.Clear();
        // setText bypasses any validator of the field, so the text reaches the send button exactly
        // as listed.
        d->ChannelEdit(2)->setText(QString::fromLatin1(typed));
        d->SendButton(2)->click();
        EXPECT_FALSE(sim->Log().join(" ").contains(QStringLiteral("SetSensitivity"))) << sim->Log().join(" | ").toStdString();
        EXPECT_DOUBLE_EQ(setup.GetSensMic2(), 48.5);
        EXPECT_EQ(d->ChannelEdit(2)->text(), QStringLiteral("48.5"));
        ASSERT_EQ(prompts.Texts().size(), 1);
        // The message quotes the typed text as it was, even the empty one, which appears as a pair
        // of quotes.
        EXPECT_TRUE(prompts.Texts().first().startsWith(QStringLiteral("Channel B: \"%1\" is no number").arg(QString::fromLatin1(typed))))
            << prompts.Texts().first().toStdString();
    }
}

// The texts of the one table of typed texts, key by key into channel A's field and sent:
// a number goes to the instrument with one decimal, a text that is no number is refused.
TEST_F(MicSensDlgTest, TheTableOfTypedTexts)
{
    using namespace vt::typedtexts;
    ASSERT_TRUE(connectNow()) << prompts.Texts().join(" | ").toStdString();
    CMeasSetup& setup = *doc()->m_pMeasSetup;
    setup.SetActivateChannel(CMeasSetup::CHANNEL_BOTH);
    for (const TypedText& t : kTypedTexts) {
        SCOPED_TRACE(t.text);
        // The guard lives for one pass of the loop, so an entry's comma or point locale does not
        // carry over to the next.
        vt::test::LocaleGuard locale(t.comma ? vt::test::commaLocale() : vt::test::pointLocale());
        // Reset for each entry, because an accepted number from the entry before would otherwise
        // remain as the starting value. The same 50.0 is handed to ExpectOutcome below.
        setup.SetSensMic1(50.0);
        auto d = dialog(17, 40, 30, 0);
        prompts.Clear();
        QLineEdit* field = d->ChannelEdit(1);
        field->setFocus();
        field->selectAll();
        // Empties the selected field by keyboard. Typing key by key passes through the field's
        // input handling, which setText would skip.
        QTest::keyClick(field, Qt::Key_Backspace);
        for (const char* c = t.text; *c; ++c)
            QTest::keyClick(field, *c);
        d->SendButton(1)->click();
        ExpectOutcome(t, SensitivityField, {prompts.Texts(), setup.GetSensMic1()}, 50.0, QString());
    }
}

TEST_F(MicSensDlgTest, TheCalibrationCommandOpensTheDialogWithTheSetUp)
{
    ASSERT_TRUE(connectNow());
    doc()->m_pMeasSetup->SetLowerFreq(20);
    doc()->m_pMeasSetup->SetUpperFreq(25);
    // The cursor stands on the upper limit, so one step up must wrap to band 20. The 100.0 Hz
    // expected below therefore shows that the set-up's limits reached the dialog.
    doc()->m_nCursorBand = 25;
    QString shown;
    // ExecuteCommand returns only after the dialog is closed, so the steps are queued beforehand
    // and run in the dialog's event loop.
    QTimer::singleShot(0, [&] {
        auto* d = frame()->findChild<CMicSensDlg*>();
        ASSERT_NE(d, nullptr);
        d->ArrowButton(true)->click();
        shown = d->FrequencyEdit()->text();
        // Closes the dialog; without it ExecuteCommand would not return.
        d->accept();
    });
    EXPECT_TRUE(frame()->ExecuteCommand(ID_CALIBRATION));
    EXPECT_EQ(shown, QStringLiteral("100.0 Hz"));
    EXPECT_EQ(doc()->m_nCursorBand, 20);
}

} // namespace
