#pragma once
// Summary of one measurement object of a channel, as GetMeasA_Objs lists them.
#include "platform/framework/archive/WinTypes.h"

struct CA_Obj {
    LONG m_nObject = 0;   // object number: 0 level spectra, 9 reverberation data
    LONG m_nMeasured = 0; // non-zero: the object holds measured data
};
