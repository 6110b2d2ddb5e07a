/*
 * Puts the main frame's options title and command status texts into the string table, once per
 * process however often it is asked.
 */
#include "analysis/app/shell/frames/CMainFrameStrings.h"

#include <mutex>

#include "platform/framework/strings/CStringTable.h"

void CMainFrameStrings::Register()
{
    static std::once_flag once;
    // Callers on other threads wait until the texts are in.
    std::call_once(once, [] {
        CStringTable::Register({
            {IDS_OPTIONS, "Options"},
            {IDS_TIP_TREEBAR, "Show or hide the Tree bar"},
            {IDS_TIP_SHIFTED_REF_CURVE, "Shifted reference curve on/off"},
            {IDS_TIP_EXACT_RATING, "Calculates the results and the spectrum adaptation terms with an accuracy of 0.1 dB."},
        });
    });
}
