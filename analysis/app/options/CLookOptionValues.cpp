/*
 * Maps a skin name to its radio button and a checked button back to the name, both through the
 * order of kSkins.
 */
#include "analysis/app/options/CLookOptionValues.h"

namespace {
const char* const kSkins[] = {"Classic", "Office XP", "Office 2003"};
}

int CLookOptionValues::ButtonOfSkin(const QString& sSkin)
{
    if (sSkin == QLatin1String(kSkins[1]))
        return 1;
    if (sSkin == QLatin1String(kSkins[2]))
        return 2;
    return 0;
}

void CLookOptionValues::OnOK(int nButton)
{
    if (nButton >= 0 && nButton < 3)
        m_sSkin = QString::fromLatin1(kSkins[nButton]);
}
