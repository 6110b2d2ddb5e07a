// About and Version Details.
#include <gtest/gtest.h>

#include <QLabel>

#include "control/views/CAboutDlg.h"
#include "control/shell/CMireldaVersion.h"
#include "platform/framework/gui/CDetailsDlg.h"

using namespace mirelda;

namespace {

// Builds both dialogs without showing them and compares their texts with what CMireldaVersion
// returns at that moment, so a new version number needs no change here; only the window titles,
// the label's object name and the mailto: scheme are fixed.
TEST(AboutDlgTest, TheTextsOfAboutAndDetails)
{
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Mirelda"));
    EXPECT_EQ(about.m_sVersion, CMireldaVersion::AboutLine());
    ASSERT_NE(about.findChild<QLabel*>(QStringLiteral("Version")), nullptr);
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Version"))->text(), about.m_sVersion);
    EXPECT_TRUE(about.m_wndMailLink->text().contains(QStringLiteral("mailto:")));
    CDetailsDlg details(CMireldaVersion::DetailsText());
    EXPECT_EQ(details.windowTitle(), QStringLiteral("Version Details"));
    EXPECT_EQ(details.m_sText, CMireldaVersion::DetailsText());
}

} // namespace
