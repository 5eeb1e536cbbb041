#pragma once

#include <array>
#include <cstdint>

#include "dsp/envelope_gen.h"
#include "dsp/lfo_gen.h"

namespace tessavilan {

inline constexpr int kSlotCount = 128;

// A melodic slot plays four layers of one wave, a rhythm slot one layer of four waves.
inline constexpr int kSlotLayerCount = 4;
inline constexpr int kLayerWaveCount = 4;
inline constexpr int kLayerLfoCount = 2;

// What a voice can ask of its slot. The slot takes it up at the next block.
enum class SlotEvent {
    Cancel = 0,  // withdraws an event that has not been taken up
    Start = 1,
    Release = 2,
    DampedRelease = 3,  // also releases one-shot envelopes
    Resume = 5,         // from the release back to the sustain level
    TakeOver = 6,       // a start that continues the envelopes and LFOs of the linked slot, and stops it
    Stop = 8,
    RestartGlide = 10,
};

// Bits of CDspSlot::GetFlags.
inline constexpr uint16_t kSlotRunning = 1;
inline constexpr uint16_t kSlotEventPending = 2;
inline constexpr uint16_t kSlotReleased = 4;

// These three enumerations are cast from tone data; the slot copes with any value.

// How a layer with a delay of d behaves.
enum class DelayMode {
    Normal,    // starts d after note-on and reacts to note-off d late
    Hold,      // starts d after note-on, and never if the key is let go before
    KeyOff,    // starts d after note-off, already released
    WaveOnly,  // envelopes and LFOs run from note-on, the waves start d later
};

enum class FilterType {
    Off,
    LowPass,
    BandPass,
    HighPass,
    BandReject,
    LowPassB,  // no resonance; the envelope opens it by blending towards the top
    LowPassC,  // no resonance; heavily damped
};

enum class LoopMode {
    Forward = 0,
    Alternating = 1,
    OneShot = 2,   // forward, and ends at the loop end
    Backward = 6,  // from the loop end down to the start, once
};

// One recording in the wave memory. Positions are sample indices in the group; both loop ends are played.
struct SlotSampleParams {
    int32_t group = 0;
    int32_t start = 0;  // 0: no wave
    int32_t loopStart = 0;
    int32_t loopEnd = 0;
    LoopMode loopMode = LoopMode::Forward;
    float pitchOffset = 0.0f;      // cents
    float loopPitchOffset = 0.0f;  // cents, added once the loop start is passed
};

struct SlotWaveParams {
    int32_t gainCode = 1;   // 0..3: times 0.5, 1, 2, 4; anything else times 1
    float gain = 0.0f;      // rhythm only
    int16_t panOffset = 0;  // rhythm only
    // Wave A, and wave B, its optional stereo partner. Without A, B does not play.
    std::array<SlotSampleParams, 2> samples{};
};

// An LFO of a melodic layer and what it modulates.
struct SlotLfoParams {
    LfoSettings settings;
    float pitchDepth = 0.0f;   // cents
    float cutoffDepth = 0.0f;  // cutoff units
    float ampDepth = 0.0f;
    float panDepth = 0.0f;           // pan units
    float unfadedPitchDepth = 0.0f;  // cents, applied without the LFO's delay and fade
};

// What a block reads of a sounding layer comes first, and what only a start, a release or a resume reads
// last.
struct SlotLayerParams {
    float level = 0.0f;  // linear, on both pan gains and not on the sends
    float reverbSend = 0.0f;
    float chorusSend = 0.0f;
    int16_t pan = 0;        // -32768 left to 32767 right
    uint8_t keyIndex = 0;   // 0..127; each adds 110 cutoff units
    uint8_t resonance = 0;  // 0..127
    FilterType filterType = FilterType::Off;
    float cutoff = 0.0f;               // cutoff units; 256 are one step of the cutoff table
    float filterEnvelopeDepth = 0.0f;  // cutoff units for an envelope value of 1
    float pitchEnvelopeDepth = 0.0f;   // cents for an envelope value of 1
    float pitchOffset = 0.0f;          // cents
    float ampGain = 0.0f;              // linear

    std::array<SlotLfoParams, kLayerLfoCount> lfos{};
    std::array<SlotWaveParams, kLayerWaveCount> waves{};

    bool on = false;
    bool sustain = false;                     // false: all three envelopes are one-shot
    DelayMode delayMode = DelayMode::Normal;  // melodic only
    float delayTime = 0.0f;                   // seconds, melodic only
    EnvelopeShape pitchEnvelope;
    EnvelopeShape filterEnvelope;
    EnvelopeShape ampEnvelope;  // a start forces the first and last level to 0

    float glideTime = 0.0f;   // seconds
    float glideStart = 0.0f;  // cents
    float glideEnd = 0.0f;    // cents
};

// Everything that a slot needs to play a note. The voice fills the slot's pending set and posts a start,
// which makes it the current set; the voice goes on writing to it during the note.
struct SlotParamSet {
    uint8_t part = 0;
    bool rhythm = false;
    bool crossfade = false;  // enables the slot's fade from layers 0 and 1 to layers 2 and 3
    std::array<SlotLayerParams, kSlotLayerCount> layers{};
};

}  // namespace tessavilan
