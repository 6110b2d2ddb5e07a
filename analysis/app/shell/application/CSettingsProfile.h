#pragma once
// Vantora's settings in the per-user profile: the sections "Settings", "ReportInfo" and
// "Multiplot", the user correction spectra and the calibrated reference sound source.
// Read once at start-up and written once at exit; missing values give their defaults.
#include <QString>

struct CAppSettings;
struct CShellSettings;
class CProfile;
class CReportInfo;

class CSettingsProfile {
public:
    static constexpr const char* kSettings = "Settings";
    static constexpr const char* kMultiplot = "Multiplot";

    // sAppDir gives the default template folder (sAppDir + "/Template"). The report
    // defaults are rebuilt with their labels before the section "ReportInfo" is read.
    static void Load(const CProfile& profile, const QString& sAppDir, CAppSettings& settings,
                     CShellSettings& shell, CReportInfo& reportInfo);
    // One write of the whole profile; false when it could not be written.
    static bool Save(CProfile& profile, const CAppSettings& settings, const CShellSettings& shell,
                     const CReportInfo& reportInfo);

    // The stored form of the two multiplot doubles: truncated toward zero.
    static int WholeNumber(double dValue);
};
