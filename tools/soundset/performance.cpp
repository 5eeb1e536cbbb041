/*
 * Builds new performances by mixing altered copies of recordings: detuned and staggered players
 * for a section, scattered strokes for a roll, a stroke over the start of a held note.
 * PlayInUnison and PlayRoll each draw from a single CChance, so the order of the draws is part of
 * the result: one more or one fewer changes all that follow.
 */
#include "soundset/performance.h"

#include <algorithm>
#include <numbers>
#include <random>
#include <utility>

#include "soundset/loudness.h"

namespace tessavilan {
namespace {

// The standard fixes this engine's numbers, but not those of its distributions.
class CChance {
public:
    // Rounding gives pitches of 59.8 and 60.2 the same seed, so a slight retuning does not
    // reshuffle the chance.
    explicit CChance(double pitch) : m_engine(static_cast<uint32_t>(std::lround(pitch))) {}

    double Between(double low, double high) {
        return std::lerp(low, high, static_cast<double>(m_engine()) / std::mt19937::max());
    }

private:
    std::mt19937 m_engine;
};

// A player's held note, which is a little off and wanders, and sets in late by `delay` samples.
Samples Wander(const Recording& player, double pitch, double delay, size_t length, CChance& chance) {
    constexpr double kWanderCents = 5;
    constexpr size_t kStretch = ToSamples(0.22);
    // A step is how many source samples pass per sample written. A player recorded at 59 and
    // wanted at 60 is read at about 1.059, give or take 5 cents.
    const auto nextStep = [&] {
        return std::exp2((pitch - player.pitch) / 12 + chance.Between(-kWanderCents, kWanderCents) / 1200);
    };

    double from = nextStep();
    double to = from;
    // The spare stretch covers later steps that are faster than the first. They differ by 10 cents
    // at most, or 0.6%, which is about 0.02 s over a 3.2 s note.
    const Samples source = Unroll(player, std::lround(length * from) + kStretch).channels.front();
    Samples samples(length);
    double position = -delay;
    for (size_t i = 0; i < length; ++i) {
        if (i % kStretch == 0) {
            from = std::exchange(to, nextStep());
        }
        samples[i] = Interpolate(source, position);
        // Glides to the next step, which then becomes `from`, so the pitch bends without a jump.
        position += std::lerp(from, to, FadeIn(static_cast<double>(i % kStretch) / kStretch));
    }
    return samples;
}

}  // namespace

Recording PlayInUnison(std::span<const Recording> players) {
    struct Seat {
        double cents;
        double lateSeconds;
        double pan;  // from 0 on the left to 1
    };
    // The first player is in tune, on time and in the middle, which anchors the section. Players
    // beyond the fourth are left out.
    constexpr Seat kSeats[] = {{0, 0, 0.5}, {-6, 0.012, 0.1}, {6, 0.021, 0.9}, {-2, 0.03, 0.7}};
    constexpr size_t kLength = ToSamples(3.2);
    constexpr size_t kLoopLength = ToSamples(2.2);
    constexpr size_t kCrossfade = ToSamples(0.5);

    const double pitch = players.front().pitch;
    CChance chance(pitch);
    Recording section{{Samples(kLength), Samples(kLength)}, kLoopLength, pitch};
    for (size_t i = 0; i < std::min(players.size(), std::size(kSeats)); ++i) {
        const Seat& seat = kSeats[i];
        const Samples note =
            Wander(players[i], pitch + seat.cents / 100, seat.lateSeconds * kRecordingRate, kLength, chance);
        // Evens out the players' levels. A silent one would divide by zero, but LoadNote has
        // already refused those.
        const double gain = 1 / MeasureLoudness(players[i]);
        // Cosine and sine keep the power the same at any pan, as their squares add up to 1: the
        // middle gets 0.71 on both sides.
        MixInto(section.channels[0], note, gain * std::cos(seat.pan * std::numbers::pi / 2));
        MixInto(section.channels[1], note, gain * std::sin(seat.pan * std::numbers::pi / 2));
    }
    // The players wander, so the loop's end does not meet its start by itself.
    CrossfadeLoop(section, kCrossfade);
    return section;
}

// The strokes repeat with the loop, which begins once the first of them has rung out: so it has no seam.
Recording PlayRoll(const Recording& stroke, double strokesPerSecond) {
    constexpr double kLoopSeconds = 2.4;
    constexpr double kUnevenness = 0.12;  // of the time between strokes
    constexpr double kWeakerHand = 0.85;
    constexpr double kRingInStrokes = 5;  // each stroke also damps those before it
    constexpr double kLongestRing = 1.2;

    Recording damped = stroke;
    ApplyGain(damped, [&](double time) { return std::exp(-time * strokesPerSecond / kRingInStrokes); });
    TrimToSilence(damped, kLongestRing);

    // Emptied first and then lengthened, the roll keeps the stroke's channels and pitch but not
    // its sound, which is mixed in below.
    Recording roll = Unroll(damped, 0);
    roll = Unroll(roll, damped.GetLength() + ToSamples(kLoopSeconds));
    roll.loopLength = ToSamples(kLoopSeconds);
    // Always even, so that the hands still alternate across the seam: 13 strokes per second give
    // 31.2, which becomes 32.
    const int count = 2 * static_cast<int>(std::lround(kLoopSeconds * strokesPerSecond / 2));
    CChance chance(stroke.pitch);
    for (int i = 0; i < count; ++i) {
        // The first stroke gets no unevenness, which could put it before the start of the
        // recording.
        const double beat = i == 0 ? 0 : i + chance.Between(-kUnevenness, kUnevenness);
        const double gain = chance.Between(kWeakerHand, 1) * (i % 2 == 0 ? 1 : kWeakerHand);
        const size_t first = ToSamples(kLoopSeconds * beat / count);
        // With a ring of 1.2 s the roll lasts 3.6 s: a stroke at 0.5 s is laid again at 2.9 s, but
        // one at 2 s only once.
        for (size_t offset = first; offset < roll.GetLength(); offset += roll.loopLength) {
            for (size_t channel = 0; channel < roll.channels.size(); ++channel) {
                MixInto(roll.channels[channel], damped.channels[channel], gain, offset);
            }
        }
    }
    return roll;
}

void AddBite(Recording& note, const Recording& stroke) {
    constexpr double kSeconds = 0.35;
    constexpr double kStrength = 0.6;

    // Takes twice the length needed, as a stroke raised by an octave lasts half as long.
    Recording bite = Transpose(Unroll(stroke, ToSamples(2 * kSeconds)), note.pitch - stroke.pitch);
    // The bite must end before the loop, or it would sound again on every pass.
    TrimToSilence(bite, std::min(kSeconds, static_cast<double>(note.GetLoopStart()) / kRecordingRate));
    const double gain = kStrength * MeasureLoudness(note) / MeasureLoudness(bite);
    // A mono bite goes to both channels of a stereo note.
    for (size_t channel = 0; channel < note.channels.size(); ++channel) {
        MixInto(note.channels[channel], bite.channels[channel % bite.channels.size()], gain);
    }
}

}  // namespace tessavilan
