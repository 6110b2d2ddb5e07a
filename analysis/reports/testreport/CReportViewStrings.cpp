/*
 * Puts the two texts of the view into the shared string table once per process, however often
 * Register is called.
 */
#include "analysis/reports/testreport/CReportViewStrings.h"

#include <mutex>

#include "platform/framework/strings/CStringTable.h"

const char* const CReportViewStrings::kGraphFailed = "Create m_Graph failed";

void CReportViewStrings::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        CStringTable::Register({
            {IDS_TEST_REPORT, "Test report"},
            {IDS_RESULT_CHART, "Result chart"},
        });
    });
}
