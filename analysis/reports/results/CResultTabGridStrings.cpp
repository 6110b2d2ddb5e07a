/*
 * Puts the texts of the result tables into the string table, together with the shared texts they
 * rely on.
 */
#include "analysis/reports/results/CResultTabGridStrings.h"

#include <mutex>

#include "analysis/model/resulttexts/CResultGaps.h"
#include "platform/framework/strings/CStringTable.h"

void CResultTabGridStrings::Register()
{
    // The shared sets are registered on each call, outside the flag, which guards this class's own
    // texts alone. Several of those contain font and shift markup, so they must be shown in cells
    // of the markup type.
    CConditionStrings::Register();
    CResultGaps::Register();
    static std::once_flag once;
    std::call_once(once, [] {
        CStringTable::Register({
            {IDS_RESULT_TABLE, "Result table"},
            {IDS_K1_TABLE, "K1 - Background noise correction table"},
            {IDS_DI_TABLE, "DI - Directivity index table"},
            {IDS_K2_TABLE, "K2 - Environmental correction table"},
            {IDS_DIA_TABLE, "DI* - Apparent Directivity index table"},
            {IDS_K1RSS_TABLE, "K1(RSS) - Background noise correction table"},
            {IDS_T_AT_1K, "The reverberation time measured in the frequency band with a midband frequency of 1 kHz is used"},
            {IDS_NO_T_AT_1K, "No reverberation time is measured in the 1 kHz band: the Sum A row has no "
                             "K<:F,Arial,12,400><:S,-1>2"},
            {IDS_K2_TOO_HIGH, "K<:F,Arial,12,400><:S,-1>2<:F,Arial,13,400> too high"},
        });
    });
}
