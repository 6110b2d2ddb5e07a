/*
 * Moves the settings between the profile and the members through one table, kValues, which gives
 * the profile name, the member and the default of each number. Loading and saving walk the same
 * table, so a value added there is handled in both directions. get and set use it too, finding a
 * display setting by its first member and taking the four entries that follow. The order of the
 * table is therefore part of the logic: the switches stand first and the blocks of five stay
 * unbroken.
 */
#include "control/shell/CMireldaSettings.h"

#include <QDir>

#include <algorithm>

#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/profile/CProfile.h"

namespace mirelda {

// In the order of the profile and of the members; each display setting is five in a row.
const CMireldaSettings::Value CMireldaSettings::kValues[] = {
    {"m_bDisplayDialog", &CMireldaSettings::m_bDisplayDialog, 1},
    {"m_bAutoSaving", &CMireldaSettings::m_bAutoSaving, 1},
    {"m_DispSplCursor", &CMireldaSettings::m_DispSplCursor, 30},
    {"m_DispSplFullscale1", &CMireldaSettings::m_DispSplFullscale1, 120},
    {"m_DispSplRange1", &CMireldaSettings::m_DispSplRange1, 80},
    {"m_DispSplFullscale2", &CMireldaSettings::m_DispSplFullscale2, 120},
    {"m_DispSplRange2", &CMireldaSettings::m_DispSplRange2, 80},
    {"m_DispLevCursor", &CMireldaSettings::m_DispLevCursor, 30},
    {"m_DispLevFullscale1", &CMireldaSettings::m_DispLevFullscale1, 120},
    {"m_DispLevRange1", &CMireldaSettings::m_DispLevRange1, 80},
    {"m_DispLevFullscale2", &CMireldaSettings::m_DispLevFullscale2, 120},
    {"m_DispLevRange2", &CMireldaSettings::m_DispLevRange2, 80},
    {"m_nRecentPageLevel", &CMireldaSettings::m_nRecentPageLevel, 0},
    {"m_DispRevCursor", &CMireldaSettings::m_DispRevCursor, 30},
    {"m_DispRevFullscale1", &CMireldaSettings::m_DispRevFullscale1, 4},
    {"m_DispRevRange1", &CMireldaSettings::m_DispRevRange1, 4},
    {"m_DispRevFullscale2", &CMireldaSettings::m_DispRevFullscale2, 4},
    {"m_DispRevRange2", &CMireldaSettings::m_DispRevRange2, 4},
    {"m_nRecentPageReverb", &CMireldaSettings::m_nRecentPageReverb, 0},
    {"m_DispDiffCursor", &CMireldaSettings::m_DispDiffCursor, 30},
    {"m_DispDiffFullscale1", &CMireldaSettings::m_DispDiffFullscale1, 120},
    {"m_DispDiffRange1", &CMireldaSettings::m_DispDiffRange1, 80},
    {"m_DispDiffFullscale2", &CMireldaSettings::m_DispDiffFullscale2, 50},
    {"m_DispDiffRange2", &CMireldaSettings::m_DispDiffRange2, 50},
    {"m_DispLtCursor", &CMireldaSettings::m_DispLtCursor, 30},
    {"m_DispLtFullscale1", &CMireldaSettings::m_DispLtFullscale1, 120},
    {"m_DispLtRange1", &CMireldaSettings::m_DispLtRange1, 80},
    {"m_DispLtFullscale2", &CMireldaSettings::m_DispLtFullscale2, 50},
    {"m_DispLtRange2", &CMireldaSettings::m_DispLtRange2, 50},
};

namespace {
// An entry inserted ahead of these two would be treated as a switch and push a real one out of the
// count.
constexpr int kSwitches = 2; // the first two values are switches: 1 on, anything else off

// Pads to two digits, so 1 gives "Line01" and 12 gives "Line12"; two are enough for
// kMaxEquipmentLines.
QString lineName(int n) { return QStringLiteral("Line%1").arg(n, 2, 10, QLatin1Char('0')); }
} // namespace

void CMireldaSettings::LoadSettings(const CProfile& profile)
{
    const QString machineKey = QString::fromLatin1(CProfile::kMachineKey);
    m_sAppDir = profile.GetMachineString(machineKey, QStringLiteral("m_sAppDir"), QDir::currentPath());
    m_sLanguage = profile.GetMachineString(machineKey, QStringLiteral("m_sLanguage"), QStringLiteral("E"));
    m_sDataDir = CAppFolders::DataDir();

    const QString settings = QString::fromLatin1(kSettings);
    int i = 0;
    for (const Value& v : kValues) {
        const int stored = profile.GetProfileInt(settings, QString::fromLatin1(v.name), v.nDefault);
        // The position in the table decides the treatment: a stored 2 for m_bAutoSaving (index 1)
        // becomes 0, while a stored 2 for m_DispSplCursor (index 2) stays 2.
        this->*v.member = i++ < kSwitches ? (stored == 1 ? 1 : 0) : stored;
    }

    const QString equipment = QString::fromLatin1(kEquipment);
    // A count of -3 gives 0 and no lines, 500 gives 99.
    const int count = std::clamp(profile.GetProfileInt(equipment, QStringLiteral("NumOfItems"), 0), 0,
                                 kMaxEquipmentLines);
    // Emptied first so that a second load replaces the lines instead of adding to them.
    m_aEquipment.clear();
    for (int n = 1; n <= count; ++n)
        m_aEquipment.append(profile.GetProfileString(equipment, lineName(n), QString()));
}

bool CMireldaSettings::SaveSettings(CProfile& profile) const
{
    // Nothing returns between here and EndBatch, so the batch is closed even after a failed write.
    profile.BeginBatch();
    bool ok = true;
    const QString settings = QString::fromLatin1(kSettings);
    int i = 0;
    for (const Value& v : kValues) {
        const int value = this->*v.member;
        // A failed write clears ok but does not stop the loop; the remaining values are still
        // written.
        ok &= profile.WriteProfileInt(settings, QString::fromLatin1(v.name),
                                      i++ < kSwitches ? (value == 1 ? 1 : 0) : value);
    }
    const QString equipment = QString::fromLatin1(kEquipment);
    // A longer list is cut in the profile but stays whole in memory. Higher-numbered lines from an
    // earlier save are not touched here; loading stops at NumOfItems and so passes over them.
    const int count = std::min<int>(m_aEquipment.size(), kMaxEquipmentLines);
    ok &= profile.WriteProfileInt(equipment, QStringLiteral("NumOfItems"), count);
    for (int n = 1; n <= count; ++n)
        ok &= profile.WriteProfileString(equipment, lineName(n), m_aEquipment[n - 1]);
    // EndBatch stands on the left because && would skip it if ok were tested first and already
    // false.
    return profile.EndBatch() && ok;
}

// first must be the cursor member of a display setting. For m_DispLevCursor the search stops at
// index 7, and indices 7 to 11 supply cursor, full scale 1, range 1, full scale 2 and range 2.
CDispInfo CMireldaSettings::get(Member first) const
{
    const auto* it = std::find_if(std::begin(kValues), std::end(kValues), [&](const Value& v) { return v.member == first; });
    return CDispInfo{this->*it[0].member, this->*it[1].member, this->*it[2].member, this->*it[3].member,
                     this->*it[4].member};
}

// The counterpart of get: the assignments follow the same order of five, so a block that is set
// reads back unchanged.
void CMireldaSettings::set(Member first, const CDispInfo& info)
{
    auto* it = std::find_if(std::begin(kValues), std::end(kValues), [&](const Value& v) { return v.member == first; });
    this->*it[0].member = info.m_nCursor;
    this->*it[1].member = info.m_nFullScale1;
    this->*it[2].member = info.m_nRange1;
    this->*it[3].member = info.m_nFullScale2;
    this->*it[4].member = info.m_nRange2;
}

} // namespace mirelda
