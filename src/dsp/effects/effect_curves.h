#pragma once

#include <array>
#include <cstdint>

#include "dsp/audio_format.h"
#include "dsp/effects/first_order.h"

// Curves and lists that more than one effect uses.

namespace tessavilan {

// A length given in frames at 32,000 Hz, as whole frames at another rate.
constexpr uint32_t ScaleToRate(int frames, int sampleRate) {
    return static_cast<uint32_t>(int64_t{frames} * sampleRate / kLightLoadRate);
}

// 1 frame, then 0.1 ms to 103 ms in ever wider steps, for the settings 0 to 127.
constexpr uint32_t PreDelayFrames(int setting, int sampleRate) {
    const int frames = setting == 0     ? 1
                       : setting <= 50  ? 16 * setting / 5
                       : setting <= 60  ? 160 + 16 * (setting - 50)
                       : setting <= 100 ? 320 + 32 * (setting - 60)
                       : setting <= 125 ? 1600 + 64 * (setting - 100)
                                        : 3232 + 64 * (setting - 126);
    return ScaleToRate(frames, sampleRate);
}

// The gain of a level of 0 to 127, close to 2^(level / 127) - 1.
float EffectLevelGain(int level);

// Hz, in thirds of an octave: the chorus's cutoff, the damping of an echo, the equaliser's mid band.
inline constexpr std::array<int16_t, 17> kThirdOctaves = {
    200, 250, 315, 400, 500, 630, 800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000};

// The setting after the last of those frequencies.
inline constexpr int kNoDamping = static_cast<int>(kThirdOctaves.size());

// The low-pass in an echo's feedback path, for the settings 0 to kNoDamping.
FirstOrder DampingLowPass(int setting, int sampleRate);

}  // namespace tessavilan
