/*
 * Translates between a window value and a button number through kWindows, where the index is the
 * button: 103 gives button 2, for example.
 */
#include "analysis/app/options/CPopupWindowValues.h"

#include "analysis/model/appcontext/CAppSettings.h"

namespace {
const int kWindows[] = {CAppSettings::popupNone, CAppSettings::popupTestReport, CAppSettings::popupResultTable};
}

int CPopupWindowValues::ButtonOfWindow(int nWindow)
{
    for (int i = 0; i < 3; ++i)
        if (kWindows[i] == nWindow)
            return i;
    return -1;
}

void CPopupWindowValues::OnOK(int nButton)
{
    if (nButton >= 0 && nButton < 3)
        m_nWindow = kWindows[nButton];
}
