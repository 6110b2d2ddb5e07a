#pragma once
// String-table ids of the verdicts and remarks on a result, shared by the test reports,
// the result tables and the spreadsheet export.
#include "platform/framework/archive/WinTypes.h"

struct CVerdictStrings {
    static constexpr UINT IDS_BGN_TOO_HIGH = 210;   // "Background noise too high"
    static constexpr UINT IDS_TOO_HIGH = 300;       // "too high"
    static constexpr UINT IDS_NOT_APPLICABLE = 339; // " too high. Standard is not applicable"
    static constexpr UINT IDS_ADD_POSITIONS = 365;  // "Additional microphone positions shall be used"
    static constexpr UINT IDS_FEW_POINTS = 366;     // "Insufficient measurement points"
    static constexpr UINT IDS_FAILED = 367;         // "Failed: "
    static constexpr UINT IDS_POINTS = 368;         // "Points"
    static constexpr UINT IDS_MIC_POSITIONS = 370;  // "Microphone positions"

    // Adds the texts (English); repeatable.
    static void Register();
};
