/*
 * Puts the measurement table names into the shared string table; the once flag makes later or
 * simultaneous calls wait for, or skip, the single registration.
 */
#include "analysis/reports/ReportStrings.h"

#include <mutex>

#include "platform/framework/strings/CStringTable.h"

void ReportStrings::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        CStringTable::Register({
            {IDS_WORKSTATION, "Workstation"},
            {IDS_SURFACE_DATA, "Surface data"},
            {IDS_REFERENCE_SOURCE, "Reference source"},
            {IDS_BACKGROUND_NOISE, "Background noise"},
            {IDS_REVERBERATION, "Reverberation"},
        });
    });
}
