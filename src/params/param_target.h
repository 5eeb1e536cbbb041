#pragma once

#include <functional>
#include <type_traits>

#include "params/param_context.h"

namespace tessavilan {

// What a row's functions are given: the value that is meant, and the ways to it.
struct ParamTarget : ParamAddress {
    CParamContext& context;
    ParamSetMode mode = kSetNormal;  // of the change being made

    CSystemParam& System() const { return context.Engine().GetSystem(); }
    CPart& Part() const { return context.Engine().GetPart(part); }
    CPartParam& Record() const { return Part().GetParam(); }
    CPhrasePlayer& PhrasePlayer() const { return context.PhrasePlayer(); }
    COutputStage& OutputStage() const { return context.Dsp().GetOutputStage(); }
    CReverbUnit& Reverb() const { return context.Dsp().GetReverb(); }
    CChorusUnit& Chorus() const { return context.Dsp().GetChorus(); }
};

// A value that its owner reads and writes with a pair of members. kOwner is one of the ways above, and the
// owner keeps the value with kBias added. A setter that answers false refuses the value.
template <auto kOwner, auto kGet, auto kSet, int kBias = 0>
inline constexpr ParamAccess kStored = {
    .get = [](const ParamTarget& target) -> int { return std::invoke(kGet, (target.*kOwner)()) - kBias; },
    .set =
        [](const ParamTarget& target, int value) {
            const auto store = [&] { return std::invoke(kSet, (target.*kOwner)(), value + kBias); };
            if constexpr (std::is_void_v<decltype(store())>) {
                store();
                return true;
            } else {
                return store();
            }
        },
};

// A set that does nothing but bring about the row's notification.
inline constexpr ParamAccess kOnlyPosted = {.set = [](const ParamTarget&, int) { return true; }};

// Tones and rhythm sets keep signed values with this added.
inline constexpr int kToneBias = CParamFieldDesc::kCentre;

}  // namespace tessavilan
