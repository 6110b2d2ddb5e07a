// The version texts of About and Version Details.
#include <gtest/gtest.h>

#include "control/shell/CMireldaVersion.h"

namespace {

TEST(MireldaVersionTest, ShortForms)
{
    EXPECT_EQ(CMireldaVersion::ShortForm(QStringLiteral("3.0.12 (test)")), QStringLiteral("3.0 (test)"));
    EXPECT_EQ(CMireldaVersion::ShortForm(QStringLiteral("1.0.0")), QStringLiteral("1.0"));
    EXPECT_EQ(CMireldaVersion::ShortForm(QStringLiteral("7")), QStringLiteral("7"));
    EXPECT_EQ(CMireldaVersion::AboutLine(),
              QStringLiteral("Mirelda Version ") + CMireldaVersion::ShortForm(CMireldaVersion::FileVersion()));
    EXPECT_TRUE(CMireldaVersion::DetailsText().startsWith(QStringLiteral("Version information:\r\n   ")));
    EXPECT_TRUE(CMireldaVersion::DetailsText().contains(QStringLiteral("\r\n   QelMeasTool.dll: ")));
}

} // namespace
