/*
 * Runs a tank reverb network quad by quad in the unit's delay ring. The pre-delayed input passes
 * two chains of three diffusers, one to a branch, and the end of each branch feeds the other, so
 * that the sound circulates and decays. Configure derives the all-pass gains from the settings;
 * Process picks the lane type for Run, which hands its tank to RunTank for the pre-delay, taps,
 * high cut and levels.
 */
#include "dsp/effects/reverb_type4.h"

#include "dsp/effects/tank_kernel.h"

namespace tessavilan {
namespace {

// In the order of the signal. I: input diffuser, T: tank all-pass; the others are plain lines.
enum Line { IA1, IA2, IA3, TA1, A1, TA2, A2, IB1, IB2, IB3, TB1, B1, TB2, B2, TB3, B3 };

// clang-format off
constexpr TankNetwork kNetwork = {
    .lengths = {49, 166, 282, 747, 5207, 2701, 2423,
                42, 134, 337, 679, 4527, 1421, 3785, 2383, 2076},
    .leftTaps = {{{A1, 1011, -0.5f}, {A1, 2512, 0.5f}, {A1, 4202, 0.37f},
                  {TA2, 1004, 0.5f}, {TA2, 2584, -0.375f}, {A2, 1580, 0.37f},
                  {B1, 288, 0.5f}, {B1, 1954, -0.5f}, {B1, 3626, 0.37f},
                  {TB2, 716, -0.5f}, {B2, 1078, 0.37f}, {B2, 2970, 0.375f},
                  {TB3, 723, 0.5f}, {B3, 226, -0.37001f}, {B3, 1990, 0.375f}}},
    .rightTaps = {{{TA1, 613, 0.5f}, {A1, 1881, 0.5f}, {A1, 3577, -0.38f},
                   {A1, 5151, 0.35999f}, {TA2, 1690, -0.5f}, {A2, 643, 0.37f},
                   {A2, 2407, 0.37f}, {B1, 1183, -0.5f}, {B1, 2653, 0.5f},
                   {B1, 4417, 0.37f}, {B2, 184, -0.5f}, {B2, 2052, 0.37f},
                   {B2, 3724, 0.375f}, {TB3, 1807, 0.48f}, {B3, 1170, 0.37f}}},
};
// clang-format on

constexpr EffectParamBlock kDefaults = {{10, 64, 7, 19, 127, 127, 19, 36, 0, 36}};

constexpr float kEarlyGain = 0.5f;

// Here the whole signal, not only its bass, takes the path around one loop gain.
constexpr float kBypassShare = 0.99997f;

}  // namespace

// The base class keeps a reference to kNetwork, so the table has to outlive the object.
CReverbType4::CReverbType4() : CTankReverb(kDefaults, kNetwork) {}

void CReverbType4::Configure(int sampleRate) {
    CTankReverb::Configure(sampleRate);
    // The cap of 26624 in CalcDensityGain holds the first gain from density 86 and the second from
    // 101; the third ends at 26600, just under it.
    m_diffuserGains = {CalcDensityGain(39700), CalcDensityGain(33600), CalcDensityGain(26600)};
    // At the default time of 64 the loop gain is 13411, and 8 * 13411 / 7 = 15326 is less than the
    // 16384 of full diffusion, so the result is -15326.
    m_tankGain = -CalcDiffusionGain(8, 7);
}

void CReverbType4::Process(const EffectPass& pass) {
    RunKernel(pass.form, [&]<class Lanes>() { Run<Lanes>(pass); });
}

template <class Lanes>
void CReverbType4::Run(const EffectPass& pass) {
    const auto first = MakeAllPassGains<Lanes>(m_diffuserGains[0]);
    const auto second = MakeAllPassGains<Lanes>(m_diffuserGains[1]);
    const auto third = MakeAllPassGains<Lanes>(m_diffuserGains[2]);
    const auto tank = MakeAllPassGains<Lanes>(m_tankGain);
    const Lanes decay = Lanes::Splat(m_loopGain);
    // For a loop gain g the sum is close to 1 + g / 20: 0.5 gives 0.5 + 0.525, about 1.025. The
    // decay thus comes from the other four gains along the loop.
    const Lanes decayAndBypass = Lanes::Splat(m_loopGain + m_bypassGain * kBypassShare);
    CQuadDamping<Lanes> dampA(m_dampingA), dampB(m_dampingB);

    RunTank<Lanes>(pass, kEarlyGain, [&](CRingCursor& ring, Lanes input) {
        const auto delay = [&](Line line, Lanes x) { return ring.Delay(m_lines[line], x); };
        const auto allPass = [&](Line line, const auto& gains, Lanes x) {
            return ring.AllPass(m_lines[line], gains, x);
        };

        const Lanes earlyA = allPass(IA3, third, allPass(IA2, second, allPass(IA1, first, input)));
        // B3 still holds what earlier quads wrote, as this quad's write comes last. Branch A has
        // to run before B, which takes A's output of this same quad.
        Lanes a = earlyA + decay * ring.Read<Lanes>(m_lines[B3].read);
        a = delay(A1, allPass(TA1, tank, a));
        a = delay(A2, allPass(TA2, tank, dampA(decay * a)));

        const Lanes earlyB = allPass(IB3, third, allPass(IB2, second, allPass(IB1, first, input)));
        Lanes b = earlyB - decay * a;
        b = delay(B1, allPass(TB1, tank, b));
        b = delay(B2, allPass(TB2, tank, decayAndBypass * dampB(b)));
        ring.Write(m_lines[B3].write, allPass(TB3, tank, decay * b));

        return EarlySound<Lanes>{earlyA, earlyB};
    });
}

}  // namespace tessavilan
