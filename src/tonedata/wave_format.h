// The format of a wave group's memory.
//
// It is addressed by sample position, one byte a sample, in pages of 1 MiB. A sample's byte is a signed
// delta, scaled by a shift that 16 samples share; the wave is the running sum, at a full scale of 2^31. The
// shifts of a page lie in its head, a nibble each, so the first 32,768 positions of a page hold no samples.
#pragma once

#include <cstdint>

namespace tessavilan {

inline constexpr int kMaxWaveGroups = 5;

inline constexpr uint32_t kWavePageSize = 1u << 20;
inline constexpr uint32_t kSamplesPerShift = 16;
inline constexpr uint32_t kSamplesPerShiftByte = 2 * kSamplesPerShift;
inline constexpr uint32_t kWavePageHeadSize = kWavePageSize / kSamplesPerShiftByte;

// The shift at which a delta spans the full scale.
inline constexpr int kFullScaleShift = 10;

// The position of the byte that holds a sample's shift.
constexpr uint32_t WaveShiftIndex(uint32_t position) {
    return position - position % kWavePageSize + position % kWavePageSize / kSamplesPerShiftByte;
}

// The first 16 samples of a shift byte have its low nibble.
constexpr int WaveShiftOf(uint8_t shiftByte, uint32_t position) {
    return (position & kSamplesPerShift) != 0 ? shiftByte >> 4 : shiftByte & 0xF;
}

// What a sample adds to the running sum, which wraps around at 32 bits.
constexpr int32_t ScaleWaveDelta(int8_t delta, int shift) {
    return delta * (int32_t{1} << 24) >> ((kFullScaleShift - shift) & 31);
}

}  // namespace tessavilan
