#pragma once
// String-table ids of the result tables and the result view: the names of the tables,
// footnotes and verdicts of their own (those shared with the test reports and the export
// in CConditionStrings).
#include "analysis/model/resulttexts/CConditionStrings.h"
#include "platform/framework/archive/WinTypes.h"

struct CResultTabGridStrings : CConditionStrings {
    // Names of the tables of a result view (frame titles).
    static constexpr UINT IDS_RESULT_TABLE = 139;  // "Result table"
    static constexpr UINT IDS_K1_TABLE = 209;      // "K1 - Background noise correction table"
    static constexpr UINT IDS_DI_TABLE = 282;      // "DI - Directivity index table"
    static constexpr UINT IDS_K2_TABLE = 287;      // "K2 - Environmental correction table"
    static constexpr UINT IDS_DIA_TABLE = 361;     // "DI* - Apparent Directivity index table"
    static constexpr UINT IDS_K1RSS_TABLE = 408;   // "K1(RSS) - Background noise correction table"

    // Footnote and verdict.
    static constexpr UINT IDS_T_AT_1K = 340;        // footnote: T of the 1 kHz band is used
    static constexpr UINT IDS_NO_T_AT_1K = 2923;    // footnote: no T of the 1 kHz band, no K2 of the sums
    static constexpr UINT IDS_K2_TOO_HIGH = 369;    // K2 (markup) " too high"

    // Adds the texts to the string table (English) with the shared ones; repeatable.
    static void Register();
};
