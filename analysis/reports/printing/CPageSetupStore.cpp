/*
 * Copies whole page set-up records to and from the application's settings.
 */
#include "analysis/reports/printing/CPageSetupStore.h"

#include "analysis/model/appcontext/IAppContext.h"

namespace {
CPageSetup* record(int nRecord)
{
    if (IAppContext* app = GetAppContext())
        return &app->GetSettings().PageSetup(nRecord);
    // Static, so that a record set without an application is still there at the next Get.
    static CAppSettings fallback;
    return &fallback.PageSetup(nRecord);
}
} // namespace

// Read from a fresh CAppSettings, so changed settings have no influence.
CPageSetup CPageSetupStore::Defaults(int nRecord) { return CAppSettings().PageSetup(nRecord); }

CPageSetup CPageSetupStore::Get(int nRecord) { return *record(nRecord); }

void CPageSetupStore::Set(int nRecord, const CPageSetup& value) { *record(nRecord) = value; }
