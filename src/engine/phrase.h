#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tessavilan {

struct CPhraseEvent {
    enum class Type : uint8_t { NoteOn, NoteOff, ControlChange };

    int64_t frame;  // since the start of the phrase
    Type type;
    uint8_t data1;  // note or controller
    uint8_t data2;  // velocity or value

    bool operator==(const CPhraseEvent&) const = default;
};

// The notes and controllers of a standard MIDI file of format 0, in order, timed in frames at `rate` Hz.
// Notes are moved by `transpose` semitones. A file that breaks off gives the events before the break.
std::vector<CPhraseEvent> ParsePhrase(std::span<const uint8_t> file, int transpose, int rate);

}  // namespace tessavilan
