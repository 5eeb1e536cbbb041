/*
 * Edits the chorus/delay under the unit's lock, either by chosen fields applied in place or as a
 * whole block followed by a restart.
 */
#include "dsp/effects/chorus_unit.h"

namespace tessavilan {

CChorusUnit::CChorusUnit() : CSendEffect(&MixFrame::chorusSend) {
    SetAlgorithms({&m_chorus, &m_delay});
    Init(nullptr);
}

void CChorusUnit::Init(COutputStage* stage) {
    Reset(stage, kChorusTypeChorus, kMaxEffectLevel);
}

void CChorusUnit::SetParameters(const EffectParamBlock& block, EffectFieldMask mask, bool quiet) {
    const CLockGuard guard(m_lock);
    // Fields beyond the type's own are masked off here, since Merge would copy them without a
    // range check.
    GetRequested().SetParameters(block, mask & GetRequested().GetOwnFields());
    ApplyParameters();
    m_edited = m_edited || !quiet;
}

void CChorusUnit::SetParameterBlock(const EffectParamBlock& block) {
    const CLockGuard guard(m_lock);
    GetRequested().SetParameters(block, FieldMask(EffectParamBlock::kFieldCount) - 1);
    Restart();
}

}  // namespace tessavilan
