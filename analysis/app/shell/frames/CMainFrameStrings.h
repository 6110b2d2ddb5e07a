#pragma once
// String ids of the main frame and the function that registers their texts.
#include "platform/framework/archive/WinTypes.h"

struct CMainFrameStrings {
    static constexpr UINT IDS_OPTIONS = 229; // title of the options sheet
    // Status texts of commands.
    static constexpr UINT IDS_TIP_TREEBAR = 32771;
    static constexpr UINT IDS_TIP_SHIFTED_REF_CURVE = 32781;
    static constexpr UINT IDS_TIP_EXACT_RATING = 32782;

    // Registers the texts above; repeatable.
    static void Register();
};
