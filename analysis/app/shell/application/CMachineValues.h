#pragma once
// The machine-wide values the installation writes and the programs only read.
#include <QString>

class CProfile;

class CMachineValues {
public:
    // Longer texts count as unreadable.
    static constexpr int kMaxTextBytes = 255;

    // "m_sAppDir"; the current folder when it is missing, empty or unreadable.
    static QString GetAppDir(const CProfile& profile);
    // "m_sLanguage"; "E" when it is missing, empty or unreadable.
    static QString GetLanguage(const CProfile& profile);
};
