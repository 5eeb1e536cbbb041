#pragma once

#include <array>
#include <cstdint>

#include "engine/midi.h"

namespace tessavilan {

// What the messages of a MIDI channel have left behind. Each channel and each part keeps its own.
// Under the DSP engine lock.
struct CChannelState {
    // Everything but the bank word.
    void Reset() { *this = {.bankWord = bankWord}; }

    static constexpr std::array<uint8_t, kMidiValueCount> InitialControllers() {
        std::array<uint8_t, kMidiValueCount> values{};
        values[kCcBreath] = 20;
        values[kCcVolume] = kMidiValueMax;
        values[kCcPan] = 64;
        values[kCcExpression] = kMidiValueMax;
        return values;
    }

    uint16_t bankWord = 0;  // MSB << 7 | LSB; kept by parts only

    // Note ons still waiting for their note off. Wide, since one that wrapped to 0 would leave its note
    // hanging.
    std::array<uint32_t, kMidiValueCount> noteCounts{};
    std::array<uint8_t, kMidiValueCount> controllers = InitialControllers();
    int pressure = 0;
    int bendRange = 2;      // semitones
    int bendFineRange = 0;  // 1/128 semitone
    int bendValue = kBendCentre;
    float bendRangeCents = 200.0f;
    float bendCents = 0.0f;
};

}  // namespace tessavilan
