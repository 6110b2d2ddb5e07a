// The set-up wizard offscreen: a finished page stores its values and returns 0, a
// cancelled run leaves the set-up as it was, pages that are run and values refused.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWizard>

#include <functional>

#include "platform/framework/profile/CProfile.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/gui/FormFields.h"
#include "platform/meastool/gui/CMeasToolWidgetWindows.h"
#include "platform/meastool/gui/CPowerWizard.h"
#include "tests/platform/meastool/gui/ModalDriver.h"
#include "tests/common/TestSupport.h"
#include "tests/common/TypedTexts.h"
#include "tests/support/CScriptedPrompt.h"

namespace {

void choose(QWidget* w, const char* name, int value)
{
    auto* box = mt::child<QComboBox>(w, name);
    ASSERT_NE(box, nullptr) << name;
    const int index = box->findData(value);
    ASSERT_GE(index, 0) << name << " " << value;
    box->setCurrentIndex(index);
}

CMeasSetup startSetup()
{
    CMeasSetup s;
    s.SetInstrumentType(9, 1);
    s.SetInstrumentType(CMeasSetup::INSTR_MANUAL, 2);
    s.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
    s.SetLowerFreq(20);
    s.SetUpperFreq(36);
    s.SetMeasurementTime(10);
    return s;
}

TEST(PowerWizardTest, FinishingTheMeasurementPageStoresItsValues)
{
    CMeasSetup s = startSetup();
    CMeasToolWidgetWindows windows;
    QString title;
    mt::onModal([&title](QWidget* w) {
        auto* wizard = qobject_cast<QWizard*>(w);
        ASSERT_NE(wizard, nullptr);
        title = wizard->currentPage()->title();
        choose(w, "mode", CMeasSetup::MODE_REVERB);
        choose(w, "lowerBand", 13);
        choose(w, "upperBand", 40);
        mt::child<QSpinBox>(w, "measTime")->setValue(25);
        mt::child<QSpinBox>(w, "repetitions")->setValue(3);
        wizard->button(QWizard::FinishButton)->click();
    });
    EXPECT_EQ(windows.DoPowerWizard(nullptr, s, 2), 0);
    EXPECT_EQ(title, "Measurement Set-up");
    EXPECT_EQ(s.GetMeasurementMode(), CMeasSetup::MODE_REVERB);
    EXPECT_EQ(s.GetLowerFreq(), 13);
    EXPECT_EQ(s.GetUpperFreq(), 40);
    EXPECT_EQ(s.GetMeasurementTime(), 25);
    EXPECT_EQ(s.GetNbrsOfMeas(), 3);
    // Another page's values stay.
    EXPECT_EQ(s.GetInstrumentType(1), 9);
}

TEST(PowerWizardTest, CancellingChangesNothing)
{
    CMeasSetup s = startSetup();
    CMeasToolWidgetWindows windows;
    mt::onModal([](QWidget* w) {
        auto* wizard = qobject_cast<QWizard*>(w);
        choose(w, "instrType1", 1);
        wizard->button(QWizard::NextButton)->click(); // leaves the channel page
        choose(w, "mode", CMeasSetup::MODE_BACKGROUND);
        wizard->reject();
    });
    EXPECT_NE(windows.DoPowerWizard(nullptr, s, 0), 0);
    EXPECT_EQ(s.GetInstrumentType(1), 9);
    EXPECT_EQ(s.GetMeasurementMode(), CMeasSetup::MODE_SURFACE);
    EXPECT_EQ(s.GetLowerFreq(), 20);
}

TEST(PowerWizardTest, TheFullAssistantRunsTheReverberationPageOnlyForReverberation)
{
    EXPECT_EQ(CPowerWizard::PagesFor(0, false), QList<int>({CPowerWizard::kChannelPage, CPowerWizard::kMeasPage}));
    EXPECT_EQ(CPowerWizard::PagesFor(0, true),
              QList<int>({CPowerWizard::kChannelPage, CPowerWizard::kMeasPage, CPowerWizard::kReverbPage}));
    EXPECT_EQ(CPowerWizard::PagesFor(1, false), QList<int>({CPowerWizard::kReverbPage}));
    EXPECT_EQ(CPowerWizard::PagesFor(3, true), QList<int>({CPowerWizard::kChannelPage}));

    // Choosing reverberation on the way brings the reverberation page.
    CMeasSetup s = startSetup();
    CPowerWizard wizard(s, 0);
    wizard.show();
    EXPECT_EQ(wizard.currentId(), CPowerWizard::kChannelPage);
    choose(&wizard, "activeChannel", 0);
    choose(&wizard, "instrType2", 9);
    wizard.next();
    EXPECT_EQ(wizard.currentId(), CPowerWizard::kMeasPage);
    EXPECT_EQ(wizard.nextId(), -1);
    choose(&wizard, "mode", CMeasSetup::MODE_REVERB);
    EXPECT_EQ(wizard.nextId(), CPowerWizard::kReverbPage);
    wizard.next();
    choose(&wizard, "calcPrimary", 0);
    choose(&wizard, "calcSecondary", 2);
    wizard.accept();
    EXPECT_EQ(wizard.Result().GetActivateChannel(), 0);
    EXPECT_TRUE(wizard.Result().IsInstrumentDual());
    EXPECT_EQ(wizard.Result().GetCalcPrimary(), "T30");
    EXPECT_EQ(wizard.Result().GetCalcSecondary(), "T15");
    // The second instrument got its port.
    EXPECT_EQ(wizard.Result().GetPortInstrument(2), "qel360.com2,{115200,dtr/dsr,channel=2}");
}

TEST(PowerWizardTest, AChangedModelGetsItsPortTextAndOtherPortsStay)
{
    CMeasSetup s = startSetup();
    s.SetPortInstrument(QStringLiteral("qel360.com4,{57600,dtr/dsr,channel=1}"), 1);
    s.m_Com = 4;
    s.m_Baud = 57600;
    {
        CPowerWizard wizard(s, 3);
        wizard.show();
        choose(&wizard, "instrType1", 1);
        wizard.accept();
        EXPECT_EQ(wizard.Result().GetPortInstrument(1), "qel310.com4,{57600,dtr/dsr,channel=1}");
    }
    s.SetPortInstrument(QStringLiteral("sim.com1,{115200,channel=1}"), 1);
    CPowerWizard wizard(s, 3);
    wizard.show();
    choose(&wizard, "instrType1", 1);
    wizard.accept();
    EXPECT_EQ(wizard.Result().GetPortInstrument(1), "sim.com1,{115200,channel=1}");
}

TEST(PowerWizardTest, ValuesThatDoNotGoTogetherAreRefusedOnThePage)
{
    CMeasSetup s = startSetup();
    {
        CPowerWizard wizard(s, 2);
        wizard.show();
        choose(&wizard, "lowerBand", 40);
        choose(&wizard, "upperBand", 13);
        EXPECT_FALSE(wizard.currentPage()->validatePage());
        EXPECT_EQ(mt::child<QLabel>(wizard.currentPage(), "error")->text(), "The lowest band lies above the highest band.");
    }
    {
        CPowerWizard wizard(s, 3);
        wizard.show();
        choose(&wizard, "activeChannel", 2); // channel 2 has no instrument
        EXPECT_FALSE(wizard.currentPage()->validatePage());
        EXPECT_EQ(mt::child<QLabel>(wizard.currentPage(), "error")->text(), "Channel 2 measures but has no instrument.");
    }
    {
        CMeasSetup r = startSetup();
        r.SetMeasurementMode(CMeasSetup::MODE_REVERB);
        CPowerWizard wizard(r, 1);
        wizard.show();
        choose(&wizard, "calcPrimary", 1);
        choose(&wizard, "calcSecondary", 1);
        EXPECT_FALSE(wizard.currentPage()->validatePage());
    }
}

// A spin box dropped a typed sign or the digit that went beyond its range, and put a text
// it could not take back to its value without a word: now every key goes in, and the
// whole text is taken or refused with the range while the box keeps its value.
TEST(PowerWizardTest, ATypedNumberIsTakenWholeOrRefusedWithTheRange)
{
    auto prompt = std::make_shared<CScriptedPrompt>();
    CPromptService::CScopedForm form(prompt);
    CMeasSetup s = startSetup();
    CPowerWizard wizard(s, 2);
    wizard.show();
    auto* time = mt::child<QSpinBox>(&wizard, "measTime");
    ASSERT_NE(time, nullptr);
    auto type = [time](const char* text) {
        time->setFocus();
        time->selectAll();
        for (QChar c : QString::fromLatin1(text)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(time, &press);
        }
    };
    const struct {
        const char* typed;
        bool taken;
        int value;
        const char* refusal;
    } cases[] = {
        {"-5", false, 10,
         "Measurement time: \"-5\" is refused: the values of this field lie 1 s to 3600 s. The field keeps its value."},
        {"99999", false, 10, "\"99999\" is refused"}, // not 9999, nor 999
        {"abc", false, 10, "\"abc\" is refused"},
        {"25", true, 25, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompt->Clear();
        type(c.typed);
        EXPECT_EQ(time->cleanText(), QString::fromLatin1(c.typed)) << "the box takes every key";
        EXPECT_EQ(wizard.currentPage()->validatePage(), c.taken);
        EXPECT_EQ(time->value(), c.value);
        if (c.refusal) {
            ASSERT_EQ(prompt->Texts().size(), 1);
            EXPECT_TRUE(prompt->Texts().first().contains(QString::fromLatin1(c.refusal))) << prompt->Texts().first().toStdString();
            EXPECT_EQ(time->cleanText(), QStringLiteral("10")) << "the box shows its value again";
        } else {
            EXPECT_TRUE(prompt->Texts().isEmpty());
        }
    }
    // Enter with a refused text tells and goes no further; the value stays.
    prompt->Clear();
    type("0");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(time, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(prompt->Texts().size(), 1);
    EXPECT_EQ(time->value(), 25);
}

// The field's text selected and replaced key by key with text (an empty text: Backspace),
// the entry ended with Enter.
void typeAndEnter(QSpinBox* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    if (text.isEmpty()) {
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(field, &back);
    }
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
}

// The measurement time takes whole seconds: a time with decimals, under either separator,
// is refused for that, where the range was named as the reason.
TEST(PowerWizardTest, ATimeWithDecimalsIsRefusedForTakingWholeSeconds)
{
    auto prompt = std::make_shared<CScriptedPrompt>();
    CPromptService::CScopedForm form(prompt);
    for (bool comma : {true, false}) {
        vt::test::LocaleGuard locale(comma ? vt::test::commaLocale() : vt::test::pointLocale());
        for (const char* typed : {"2,5", "2.5", "1.500"}) {
            SCOPED_TRACE(testing::Message() << comma << " " << typed);
            CMeasSetup s = startSetup();
            CPowerWizard wizard(s, 2);
            wizard.show();
            auto* time = mt::child<QSpinBox>(&wizard, "measTime");
            ASSERT_NE(time, nullptr);
            prompt->Clear();
            typeAndEnter(time, QString::fromLatin1(typed));
            EXPECT_EQ(time->value(), 10);
            EXPECT_EQ(prompt->Texts(),
                      QStringList{QStringLiteral("Measurement time: \"%1\" is refused: the field takes whole numbers "
                                                 "only, in digits without a separator; its values lie 1 s to 3600 s. "
                                                 "The field keeps its value.")
                                      .arg(QLatin1String(typed))});
        }
    }
}

// The texts of the one table of typed texts, key by key into the measurement time and
// ended with Enter: a whole number of the box's range or refused with its reason.
TEST(PowerWizardTest, TheTableOfTypedTextsInTheMeasurementTime)
{
    using namespace vt::typedtexts;
    auto prompt = std::make_shared<CScriptedPrompt>();
    CPromptService::CScopedForm form(prompt);
    for (const TypedText& t : kTypedTexts) {
        SCOPED_TRACE(t.text);
        vt::test::LocaleGuard locale(t.comma ? vt::test::commaLocale() : vt::test::pointLocale());
        CMeasSetup s = startSetup();
        CPowerWizard wizard(s, 2);
        wizard.show();
        auto* time = mt::child<QSpinBox>(&wizard, "measTime");
        ASSERT_NE(time, nullptr);
        prompt->Clear();
        typeAndEnter(time, QString::fromLatin1(t.text));
        ExpectOutcome(t, SetupNumberField, {prompt->Texts(), double(time->value())}, 10.0,
                      QStringLiteral("1 s to 3600 s"));
    }
}

// Runs the wizard from a page through the widgets: the action sets the page's fields,
// then Finish (or Cancel). The wizard's result as DoPowerWizard gives it.
int runWizard(CMeasSetup& s, int page, const std::function<void(QWizard*)>& action, bool finish = true)
{
    CMeasToolWidgetWindows windows;
    mt::onModal([&action, finish](QWidget* w) {
        auto* wizard = qobject_cast<QWizard*>(w);
        ASSERT_NE(wizard, nullptr);
        if (action)
            action(wizard);
        while (finish && wizard->button(QWizard::NextButton)->isVisible() && wizard->nextId() != -1)
            wizard->next();
        if (finish)
            wizard->button(QWizard::FinishButton)->click();
        if (wizard->isVisible()) {
            EXPECT_FALSE(finish) << "Finish did not end the wizard on page " << wizard->currentId();
            wizard->reject();
        }
    });
    return windows.DoPowerWizard(nullptr, s, page);
}

// A reverberation set-up carries the decay use on every activated channel once the
// wizard is finished, from Reverb. Mode (page 1 with mode 3) or from the assistant's
// choice; a later level set-up gives each channel back its own use, so that the noise
// source is routed again. Uses: channel 1 with the noise source (0), channel 2 only a
// microphone when alone (1).
TEST(PowerWizardTest, AReverberationSetUpGivesTheDecayUseAndALevelSetUpGivesTheUsesBack)
{
    auto levelSetup = [](int active) {
        CMeasSetup s = startSetup();
        s.SetInstrumentType(9, 2);
        s.SetActivateChannel(active);
        s.SetDescription(0, 1);
        s.SetDescription(1, 2);
        return s;
    };
    auto reverbByMode = [](CMeasSetup& s) {
        s.SetMeasurementMode(CMeasSetup::MODE_REVERB); // as Reverb. Mode sets it first
        return runWizard(s, 1, nullptr);
    };
    auto reverbByAssistant = [](CMeasSetup& s) {
        return runWizard(s, 0, [](QWizard* w) {
            w->next();
            choose(w, "mode", CMeasSetup::MODE_REVERB);
        });
    };
    auto surfaceByMode = [](CMeasSetup& s) {
        s.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
        return runWizard(s, 2, nullptr);
    };
    auto surfaceByAssistant = [](CMeasSetup& s) {
        return runWizard(s, 0, [](QWizard* w) {
            w->next();
            choose(w, "mode", CMeasSetup::MODE_SURFACE);
        });
    };
    const struct {
        const char* name;
        int active;
        std::function<int(CMeasSetup&)> toReverb, toLevel;
        int reverbUse1, reverbUse2;
    } cases[] = {
        {"Reverb. Mode, channel 1, then Surface Mode", 1, reverbByMode, surfaceByMode, 3, 1},
        {"Reverb. Mode, both channels, then the assistant", 0, reverbByMode, surfaceByAssistant, 3, 3},
        {"the assistant, channel 2, then Surface Mode", 2, reverbByAssistant, surfaceByMode, 0, 3},
        {"the assistant, both channels, then the assistant", 0, reverbByAssistant, surfaceByAssistant, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMeasSetup s = levelSetup(c.active);
        // Cancelled, nothing changes.
        CMeasSetup cancelled = s;
        cancelled.SetMeasurementMode(CMeasSetup::MODE_REVERB);
        EXPECT_NE(runWizard(cancelled, 1, nullptr, false), 0);
        EXPECT_EQ(cancelled.GetDescription(1), 0);
        EXPECT_EQ(cancelled.GetDescription(2), 1);

        ASSERT_EQ(c.toReverb(s), 0);
        EXPECT_TRUE(s.IsReverb());
        EXPECT_EQ(s.GetDescription(1), c.reverbUse1);
        EXPECT_EQ(s.GetDescription(2), c.reverbUse2);
        // Finished again as reverberation, the uses kept stay the level ones.
        ASSERT_EQ(c.toReverb(s), 0);
        ASSERT_EQ(c.toLevel(s), 0);
        EXPECT_EQ(s.GetMeasurementMode(), CMeasSetup::MODE_SURFACE);
        EXPECT_EQ(s.GetDescription(1), 0) << "the noise source's channel";
        EXPECT_EQ(s.GetDescription(2), 1);
        // And the other way round once more.
        ASSERT_EQ(c.toReverb(s), 0);
        EXPECT_EQ(s.GetDescription(1), c.reverbUse1);
        ASSERT_EQ(c.toLevel(s), 0);
        EXPECT_EQ(s.GetDescription(1), 0);
        EXPECT_EQ(s.GetDescription(2), 1);
    }
}

TEST(PowerWizardTest, TheChannelPageShowsTheDecayUseOnlyWhileTheSetUpHoldsIt)
{
    CMeasSetup s = startSetup();
    s.SetDescription(0, 1);
    auto decayOffered = [](QWizard* w) { return mt::child<QComboBox>(w, "description1")->findData(3) >= 0; };
    bool offered = true;
    ASSERT_EQ(runWizard(s, 3, [&](QWizard* w) { offered = decayOffered(w); }), 0);
    EXPECT_FALSE(offered);
    EXPECT_EQ(s.GetDescription(1), 0);

    s.SetMeasurementMode(CMeasSetup::MODE_REVERB);
    ASSERT_EQ(runWizard(s, 1, nullptr), 0);
    ASSERT_EQ(s.GetDescription(1), 3);
    int shown = -1;
    ASSERT_EQ(runWizard(s, 3,
                        [&](QWizard* w) {
                            offered = decayOffered(w);
                            shown = FormFields::Value(mt::child<QComboBox>(w, "description1"));
                        }),
              0);
    EXPECT_TRUE(offered);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(s.GetDescription(1), 3) << "written back unchanged";
    // The use kept from before still comes back.
    s.SetMeasurementMode(CMeasSetup::MODE_BACKGROUND);
    ASSERT_EQ(runWizard(s, 2, nullptr), 0);
    EXPECT_EQ(s.GetDescription(1), 0);
}

// The level modes are decided by the mode alone: their set-ups keep every use.
TEST(PowerWizardTest, LevelModesChangeNoUse)
{
    for (const int mode : {CMeasSetup::MODE_SURFACE, CMeasSetup::MODE_REFSOURCE, CMeasSetup::MODE_BACKGROUND,
                           CMeasSetup::MODE_WORKSTATION}) {
        SCOPED_TRACE(mode);
        for (const int use : {CMeasSetup::NONE, 0, 1, 2, 5}) {
            CMeasSetup s = startSetup();
            s.SetInstrumentType(9, 2);
            s.SetActivateChannel(0);
            s.SetDescription(use, 1);
            s.SetDescription(5, 2);
            s.SetMeasurementMode(mode);
            ASSERT_EQ(runWizard(s, 2, nullptr), 0);
            EXPECT_EQ(s.GetMeasurementMode(), mode);
            EXPECT_EQ(s.GetDescription(1), use);
            EXPECT_EQ(s.GetDescription(2), 5);
        }
    }
}

// The uses kept live in the profile, so that they come back after a restart too.
TEST(PowerWizardTest, TheUsesKeptSurviveInTheProfile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Mirelda.ini"));
    CMeasSetup s = startSetup();
    s.SetDescription(1, 1);
    s.SetMeasurementMode(CMeasSetup::MODE_REVERB);
    {
        CProfile profile(file, QString());
        CPowerWizard::SettleChannelUses(s, profile);
        EXPECT_EQ(s.GetDescription(1), 3);
        s.WriteRegistry(profile);
        ASSERT_TRUE(profile.Flush());
    }
    CProfile profile(file, QString());
    CMeasSetup read;
    read.ReadRegistry(profile);
    EXPECT_EQ(read.GetDescription(1), 3);
    read.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
    CPowerWizard::SettleChannelUses(read, profile);
    EXPECT_EQ(read.GetDescription(1), 1);
    // Once given back, nothing is kept: a decay use typed into a level set-up stays.
    read.SetDescription(3, 1);
    CPowerWizard::SettleChannelUses(read, profile);
    EXPECT_EQ(read.GetDescription(1), 3);
}

} // namespace
