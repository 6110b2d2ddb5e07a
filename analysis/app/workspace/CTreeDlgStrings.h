#pragma once
// String ids of the workspace tree bar and the function that registers their texts.
#include "platform/framework/archive/WinTypes.h"

struct CTreeDlgStrings {
    static constexpr UINT IDS_WORKSTATION = 131;
    static constexpr UINT IDS_MULTIPLOT = 133;
    static constexpr UINT IDS_MEASUREMENT_DATA = 135;
    static constexpr UINT IDS_SETTINGS = 136;
    static constexpr UINT IDS_RESULTS = 137;
    static constexpr UINT IDS_TEST_REPORT = 138;
    static constexpr UINT IDS_RESULT_TABLE = 139;
    static constexpr UINT IDS_RESULT_CHART = 140;
    static constexpr UINT IDS_SURFACE_DATA = 144;
    static constexpr UINT IDS_REFERENCE_SOURCE = 145;
    static constexpr UINT IDS_BACKGROUND_NOISE = 146;
    static constexpr UINT IDS_REVERBERATION = 147;
    static constexpr UINT IDS_PROJECT = 148;
    static constexpr UINT IDS_DELETE_MEAS_CAPTION = 152;  // "Confirm Measurement Delete"
    static constexpr UINT IDS_DELETE_MEAS_QUESTION = 153; // "... delete the '%s' measurement?"
    static constexpr UINT IDS_DELETE_PROJECT_CAPTION = 179;
    static constexpr UINT IDS_DELETE_PROJECT_QUESTION = 180;
    static constexpr UINT IDS_IMPORT_FILTER = 181;
    static constexpr UINT IDS_K1_TABLE = 209;
    static constexpr UINT IDS_IMPORT_TITLE = 212;
    static constexpr UINT IDS_DI_TABLE = 282;
    static constexpr UINT IDS_K2_TABLE = 287;
    static constexpr UINT IDS_DIA_TABLE = 361;
    static constexpr UINT IDS_K1RSS_TABLE = 408;
    // The root's text before a workspace title replaces it.
    static constexpr UINT IDS_MY_WORKSPACE = 0xEF60;

    // Registers the texts above; repeatable.
    static void Register();
};
