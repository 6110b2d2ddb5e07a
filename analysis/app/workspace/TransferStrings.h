#pragma once
// String ids of the workspace's Copy, Paste and drag and drop, and the function that
// registers their texts. The import's own messages are ImportStrings.
#include "platform/framework/archive/WinTypes.h"

struct TransferStrings {
    static constexpr UINT IDS_IDENTICAL_EXIST = 246; // "Identical measurements exist in that table already. ..."
    static constexpr UINT IDS_MULTIPLOT_FULL = 277;  // "Multiplot table has reached its limit. ..."
    // The control program's clipboard text names data whose file is gone.
    static constexpr UINT IDS_COPY_GONE = 0xEF70;

    // Registers the texts above; repeatable.
    static void Register();
};
