/*
 * Places a tank's delay lines in one ring and turns the reverb settings into what the kernels
 * read: gains, read positions and filter designs. The constructor fixes where each line is
 * written, with room for the longest pre-delay and the full lengths. Configure then moves the
 * reads and taps and replaces gains and designs, so it can be called while sound is in the ring.
 * Derived types get their all-pass gains from two functions that work on the stored parameters.
 */
#include "dsp/effects/tank_reverb.h"

#include <algorithm>
#include <cmath>

#include "dsp/effects/effect_curves.h"
#include "dsp/effects/effect_kernel.h"

namespace tessavilan {
namespace {

// By the time setting, in Q15.
constexpr std::array<int16_t, 128> kLoopGains = {
    4,     6,     8,     11,    14,    19,    24,    32,    40,    51,    64,    80,    99,    122,   148,
    179,   216,   257,   306,   360,   423,   493,   572,   660,   757,   865,   984,   1113,  1255,  1408,
    1574,  1752,  1943,  2147,  2364,  2594,  2838,  3094,  3363,  3645,  3939,  4245,  4563,  4892,  5232,
    5583,  5943,  6313,  6691,  7077,  7471,  7872,  8279,  8691,  9108,  9530,  9955,  10383, 10813, 11246,
    11679, 12112, 12546, 12979, 13411, 13841, 14269, 14694, 15117, 15536, 15951, 16362, 16768, 17170, 17567,
    17958, 18344, 18724, 19098, 19466, 19827, 20182, 20531, 20873, 21208, 21537, 21859, 22174, 22482, 22783,
    23078, 23365, 23646, 23920, 24188, 24449, 24703, 24951, 25193, 25428, 25657, 25879, 26096, 26307, 26512,
    26711, 26905, 27093, 27276, 27453, 27625, 27792, 27955, 28112, 28265, 28413, 28556, 28695, 28830, 28961,
    29088, 29210, 29329, 29444, 29556, 29664, 29768, 29870,
};

// Corners in Hz.
constexpr int kLfDampCorners[] = {50,  64,  80,  100,  125,  160,  200,  250,  320,  400,
                                  500, 640, 800, 1000, 1250, 1600, 2000, 2500, 3200, 4000};
constexpr int kHfDampCorners[] = {4000, 5000, 6400, 8000, 10000, 12500, 16000, 20000};
constexpr int kHighCutCorners[] = {160,  200,  250,  320,  400,  500,  640,  800,  1000,  1250,
                                   1600, 2000, 2500, 3200, 4000, 5000, 6400, 8000, 10000, 12500};

// One past the last corner, 20: the setting for which Configure looks up no corner.
constexpr int kNoHighCut = std::size(kHighCutCorners);
constexpr int kLargestSize = 7;
// The setting at which a shelf has gain 1 and changes nothing; 0 lies six halvings below, at 1/64.
constexpr int kFlatShelf = 36;
constexpr int kMaxSetting = 127;

constexpr EffectFieldRange kRanges[] = {
    {0, kMaxSetting},                    // PreDelay
    {0, kMaxSetting},                    // Time
    {0, kLargestSize},                   // Size
    {0, kNoHighCut},                     // HighCut
    {0, kMaxSetting},                    // Density
    {0, kMaxSetting},                    // Diffusion
    {0, std::size(kLfDampCorners) - 1},  // LfDampFreq
    {0, kFlatShelf},                     // LfDampGain
    {0, std::size(kHfDampCorners) - 1},  // HfDampFreq
    {0, kFlatShelf},                     // HfDampGain
};

// The rate at which a network's lengths are given, and the highest there is.
constexpr int kNetworkRate = 48000;

// Q15.
constexpr int kMaxDensityGain = 26624;
constexpr int kMaxDiffusionGain = 16384;

// The coefficients are the same at every sample rate, so the corner moves with the rate.
constexpr FirstOrder kTankLowPass = {0.78f, 0, 0.21999f};

// Where the next line may start, clear of a quad written there, after a line that ends at `end`.
constexpr uint32_t NextLineStart(uint32_t end) {
    // The result is a quad boundary more than one and at most two quads past `end`. With quads of
    // four frames, 49 gives (12 + 2) * 4 = 56.
    return (end / kQuadFrames + 2) * kQuadFrames;
}

// Six steps halve the gain.
double ShelfGain(int setting) {
    // Rounded to a whole Q15 step; a setting of 30 gives 0.5.
    return std::round(kQ15One * std::exp2((setting - kFlatShelf) / 6.0)) / kQ15One;
}

}  // namespace

// Each line has room for its greatest length, so a change of size moves only the reads.
CTankReverb::CTankReverb(const EffectParamBlock& defaults, const TankNetwork& network)
    : CEffectAlgorithm(defaults, kRanges), m_network(network) {
    // The lines start behind the longest pre-delay at the highest rate, so no pre-delay setting
    // reaches into them.
    uint32_t end = PreDelayFrames(kMaxSetting, kNetworkRate);
    for (size_t line = 0; line < m_lines.size(); ++line) {
        m_lines[line].write = NextLineStart(end);
        end = m_lines[line].write + network.lengths[line];
    }
}

void CTankReverb::Configure(int sampleRate) {
    const EffectParamBlock& params = GetParameters();
    m_preDelay.read = PreDelayFrames(params[ReverbField::PreDelay], sampleRate);

    const int loopGain = kLoopGains[params[ReverbField::Time]];
    m_loopGain = FromQ15(loopGain);
    // For time 64 the loop gain is 13411, which gives 32768 - 12740 = 20028, about 0.61.
    m_bypassGain = FromQ15(kQ15One - 19 * loopGain / 20);

    const int highCut = params[ReverbField::HighCut];
    m_left.highCut.design = m_right.highCut.design =
        highCut == kNoHighCut ? FirstOrder{} : OnePoleQ15(kHighCutCorners[highCut], sampleRate, kQ15One);

    CalcSizeTaps(sampleRate);
    CalcDamping(sampleRate);
}

// Eight steps of the size would double every length.
void CTankReverb::CalcSizeTaps(int sampleRate) {
    constexpr int kUnitFactor = 4096;
    const double size = std::exp2((GetParameters()[ReverbField::Size] - kLargestSize) / 8.0);
    // The largest size at 48,000 Hz gives 4096, the full lengths; a greater factor would move
    // reads beyond the room of their lines. At 44,100 Hz it is 3763, which turns a line of 5207
    // frames into one of 4783.
    const int factor = static_cast<int>(size * kUnitFactor * sampleRate / kNetworkRate);
    const auto along = [&](size_t line, int frames) {
        // At least one frame, so that scaling cannot put a read on the write position itself.
        return m_lines[line].write + std::max(1, frames * factor / kUnitFactor);
    };

    for (size_t line = 0; line < m_lines.size(); ++line) {
        m_lines[line].read = along(line, m_network.lengths[line]);
    }
    // The taps scale by the same factor as the lines and so keep their relative places in them.
    for (size_t tap = 0; tap < TankNetwork::kTapsPerSide; ++tap) {
        m_left.positions[tap] = along(m_network.leftTaps[tap].line, m_network.leftTaps[tap].position);
        m_right.positions[tap] = along(m_network.rightTaps[tap].line, m_network.rightTaps[tap].position);
    }
}

void CTankReverb::CalcDamping(int sampleRate) {
    using enum ReverbField;
    const EffectParamBlock& params = GetParameters();
    const FirstOrder designs[] = {
        ShelfQ15(kLfDampCorners[params[LfDampFreq]], sampleRate, ShelfGain(params[LfDampGain]), 1),
        ShelfQ15(kHfDampCorners[params[HfDampFreq]], sampleRate, 1, ShelfGain(params[HfDampGain])),
        kTankLowPass,
    };
    for (size_t stage = 0; stage < std::size(designs); ++stage) {
        // Replaces the design alone and leaves the filter memory, so a change during play carries
        // on from the present sound. Both branches are damped alike.
        m_dampingA[stage].design = m_dampingB[stage].design = designs[stage];
    }
}

int CTankReverb::CalcDensityGain(int slope) const {
    return std::min(kMaxDensityGain, slope * GetParameters()[ReverbField::Density] / kMaxSetting);
}

int CTankReverb::CalcDiffusionGain(int numerator, int denominator) const {
    const EffectParamBlock& params = GetParameters();
    // An all-pass rings longer the higher its gain, so the loop gain bounds it, lest the diffusion
    // outlast a short reverb. With 8/7, time 64 and diffusion 64, 8256 is less than 15326 and is
    // taken.
    return std::min(kMaxDiffusionGain * params[ReverbField::Diffusion] / kMaxSetting,
                    numerator * kLoopGains[params[ReverbField::Time]] / denominator);
}

// Empties the filters but keeps their designs. The unit calls this at the fade-in, after it has
// cleared the ring in a step of its own.
void CTankReverb::ClearMemory() {
    for (size_t stage = 0; stage < m_dampingA.size(); ++stage) {
        m_dampingA[stage].Clear();
        m_dampingB[stage].Clear();
    }
    m_left.highCut.Clear();
    m_right.highCut.Clear();
}

}  // namespace tessavilan
