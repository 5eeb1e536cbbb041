/*
 * Sets up the reverb send effect with its four algorithms and decides whether a parameter edit is
 * merely stored, applied to the running algorithm or reached by a restart.
 */
#include "dsp/effects/reverb_unit.h"

namespace tessavilan {
namespace {

constexpr int kDefaultLevel = 64;

}  // namespace

CReverbUnit::CReverbUnit() : CSendEffect(&MixFrame::reverbSend) {
    // Has to precede Init, whose reset restores the defaults of the algorithms registered by then.
    SetAlgorithms({&m_type1, &m_type2, &m_type3, &m_type4});
    Init(nullptr);
}

void CReverbUnit::Init(COutputStage* stage) {
    Reset(stage, kReverbType2, kDefaultLevel);
}

void CReverbUnit::SetParameters(const EffectParamBlock& block, EffectFieldMask mask, bool apply, bool quiet) {
    const CLockGuard guard(m_lock);
    GetRequested().SetParameters(block, mask);
    if (GetType() == kReverbType1 && (mask & FieldMask(Reverb1Field::Character)) != 0) {
        // Needs no ApplyParameters, since the fade-in configures the algorithm from the stored
        // block.
        Restart();
    } else if (apply) {
        ApplyParameters();
    }
    m_edited = m_edited || !quiet;
}

void CReverbUnit::SetPendingParameters(const EffectParamBlock& block, EffectFieldMask mask) {
    const CLockGuard guard(m_lock);
    GetRequested().SetParameters(block, mask);
    m_edited = true;
    Restart();
}

}  // namespace tessavilan
