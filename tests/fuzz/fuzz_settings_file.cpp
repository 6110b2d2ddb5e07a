// The programs' settings: ini files in our own escaped form, and the machine-wide file
// in the Windows form. The bytes are parsed (CIniFile::Parse), then read as each
// program reads its profile at start-up: the profile files (CProfile), Vantora's
// settings, machine values and recent files (CVantoraApp::LoadSettings:
// CSettingsProfile::Load, CMachineValues, CRecentFileList::ReadList) and Mirelda's
// (CMireldaApp::LoadSettings: CMireldaSettings::LoadSettings). What a program writes
// back it reads again to the same values.
#include <QDir>
#include <QFile>

#include "analysis/app/shell/application/CMachineValues.h"
#include "analysis/app/shell/application/CSettingsProfile.h"
#include "analysis/app/shell/application/CShellSettings.h"
#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/document/CReportInfo.h"
#include "control/shell/CMireldaSettings.h"
#include "platform/framework/profile/CIniFile.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/framework/profile/CRecentFileList.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Every section, entry and value of a profile, as one text.
QString settingsText(const CProfile& profile)
{
    QString text;
    for (const QString& section : profile.GetProfileSections())
        for (const QString& entry : profile.GetProfileEntries(section))
            text += section + QLatin1Char('\x1f') + entry + QLatin1Char('=') + profile.GetProfileString(section, entry)
                + QLatin1Char('\n');
    return text;
}

// Vantora's settings read from one profile and written into a new one kept in memory.
QString vantoraSettings(const CProfile& from, CProfile& to)
{
    CAppSettings settings;
    CShellSettings shell;
    CReportInfo reportInfo;
    const QString appDir = CMachineValues::GetAppDir(from);
    (void)CMachineValues::GetLanguage(from);
    CSettingsProfile::Load(from, appDir, settings, shell, reportInfo);
    CRecentFileList recent;
    recent.ReadList(from);
    VT_FUZZ_CHECK(CSettingsProfile::Save(to, settings, shell, reportInfo));
    return settingsText(to);
}

QString mireldaSettings(const CProfile& from, CProfile& to)
{
    mirelda::CMireldaSettings settings;
    settings.LoadSettings(from);
    VT_FUZZ_CHECK(settings.SaveSettings(to));
    return settingsText(to);
}

} // namespace

VT_FUZZ_TARGET(settings_file)
{
    CIniFile ini(CIniFile::Quoting::Escaped);
    ini.Parse(vt::fuzz::Bytes(data, size));
    // Every value read is written and read back unchanged.
    CIniFile back(CIniFile::Quoting::Escaped);
    back.Parse(ini.ToBytes());
    for (const QString& section : ini.Sections())
        for (const QString& key : ini.Keys(section))
            VT_FUZZ_CHECK(back.Value(section, key) == ini.Value(section, key));

    // The same bytes as the user's profile and as the machine-wide file.
    const QString user = vt::fuzz::ScratchFile("Settings.ini", data, size);
    const QString machine = vt::fuzz::ScratchFile("Machine.ini", data, size);
    const CProfile profile(user, machine);
    CProfile vantora{QString(), QString()};
    CProfile vantoraAgain{QString(), QString()};
    const QString written = vantoraSettings(profile, vantora);
    VT_FUZZ_CHECK(vantoraSettings(vantora, vantoraAgain) == written);
    CProfile mirelda{QString(), QString()};
    CProfile mireldaAgain{QString(), QString()};
    const QString stored = mireldaSettings(profile, mirelda);
    VT_FUZZ_CHECK(mireldaSettings(mirelda, mireldaAgain) == stored);
    return 0;
}
