#include "dsp/effects/send_effect.h"

#include <algorithm>
#include <cstdint>

#include "dsp/effects/effect_curves.h"
#include "dsp/effects/effect_kernel.h"
#include "dsp/effects/effect_presets.h"
#include "dsp/output_stage.h"

namespace tessavilan {
namespace {

// Blocks of silent input between two looks at the tail: about a third of a second.
constexpr int kTailCheckBlocks = 128;

// Types and levels are one byte wide, however much room a preset row gives them.
constexpr int LowByte(int value) {
    return static_cast<uint8_t>(value);
}

}  // namespace

void CSendEffect::SetAlgorithms(std::initializer_list<CEffectAlgorithm*> algorithms) {
    for (CEffectAlgorithm* algorithm : algorithms) {
        m_algorithms[m_typeCount++] = algorithm;
    }
}

void CSendEffect::Reset(COutputStage* stage, int type, int level) {
    const CLockGuard guard(m_lock);
    if (stage != nullptr) {
        m_stage = stage;
        m_sampleRate = stage->GetInternalRate();
    }
    for (int i = 0; i < m_typeCount; ++i) {
        m_algorithms[i]->RestoreDefaults();
    }
    m_switch = true;
    m_type = type;
    m_level = level;
    m_reverbSendLevel = 0;
    Restart();
}

bool CSendEffect::SetSampleRate(int rate) {
    if (!IsInternalRate(rate)) {
        return false;
    }
    const CLockGuard guard(m_lock);
    m_sampleRate = rate;
    Restart();
    return true;
}

void CSendEffect::SetSwitch(bool on) {
    const CLockGuard guard(m_lock);
    m_switch = on;
    Restart();
}

void CSendEffect::SetType(int type) {
    const CLockGuard guard(m_lock);
    if (LowByte(type) >= 1 && LowByte(type) <= m_typeCount) {
        m_type = LowByte(type);
        m_edited = true;
        Restart();
    }
}

void CSendEffect::SetLevel(int level) {
    EditLevel(m_level, level);
}

void CSendEffect::EditLevel(int& member, int level) {
    const CLockGuard guard(m_lock);
    if (LowByte(level) <= kMaxEffectLevel) {
        member = LowByte(level);
        m_edited = true;
    }
}

EffectParamBlock CSendEffect::GetParameters() const {
    const CLockGuard guard(m_lock);
    return GetRequested().GetParameters();
}

void CSendEffect::SetPreset(int row, bool edited) {
    const CLockGuard guard(m_lock);
    if (IsEffectPresetRow(row)) {
        m_presetNumber = row;
    }
    m_edited = edited;
}

// During a restart the old sound fades out as it was, and the fade-in applies what is stored.
void CSendEffect::ApplyParameters() {
    if (m_step == Step::Run && m_active != nullptr) {
        m_active->Configure(m_sampleRate);
    }
}

void CSendEffect::Process() {
    const CLockGuard guard(m_lock);
    switch (m_step) {
        case Step::FadeOut:
            Render(0, 0, 0);
            m_step = Step::Clear;
            break;
        case Step::Clear:
            m_active = nullptr;
            m_ring.Clear();
            m_idle = true;
            m_step = Step::FadeIn;
            break;
        case Step::FadeIn:
            if (m_switch) {
                m_active = &GetRequested();
                m_active->ClearMemory();
                m_active->Configure(m_sampleRate);
            }
            m_step = Step::Run;
            [[fallthrough]];
        case Step::Run:
            Render(1, EffectLevelGain(m_level), static_cast<float>(m_reverbSendLevel) / kMaxEffectLevel);
            break;
    }
}

// The gains are those to reach by the end of the block.
void CSendEffect::Render(float inputGain, float outputGain, float reverbSendGain) {
    if (m_active == nullptr) {
        return;
    }
    m_inputGain.target = inputGain;
    m_outputGain.target = outputGain;
    m_reverbSendGain.target = reverbSendGain;

    const MixBlock bus = m_stage->GetBus(0);
    if (HasSound(bus)) {
        m_active->Process({bus, m_stage->GetSimdForm(), m_ring, m_inputGain, m_outputGain, m_reverbSendGain});
        m_ring.NextBlock();
    } else {
        m_active->SkipBlock();
    }

    m_inputGain.Finish();
    m_outputGain.Finish();
    m_reverbSendGain.Finish();
}

// The tail is judged by the ring, not by the output: that is silent between two echoes, or at level 0.
bool CSendEffect::HasSound(MixBlock bus) {
    if (std::any_of(bus.begin(), bus.end(), [this](const MixFrame& frame) { return frame.*m_send != 0; })) {
        m_idle = false;
        m_silentBlocks = 0;
    } else if (!m_idle && ++m_silentBlocks == kTailCheckBlocks) {
        m_idle = m_ring.IsQuiet();
        m_silentBlocks = 0;
    }
    return !m_idle;
}

}  // namespace tessavilan
