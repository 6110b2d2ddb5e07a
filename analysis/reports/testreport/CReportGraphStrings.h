#pragma once
// String-table texts of the spectrum graph.
#include "platform/framework/archive/WinTypes.h"

struct CReportGraphStrings {
    static constexpr UINT IDS_FREQUENCY = 170; // "Frequency"

    // Registers the texts above; repeatable.
    static void Register();
};
