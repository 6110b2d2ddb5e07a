#pragma once
// String-table ids of the measurement tables: headings, legends and the delete question.
#include "platform/framework/WinTypes.h"

struct TableStrings {
    static constexpr UINT IDS_AVERAGE = 132;        // "Average"
    static constexpr UINT IDS_DELETE_CAPTION = 152; // "Confirm Measurement Delete"
    static constexpr UINT IDS_DELETE_QUESTION = 154;
    static constexpr UINT IDS_FREQUENCY = 170;      // "Frequency"
    static constexpr UINT IDS_CORR = 217;           // "Corr."

    // Legend lines.
    static constexpr UINT IDS_LEGEND = 218;
    static constexpr UINT IDS_LEGEND_SD = 220;
    static constexpr UINT IDS_LEGEND_N = 221;
    static constexpr UINT IDS_LEGEND_S = 225;
    static constexpr UINT IDS_LEGEND_STATUS = 226;
    static constexpr UINT IDS_LEGEND_T = 227;
    static constexpr UINT IDS_LEGEND_TAVG = 228;

    // Registers the texts above; repeatable.
    static void Register();
};
