// The line protocol against the simulated devices on pseudo-terminals: every command,
// a device that stops answering, garbled and endless replies, missing devices.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/devices/CDeviceLine.h"
#include "platform/devices/CSimulatedDevice.h"

namespace {

// GoogleTest builds a new fixture for each test, so the simulators and the line start fresh and no
// test sees the commands of another.
class DeviceLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running against a device that did not
        // start.
        ASSERT_TRUE(boom.Start());
        ASSERT_TRUE(mux.Start());
    }
    // Returns a value, so it can only use EXPECT: the ASSERT macros need a void function. A failed
    // open is reported and the test goes on. The 250 ms set here reappears in the text expected
    // for the silent device, so the two must change together.
    CDeviceLine& open(CSimulatedDevice& device)
    {
        line.SetTimeoutMs(250);
        EXPECT_EQ(line.Open(device.Path(), 9600), 0) << line.LastError().toStdString();
        return line;
    }

    CSimulatedDevice boom{CSimulatedDevice::Kind::Boom};
    CSimulatedDevice mux{CSimulatedDevice::Kind::Multiplexer};
    // Declared last so that it is destroyed first, while both simulators still exist.
    CDeviceLine line;
};

TEST_F(DeviceLineTest, TheBoomStartsStopsAndKeepsItsConfiguration)
{
    open(boom);
    QString identity;
    EXPECT_EQ(line.Identify(&identity), 0);
    EXPECT_EQ(identity, "SIM-BOOM 1.0");
    EXPECT_EQ(line.Configure(QStringLiteral("1,48")), 0);
    EXPECT_EQ(boom.Configuration(), "1,48");
    EXPECT_EQ(line.Start(), 0);
    EXPECT_TRUE(boom.IsTurning());
    EXPECT_EQ(line.Stop(), 0);
    EXPECT_FALSE(boom.IsTurning());
    // Each call sends exactly one command, in call order, with the argument after a space. The
    // check stands before the Channel call below, which would add to the list.
    EXPECT_EQ(boom.Received(), QStringList({"IDENTIFY", "CONFIGURE 1,48", "START", "STOP"}));
    // A boom has no channels: the device's own error text comes back.
    EXPECT_EQ(line.Channel(3), -1);
    EXPECT_EQ(line.LastError(), "unknown command");
}

TEST_F(DeviceLineTest, TheMultiplexerSwitchesItsChannel)
{
    open(mux);
    EXPECT_EQ(line.Channel(3), 0);
    EXPECT_EQ(mux.Channel(), 3);
    EXPECT_EQ(line.Channel(CSimulatedDevice::kChannels + 1), -1);
    EXPECT_EQ(line.LastError(), "channel out of range");
    EXPECT_EQ(mux.Channel(), 3);
    // The multiplexer refuses a boom's command just as the boom refuses a channel.
    EXPECT_EQ(line.Start(), -1);
}

TEST_F(DeviceLineTest, BadRepliesFailCleanlyAndTheLineRecovers)
{
    open(mux);
    const struct {
        CSimulatedDevice::Behaviour behaviour;
        const char* error;
    } cases[] = {
        {CSimulatedDevice::Behaviour::Silent, "no reply within 250 ms"},
        {CSimulatedDevice::Behaviour::Garbage, "unexpected reply"},
        {CSimulatedDevice::Behaviour::Endless, "reply too long"},
    };
    // All three rounds use the same open line, so each bad reply must leave it usable without a
    // Close and Open in between.
    for (const auto& c : cases) {
        mux.SetBehaviour(c.behaviour);
        EXPECT_EQ(line.Channel(5), -1);
        EXPECT_EQ(line.LastError(), QString::fromLatin1(c.error));
        // The device answers again: what it left on the line is not the next reply.
        mux.SetBehaviour(CSimulatedDevice::Behaviour::Normal);
        // Asks for channel 2, not 5. Leftover garbage or the tail of an endless reply taken as
        // this answer would give -1 here.
        EXPECT_EQ(line.Channel(2), 0) << c.error << ": " << line.LastError().toStdString();
        EXPECT_EQ(mux.Channel(), 2);
    }
}

// ParseReply is static and needs no open device. OK must stand alone or be followed by a space:
// "OKAY" begins with OK and is still refused. ERR needs a text after it, and lower case does not
// count.
TEST_F(DeviceLineTest, ReplyLinesAreParsedStrictly)
{
    const struct {
        QByteArray line;
        int result;
        const char* text;
    } cases[] = {
        {"OK", 0, ""},
        {"OK SIM-MUX 1.0", 0, "SIM-MUX 1.0"},
        {"ERR busy", -1, "busy"},
        {"ok", -1, "unexpected reply"},
        {"OKAY", -1, "unexpected reply"},
        {"ERR", -1, "unexpected reply"},
        {"", -1, "unexpected reply"},
    };
    for (const auto& c : cases) {
        QString text;
        QString error;
        EXPECT_EQ(CDeviceLine::ParseReply(c.line, &text, &error), c.result) << c.line.constData();
        // The result chooses which output is compared: the text on 0, the error on -1.
        EXPECT_EQ(c.result == 0 ? text : error, QString::fromLatin1(c.text)) << c.line.constData();
    }
}

TEST_F(DeviceLineTest, MissingDevicesAndClosedLines)
{
    QTemporaryDir dir;
    EXPECT_EQ(line.Open(dir.filePath(QStringLiteral("ttyNone")), 9600), -1);
    EXPECT_TRUE(line.LastError().startsWith(QStringLiteral("no such device")));
    // An empty path fails like a missing device, and neither attempt leaves the line open.
    EXPECT_EQ(line.Open(QString(), 9600), -1);
    EXPECT_FALSE(line.IsOpen());
    EXPECT_EQ(line.Start(), -1);
    EXPECT_EQ(line.LastError(), "port not open");
    line.Close(); // harmless
    open(boom);
    EXPECT_EQ(line.Open(boom.Path(), 9600), 0); // already open: harmless
    EXPECT_EQ(line.Start(), 0);
    line.Close();
    line.Close();
    EXPECT_FALSE(line.IsOpen());
    // The device keeps its state for the next opening.
    open(boom);
    // The boom was started before the line closed. A Close or Open that sent STOP would fail here.
    EXPECT_TRUE(boom.IsTurning());
    EXPECT_EQ(line.Stop(), 0);
}

} // namespace
