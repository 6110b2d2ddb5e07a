#pragma once
// Mirelda's settings: the machine-wide values it shares with Vantora (application
// folder, language), the shared data folder, and its own profile sections "Settings"
// (the two run switches, display settings and pages) and "Equipment" (the equipment
// lines every new data set carries). Read once at start-up, written once at exit; the
// other parts read and change the members directly in between. The application object
// builds on this class.
#include <QString>
#include <QStringList>

#include "platform/meastool/CDispInfo.h"

class CProfile;

namespace mirelda {

class CMireldaSettings {
public:
    static constexpr const char* kSettings = "Settings";
    static constexpr const char* kEquipment = "Equipment";
    // Equipment lines read and written at most; a larger or negative "NumOfItems" of a
    // hand-edited profile is bounded to this.
    static constexpr int kMaxEquipmentLines = 99;

    // Machine-wide values and data folder, then the two sections.
    void LoadSettings(const CProfile& profile);
    // Both sections, in one write; false when the profile could not be written.
    bool SaveSettings(CProfile& profile) const;

    QString GetDataPath() const { return m_sDataDir; }

    // The five values of a display setting, as one block.
    CDispInfo GetDispSpl() const { return get(&CMireldaSettings::m_DispSplCursor); }
    void SetDispSpl(const CDispInfo& info) { set(&CMireldaSettings::m_DispSplCursor, info); }
    CDispInfo GetDispLev() const { return get(&CMireldaSettings::m_DispLevCursor); }
    void SetDispLev(const CDispInfo& info) { set(&CMireldaSettings::m_DispLevCursor, info); }
    CDispInfo GetDispRev() const { return get(&CMireldaSettings::m_DispRevCursor); }
    void SetDispRev(const CDispInfo& info) { set(&CMireldaSettings::m_DispRevCursor, info); }
    CDispInfo GetDispDiff() const { return get(&CMireldaSettings::m_DispDiffCursor); }
    void SetDispDiff(const CDispInfo& info) { set(&CMireldaSettings::m_DispDiffCursor, info); }
    CDispInfo GetDispLt() const { return get(&CMireldaSettings::m_DispLtCursor); }
    void SetDispLt(const CDispInfo& info) { set(&CMireldaSettings::m_DispLtCursor, info); }

    QString m_sAppDir;
    QString m_sDataDir;
    QString m_sLanguage = QStringLiteral("E");

    int m_bDisplayDialog = 1;
    int m_bAutoSaving = 1;
    int m_DispSplCursor = 30;
    int m_DispSplFullscale1 = 120;
    int m_DispSplRange1 = 80;
    int m_DispSplFullscale2 = 120;
    int m_DispSplRange2 = 80;
    int m_DispLevCursor = 30;
    int m_DispLevFullscale1 = 120;
    int m_DispLevRange1 = 80;
    int m_DispLevFullscale2 = 120;
    int m_DispLevRange2 = 80;
    int m_nRecentPageLevel = 0;
    int m_DispRevCursor = 30;
    int m_DispRevFullscale1 = 4;
    int m_DispRevRange1 = 4;
    int m_DispRevFullscale2 = 4;
    int m_DispRevRange2 = 4;
    int m_nRecentPageReverb = 0;
    int m_DispDiffCursor = 30;
    int m_DispDiffFullscale1 = 120;
    int m_DispDiffRange1 = 80;
    int m_DispDiffFullscale2 = 50;
    int m_DispDiffRange2 = 50;
    int m_DispLtCursor = 30;
    int m_DispLtFullscale1 = 120;
    int m_DispLtRange1 = 80;
    int m_DispLtFullscale2 = 50;
    int m_DispLtRange2 = 50;

    QStringList m_aEquipment;

private:
    using Member = int CMireldaSettings::*;
    struct Value {
        const char* name;
        Member member;
        int nDefault;
    };
    static const Value kValues[];
    CDispInfo get(Member first) const;
    void set(Member first, const CDispInfo& info);
};

} // namespace mirelda
