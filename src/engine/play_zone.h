#pragma once

namespace tessavilan {

class CPatchPartialRange;
class CRhythmKey;

// The keys or the velocities at which a partial or a wave sounds, with a fade outside either end.
struct PlayZone {
    int lower;
    int upper;
    int fadeLower;
    int fadeUpper;

    bool Contains(int x) const { return x >= lower - fadeLower && x <= upper + fadeUpper; }

    // Inside a fade, the square of how far in x is; otherwise 1, so that a legato line which leaves the zone
    // sounds on.
    float GetFadeGain(int x) const;
};

PlayZone KeyZoneOf(const CPatchPartialRange& range, int partial);

// Every velocity unless the tone's velocity ranges are switched on. Each step of a part's velocity switch
// sensitivity moves the zone down by two, but opens no gap at the softest or the loudest end.
PlayZone VelocityZoneOf(const CPatchPartialRange& range, int partial, int switchSens);
PlayZone VelocityZoneOf(const CRhythmKey& key, int wave);

bool PartialSounds(const CPatchPartialRange& range, int partial, int key, int velocity, int switchSens);

}  // namespace tessavilan
