#pragma once

#include <cstdint>

namespace tessavilan {

// From the values that tones, rhythm sets and part settings hold to gains, seconds and cents. Tones come
// from files, so every function takes any value and clamps it into its range. Any thread.

// A signed field of a tone is stored as this plus its value.
inline constexpr int kCentre = 64;
inline constexpr int kMaxSigned = 63;
inline constexpr int kMaxValue = 127;

// The key that all key follow turns about: middle C.
inline constexpr int kCentreKey = 60;
inline constexpr int kKeysPerOctave = 12;
inline constexpr int kCentsPerSemitone = 100;

// A step of a tone's key follow is this many percent, or cents a key.
inline constexpr int kKeyFollowStep = 10;

// LFO rates and partial delays in this range are note lengths.
inline constexpr int kFirstNoteLength = 128;
inline constexpr int kLastNoteLength = 149;

// 0 to 127 as 0 to 1.
float ToUnit(int value);

// Velocity.

// A part's velocity curve, -2 (hard to play loudly) to 2 (easy); 0 changes nothing.
int ApplyVelocityCurve(int velocity, int curve);

// Moves a value of 0 to `limit` towards the limit (offset above 0) or towards 0; +-63 goes all the way.
int MoveTowardsLimit(int value, int offset, int limit);

// Strengthens or weakens a sensitivity by a part's offset, keeping its direction.
int ApplyPartSensitivity(int sensitivity, int offset);

// A gain of 0 to 1. A positive sensitivity turns soft notes down, a negative one loud notes; at +-32 the
// gain follows the curve over its whole range. The curves: 1 straight, 2 and 3 rising late, 4 and 5 rising
// early, 6 steep in the middle, 7 flat in the middle. Any other curve ignores the velocity.
float SensitivityToGain(int velocity, int sensitivity, int curve);

// The same on the straight curve, in units of 1 / kFixedUnity.
inline constexpr int kFixedUnity = 32768;
int SensitivityToFixed(int velocity, int sensitivity);

// The curve from -1 at velocity 0 to 0 at velocity 127, where a tone has the cutoff that it names.
float GetKeyCurve(int velocity, int curve);

// How far the velocity moves the cutoff, in cutoff units (about a cent each).
float GetKeyCurveDepth(int velocity, int sensitivity, int curve);

// Envelopes.

float GetEnvLevel(int value);

// An amplitude envelope's level: GetEnvLevel in 13 bits.
float GetEnvTimeFixed(int value);

// Seconds. A positive sensitivity shortens the time above velocity 64 and lengthens it below.
float GetEnvTime(int time, int velocity, int sensitivity, float keyRatio);

// What a time is multiplied by on a key. A key follow of 100 would halve it with each octave upwards.
float KeyFollowRatio(int key, int keyFollow);
uint32_t KeyFollowFixed(int key, int keyFollow);  // 16.16

// An envelope time on a key, in seconds and whole milliseconds.
float GetScaledTime(int time, int key, int keyFollow);

// LFOs. The tempo is in quarter notes a minute.

// Seconds per cycle; 0 beyond the last note length.
float GetLfoRate(int value, int tempo);

// Seconds; 0 beyond the last note length.
float GetLfoDelay(int value, int tempo);

// -63 to 63 as -1 to 1.
float GetLfoDepthTable(int depth);

// These two grow with the square of the depth, which leaves fine steps where vibrato is played.
float GetLfoPitchDepth(int depth);   // cents, an octave at most
float GetLfoFilterDepth(int depth);  // cutoff units, eight octaves at most

// Pitch.

// Stretch tuning in cents, for a depth of 0 (none) to 3.
float GetTable2D(int depth, int key);

// Portamento in constant time: seconds.
float GetTableValueB(int time);

// Portamento at a constant rate: seconds for `cents`, where each octave of keys takes GetTableValueB.
float GetDetuneDepth(int time, float cents, int centsPerKey);

// What makes a recording play at its own pitch at the output rate.
float SampleRateCents(int outputRate, int sampleRate);

// A rhythm key's effect send, 0 to 1.
float GetCurveValue(int value);

// Chance.

// Seven steps of a 16-bit linear feedback shift register.
uint16_t NoiseStep(uint16_t state);

// The source of an engine's random pitches, pans and LFO detunes. Every engine has its own, so instances
// share no state and a performance renders the same each time. Any thread, under the DSP engine's lock.
class CNoise {
public:
    uint16_t NextNoise();

    // Evenly spread over -1 to 1, and over 0 to 1.
    float NextBipolar();
    float NextUnipolar();

    // A pitch offset in cents for a depth of 0 to 30: up to 1 to 10 cents in ones, on to 100 in tens, and on
    // to 1,200 in hundreds.
    float RandomDepth(int depth);

private:
    uint16_t m_register = NoiseStep(0xFFFF);
};

}  // namespace tessavilan
