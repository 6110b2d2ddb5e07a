#pragma once
// Fixed-size integer names used by stored formats (all little-endian on disk).
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = std::uint32_t;
using BOOL = std::int32_t; // stored as 4 bytes
