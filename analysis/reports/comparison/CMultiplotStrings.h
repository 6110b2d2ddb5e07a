#pragma once
// String-table ids of the comparison of measurements: its table, view, set-up and report.
#include "platform/framework/archive/WinTypes.h"

struct CMultiplotStrings {
    static constexpr UINT IDS_MULTIPLOT = 133;        // "Multiplot", the table's frame title
    static constexpr UINT IDS_DELETE_CAPTION = 152;   // "Confirm Measurement Delete"
    static constexpr UINT IDS_DELETE_QUESTION = 154;
    static constexpr UINT IDS_FREQUENCY = 170;        // "Frequency"
    static constexpr UINT IDS_INVALID_FORMAT = 244;   // "Invalid data format."
    static constexpr UINT IDS_LOCKED_CELLS = 245;     // "Locked cells can not be modified."
    static constexpr UINT IDS_LINE_STYLE = 274;       // "Line style"
    static constexpr UINT IDS_LINE_COLOR = 275;       // "Line color"
    static constexpr UINT IDS_LINE_TITLE = 276;       // "Line title"
    static constexpr UINT IDS_LIMIT_REACHED = 277;    // the list holds ten measurements

    // Registers the texts above; repeatable.
    static void Register();
};
