// The version texts of About and Version Details.
#include <gtest/gtest.h>

#include "control/shell/CMireldaVersion.h"

using namespace mirelda;

namespace {

// Checks how a version text is shortened and how the About line and the details text are built
// around it.
TEST(MireldaVersionTest, ShortForms)
{
    // "1.0.0" is cut at its last dot to "1.0", then gets a space and the part from the bracket on,
    // here nothing; "7" has no dot and stays whole.
    const struct {
        const char* version;
        const char* shortForm;
    } cases[] = {
        {"3.0.12 (test)", "3.0 (test)"},
        {"1.0.0", "1.0 "},
        {"7", "7 "},
        {"3.0.12 (build 5.6)", "3.0.12 (build 5 (build 5.6)"}, // the last "." of the whole text
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMireldaVersion::ShortForm(QString::fromLatin1(c.version)), QString::fromLatin1(c.shortForm))
            << c.version;
    EXPECT_EQ(CMireldaVersion::AboutLine(),
              QStringLiteral("Mirelda Version ") + CMireldaVersion::ShortForm(CMireldaVersion::FileVersion()));
    EXPECT_TRUE(CMireldaVersion::DetailsText().startsWith(QStringLiteral("Version information:\r\n   ")));
    EXPECT_TRUE(CMireldaVersion::DetailsText().contains(QStringLiteral("\r\n   QelMeasTool.dll: ")));
}

} // namespace
