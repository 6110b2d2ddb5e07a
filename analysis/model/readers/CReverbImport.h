#pragma once
// Which reverberation result an import takes: the primary (T30), the secondary (T15 or
// T20) or, automatically, the primary with the bands it lacks taken from the secondary.
// One object serves one read; it says at most once when a file lacks the result asked for.
#include "platform/meastool/QSpectrum.h"

class CReverbImport {
public:
    enum Setting { primary = 0, secondary = 1, automatic = 2 };

    // Any setting other than 0 and 1 is automatic.
    explicit CReverbImport(int nSetting);

    int GetSetting() const { return m_nSetting; }
    bool IsAutomatic() const { return m_nSetting == automatic; }
    bool WantsSecondary() const { return m_nSetting == secondary; }

    // From a T30 and a T20 spectrum, each present when its type is 1: the wanted one,
    // else the other; automatic: T30 merged with T20. False when neither is present.
    bool Choose(const QSpectrum& t30, const QSpectrum& t20, QSpectrum* pResult) const;

    // Every band of primary's range without a value, or not measured where secondary is,
    // takes value, status and count from secondary.
    static void Merge(QSpectrum& primary, const QSpectrum& secondary);

    // Function a period reads: with two or more functions 1 for the secondary, else 0;
    // with one function always 0, and when it is not the result asked for (and the
    // setting is not automatic) the user is told so, once per object.
    int FunctionIndex(int nFunctions, bool bSingleIsPrimary);

    // The texts of the two messages, registered with the string table.
    static constexpr UINT IDS_NO_PRIMARY = 248;
    static constexpr UINT IDS_NO_SECONDARY = 249;
    static void RegisterStrings();

private:
    int m_nSetting;
    bool m_bShown = false;
};
