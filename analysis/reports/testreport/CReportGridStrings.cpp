/*
 * Adds the English texts of the test reports' own ids to the string table, after the shared
 * condition texts of the base class.
 */
#include "analysis/reports/testreport/CReportGridStrings.h"

#include <mutex>

#include "platform/framework/strings/CStringTable.h"

void CReportGridStrings::Register()
{
    CConditionStrings::Register();
    static std::once_flag once;
    // However many callers arrive, these entries are added once.
    std::call_once(once, [] {
        CStringTable::Register({
            {IDS_DATE, "Date:"},
            {IDS_SIGNATURE, "Signature: "},
            {IDS_CLIENT, "Client: "},
            {IDS_TEST_DATE, "Date of test: "},
            {IDS_HZ, "[Hz]"},
            {IDS_DB, "[dB]"},
            {IDS_THIRD_OCTAVE, "1/3 octave"},
            {IDS_OCTAVE, "1/1octave"},
        });
    });
}
