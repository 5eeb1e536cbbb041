// The words in which the orchestra's tables describe a tone, in seconds, decibels and hertz.
#pragma once

#include "soundset/wave_library.h"

namespace tessavilan {

// How a note goes from its start to its end.
struct Shape {
    struct Step {
        double seconds = 0;
        double decibels = 0;  // 0 at most
    };
    static constexpr double kSilence = -100;

    // The amplitude envelope. The last level is held.
    Step attack{};
    Step decay{0.1, 0};
    Step settle{0.1, 0};
    double release = 0.2;  // seconds from the full level to silence
    bool ignoresRelease = false;

    // The low-pass filter: where it is for middle C at the top velocity, how many octaves lower at the bottom
    // one, and how many lower for each 12 dB that the amplitude envelope is down.
    double brightness = 16000;
    double softOctaves = 1.5;
    double fadeOctaves = 0;

    // The pitch slides up to the key.
    int scoopSemitones = 0;
    double scoopSeconds = 0;

    bool wavers = false;     // by a few cents, which keeps a short loop from sounding like an organ
    bool pedal = false;      // the hold pedal catches a released note, and the soft pedal acts
    bool stretched = false;  // tuned as pianos are
};

// A partial.
struct Layer {
    std::vector<Stretch> stretches;
    Shape shape;
    double decibels = 0;
    Range keys{};
    Range velocities{1, 127};
    int semitones = 0;
    int cents = 0;
    int pan = 0;
    bool fadesIn = false;  // with controller 1, while the others fade out
};

// The layers of a tone. Each word returns a copy with all layers changed.
struct Voicing {
    std::vector<Layer> layers;

    Voicing Gain(double decibels) const;
    Voicing Keys(int low, int high) const;
    Voicing Tune(int semitones, int cents = 0) const;
    Voicing Pan(int pan) const;
    Voicing Character(int semitones) const;

    // From a key upwards each layer plays the waves of its counterpart, which takes no further partials.
    Voicing From(int key, const Voicing& upper) const;
};

Voicing Play(const Recipe& recipe, const Shape& shape);

// Both at once.
Voicing operator+(Voicing first, const Voicing& second);

// One below a velocity and the other from there on.
Voicing ByVelocity(const Voicing& soft, int velocity, const Voicing& loud);

// Controller 1 fades the one into the other.
Voicing ByModulation(const Voicing& down, const Voicing& up);

struct ToneRow {
    std::string_view name;  // as in kToneTable, without trailing blanks
    Voicing voicing;
};

// A key of a rhythm set. It has the velocity layers that the source has on `sourceKey`.
struct Drum {
    int note = 0;
    std::string name;
    std::string instrument{};  // none: the key is silent
    int sourceKey = 0;
    double decibels = 0;
    int pan = 0;
    int exclusiveClass = 0;

    // The rest of the recipe. A pitched one keeps all its zones.
    Recipe recipe{.tunedBy = Recipe::kUnpitched, .ring = 6};
    int semitones = 0;
};

struct KitRow {
    std::string_view name;
    std::vector<Drum> drums;
};

}  // namespace tessavilan
