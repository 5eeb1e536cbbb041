/*
 * Turns a level into a gain by table lookup, and a damping setting into low-pass coefficients for
 * a given sample rate.
 */
#include "dsp/effects/effect_curves.h"

#include "dsp/effects/effect_param_block.h"

namespace tessavilan {
namespace {

// In steps of 1/32768: level 64 gives 13696, about 0.418, and level 127 gives 32764, just short of
// 1.
constexpr std::array<int16_t, kMaxEffectLevel + 1> kLevelCurveQ15 = {
    0,     180,   360,   540,   724,   908,   1092,  1276,  1464,  1648,  1836,  2028,  2216,  2408,  2600,
    2796,  2988,  3184,  3384,  3580,  3780,  3980,  4180,  4384,  4584,  4788,  4996,  5204,  5408,  5620,
    5828,  6040,  6252,  6464,  6680,  6896,  7112,  7332,  7552,  7772,  7992,  8216,  8440,  8668,  8892,
    9120,  9352,  9580,  9812,  10044, 10280, 10516, 10752, 10992, 11232, 11472, 11712, 11956, 12200, 12448,
    12696, 12944, 13192, 13444, 13696, 13952, 14208, 14464, 14724, 14984, 15244, 15508, 15772, 16036, 16304,
    16572, 16844, 17116, 17388, 17660, 17936, 18216, 18496, 18776, 19056, 19340, 19624, 19912, 20200, 20492,
    20780, 21076, 21368, 21664, 21964, 22264, 22564, 22868, 23172, 23476, 23784, 24096, 24408, 24720, 25032,
    25348, 25668, 25988, 26308, 26632, 26956, 27284, 27612, 27944, 28276, 28608, 28944, 29284, 29624, 29964,
    30308, 30652, 31000, 31348, 31700, 32052, 32408, 32764,
};

}  // namespace

// The level is used as an index unchecked, so it must lie within 0 to 127.
float EffectLevelGain(int level) {
    return FromQ15(kLevelCurveQ15[level]);
}

FirstOrder DampingLowPass(int setting, int sampleRate) {
    // Tested before the lookup because kNoDamping, 17, is one past the last frequency. With b0
    // alone the filter uses no history and only scales.
    if (setting == kNoDamping) {
        return {FromQ15(kQ15Max), 0, 0};
    }
    return OnePoleQ15(kThirdOctaves[setting], sampleRate,
                      sampleRate == kLightLoadRate ? kQ15CoarseMax : kQ15Max);
}

}  // namespace tessavilan
