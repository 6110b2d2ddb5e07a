#pragma once
// String-table ids of the test reports: field labels, table headings, footnotes,
// verdicts and the labels of the condition blocks (those shared with the result tables
// and the export in CConditionStrings).
#include "analysis/model/resulttexts/CConditionStrings.h"
#include "platform/framework/archive/WinTypes.h"

struct CReportGridStrings : CConditionStrings {
    // Header and footer of the form.
    static constexpr UINT IDS_DATE = 163;           // "Date:"
    static constexpr UINT IDS_SIGNATURE = 164;      // "Signature: "
    static constexpr UINT IDS_CLIENT = 165;         // "Client: "
    static constexpr UINT IDS_TEST_DATE = 166;      // "Date of test: "

    // Band table.
    static constexpr UINT IDS_HZ = 171;             // "[Hz]"
    static constexpr UINT IDS_DB = 172;             // "[dB]"
    static constexpr UINT IDS_THIRD_OCTAVE = 216;   // "1/3 octave"
    static constexpr UINT IDS_OCTAVE = 348;         // "1/1octave"

    // Adds the texts (English) with the shared ones; repeatable.
    static void Register();
};
