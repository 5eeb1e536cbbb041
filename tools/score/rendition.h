#pragma once

#include <cstdint>

#include "score/score.h"

namespace tessavilan {

struct RenditionEvent {
    int tick;
    int status;
    int data1;
    int data2;

    bool operator==(const RenditionEvent&) const = default;
};

// Music as it is played: channel messages in time order, with the first note at tick 0.
struct Rendition {
    Meter meter;
    std::map<int, int> tempos;  // quarter notes a minute, by tick; there is one at 0
    std::vector<RenditionEvent> events;

    double GetSeconds(int tick) const;
};

// Gives each note the length and the weight that a player would, from its touch, its dynamic and its place in
// the bar. No key is struck again before it has been released.
Rendition Interpret(const Score& score);

// Format 0, with a tempo event at time 0.
std::vector<uint8_t> BuildMidiFile(const Rendition& rendition);

}  // namespace tessavilan
