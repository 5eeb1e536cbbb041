/*
 * Evaluates a low-frequency oscillator once a block from the settings that Bind or CopySettings
 * attaches, so one of them must come before Step or OnRelease. A step draws a random value if one
 * is due, reads the shape at the present phase, adds the offset, applies the fade gain and only
 * then advances, so a note's first output belongs to the phase it was bound at. The phase marks a
 * new cycle by overflowing; a second counter measures delay and fade.
 */
#include "dsp/lfo_gen.h"

#include <algorithm>
#include <numbers>

#include "dsp/fitted_table.h"

namespace tessavilan {
namespace {

// A shape reads the top 16 bits of the phase.
constexpr int kCycle = 0x10000;
constexpr int kEighth = kCycle / 8;
constexpr int kQuarter = kCycle / 4;
constexpr int kHalf = kCycle / 2;

// The integer shapes' value for 0.5.
constexpr int kPeak = 0x2000;

constexpr int kSineSegments = 256;
// Made at its first use: while the library loads, nothing is known yet of the processor.
const auto& Sine() {
    // The extra entry lets the interpolation read index + 1 in the last segment: position 65535
    // has index 255.
    static const auto sine = MakeTable<float, kSineSegments + 1>([](int index) {
        constexpr double kResolution = 32768;
        return std::round(0.5 * std::sin(2 * std::numbers::pi * index / kSineSegments) * kResolution) /
               kResolution;
    });
    return sine;
}

constexpr float kOffsets[] = {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f};

// Marks of the delay and fade counter.
constexpr uint32_t kDelayEnd = 0x7FFFFFFF;
constexpr uint32_t kFadeEnd = 0xFFFFFFFF;

constexpr bool StartsAtNoteOff(LfoFadeMode mode) {
    return mode == LfoFadeMode::InFromNoteOff || mode == LfoFadeMode::OutFromNoteOff;
}

constexpr bool FadesOut(LfoFadeMode mode) {
    return mode == LfoFadeMode::OutFromNoteOn || mode == LfoFadeMode::OutFromNoteOff;
}

}  // namespace

void CLfoGen::Bind(const LfoSettings& settings) {
    m_settings = &settings;
    m_phase = settings.clock ? settings.clock->GetPhase() : 0;
    m_wrapped = !settings.clock;  // so that a random shape of its own draws at once
    m_firstCycle = true;
    m_counting = !StartsAtNoteOff(settings.fadeMode);
    // Starts at the first span that has a length: 0 with a delay, the middle with only a fade, the
    // end with neither. In the note-off modes it stays there until OnRelease.
    m_counter = settings.delay != 0.0f ? 0 : settings.fade != 0.0f ? kDelayEnd : kFadeEnd;
    FollowPeriod();
}

void CLfoGen::CopySettings(LfoSettings& settings, const CLfoGen& other) {
    if (!other.m_settings) {
        // The other slot has only ever played rhythm keys.
        Bind(settings);
        return;
    }
    settings = *other.m_settings;
    *this = other;
    // The assignment above copied the other LFO's pointer too; left so, this one would follow
    // changes to the other slot's settings.
    m_settings = &settings;
}

void CLfoGen::OnRelease() {
    m_counting = m_counting || StartsAtNoteOff(m_settings->fadeMode);
}

void CLfoGen::Step() {
    DrawIfDue();
    const auto offsetMode = static_cast<size_t>(m_settings->offsetMode);
    m_value = GetShapeValue() + (offsetMode < std::size(kOffsets) ? kOffsets[offsetMode] : 0.0f);
    // With neither delay nor fade the counter goes to its end, where a mode that fades out has
    // gain 0, so the gain must be passed over.
    m_output = m_settings->delay != 0.0f || m_settings->fade != 0.0f ? m_value * GetFadeGain() : m_value;
    FollowPeriod();
    Advance();
}

uint16_t CLfoGen::NextRandom(uint16_t seed) {
    // Zero would yield only zeros, so it is replaced: seeds 0 and 1 both pass through 3, 7, 14,
    // 29, 58 and 116 to 233.
    unsigned bits = seed != 0 ? seed : 1;
    for (int step = 0; step < 7; ++step) {
        bits = bits << 1 | ((bits >> 15 ^ bits >> 11 ^ bits >> 2 ^ bits) & 1);
    }
    return static_cast<uint16_t>(bits);
}

void CLfoGen::DrawIfDue() {
    const LfoShape shape = m_settings->shape;
    if (shape != LfoShape::Noise &&
        !(m_wrapped && (shape == LfoShape::SmoothRandom || shape == LfoShape::SampleAndHold))) {
        return;
    }
    CLfoClock* const clock = m_settings->clock;
    m_previousRandom = m_random;
    m_random = NextRandom(clock ? clock->GetRandom() : m_random);
    if (clock) {
        clock->OfferRandom(m_random);
    }
}

void CLfoGen::FollowPeriod() {
    if (m_settings->period != m_period) {
        m_period = m_settings->period;
        m_phaseStep = m_clock.GetPhaseStep(m_period);
    }
}

void CLfoGen::CountDelayAndFade() {
    const bool delaying = m_counter < kDelayEnd;
    const uint32_t left = (delaying ? kDelayEnd : kFadeEnd) - m_counter;
    const float seconds = delaying ? m_settings->delay : m_settings->fade;
    // Cut to what is left, so that the delay ends exactly on kDelayEnd and the fade cannot wrap
    // round to 0. A span set to 0, even while it is being counted, is passed in one advance.
    m_counter += seconds != 0.0f ? std::min(left, m_clock.GetSpanStep(seconds, kDelayEnd)) : left;
    m_counting = m_counter != kFadeEnd;
}

float CLfoGen::GetShapeValue() const {
    const auto position = static_cast<int>(m_phase >> 16);
    if (m_settings->shape != LfoShape::Sine) {
        return static_cast<float>(GetIntegerShape(position)) / (2 * kPeak);
    }
    constexpr int kSegmentSize = kCycle / kSineSegments;
    const int index = position / kSegmentSize;
    const float fraction = static_cast<float>(position % kSegmentSize) / kSegmentSize;
    const auto& sine = Sine();
    return sine[index] + fraction * (sine[index + 1] - sine[index]);
}

int CLfoGen::GetIntegerShape(int position) const {
    const int random = static_cast<int16_t>(m_random);
    const int previous = static_cast<int16_t>(m_previousRandom);
    const int decay = m_firstCycle ? (kCycle - 1 - position) / 8 : 0;

    switch (m_settings->shape) {
        case LfoShape::Triangle:
            if (position < kQuarter) {
                return position / 2;
            }
            return position < 3 * kQuarter ? 2 * kPeak - position / 2 : position / 2 - 4 * kPeak;
        case LfoShape::SawUp: return position / 4 - kPeak;
        case LfoShape::SawDown: return kPeak - position / 4;
        case LfoShape::Square: return position < kHalf ? kPeak : -kPeak;
        // The difference is quartered before the multiplication, since 65535 * 65535 would
        // overflow an int.
        case LfoShape::SmoothRandom: return (previous >> 2) + (((random - previous) >> 2) * position >> 16);
        case LfoShape::OneShotRise: return -decay;
        case LfoShape::OneShotFall: return decay;
        case LfoShape::Trapezoid:
            if (position <= kEighth || position >= 7 * kEighth) {
                // In the last eighth the cast makes the position negative: 57344 becomes -8192 and
                // 65535 becomes -1, which meets the rise from 0.
                return static_cast<int16_t>(position);
            }
            return std::clamp(kHalf - position, -kPeak, kPeak);
        case LfoShape::SampleAndHold:
        case LfoShape::Noise: return random >> 2;
        default: return 0;
    }
}

float CLfoGen::GetFadeGain() const {
    constexpr int kFadeSteps = kHalf - 1;
    // Stays 0 throughout the delay, which holds a fade in at silence and a fade out at full gain.
    const int faded = std::max(static_cast<int>(m_counter >> 16) - kHalf, 0);
    return static_cast<float>(FadesOut(m_settings->fadeMode) ? kFadeSteps - faded : faded) / kFadeSteps;
}

}  // namespace tessavilan
