#pragma once

#include <cstdint>

namespace tessavilan {

// What the sounding voices of a part have to work out again before the next block.
using PartDirtyFlags = uint32_t;

inline constexpr PartDirtyFlags kDirtyNone = 0;
inline constexpr PartDirtyFlags kDirtyLevel = 0x01;
inline constexpr PartDirtyFlags kDirtyPan = 0x02;
inline constexpr PartDirtyFlags kDirtyPitch = 0x04;
inline constexpr PartDirtyFlags kDirtyCutoff = 0x08;
inline constexpr PartDirtyFlags kDirtyResonance = 0x10;
inline constexpr PartDirtyFlags kDirtyLfo = 0x20;
inline constexpr PartDirtyFlags kDirtyAll = 0xFF;

}  // namespace tessavilan
