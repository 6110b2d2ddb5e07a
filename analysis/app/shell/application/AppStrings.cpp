/*
 * Registers the fixed texts of the application layer under their ids, for later lookup by
 * LoadString.
 */
#include "analysis/app/shell/application/AppStrings.h"

#include <mutex>

#include "platform/framework/strings/CStringTable.h"

void RegisterAppStrings()
{
    RegisterWorkspaceStrings();
    // The flag lets this function be called from several places, as the application's constructor
    // and CSettingsProfile::Load do, while its own table is registered only once.
    static std::once_flag once;
    std::call_once(once, [] {
        CStringTable::Register({
            {AFX_IDS_APP_TITLE, "Vantora"},
            {IDR_VANTORATYPE, "\nVantra\nVantora\nVantora Files (*.vqa)\n.vqa\nVantora.Document\nVantora Document"},
            {IDS_CAL_REF_SOURCE, "Calibrated reference sound source"},
            {IDS_WEB_ADDRESS, "https://www.quellmark.example"},
            {IDS_MAIL_ADDRESS, "info@quellmark.example"},
            {IDS_REFSOURCE_MISSING, "The sound power levels of the calibrated reference sound source are missing."},
            {IDS_REFSOURCE_EDIT_TITLE, "Sound power levels of the calibrated\nreference sound source"},
            {IDS_ABOUT_CREDIT, "Quellmark"},
        });
    });
}
