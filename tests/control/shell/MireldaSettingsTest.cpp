// Mirelda's profile sections "Settings" and "Equipment".
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "control/shell/CMireldaSettings.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/profile/CProfile.h"

using namespace mirelda;

namespace {

// Drives CMireldaSettings through CProfile objects on a Mirelda.ini in a temporary folder,
// checking defaults, a full round trip, odd stored values and machine-wide values. Tests either
// save from one settings object and load into another, or write raw profile entries first and look
// at what LoadSettings makes of them. The application root is static state shared by the whole
// process, so it is set before each test and reset after it. GoogleTest builds a new fixture
// object per test, so no profile carries over from one test to the next.
class MireldaSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { CAppFolders::SetRoot(dir.path()); }
    void TearDown() override { CAppFolders::SetRoot(QString()); }
    QString userFile() const { return dir.filePath(QStringLiteral("Mirelda.ini")); }

    QTemporaryDir dir;
};

TEST_F(MireldaSettingsTest, FreshProfileGivesTheDefaults)
{
    CProfile profile(userFile(), QString());
    CMireldaSettings s;
    // Both setters move the object away from its defaults first, so the checks pass only if
    // loading an absent profile overwrites old values, the equipment list included.
    s.SetAutoSaving(false);
    s.SetEquipment({QStringLiteral("stale")});
    s.LoadSettings(profile);
    EXPECT_TRUE(s.DisplaysDialog());
    EXPECT_TRUE(s.AutoSaves());
    EXPECT_EQ(s.GetDispSpl(), (CDispInfo{30, 120, 80, 120, 80}));
    EXPECT_EQ(s.GetDispLev(), (CDispInfo{30, 120, 80, 120, 80}));
    EXPECT_EQ(s.GetDispRev(), (CDispInfo{30, 4, 4, 4, 4}));
    EXPECT_EQ(s.GetDispDiff(), (CDispInfo{30, 120, 80, 50, 50}));
    EXPECT_EQ(s.GetDispLt(), (CDispInfo{30, 120, 80, 50, 50}));
    EXPECT_EQ(s.GetRecentPageLevel(), 0);
    EXPECT_EQ(s.GetRecentPageReverb(), 0);
    EXPECT_TRUE(s.GetEquipment().isEmpty());
    EXPECT_EQ(s.StartLanguage(), "E");
    EXPECT_EQ(s.GetDataPath(), dir.path() + QStringLiteral("/data/Vantora"));
}

TEST_F(MireldaSettingsTest, EveryValueSurvivesSaveAndLoad)
{
    CMireldaSettings out;
    out.SetDisplayDialog(false);
    out.SetDispSpl({17, 110, 60, 100, 70});
    out.SetDispLev({18, 111, 61, 101, 71});
    out.SetRecentPageLevel(2);
    out.SetDispRev({19, 5, 3, 6, 2});
    out.SetRecentPageReverb(3);
    out.SetDispDiff({20, 112, 62, 40, 30});
    out.SetDispLt({21, 113, 63, 41, 31});
    // The empty middle entry must keep its place, and the third holds quotes and an equals sign,
    // characters an INI file uses itself.
    out.SetEquipment({QStringLiteral("Analyser SIM-360 SN 1234"), QString(), QStringLiteral("Mic \"1/2\" = 50 mV/Pa")});
    {
        // This profile is destroyed at the end of the block, so the load below goes through a
        // second object on the same path and depends on what reached the file.
        CProfile profile(userFile(), QString());
        ASSERT_TRUE(out.SaveSettings(profile));
    }
    CProfile profile(userFile(), QString());
    CMireldaSettings in;
    in.LoadSettings(profile);
    EXPECT_FALSE(in.DisplaysDialog());
    EXPECT_TRUE(in.AutoSaves());
    EXPECT_EQ(in.GetDispSpl(), out.GetDispSpl());
    EXPECT_EQ(in.GetDispLev(), out.GetDispLev());
    EXPECT_EQ(in.GetDispRev(), out.GetDispRev());
    EXPECT_EQ(in.GetDispDiff(), out.GetDispDiff());
    EXPECT_EQ(in.GetDispLt(), out.GetDispLt());
    EXPECT_EQ(in.GetRecentPageLevel(), 2);
    EXPECT_EQ(in.GetRecentPageReverb(), 3);
    EXPECT_EQ(in.GetEquipment(), out.GetEquipment());
    // Line numbers start at 1, so list index 2 is stored as Line03.
    EXPECT_EQ(profile.GetProfileString("Equipment", "Line03"), out.GetEquipment()[2]);
    // The section is written "Settings" elsewhere, so this lookup also needs case to be ignored;
    // 18 is the first number given to SetDispLev.
    EXPECT_EQ(profile.GetProfileInt("settings", "M_DISPLEVCURSOR", 0), 18);
}

TEST_F(MireldaSettingsTest, SwitchIsOnOnlyForExactlyOne)
{
    CProfile profile(userFile(), QString());
    // A plain conversion to bool would turn 2 and -1 into true, yet both load as off.
    profile.WriteProfileInt("Settings", "m_bAutoSaving", 2);
    profile.WriteProfileInt("Settings", "m_bDisplayDialog", -1);
    CMireldaSettings s;
    s.LoadSettings(profile);
    EXPECT_FALSE(s.AutoSaves());
    EXPECT_FALSE(s.DisplaysDialog());
    ASSERT_TRUE(s.SaveSettings(profile));
    // The default -9 tells a missing key from a stored 0; saving has replaced the 2 by 0.
    EXPECT_EQ(profile.GetProfileInt("Settings", "m_bAutoSaving", -9), 0);
    EXPECT_EQ(profile.GetProfileInt("Settings", "m_bDisplayDialog", -9), 0);
}

TEST_F(MireldaSettingsTest, ShorterEquipmentListLeavesOldLinesUnread)
{
    CProfile profile(userFile(), QString());
    CMireldaSettings s;
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines.append(QStringLiteral("item %1").arg(i));
    s.SetEquipment(lines);
    ASSERT_TRUE(s.SaveSettings(profile));
    EXPECT_EQ(profile.GetProfileString("Equipment", "Line12"), "item 12");
    // Saving five entries rewrites the count but leaves Line06 to Line12 in the profile, so
    // NumOfItems alone decides where reading stops.
    s.SetEquipment(s.GetEquipment().mid(0, 5));
    ASSERT_TRUE(s.SaveSettings(profile));
    EXPECT_EQ(profile.GetProfileInt("Equipment", "NumOfItems", 0), 5);
    EXPECT_EQ(profile.GetProfileString("Equipment", "Line06"), "item 6");
    CMireldaSettings in;
    in.LoadSettings(profile);
    EXPECT_EQ(in.GetEquipment().size(), 5);
    EXPECT_EQ(in.GetEquipment().last(), "item 5");
}

TEST_F(MireldaSettingsTest, HandEditedLineCountIsBounded)
{
    CProfile profile(userFile(), QString());
    // Only one line exists, so the largest count also shows that absent lines still fill the list
    // up to the limit.
    profile.WriteProfileString("Equipment", "Line01", "first");
    const struct {
        int stored;
        int lines;
    } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {2147483647, CMireldaSettings::kMaxEquipmentLines}};
    for (const auto& c : cases) {
        profile.WriteProfileInt("Equipment", "NumOfItems", c.stored);
        CMireldaSettings s;
        s.LoadSettings(profile);
        EXPECT_EQ(s.GetEquipment().size(), c.lines) << c.stored;
    }
}

TEST_F(MireldaSettingsTest, MachineWideValuesAreRead)
{
    const QString machine = dir.filePath(QStringLiteral("Machine.ini"));
    CIniFile ini(CIniFile::Quoting::Windows);
    ini.SetValue(QString::fromLatin1(CProfile::kMachineKey), "m_sAppDir", "/opt/vantora");
    ini.SetValue(QString::fromLatin1(CProfile::kMachineKey), "m_sLanguage", "D");
    ASSERT_TRUE(ini.Save(machine));
    CProfile profile(userFile(), machine);
    CMireldaSettings s;
    s.LoadSettings(profile);
    EXPECT_EQ(s.StartAppDir(), "/opt/vantora");
    // A fresh profile gives "E", so "D" can only come from the machine file.
    EXPECT_EQ(s.StartLanguage(), "D");
}

} // namespace
