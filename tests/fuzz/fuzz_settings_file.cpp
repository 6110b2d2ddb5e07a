// The programs' settings: ini files in our own escaped form.
#include "platform/framework/profile/CIniFile.h"
#include "tests/fuzz/FuzzTarget.h"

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
    return 0;
}
