// The set-up wizard offscreen: a finished page stores its values and returns 0, a
// cancelled run leaves the set-up as it was, pages that are run and values refused.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QWizard>

#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/gui/CMeasToolWidgetWindows.h"
#include "platform/meastool/gui/CPowerWizard.h"
#include "tests/platform/meastool/gui/ModalDriver.h"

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

} // namespace
