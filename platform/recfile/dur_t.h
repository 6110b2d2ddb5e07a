#pragma once
// Measurement duration as the instruments store it.
#include "platform/framework/archive/WinTypes.h"

struct dur_t {
    WORD hours = 0;
    WORD minutes = 0;
    WORD seconds = 0;
};
