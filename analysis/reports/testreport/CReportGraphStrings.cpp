/*
 * Adds the graph's own text to the shared string table, once per process.
 */
#include "analysis/reports/testreport/CReportGraphStrings.h"

#include <mutex>

#include "platform/framework/strings/CStringTable.h"

void CReportGraphStrings::Register()
{
    static std::once_flag once;
    std::call_once(once, [] { CStringTable::Register({{IDS_FREQUENCY, "Frequency"}}); });
}
