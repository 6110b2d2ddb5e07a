#pragma once
// Mirelda's settings: the machine-wide values it shares with Vantora (application
// folder, language), the shared data folder, and its own profile sections "Settings"
// (the two run switches, display settings and pages) and "Equipment" (the equipment
// lines every new data set carries). Read once at start-up, written once at exit; the
// other parts read and change the values through the accessors below in between. The
// application object builds on this class.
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

    // The program folder and the language as LoadSettings read them ("E" until then).
    const QString& StartAppDir() const { return m_sAppDir; }
    const QString& StartLanguage() const { return m_sLanguage; }
    // The data folder shared with Vantora.
    QString GetDataPath() const { return m_sDataDir; }
    void SetDataPath(const QString& sDir) { m_sDataDir = sDir; }

    // The two run switches, on only when 1: each data set is offered in its window before
    // it is stored (Display Accept/Discard Dialog), and the document is saved after each
    // stored data set (Auto-Saving).
    bool DisplaysDialog() const { return m_bDisplayDialog == 1; }
    void SetDisplayDialog(bool bOn) { m_bDisplayDialog = bOn ? 1 : 0; }
    void ToggleDisplayDialog() { SetDisplayDialog(!DisplaysDialog()); }
    bool AutoSaves() const { return m_bAutoSaving == 1; }
    void SetAutoSaving(bool bOn) { m_bAutoSaving = bOn ? 1 : 0; }
    void ToggleAutoSaving() { SetAutoSaving(!AutoSaves()); }

    // The form view's live graphs as the user sets them (GetDispSpl reads all five): the
    // cursor band, and the full scale or range of graph n (1 or 2) in dB.
    void SetLiveCursorBand(int band) { m_DispSplCursor = band; }
    void SetLiveFullScale(int n, int dB) { (n == 1 ? m_DispSplFullscale1 : m_DispSplFullscale2) = dB; }
    void SetLiveRange(int n, int dB) { (n == 1 ? m_DispSplRange1 : m_DispSplRange2) = dB; }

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
    // The page of the data-set window shown first, for level and for reverberation data sets.
    int GetRecentPageLevel() const { return m_nRecentPageLevel; }
    void SetRecentPageLevel(int nPage) { m_nRecentPageLevel = nPage; }
    int GetRecentPageReverb() const { return m_nRecentPageReverb; }
    void SetRecentPageReverb(int nPage) { m_nRecentPageReverb = nPage; }

    // The equipment lines every new data set carries.
    const QStringList& GetEquipment() const { return m_aEquipment; }
    void SetEquipment(const QStringList& lines) { m_aEquipment = lines; }

private:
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
