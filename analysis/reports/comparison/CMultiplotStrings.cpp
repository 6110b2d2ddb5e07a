/*
 * Puts the comparison's texts into the string table once per process, however many grids ask for
 * it.
 */
#include "analysis/reports/comparison/CMultiplotStrings.h"

#include <mutex>

#include "analysis/tables/TableStrings.h"
#include "platform/framework/strings/CStringTable.h"

void CMultiplotStrings::Register()
{
    // call_once makes a concurrent caller wait for the first, so the texts can be loaded as soon
    // as Register returns.
    static std::once_flag once;
    std::call_once(once, [] {
        // The table texts shared with the measurement tables come from there.
        TableStrings::Register();
        CStringTable::Register({
            {IDS_MULTIPLOT, "Multiplot"},
            {IDS_LINE_STYLE, "Line style"},
            {IDS_LINE_COLOR, "Line color"},
            {IDS_LINE_TITLE, "Line title"},
            {IDS_LIMIT_REACHED, "Multiplot table has reached its limit.\nNot all measurements could be added."},
        });
    });
}
