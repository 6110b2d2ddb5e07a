/*
 * Puts the texts of verdicts and remarks into the string table; std::call_once makes repeated
 * calls harmless.
 */
#include "analysis/model/resulttexts/CVerdictStrings.h"

#include <mutex>

#include "platform/framework/strings/CStringTable.h"

void CVerdictStrings::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Blanks at the start or end of a text, as in "Failed: ", belong to it: they separate it
        // from the text it is joined to.
        CStringTable::Register({
            {IDS_BGN_TOO_HIGH, "Background noise too high"},
            {IDS_TOO_HIGH, "too high"},
            {IDS_NOT_APPLICABLE, " too high. Standard is not applicable"},
            {IDS_ADD_POSITIONS, "Additional microphone positions shall be used"},
            {IDS_FEW_POINTS, "Insufficient measurement points"},
            {IDS_FAILED, "Failed: "},
            {IDS_POINTS, "Points"},
            {IDS_MIC_POSITIONS, "Microphone positions"},
        });
    });
}
