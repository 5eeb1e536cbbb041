// CVoice: the place in the stereo field, in steps from -63 (left) to 63 (right).

#include <algorithm>

#include "engine/synth_engine.h"
#include "engine/voice.h"
#include "engine/voice_curves.h"

namespace tessavilan {
namespace {

// The clamp comes before the scaling, so the result fits 16 bits: 63 steps give 32767, 32 give
// 16643, and 80 count as 63.
int16_t ToSlotPan(int steps) {
    return static_cast<int16_t>(std::clamp(steps, -kMaxSigned, kMaxSigned) * INT16_MAX / kMaxSigned);
}

// Both of a partial or a rhythm key.
template <typename Fields>
int AlternatePan(const Fields& fields, bool flipped) {
    const int depth = fields.GetAlternatePanDepth() - kCentre;
    return flipped ? -depth : depth;
}

template <typename Fields>
int DrawRandomPan(const Fields& fields, CNoise& noise) {
    return static_cast<int>(noise.NextBipolar() * static_cast<float>(fields.GetRandomPanDepth()));
}

}  // namespace

void CVoice::SetupPartialPan(int i) {
    // At the largest key follow, 10, a side is 18 keys away.
    constexpr int kFollowTimesKeysToSide = 180;
    const int follow = Partial(i).GetPanKeyfollow() - kCentre;
    // The random draw and the alternation are kept in m_panOffset, so a later pan change moves the
    // voice without a new draw. With a follow of 10, a key 18 above the centre adds 10 * 18 * 63 /
    // 180 = 63 steps.
    m_panOffset[i] = AlternatePan(Partial(i), m_alternate) + DrawRandomPan(Partial(i), m_engine->GetNoise()) +
                     follow * (m_shiftedKey - kCentreKey) * kMaxSigned / kFollowTimesKeysToSide;
    UpdatePartialPan(i);
}

void CVoice::SetupRhythmPan() {
    constexpr int kAddAlternate = 1;
    constexpr int kSubtractAlternate = 2;

    const CRhythmKey& key = RhythmKey();
    const int alternate = AlternatePan(key, m_alternate);
    // Drawn once for the key, so that the waves with the random switch on all move together.
    const int random = DrawRandomPan(key, m_engine->GetNoise());
    for (int w = 0; w < CRhythmKey::kWaveCount; ++w) {
        int steps = key.GetWavePan(w) - kCentre + (key.GetWaveRandomPanSwitch(w) != 0 ? random : 0);
        if (key.GetWaveAlternatePanSwitch(w) == kAddAlternate) {
            steps += alternate;
        } else if (key.GetWaveAlternatePanSwitch(w) == kSubtractAlternate) {
            steps -= alternate;
        }
        Layer(0).waves[w].panOffset = ToSlotPan(steps);
    }
    UpdateRhythmPan();
}

void CVoice::UpdatePartialPan(int i) {
    // The sum is clamped only at the end, so terms may pass a side and come back: 50 + 30 - 20
    // gives 60, not 43.
    const int tonePan = Partial(i).GetPan() - kCentre + Tone().common.GetPan() - kCentre;
    Layer(i).pan = ToSlotPan(tonePan + Settings().GetPan() + m_panOffset[i]);
}

void CVoice::UpdateRhythmPan() {
    // Alternation and random pan are missing here because they are already in the waves' own
    // offsets.
    Layer(0).pan = ToSlotPan(RhythmKey().GetPan() - kCentre + Settings().GetPan());
}

}  // namespace tessavilan
