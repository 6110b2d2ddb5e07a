// The wait box.
#include <gtest/gtest.h>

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

} // namespace
