// The boom, multiplexer and connection dialogs: OK hands the values back, Cancel
// leaves the set-ups as they were; the connection dialog gives the instruments their
// port texts.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>

#include "platform/framework/PromptTypes.h"
#include "platform/meastool/CBoomSetup.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/CMuxSetup.h"
#include "platform/meastool/gui/CMeasToolWidgetWindows.h"
#include "tests/platform/meastool/gui/ModalDriver.h"

namespace {

void select(QWidget* w, const char* name, int value)
{
    auto* box = mt::child<QComboBox>(w, name);
    ASSERT_NE(box, nullptr) << name;
    box->setCurrentIndex(box->findData(value));
}

void finish(QWidget* w, bool ok)
{
    auto* box = w->findChild<QDialogButtonBox*>();
    box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
}

TEST(DeviceDialogsTest, BoomAndMultiplexerDialogsChangeTheirSetUpOnlyOnOk)
{
    CMeasToolWidgetWindows windows;
    for (const bool ok : {false, true}) {
        CBoomSetup boom;
        mt::onModal([ok](QWidget* w) {
            select(w, "type1", 1);
            mt::child<QSpinBox>(w, "com1")->setValue(6);
            select(w, "baud1", 19200);
            select(w, "mode", CBoomSetup::MODE_SWING);
            mt::child<QSpinBox>(w, "turnTime")->setValue(60);
            finish(w, ok);
        });
        EXPECT_EQ(windows.ShowBoomSetup(nullptr, boom), ok ? IDOK : IDCANCEL);
        EXPECT_EQ(boom.m_nType, ok ? 1 : CBoomSetup::TYPE_NONE);
        EXPECT_EQ(boom.m_nCom, ok ? 6 : 3);
        EXPECT_EQ(boom.m_nBaud, ok ? 19200 : 9600);
        EXPECT_EQ(boom.m_nMode, ok ? CBoomSetup::MODE_SWING : CBoomSetup::MODE_CONTINUOUS);
        EXPECT_EQ(boom.m_nTurnTime, ok ? 60 : 32);

        CMuxSetup mux;
        mt::onModal([ok](QWidget* w) {
            select(w, "type2", CMuxSetup::TYPE_DIALOG);
            mt::child<QSpinBox>(w, "com2")->setValue(4);
            mt::child<QSpinBox>(w, "channel2")->setValue(12);
            finish(w, ok);
        });
        EXPECT_EQ(windows.ShowMuxSetup(nullptr, mux), ok ? IDOK : IDCANCEL);
        EXPECT_EQ(mux.m_nType2, ok ? CMuxSetup::TYPE_DIALOG : CMuxSetup::TYPE_NONE);
        EXPECT_EQ(mux.m_nCom2, ok ? 4 : 2);
        EXPECT_EQ(mux.m_nChannel2, ok ? 12 : 1);
        EXPECT_EQ(mux.m_nType, CMuxSetup::TYPE_NONE);
    }
}

TEST(DeviceDialogsTest, TheConnectionDialogSetsPortsAndPortTexts)
{
    CMeasToolWidgetWindows windows;
    CMeasSetup setup;
    setup.SetInstrumentType(1, 1);
    setup.SetInstrumentType(CMeasSetup::INSTR_MANUAL, 2);
    setup.SetPortInstrument(QStringLiteral("old"), 2);
    CBoomSetup boom;
    CMuxSetup mux;
    mt::onModal([](QWidget* w) { finish(w, false); });
    EXPECT_NE(windows.DoConnection(nullptr, setup, boom, mux), 0);
    EXPECT_TRUE(setup.GetPortInstrument(1).isEmpty());

    mt::onModal([](QWidget* w) {
        mt::child<QSpinBox>(w, "instrCom1")->setValue(3);
        select(w, "instrBaud1", 9600);
        select(w, "boomType2", 1);
        mt::child<QSpinBox>(w, "boomCom2")->setValue(8);
        select(w, "muxType1", CMuxSetup::TYPE_DIALOG);
        finish(w, true);
    });
    EXPECT_EQ(windows.DoConnection(nullptr, setup, boom, mux), 0);
    EXPECT_EQ(setup.GetPortInstrument(1), "qel310.com3,{9600,dtr/dsr,channel=1}");
    // No instrument on channel 2: its port text stays.
    EXPECT_EQ(setup.GetPortInstrument(2), "old");
    EXPECT_EQ(boom.m_nType2, 1);
    EXPECT_EQ(boom.m_nCom2, 8);
    EXPECT_EQ(mux.m_nType, CMuxSetup::TYPE_DIALOG);
}

} // namespace
