/*
 * Builds tones by copying: Play makes one layer with one stretch, and the joining functions set
 * layers side by side. ChangeLayers alters its own copy, so a voicing can be reused after any
 * word. Gain adds to the level already there, while Keys, Tune and Pan replace what was set, so
 * their last call counts.
 */
#include "soundset/voicing.h"

#include <algorithm>

namespace tessavilan {
namespace {

template <class Change>
Voicing ChangeLayers(Voicing voicing, Change change) {
    std::ranges::for_each(voicing.layers, change);
    return voicing;
}

}  // namespace

Voicing Voicing::Gain(double decibels) const {
    return ChangeLayers(*this, [=](Layer& layer) { layer.decibels += decibels; });
}

Voicing Voicing::Keys(int low, int high) const {
    return ChangeLayers(*this, [=](Layer& layer) { layer.keys = {low, high}; });
}

Voicing Voicing::Tune(int semitones, int cents) const {
    return ChangeLayers(*this, [=](Layer& layer) {
        layer.semitones = semitones;
        layer.cents = cents;
    });
}

Voicing Voicing::Pan(int pan) const {
    return ChangeLayers(*this, [=](Layer& layer) { layer.pan = pan; });
}

Voicing Voicing::Character(int semitones) const {
    // Only the last stretch changes: after From, that is the upper one.
    return ChangeLayers(*this, [=](Layer& layer) { layer.stretches.back().character = semitones; });
}

Voicing Voicing::From(int key, const Voicing& upper) const {
    Voicing result = *this;
    for (size_t i = 0; i < layers.size(); ++i) {
        // Only stretches are taken; the upper voicing's shape, level and velocities are dropped.
        // If it has fewer layers, its last serves the rest, so it needs at least one.
        for (Stretch stretch : upper.layers[std::min(i, upper.layers.size() - 1)].stretches) {
            stretch.firstKey = std::max(stretch.firstKey, key);
            result.layers[i].stretches.push_back(stretch);
        }
    }
    return result;
}

Voicing Play(const Recipe& recipe, const Shape& shape) {
    return {{{.stretches = {{recipe}}, .shape = shape}}};
}

Voicing operator+(Voicing first, const Voicing& second) {
    first.layers.insert(first.layers.end(), second.layers.begin(), second.layers.end());
    return first;
}

Voicing ByVelocity(const Voicing& soft, int velocity, const Voicing& loud) {
    return ChangeLayers(soft, [=](Layer& layer) { layer.velocities.high = velocity - 1; }) +
           ChangeLayers(loud, [=](Layer& layer) { layer.velocities.low = velocity; });
}

Voicing ByModulation(const Voicing& down, const Voicing& up) {
    return down + ChangeLayers(up, [](Layer& layer) { layer.fadesIn = true; });
}

}  // namespace tessavilan
