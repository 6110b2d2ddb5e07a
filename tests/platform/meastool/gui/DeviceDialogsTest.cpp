// The boom, multiplexer and connection dialogs: OK hands the values back, Cancel
// leaves the set-ups as they were; the connection dialog gives the instruments their
// port texts.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "platform/devices/CDevicePorts.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/framework/prompts/PromptTypes.h"
#include "platform/meastool/CBoomSetup.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/CMuxSetup.h"
#include "platform/meastool/gui/CMeasToolWidgetWindows.h"
#include "tests/platform/meastool/gui/ModalDriver.h"

namespace {

// Picks the entry by its stored data, not by its row, so reordering a list does not break the
// tests. If no entry carries the value, findData gives -1 and the box is left with no selection.
void select(QWidget* w, const char* name, int value)
{
    auto* box = mt::child<QComboBox>(w, name);
    ASSERT_NE(box, nullptr) << name;
    box->setCurrentIndex(box->findData(value));
}

// Finds the button box by type, so it serves every dialog here. Drivers call it last because the
// click ends the dialog and lets the call that opened it return.
void finish(QWidget* w, bool ok)
{
    auto* box = w->findChild<QDialogButtonBox*>();
    box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
}

TEST(DeviceDialogsTest, BoomAndMultiplexerDialogsChangeTheirSetUpOnlyOnOk)
{
    CMeasToolWidgetWindows windows;
    // Both passes make the same edits on a fresh set-up. The Cancel pass therefore expects the
    // constructor's values, such as port 3 and 9600 baud, and the OK pass the edited ones.
    for (const bool ok : {false, true}) {
        CBoomSetup boom;
        // The driver must be in place before ShowBoomSetup, which comes back with its answer only
        // once the dialog is closed.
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
        // The driver edits only the second multiplexer, so the first must keep its type on OK as
        // well as on Cancel.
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
    // DoConnection answers 0 for OK and something else for Cancel, unlike the IDOK and IDCANCEL of
    // the other two dialogs.
    EXPECT_NE(windows.DoConnection(nullptr, setup, boom, mux), 0);
    EXPECT_TRUE(setup.GetPortInstrument(1).isEmpty());

    // This second run reuses the set-ups of the cancelled one, so it starts from the values that
    // Cancel had to leave alone.
    mt::onModal([](QWidget* w) {
        mt::child<QSpinBox>(w, "instrCom1")->setValue(3);
        select(w, "instrBaud1", 9600);
        select(w, "boomType2", 1);
        mt::child<QSpinBox>(w, "boomCom2")->setValue(8);
        select(w, "muxType1", CMuxSetup::TYPE_DIALOG);
        finish(w, true);
    });
    EXPECT_EQ(windows.DoConnection(nullptr, setup, boom, mux), 0);
    // The port 3 and the rate 9600 chosen in the dialog both end up in the text for channel 1.
    EXPECT_EQ(setup.GetPortInstrument(1), "qel310.com3,{9600,dtr/dsr,channel=1}");
    // No instrument on channel 2: its port text stays.
    EXPECT_EQ(setup.GetPortInstrument(2), "old");
    EXPECT_EQ(boom.m_nType2, 1);
    EXPECT_EQ(boom.m_nCom2, 8);
    EXPECT_EQ(mux.m_nType, CMuxSetup::TYPE_DIALOG);
}

TEST(DeviceDialogsTest, BoomAndMultiplexerPortsShowTheDevicePathTheyLeadTo)
{
    CProfile profile{QString(), QString()};
    CProfile::SetCurrent(&profile);
    // The current profile is global and points at the local one above. Being declared after the
    // profile, this object is destroyed before it, also when an ASSERT leaves the test early, so
    // the pointer never outlives what it points to.
    struct Restore {
        ~Restore() { CProfile::SetCurrent(nullptr); }
    } restore;
    // Only port 5 gets a path of its own. Port 4 keeps the default, /dev/ttyS3, whose number is
    // one below the port's.
    CDevicePorts::SetPath(profile, 5, QStringLiteral("/dev/pts/7"));
    CMeasToolWidgetWindows windows;
    CMeasSetup setup;
    CBoomSetup boom;
    CMuxSetup mux;
    mux.m_nCom = 4;
    mt::onModal([&](QWidget* w) {
        for (const char* name : {"boomCom1", "boomCom2", "muxCom1", "muxCom2"}) {
            SCOPED_TRACE(name);
            auto* port = mt::child<QSpinBox>(w, name);
            auto* path = mt::child<QLabel>(w, (QByteArray(name) + "Path").constData());
            ASSERT_NE(port, nullptr);
            ASSERT_NE(path, nullptr);
            // Compared before the port is touched: the label has to be filled when the dialog
            // opens, not only when the number changes.
            EXPECT_EQ(path->text(), CDevicePorts::PathFor(port->value()));
            port->setValue(5);
            EXPECT_EQ(path->text(), "/dev/pts/7") << "follows the port number";
            // Going back from 5 to 4 is a real change for each box, whatever number it started
            // with, so the label has to drop the special path again.
            port->setValue(4);
            EXPECT_EQ(path->text(), "/dev/ttyS3");
        }
        EXPECT_EQ(mt::child<QLabel>(w, "instrCom1Path"), nullptr) << "instruments go through the instrument server";
        finish(w, false);
    });
    windows.DoConnection(nullptr, setup, boom, mux);
    // The boom and multiplexer dialogs show it too.
    for (const bool isBoom : {true, false}) {
        // Both dialogs name their second port and its label alike, so the same driver serves
        // either, but it is set again for each dialog opened.
        mt::onModal([](QWidget* w) {
            auto* port = mt::child<QSpinBox>(w, "com2");
            auto* path = mt::child<QLabel>(w, "com2Path");
            ASSERT_NE(path, nullptr);
            port->setValue(5);
            EXPECT_EQ(path->text(), "/dev/pts/7");
            finish(w, false);
        });
        if (isBoom)
            windows.ShowBoomSetup(nullptr, boom);
        else
            windows.ShowMuxSetup(nullptr, mux);
    }
}

} // namespace
