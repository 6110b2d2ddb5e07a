// The wait box.
#include <gtest/gtest.h>

#include <thread>

#include "control/views/CWaitBoxDlg.h"

using namespace mirelda;

namespace {

TEST(WaitBoxDlgTest, ShowingTwiceKeepsItPlayingAndHidingTwiceKeepsItHidden)
{
    QWidget owner;
    CWaitBoxDlg box(&owner);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("  Please wait..."));
    box.ShowBox();
    box.ShowBox();
    EXPECT_TRUE(box.IsPlaying());
    box.HideBox();
    box.HideBox();
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(box.IsPlaying());
}

// What it waits for and since when; a close by the window manager does not take it away
// while it waits, and only a wait on its own thread paints.
TEST(WaitBoxDlgTest, ItSaysWhatItWaitsForAndStaysUntilTheWaitEnds)
{
    QWidget owner;
    CWaitBoxDlg box(&owner);
    const QString text = QStringLiteral("Waiting for the instrument server on /run/user/1000/mirelda-instrument.");
    box.SetText(text);
    box.ShowBox();
    EXPECT_EQ(box.Text(), text);
    EXPECT_EQ(box.Waited(), QStringLiteral("0 s so far"));
    box.close();
    EXPECT_TRUE(box.IsPlaying());
    EXPECT_FALSE(box.IsHoldingWindow());
    std::thread([&box] { box.WhileWaiting(); }).join();
    EXPECT_FALSE(box.IsHoldingWindow());
    box.WhileWaiting();
    EXPECT_TRUE(box.IsHoldingWindow());
    int released = 0;
    QObject::connect(&box, &CWaitBoxDlg::released, [&released] { ++released; });
    box.HideBox();
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(box.IsHoldingWindow());
    EXPECT_EQ(released, 1);
    box.close();
    EXPECT_FALSE(box.isVisible());
}

} // namespace
