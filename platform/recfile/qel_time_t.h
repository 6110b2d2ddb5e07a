#pragma once
// A point in time as the instruments store it: the instrument's local wall-clock time.
#include "platform/framework/archive/WinTypes.h"

struct qel_time_t {
    WORD year = 0;
    WORD month = 0;
    WORD day = 0;
    WORD hour = 0;
    WORD minute = 0;
    WORD second = 0;
};
