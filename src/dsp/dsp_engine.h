#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "dsp/dsp_slot.h"
#include "dsp/effects/chorus_unit.h"
#include "dsp/effects/effect_preset_bank.h"
#include "dsp/effects/part_eq.h"
#include "dsp/effects/reverb_unit.h"
#include "dsp/level_meters.h"
#include "dsp/lfo_clock.h"
#include "dsp/output_stage.h"
#include "dsp/voice_renderer.h"
#include "dsp/wave_store.h"
#include "platform/lock.h"

namespace tessavilan {

class CLoadProgress;
class CRenderClient;
class CVoiceOwner;

// The audio side of one instance: from the events of 128 voices to four stereo buses, a block at a time.
// It holds its effects' delay lines, about a megabyte, so it does not belong on a stack.
// Any thread. The operations take the engine lock themselves; what the accessors return needs it held.
class CDspEngine {
public:
    explicit CDspEngine(int cpuFlags = GetCpuSimdFlags());

    // Once, before anything else and before another thread knows the engine. Nothing is allocated afterwards.
    // The owner and the progress may be null.
    bool Open(int hostRate, const std::string& productKey, CVoiceOwner* owner,
              CLoadProgress* progress = nullptr);

    // Null, as at first, renders without the players.
    void SetRenderClient(CRenderClient* client);

    // Renders one block into the buses. Given a host buffer, it also copies bus 0 there.
    void ProcessBlock(float* hostBuffer = nullptr);

    // Renders one block and copies every bus, as interleaved stereo, to buffers of
    // COutputStage::GetFifoFrames frames, with no room for a change of rate in between. Returns the frames
    // written to each.
    int RenderBlock(const std::array<float*, kBusCount>& destinations);

    // True when the rate was changed; an unsupported one is ignored.
    bool SetHostSampleRate(int rate);
    void SetLightLoadMode(bool on);

    bool PostSlotEvent(int slot, SlotEvent event);
    bool PostSlotEventLinked(int slot, SlotEvent event, int linkedSlot);
    float GetSlotLevel(int slot);
    uint16_t GetSlotFlags(int slot) const;

    // Locked: the waves of the slots that run or are about to, which is what the polyphony limit counts.
    // Otherwise, without waiting for the lock: the oscillators that sounded on after the last block.
    int GetActiveVoiceCount(bool locked) const;

    CLock& GetLock() const { return m_lock; }

    CDspSlot& GetSlot(int slot) { return m_slots[slot]; }
    CLfoClock& GetLfoClock(int part, int partial, int lfo) {
        return m_clocks[GetLfoClockIndex(part, partial, lfo)];
    }

    // Blocks rendered so far; wraps around.
    uint32_t GetBlockCounter() const { return m_blockCounter; }
    int GetInternalRate() const { return m_stage.GetInternalRate(); }

    COutputStage& GetOutputStage() { return m_stage; }
    const COutputStage& GetOutputStage() const { return m_stage; }

    // These need no engine lock: the meters are atomic, and the units have locks of their own.
    CLevelMeters& GetMeters() { return m_meters; }
    CPartEq& GetPartEq() { return m_partEq; }
    CChorusUnit& GetChorus() { return m_chorus; }
    CReverbUnit& GetReverb() { return m_reverb; }
    CEffectPresetBank& GetEffectPresets() { return m_effectPresets; }

private:
    bool OpenUnits(int hostRate, const std::string& productKey, CVoiceOwner* owner, CLoadProgress* progress);
    void FreeSlots();
    void ApplyInternalRate();
    void RenderVoices();

    int m_cpuFlags;
    mutable CLock m_lock;
    CRenderClient* m_client = nullptr;
    uint32_t m_blockCounter = 0;
    std::atomic<int> m_soundingOscillators = 0;

    CLevelMeters m_meters;
    COutputStage m_stage;
    CWaveStore m_waveStore;
    CSseRenderer m_sseRenderer;
    C3DNowRenderer m_3DNowRenderer;
    CVoiceRenderer& m_renderer;  // the one of the two that this processor runs
    CPartEq m_partEq;
    CChorusUnit m_chorus;
    CReverbUnit m_reverb;
    CEffectPresetBank m_effectPresets;
    std::unique_ptr<CDspSlot[]> m_slots;
    std::unique_ptr<CLfoClock[]> m_clocks;
};

}  // namespace tessavilan
