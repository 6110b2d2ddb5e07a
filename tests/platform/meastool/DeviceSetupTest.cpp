// Boom and multiplexer set-ups on the simulated devices, reached through the port map
// of the profile.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/devices/CDevicePorts.h"
#include "platform/devices/CSimulatedDevice.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/meastool/CBoomSetup.h"
#include "platform/meastool/CMuxSetup.h"

namespace {

// Gives each test its own profile and two simulated devices, with port 3 leading to the boom, port
// 1 to the multiplexer and port 9 to a path where nothing exists. The set-ups are never handed a
// device; they find it by port number through the current profile, so SetUp has to finish before
// any OpenCom.
class DeviceSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CProfile::SetCurrent(&profile);
        // A short timeout keeps the silent-device test quick; the same 200 appears in the error
        // text expected there.
        profile.WriteProfileInt(QString::fromLatin1(CDevicePorts::kSection), QString::fromLatin1(CDevicePorts::kTimeoutEntry),
                                200);
        // The devices are started before their paths are entered in the profile.
        ASSERT_TRUE(boomDevice.Start());
        ASSERT_TRUE(muxDevice.Start());
        CDevicePorts::SetPath(profile, 3, boomDevice.Path());
        CDevicePorts::SetPath(profile, 1, muxDevice.Path());
        CDevicePorts::SetPath(profile, 9, dir.filePath(QStringLiteral("ttyGone")));
    }
    // The profile is a member and dies with the fixture, so the global pointer to it must be
    // cleared first.
    void TearDown() override { CProfile::SetCurrent(nullptr); }

    QTemporaryDir dir;
    CProfile profile{QString(), QString()};
    CSimulatedDevice boomDevice{CSimulatedDevice::Kind::Boom};
    CSimulatedDevice muxDevice{CSimulatedDevice::Kind::Multiplexer};
};

TEST_F(DeviceSetupTest, TheBoomIsConfiguredStartedAndStopped)
{
    CBoomSetup boom;
    boom.m_nType = 1;
    boom.m_nMode = CBoomSetup::MODE_SWING;
    boom.m_nTurnTime = 48;
    boom.SetActivateChannel(1);
    ASSERT_EQ(boom.OpenCom(), 0) << boom.LastError().toStdString();
    EXPECT_EQ(boom.OpenCom(), 0); // open already: harmless
    EXPECT_EQ(boom.ConfigBoom(), 0);
    EXPECT_EQ(boom.SendStart(), 0);
    EXPECT_TRUE(boomDevice.IsTurning());
    EXPECT_EQ(boom.SendStop(), 0);
    EXPECT_FALSE(boomDevice.IsTurning());
    // The whole list is compared, so it also shows that opening the port, even twice, sends no
    // command. The turn time of 48 arrives as the second number of CONFIGURE.
    EXPECT_EQ(boomDevice.Received(), QStringList({"CONFIGURE 1,48", "START", "STOP"}));
    boom.CloseCom();
    boom.CloseCom(); // closed already: harmless
    EXPECT_FALSE(boom.IsOpen());
    EXPECT_EQ(boom.SendStart(), -1);
}

TEST_F(DeviceSetupTest, ABoomThatStopsAnsweringFailsItsStart)
{
    CBoomSetup boom;
    boom.m_nType = 1;
    ASSERT_EQ(boom.OpenCom(), 0);
    // Silenced only after the port is open, so that the failure belongs to START and not to
    // OpenCom.
    boomDevice.SetBehaviour(CSimulatedDevice::Behaviour::Silent);
    EXPECT_EQ(boom.SendStart(), -1);
    EXPECT_EQ(boom.LastError(), "START: no reply within 200 ms");
}

TEST_F(DeviceSetupTest, TheMultiplexerAnswersAChannelChange)
{
    CMuxSetup mux;
    mux.m_nType = CMuxSetup::TYPE_DIALOG;
    mux.m_nChannel1 = 3;
    EXPECT_FALSE(mux.HasChannelState());
    // A unit is selected but its port is closed, which is an error, unlike having no unit at all.
    EXPECT_EQ(mux.SetChannel(), -1); // no port yet
    ASSERT_EQ(mux.OpenCom(), 0) << mux.LastError().toStdString();
    EXPECT_TRUE(mux.HasChannelState());
    EXPECT_EQ(mux.SetChannel(), 0);
    EXPECT_EQ(muxDevice.Channel(), 3);
    // A data set's copy carries the set-up, not the port.
    const CMuxSetup copy = mux;
    EXPECT_EQ(copy.m_nChannel1, 3);
    EXPECT_FALSE(copy.HasChannelState());

    // This device does reply, but with something other than the expected answer, so the error
    // differs from a timeout and the device stays on channel 3.
    muxDevice.SetBehaviour(CSimulatedDevice::Behaviour::Garbage);
    mux.m_nChannel1 = 4;
    EXPECT_EQ(mux.SetChannel(), -1);
    EXPECT_EQ(mux.LastError(), "CHANNEL 4: unexpected reply");
    EXPECT_EQ(muxDevice.Channel(), 3);
    mux.CloseCom();
    EXPECT_FALSE(mux.HasChannelState());
}

TEST_F(DeviceSetupTest, PortsThatLeadNowhereFailToOpen)
{
    CMuxSetup mux;
    mux.m_nType = CMuxSetup::TYPE_DIALOG;
    mux.m_nCom = 9;
    EXPECT_EQ(mux.OpenCom(), -1);
    EXPECT_TRUE(mux.LastError().startsWith(QStringLiteral("COM9: no such device")));
    // Unit 2 on a missing port fails too, after unit 1 opened.
    mux.m_nCom = 1;
    mux.m_nType2 = CMuxSetup::TYPE_DIALOG;
    mux.m_nCom2 = 9;
    EXPECT_EQ(mux.OpenCom(), -1);
    // No unit at all: nothing to open.
    CMuxSetup none;
    // With no unit selected both calls succeed without doing anything, so callers need no special
    // case for a missing multiplexer.
    EXPECT_EQ(none.OpenCom(), 0);
    EXPECT_EQ(none.SetChannel(), 0);
    // Covers the failed attempts as well: opening unit 1 before unit 2 failed sent it no command.
    EXPECT_TRUE(muxDevice.Received().isEmpty());
}

} // namespace
