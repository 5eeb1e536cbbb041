/*
 * Runs two reverbs that share one algorithm and differ in line lengths, taps and defaults. The
 * input goes through two separate diffusers, each feeding one half of a tank, and the end of each
 * half feeds the other. This code computes the gains of the all-passes and the path of the signal,
 * while RunTank of the base calls that path with the ring and the input. Configure has to come
 * before Process, which reads the gains set there.
 */
#include "dsp/effects/reverb_type23.h"

#include "dsp/effects/tank_kernel.h"

namespace tessavilan {
namespace {

// In the order of the signal. I: input diffuser, T: tank all-pass; the others are plain lines.
enum Line { IA1, ShortA, IA2, TA1, A1, TA2, A2, TA3, A3, IB1, ShortB, IB2, TB1, B1, TB2, B2, TB3, B3 };

// clang-format off
constexpr TankNetwork kNetworks[] = {
    {
        .lengths = {168, 3, 267, 504, 3687, 970, 2691, 1845, 1820,
                    193, 4, 319, 555, 3109, 983, 2682, 1228, 1911},
        .leftTaps = {{{TA1, 288, 0.27199f}, {A1, 1272, -0.35f}, {A1, 2799, 0.273f},
                      {TA2, 327, 0.365f}, {A2, 867, -0.363f}, {A2, 2415, 0.275f},
                      {TA3, 1047, -0.36801f}, {A3, 763, 0.275f}, {B1, 108, 0.368f},
                      {B1, 1410, -0.35501f}, {B1, 2652, 0.273f}, {TB2, 940, -0.36f},
                      {B2, 1673, 0.28f}, {TB3, 262, 0.381f}, {B3, 755, -0.356f}}},
        .rightTaps = {{{A1, 379, 0.363f}, {A1, 1941, -0.361f}, {A1, 3567, 0.26999f},
                       {A2, 125, -0.361f}, {A2, 1673, 0.26999f}, {TA3, 332, 0.361f},
                       {A3, 1, -0.5f}, {A3, 1397, 0.267f}, {B1, 893, -0.358f},
                       {B1, 2035, 0.275f}, {TB2, 280, 0.368f}, {B2, 621, -0.363f},
                       {B2, 2609, 0.26999f}, {TB3, 1168, -0.363f}, {B3, 1527, 0.265f}}},
    },
    {
        .lengths = {334, 7, 530, 998, 7301, 1922, 5328, 3654, 3604,
                    383, 9, 633, 1100, 6157, 1946, 5311, 2432, 3784},
        .leftTaps = {{{TA1, 571, 0.27199f}, {A1, 2520, -0.35f}, {A1, 5542, 0.273f},
                      {TA2, 648, 0.365f}, {A2, 1717, -0.363f}, {A2, 4782, 0.275f},
                      {TA3, 2074, -0.36801f}, {A3, 1512, 0.275f}, {B1, 214, 0.368f},
                      {B1, 2793, -0.35501f}, {B1, 5252, 0.273f}, {TB2, 1862, -0.36f},
                      {B2, 3313, 0.28f}, {TB3, 520, 0.381f}, {B3, 1495, -0.356f}}},
        .rightTaps = {{{A1, 751, 0.363f}, {A1, 3843, -0.361f}, {A1, 7063, 0.26999f},
                       {A2, 248, -0.361f}, {A2, 3313, 0.26999f}, {TA3, 657, 0.361f},
                       {A3, 1, 0.368f}, {A3, 2766, 0.267f}, {B1, 1768, -0.358f},
                       {B1, 4030, 0.275f}, {TB2, 555, 0.368f}, {B2, 1230, -0.363f},
                       {B2, 5166, 0.26999f}, {TB3, 2314, -0.363f}, {B3, 3023, 0.265f}}},
    },
};
// clang-format on

constexpr EffectParamBlock kDefaults[] = {
    {{10, 74, 7, 20, 127, 127, 19, 36, 0, 36}},
    {{10, 80, 7, 19, 127, 127, 19, 36, 0, 36}},
};

constexpr float kEarlyGain = 0.875f;

}  // namespace

// The set picks the defaults and the network together. It is not checked, and must be 0 or 1.
CReverbType23::CReverbType23(int set) : CTankReverb(kDefaults[set], kNetworks[set]) {}

void CReverbType23::Configure(int sampleRate) {
    // The base is configured first, then the four all-pass gains that this class adds. Those of
    // the tank are negated, those of the input diffusers are not.
    CTankReverb::Configure(sampleRate);
    m_firstDiffuserGain = CalcDensityGain(31500);
    m_secondDiffuserGain = CalcDensityGain(26600);
    m_entryGain = -CalcDiffusionGain(13, 16);
    m_tankGain = -CalcDiffusionGain(21, 16);
}

void CReverbType23::ClearMemory() {
    // The base can't reach the bass filter, which would otherwise carry old sound into the cleared
    // tank.
    CTankReverb::ClearMemory();
    m_bass.Clear();
}

void CReverbType23::Process(const EffectPass& pass) {
    RunKernel(pass.form, [&]<class Lanes>() { Run<Lanes>(pass); });
}

template <class Lanes>
void CReverbType23::Run(const EffectPass& pass) {
    const auto first = MakeAllPassGains<Lanes>(m_firstDiffuserGain);
    const auto second = MakeAllPassGains<Lanes>(m_secondDiffuserGain);
    const auto entry = MakeAllPassGains<Lanes>(m_entryGain);
    const auto tank = MakeAllPassGains<Lanes>(m_tankGain);
    // The decay is applied three times in each half, so six times a round: 0.9 would leave 0.9^6 =
    // 0.53, before damping and the bass path.
    const Lanes decay = Lanes::Splat(m_loopGain);
    const Lanes bypass = Lanes::Splat(m_bypassGain);
    CQuadDamping<Lanes> dampA(m_dampingA), dampB(m_dampingB);
    CQuadFilter<Lanes> bass(m_bass);

    RunTank<Lanes>(pass, kEarlyGain, [&](CRingCursor& ring, Lanes input) {
        // A Line value is the index into m_lines, so the enum and the lengths in kNetworks must
        // keep the same order.
        const auto delay = [&](Line line, Lanes x) { return ring.Delay(m_lines[line], x); };
        const auto allPass = [&](Line line, const auto& gains, Lanes x) {
            return ring.AllPass(m_lines[line], gains, x);
        };

        const Lanes earlyA = allPass(IA2, second, delay(ShortA, allPass(IA1, first, input)));
        // The B half hasn't run yet, so this is what it wrote to B3 earlier. That is why B3 is
        // split into a read here and a write at the end instead of a call of delay.
        Lanes a = earlyA + decay * ring.Read<Lanes>(m_lines[B3].read);
        // The A half is damped on entry, before its first all-pass; the B half only after its
        // first line.
        a = delay(A1, allPass(TA1, entry, dampA(a)));
        a = delay(A2, allPass(TA2, tank, decay * a));
        a = delay(A3, allPass(TA3, tank, decay * a));

        const Lanes earlyB = allPass(IB2, second, delay(ShortB, allPass(IB1, first, input)));
        // Here the A half must be finished, as its new output is used at once. The minus turns the
        // signal over once a round.
        Lanes b = earlyB - decay * a;
        b = dampB(delay(B1, allPass(TB1, entry, b)));
        // Only this stage has a second path, which adds a filtered copy of the same signal at its
        // own gain.
        b = delay(B2, allPass(TB2, tank, decay * b + bypass * bass(b)));
        ring.Write(m_lines[B3].write, allPass(TB3, tank, decay * b));

        // Taken between the diffusers and the tank, so the early sound doesn't depend on the
        // decay.
        return EarlySound<Lanes>{earlyA, earlyB};
    });
}

}  // namespace tessavilan
