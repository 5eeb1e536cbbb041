#pragma once

#include <array>
#include <initializer_list>

#include "dsp/audio_format.h"
#include "dsp/effects/delay_ring.h"
#include "dsp/effects/effect_algorithm.h"
#include "dsp/effects/effect_param_block.h"
#include "dsp/ramp.h"
#include "platform/lock.h"

namespace tessavilan {

class COutputStage;

// What the chorus/delay unit and the reverb unit have in common. A unit listens to one send of bus 0 and adds
// the sound of one of its algorithms to that bus.
//
// A new type, switch, rate or preset is reached by a restart, one step to a block: fade out, clear, fade in.
// Settings are stored at once and the fade-in takes them as they are by then, so the latest always wins and
// the getters never wait for a block. Types, levels and fields that are out of range are ignored.
//
// Any thread; nothing here allocates. The delay ring is part of the object, which is too large for a stack.
class CSendEffect {
public:
    CSendEffect(const CSendEffect&) = delete;
    CSendEffect& operator=(const CSendEffect&) = delete;

    // These restart the unit. Anything but an internal rate is refused.
    bool SetSampleRate(int rate);
    void SetSwitch(bool on);
    void SetType(int type);

    // 0 to 127. The gain glides there across the next block.
    void SetLevel(int level);

    bool GetSwitch() const { return Locked(m_switch); }
    int GetType() const { return Locked(m_type); }
    int GetLevel() const { return Locked(m_level); }

    // Each type keeps its own; these are the present type's.
    EffectParamBlock GetParameters() const;

    // The preset row last recalled or stored, and whether the type, a level or a parameter has been set
    // since. With a row outside the list only the flag is taken.
    int GetPresetNumber() const { return Locked(m_presetNumber); }
    bool IsEdited() const { return Locked(m_edited); }
    void SetPreset(int row, bool edited);

    // One block, in place on bus 0.
    void Process();

protected:
    explicit CSendEffect(float MixFrame::*send) : m_send(send) {}
    ~CSendEffect() = default;

    // For the types 1, 2 and so on.
    void SetAlgorithms(std::initializer_list<CEffectAlgorithm*> algorithms);

    // Binds the stage, if there is one, and restarts with every type's defaults.
    void Reset(COutputStage* stage, int type, int level);

    template <typename Value>
    Value Locked(const Value& member) const {
        const CLockGuard guard(m_lock);
        return member;
    }

    // Stores a level of 0 to 127 and marks the unit edited.
    void EditLevel(int& member, int level);

    // For callers that hold the lock.
    CEffectAlgorithm& GetRequested() const { return *m_algorithms[m_type - 1]; }
    void Restart() { m_step = Step::FadeOut; }
    void ApplyParameters();

    mutable CLock m_lock;
    bool m_edited = false;
    int m_reverbSendLevel = 0;

private:
    enum class Step { FadeOut, Clear, FadeIn, Run };

    static constexpr size_t kMaxTypes = 4;

    void Render(float inputGain, float outputGain, float reverbSendGain);
    bool HasSound(MixBlock bus);

    float MixFrame::*const m_send;
    std::array<CEffectAlgorithm*, kMaxTypes> m_algorithms{};
    int m_typeCount = 0;
    COutputStage* m_stage = nullptr;
    int m_sampleRate = 44100;

    bool m_switch = true;
    int m_type = 1;
    int m_level = 0;
    int m_presetNumber = 0;

    Step m_step = Step::FadeOut;
    CEffectAlgorithm* m_active =
        nullptr;  // None while the unit is off, and from the clearing to the fade-in.
    Ramp m_inputGain;
    Ramp m_outputGain;
    Ramp m_reverbSendGain;

    bool m_idle = true;
    int m_silentBlocks = 0;
    CDelayRing m_ring;
};

}  // namespace tessavilan
