#pragma once
// String-table ids of the views: the names of the measurement tables.
#include "platform/framework/archive/WinTypes.h"

struct ReportStrings {
    static constexpr UINT IDS_WORKSTATION = 131;    // "Workstation"
    static constexpr UINT IDS_SURFACE_DATA = 144;   // "Surface data"
    static constexpr UINT IDS_REFERENCE_SOURCE = 145;
    static constexpr UINT IDS_BACKGROUND_NOISE = 146;
    static constexpr UINT IDS_REVERBERATION = 147;

    // Registers the texts above; repeatable.
    static void Register();
};
