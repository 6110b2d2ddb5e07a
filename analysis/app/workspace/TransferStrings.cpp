/*
 * Enters the message texts for copying, pasting and dragging into the program's string table, once
 * per process, however often and from however many threads the registration is called.
 */
#include "analysis/app/workspace/TransferStrings.h"

#include <mutex>

#include "platform/framework/strings/CStringTable.h"

void TransferStrings::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        CStringTable::Register({
            {IDS_IDENTICAL_EXIST, "Identical measurements exist in that table already.\nMeasurements may not be added."},
            {IDS_MULTIPLOT_FULL, "Multiplot table has reached its limit.\nNot all measurements could be added."},
            {IDS_COPY_GONE,
             "The copied data are no longer available.\nCopy the measurements in Mirelda again and paste them then."},
        });
    });
}
