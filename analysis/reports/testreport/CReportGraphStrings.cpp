#include "analysis/reports/testreport/CReportGraphStrings.h"

#include <mutex>

#include "platform/framework/CStringTable.h"

void CReportGraphStrings::Register()
{
    static std::once_flag once;
    std::call_once(once, [] { CStringTable::Register({{IDS_FREQUENCY, "Frequency"}}); });
}
