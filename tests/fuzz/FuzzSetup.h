#pragma once
// A measurement set-up taken from the first bytes of a fuzz input, so that one input
// names the instrument, band range and channels its reply is read for.
#include <cstddef>
#include <cstdint>

#include "platform/meastool/CMeasSetup.h"

namespace vt::fuzz {

// Header bytes: instrument type, lower band, upper band, channel selection (0 both,
// 1 or 2), channel asked for. The rest of the input follows them.
constexpr size_t kSetupBytes = 5;

inline CMeasSetup SetupFrom(const uint8_t* data, int* channel)
{
    CMeasSetup setup;
    static const int kTypes[] = {0, 1, 9, 4};
    setup.SetInstrumentType(kTypes[data[0] % 4], 1);
    setup.SetInstrumentType(kTypes[data[0] % 4], 2);
    setup.SetLowerFreq(data[1] % 48);
    setup.SetUpperFreq(data[2] % 48);
    setup.SetActivateChannel(data[3] % 3);
    *channel = int(data[4] % 4); // 0 and 3 are refused
    return setup;
}

// An input of a reply or profile target: the kind byte, the set-up bytes, the rest.
struct SetupInput {
    int kind = 0;
    CMeasSetup setup;
    int channel = 1;
    const uint8_t* rest = nullptr;
    size_t restSize = 0;
};

// False for an input too short for its header.
inline bool SplitInput(const uint8_t* data, size_t size, SetupInput* in)
{
    if (size < 1 + kSetupBytes)
        return false;
    in->kind = data[0];
    in->setup = SetupFrom(data + 1, &in->channel);
    in->rest = data + 1 + kSetupBytes;
    in->restSize = size - 1 - kSetupBytes;
    return true;
}

} // namespace vt::fuzz
