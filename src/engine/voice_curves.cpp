/*
 * Pure conversions, by formula or by lookup in the tables of voice_tables.h; the register of
 * CNoise is the sole state. Velocity gains share one integer path, in which FixedGain joins the
 * shape of a curve with the depth of a sensitivity. Envelope times start from a table in
 * milliseconds, which velocity or key then scales, while LFO rates and delays leave their own
 * scales for note lengths and the tempo from kFirstNoteLength on.
 */
#include "engine/voice_curves.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "engine/voice_tables.h"

namespace tessavilan {
namespace {

constexpr float kCentsPerOctave = 1200.0f;
constexpr float kSecondsPerMillisecond = 0.001f;
constexpr int kKeyFollowUnity = 1 << 16;

constexpr int kStraightCurve = 1;
constexpr int kLastCurve = 7;

int ClampValue(int value) {
    return std::clamp(value, 0, kMaxValue);
}

// Rises from 0 at velocity 0 to 1 at velocity 127.
float VelocityShape(int velocity, int curve) {
    const float x = ToUnit(velocity);
    const float rest = 1.0f - x;
    const float smoothStep = x * x * (3.0f - 2.0f * x);
    // All seven run from 0 to 1, and the last is the sixth mirrored about the straight line. The
    // index below is not clamped, so callers ask IsCurve first.
    const float shapes[kLastCurve] = {x,
                                      x * x,
                                      x * x * x,
                                      1.0f - rest * rest,
                                      1.0f - rest * rest * rest,
                                      smoothStep,
                                      2.0f * x - smoothStep};
    return shapes[curve - kStraightCurve];
}

bool IsCurve(int curve) {
    return curve >= kStraightCurve && curve <= kLastCurve;
}

// 0 to 32 become 0 to 1 and 32 to 63 become 1 to 2, in hundredths; signed, in units of 1 / kFixedUnity.
int SensitivityDepth(int sensitivity) {
    constexpr int kKnee = 32;
    constexpr int kStepsPerUnit = 100;
    const int size = std::min(std::abs(sensitivity), kMaxSigned);
    // Sensitivity 16 gives 50 steps and a depth of 16384, 48 gives 151 and 49479, and 63 gives 200
    // and 65536, twice unity. An input of -64 counts as -63.
    const int steps = size <= kKnee ? size * kStepsPerUnit / kKnee
                                    : kStepsPerUnit + (size - kKnee) * kStepsPerUnit / (kMaxSigned - kKnee);
    return (sensitivity < 0 ? -steps : steps) * kFixedUnity / kStepsPerUnit;
}

int FixedGain(int velocity, int sensitivity, int curve) {
    if (!IsCurve(curve)) {
        return kFixedUnity;
    }
    // The shape is taken in 8 bits and stops short of 0, so that the softest note is still heard.
    constexpr int kFullShape = 256;
    const int shape = 1 + static_cast<int>(std::lround(VelocityShape(velocity, curve) * (kFullShape - 1)));
    const int depth = SensitivityDepth(sensitivity);
    // A positive depth lowers the floor and lets the shape fill it up again; a negative one takes
    // the shape off unity. On the straight curve, sensitivity 32 gives 128 at velocity 0 and 32768
    // at velocity 127. At 63, velocity 64 gives 512, while velocity 62 comes to -768 and is
    // clamped to 0.
    return std::clamp(shape * depth / kFullShape + kFixedUnity - std::max(depth, 0), 0, kFixedUnity);
}

// In whole notes, for the values from kFirstNoteLength on.
constexpr float kDotted = 3.0f / 2;
constexpr float kTriplet = 2.0f / 3;
constexpr float kNoteLengths[kLastNoteLength - kFirstNoteLength + 1] = {
    1.0f / 16,    kTriplet / 16, 1.0f / 8,    kTriplet / 8, 1.0f / 4, kDotted / 8,
    kTriplet / 4, 1.0f / 2,      kDotted / 4, kTriplet / 2, 1.0f,     kDotted / 2,
    kTriplet,     2.0f,          kDotted,     kTriplet * 2, 4.0f,     kDotted * 2,
    kTriplet * 4, 8.0f,          kDotted * 4, kTriplet * 8};

float NoteLengthSeconds(int value, int tempo) {
    constexpr float kWholeNoteSecondsAtTempoOne = 4 * 60.0f;
    if (value > kLastNoteLength) {
        return 0.0f;
    }
    // A quarter note, value 132, at tempo 120 lasts 0.25 * 240 / 120 = 0.5 seconds. A value below
    // kFirstNoteLength would index before the table, so callers sort those out.
    return kNoteLengths[value - kFirstNoteLength] * kWholeNoteSecondsAtTempoOne /
           static_cast<float>(std::max(tempo, 1));
}

// A scale that climbs from 0 in steps which grow from one stretch of values to the next.
struct Stretch {
    int lastValue;
    int step;
};

// Each stretch adds the part of it that the value covers: on the scale of GetLfoDelay, 110 gives
// 100 * 10 + 10 * 100 = 2000. The last values must ascend, as std::clamp needs its bounds in
// order.
template <size_t kCount>
int ClimbScale(const Stretch (&stretches)[kCount], int value) {
    int sum = 0;
    int first = 0;
    for (const Stretch& stretch : stretches) {
        sum += (std::clamp(value, first, stretch.lastValue) - first) * stretch.step;
        first = stretch.lastValue;
    }
    return sum;
}

float SignedSquare(float x) {
    return x * std::abs(x);
}

}  // namespace

float ToUnit(int value) {
    return static_cast<float>(ClampValue(value)) / kMaxValue;
}

int ApplyVelocityCurve(int velocity, int curve) {
    if (curve == 0) {
        return ClampValue(velocity);
    }
    // The table has no row for curve 0: -2 and -1 take rows 0 and 1, while 1 and 2 take rows 2 and
    // 3.
    const int row = curve < 0 ? std::max(curve, -2) + 2 : std::min(curve, 2) + 1;
    return kVelocityCurves[row][ClampValue(velocity)];
}

int MoveTowardsLimit(int value, int offset, int limit) {
    // The offset takes a share of the room on its side: 20 with limit 63 and offset 32 moves by 43
    // * 32 / 63 = 21 to 41.
    const int room = offset > 0 ? limit - value : value;
    return std::clamp(value + room * offset / kMaxSigned, 0, limit);
}

int ApplyPartSensitivity(int sensitivity, int offset) {
    const int size = MoveTowardsLimit(std::abs(sensitivity), offset, kMaxSigned);
    return sensitivity < 0 ? -size : size;
}

float SensitivityToGain(int velocity, int sensitivity, int curve) {
    return static_cast<float>(FixedGain(velocity, sensitivity, curve)) / kFixedUnity;
}

int SensitivityToFixed(int velocity, int sensitivity) {
    return FixedGain(velocity, sensitivity, kStraightCurve);
}

float GetKeyCurve(int velocity, int curve) {
    return IsCurve(curve) ? VelocityShape(velocity, curve) - 1.0f : 0.0f;
}

float GetKeyCurveDepth(int velocity, int sensitivity, int curve) {
    constexpr float kUnitsPerStep = 228.57143f;  // twelve octaves in 63 steps
    return GetKeyCurve(velocity, curve) * std::clamp(sensitivity, -kCentre, kMaxSigned) * kUnitsPerStep;
}

float GetEnvLevel(int value) {
    return ToUnit(value);
}

float GetEnvTimeFixed(int value) {
    constexpr int kFullLevel = 8192;
    return static_cast<float>(ClampValue(value) * kFullLevel / kMaxValue) / kFullLevel;
}

float GetEnvTime(int time, int velocity, int sensitivity, float keyRatio) {
    const int milliseconds = kEnvelopeMilliseconds[ClampValue(time)];
    // An instant stage stays instant; the negative reduction of a soft note could otherwise
    // lengthen it.
    if (milliseconds == 0) {
        return 0.0f;
    }
    // At the ends of both ranges this comes to about 0.6 seconds.
    const int reduction = sensitivity * (velocity - kCentre) * 40 / 256;
    return static_cast<float>(std::max(milliseconds - reduction, 0)) * keyRatio * kSecondsPerMillisecond;
}

uint32_t KeyFollowFixed(int key, int keyFollow) {
    constexpr int kMaxKeyFollow = 99;
    const int distance = ClampValue(key) - kCentreKey;
    if (keyFollow == 0 || distance == 0) {
        return kKeyFollowUnity;
    }
    // Below the centre the sign is turned, since the distance is used without its own from here
    // on.
    const int percent = std::clamp(distance > 0 ? keyFollow : -keyFollow, -kMaxKeyFollow, kMaxKeyFollow);
    const double perOctave = std::exp2(-percent / 100.0);
    const std::div_t octaves = std::div(std::abs(distance), kKeysPerOctave);
    // Exponential from octave to octave, but straight within one: key 78 at 50 percent is 18 keys
    // up, so 0.707 for the octave times 0.854 for the other half, about 0.60.
    const double withinOctave = 1.0 + (perOctave - 1.0) * octaves.rem / kKeysPerOctave;
    return static_cast<uint32_t>(std::pow(perOctave, octaves.quot) * withinOctave * kKeyFollowUnity + 0.5);
}

float KeyFollowRatio(int key, int keyFollow) {
    return static_cast<float>(KeyFollowFixed(key, keyFollow)) / kKeyFollowUnity;
}

float GetScaledTime(int time, int key, int keyFollow) {
    const uint64_t milliseconds = kEnvelopeMilliseconds[ClampValue(time)];
    if (milliseconds == 0) {
        return 0.0f;
    }
    // Multiplied before dividing, in 64 bits: 2,000 ms at a ratio of 48 would overflow 32. The
    // clamp below keeps a time that is not 0 from vanishing.
    const uint64_t scaled = milliseconds * KeyFollowFixed(key, keyFollow) / kKeyFollowUnity;
    return static_cast<float>(std::clamp<uint64_t>(scaled, 1, UINT16_MAX)) * kSecondsPerMillisecond;
}

float GetLfoRate(int value, int tempo) {
    return value >= kFirstNoteLength ? NoteLengthSeconds(value, tempo) : kLfoPeriodSeconds[ClampValue(value)];
}

float GetLfoDelay(int value, int tempo) {
    if (value >= kFirstNoteLength) {
        return NoteLengthSeconds(value, tempo);
    }
    constexpr Stretch kMilliseconds[] = {{100, 10}, {120, 100}, {125, 200}, {127, 500}};
    return static_cast<float>(ClimbScale(kMilliseconds, value)) * kSecondsPerMillisecond;
}

float GetLfoDepthTable(int depth) {
    return static_cast<float>(std::clamp(depth, -kMaxSigned, kMaxSigned)) / kMaxSigned;
}

float GetLfoPitchDepth(int depth) {
    return SignedSquare(GetLfoDepthTable(depth)) * kCentsPerOctave;
}

float GetLfoFilterDepth(int depth) {
    return SignedSquare(GetLfoDepthTable(depth)) * 8 * kCentsPerOctave;
}

// A cubic, like the curve that piano tuners arrive at: level in the middle and steep at both ends. It leaves
// A4 alone and is 10 cents flat for each step of depth at A0, four octaves down.
float GetTable2D(int depth, int key) {
    constexpr int kMaxDepth = 3;
    constexpr int kA4 = 69;
    constexpr float kCentsPerDepth = 10.0f;
    const float x = static_cast<float>(ClampValue(key) - kA4) / (4 * kKeysPerOctave);
    return std::clamp(depth, 0, kMaxDepth) * kCentsPerDepth * (0.25f * x + 0.75f * x * x * x);
}

float GetTableValueB(int time) {
    return kPortamentoSeconds[ClampValue(time)];
}

float GetDetuneDepth(int time, float cents, int centsPerKey) {
    if (centsPerKey == 0) {
        return 0.0f;
    }
    // The span counts in octaves of keys, not of pitch: at 50 cents a key, 600 cents take one full
    // GetTableValueB. Falling glides have negative cents, hence the absolute value.
    return std::abs(GetTableValueB(time) * cents / static_cast<float>(centsPerKey * kKeysPerOctave));
}

float SampleRateCents(int outputRate, int sampleRate) {
    if (outputRate <= 0 || sampleRate <= 0) {
        return 0.0f;
    }
    // A recording at 22050 Hz played at 44100 Hz gives -1200, an octave down.
    return static_cast<float>(kCentsPerOctave * std::log2(static_cast<double>(sampleRate) / outputRate));
}

// Straight, so that a key's send and the part's send, which it is multiplied by, feel alike.
float GetCurveValue(int value) {
    return ToUnit(value);
}

uint16_t NoiseStep(uint16_t state) {
    constexpr unsigned kTaps = 1u << 15 | 1u << 11 | 1u << 2 | 1u << 0;
    constexpr int kSteps = 7;
    for (int step = 0; step < kSteps; ++step) {
        // The parity of the tapped bits enters at the bottom. State 0 would repeat for ever, but a
        // register seeded with another value cannot reach it: the bit shifted out is itself a tap,
        // so no two states lead to the same one.
        state = static_cast<uint16_t>(state << 1 | (std::popcount(state & kTaps) & 1));
    }
    return state;
}

uint16_t CNoise::NextNoise() {
    m_register = NoiseStep(m_register);
    return m_register;
}

float CNoise::NextBipolar() {
    // The register is never 0, so the sum runs from -32767 to 32767 and the result stays within -1
    // to 1.
    return static_cast<float>(NextNoise() + INT16_MIN) / INT16_MAX;
}

float CNoise::NextUnipolar() {
    return static_cast<float>(NextNoise()) / UINT16_MAX;
}

float CNoise::RandomDepth(int depth) {
    constexpr Stretch kCents[] = {{10, 1}, {19, 10}, {30, 100}};
    // Depth 15 gives 10 * 1 + 5 * 10 = 60, so up to 60 cents either way. Depth 0 still draws a
    // number and moves the sequence on.
    return NextBipolar() * static_cast<float>(ClimbScale(kCents, depth));
}

}  // namespace tessavilan
