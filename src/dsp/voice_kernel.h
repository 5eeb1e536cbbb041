// The audio-rate work on four oscillators at once, one in each lane: interpolate, filter, amplify, mix.
#pragma once

#include <array>

#include "dsp/oscillator.h"
#include "dsp/read_plan.h"
#include "dsp/simd/lanes.h"

namespace tessavilan {

inline constexpr int kGroupSize = 4;

struct VoiceGroup {
    std::array<COscillator*, kGroupSize> oscillators{};
    std::array<const float*, kGroupSize> rings{};
    std::array<CReadPlan, kGroupSize> plans;
};

// How much of its input and of each of its three outputs a filter passes on.
struct FilterMix {
    float input, low, band, high;
};

// By FilterType.
inline constexpr FilterMix kFilterMixes[] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1},
                                             {0, 1, 0, 1}, {0, 1, 0, 0}, {0, 1, 0, 0}};

// Most groups are of one kind, and their kernel leaves out what they do not need.
enum class GroupFilters { None, LowPass, Mixed };

// Adds a group to a block and returns each oscillator's highest sample ahead of its gains.
template <class Lanes, GroupFilters Filters, bool GainsMove>
Lanes MixGroup(const VoiceGroup& group, MixBlock destination) {
    const auto& voices = group.oscillators;
    const auto gather = [&](auto field) {
        return Lanes::Set(field(*voices[0]), field(*voices[1]), field(*voices[2]), field(*voices[3]));
    };
    const auto mixOf = [](const COscillator& voice) {
        return kFilterMixes[static_cast<int>(voice.filterType)];
    };

    Lanes frequency = gather([](auto& voice) { return voice.frequency.current; });
    Lanes feedback = frequency + gather([](auto& voice) { return voice.damping.current; });
    Lanes low = gather([](auto& voice) { return voice.low; });
    Lanes band = gather([](auto& voice) { return voice.band; });
    const Lanes frequencyStep = gather([](auto& voice) { return voice.frequency.Step(); });
    const Lanes feedbackStep = frequencyStep + gather([](auto& voice) { return voice.damping.Step(); });
    const Lanes inputShare = gather([&](auto& voice) { return mixOf(voice).input; });
    const Lanes lowShare = gather([&](auto& voice) { return mixOf(voice).low; });
    const Lanes bandShare = gather([&](auto& voice) { return mixOf(voice).band; });
    const Lanes highShare = gather([&](auto& voice) { return mixOf(voice).high; });

    // The amplitude also brings the decoded samples down to a full scale of 1.
    const Lanes sampleScale = Lanes::Splat(0x1p-31f);
    Lanes amplitude = gather([](auto& voice) { return voice.amplitude.current; }) * sampleScale;
    const Lanes amplitudeStep = gather([](auto& voice) { return voice.amplitude.Step(); }) * sampleScale;

    // Unlike the rest, these have the lanes of a MixFrame: one vector for each oscillator.
    Lanes gains[kGroupSize];
    Lanes gainSteps[kGroupSize];
#pragma GCC unroll 4
    for (int k = 0; k < kGroupSize; ++k) {
        gains[k] = LoadFrame<Lanes>(voices[k]->gains);
        gainSteps[k] =
            (LoadFrame<Lanes>(voices[k]->gainTargets) - gains[k]) * Lanes::Splat(1.0f / kBlockFrames);
    }

    const std::array<const float*, kGroupSize> rings = group.rings;
    Lanes peak = Lanes::Zero();
    for (int frame = 0; frame < kBlockFrames; ++frame) {
        const auto weigh = [&](int k) { return group.plans[k].template Weigh<Lanes>(rings[k], frame); };
        Lanes sample = SumEach(weigh(0), weigh(1), weigh(2), weigh(3));

        if constexpr (Filters != GroupFilters::None) {
            // Chamberlin's state-variable filter. `high` is input - new low - damping * band; with the
            // frequency added to the damping as `feedback`, it need not wait for the new low.
            const Lanes high = (sample - low) - feedback * band;
            low += frequency * band;
            band += frequency * high;
            frequency += frequencyStep;
            feedback += feedbackStep;
            if constexpr (Filters == GroupFilters::LowPass) {
                sample = low;
            } else {
                sample = (sample * inputShare + low * lowShare) + (band * bandShare + high * highShare);
            }
        }

        sample = sample * amplitude;
        amplitude += amplitudeStep;
        peak = Max(peak, sample);

        const Lanes mix = (Broadcast<0>(sample) * gains[0] + Broadcast<1>(sample) * gains[1]) +
                          (Broadcast<2>(sample) * gains[2] + Broadcast<3>(sample) * gains[3]);
        StoreFrame(destination[frame], mix + LoadFrame<Lanes>(destination[frame]));
        if constexpr (GainsMove) {
#pragma GCC unroll 4
            for (int k = 0; k < kGroupSize; ++k) {
                gains[k] += gainSteps[k];
            }
        }
    }

    float lows[kGroupSize];
    float bands[kGroupSize];
    low.StoreUnaligned(lows);
    band.StoreUnaligned(bands);
    for (int k = 0; k < kGroupSize; ++k) {
        voices[k]->low = lows[k];
        voices[k]->band = bands[k];
    }
    return peak;
}

template <class Lanes, GroupFilters Filters>
Lanes MixGroup(const VoiceGroup& group, MixBlock destination, bool gainsMove) {
    return gainsMove ? MixGroup<Lanes, Filters, true>(group, destination)
                     : MixGroup<Lanes, Filters, false>(group, destination);
}

// Plays one block of a group, of which the first `count` are real and the others silent spares.
template <class Lanes>
Lanes RenderGroup(VoiceGroup& group, int count, MixBlock destination) {
    bool anyFilter = false;
    bool allLowPass = true;
    bool gainsMove = false;
    for (int k = 0; k < count; ++k) {
        COscillator& voice = *group.oscillators[k];
        const FilterMix& mix = kFilterMixes[static_cast<int>(voice.filterType)];
        anyFilter = anyFilter || voice.filterType != FilterType::Off;
        allLowPass = allLowPass && mix.low != 0 && mix.high == 0;
        gainsMove = gainsMove || voice.gains != voice.gainTargets;
        group.plans[k].Make(voice);
    }

    if (!anyFilter) {
        return MixGroup<Lanes, GroupFilters::None>(group, destination, gainsMove);
    }
    return allLowPass ? MixGroup<Lanes, GroupFilters::LowPass>(group, destination, gainsMove)
                      : MixGroup<Lanes, GroupFilters::Mixed>(group, destination, gainsMove);
}

}  // namespace tessavilan
