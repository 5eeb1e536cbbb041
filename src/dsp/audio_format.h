#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace tessavilan {

// Frames of one internal block. Control values change once a block; the kernels ramp them across it.
inline constexpr int kBlockFrames = 128;

inline constexpr int kMixPartCount = 16;
inline constexpr int kBusCount = 4;

// The rates at which slots and effect units run, in Hz.
inline constexpr int kLightLoadRate = 32000;
inline constexpr std::array<int, 3> kInternalRates = {kLightLoadRate, 44100, 48000};

// At this host rate the engine runs at half the rate and writes every frame twice.
inline constexpr int kDoubledHostRate = 96000;

constexpr bool IsInternalRate(int rate) {
    return rate == kInternalRates[0] || rate == kInternalRates[1] || rate == kInternalRates[2];
}

// The host rates that the instrument plays at, in Hz. At any other its pitch would be wrong.
inline constexpr std::array<int, 3> kHostRates = {44100, 48000, kDoubledHostRate};

constexpr bool IsHostRate(int rate) {
    return std::ranges::find(kHostRates, rate) != kHostRates.end();
}

// One frame of a part or bus buffer; a kernel loads it as one vector, in this order of lanes.
struct alignas(16) MixFrame {
    float left = 0.0f;
    float right = 0.0f;
    float reverbSend = 0.0f;
    float chorusSend = 0.0f;

    bool operator==(const MixFrame&) const = default;
};

using MixBlock = std::span<MixFrame, kBlockFrames>;

}  // namespace tessavilan
