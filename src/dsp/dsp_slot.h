#pragma once

#include <array>
#include <cstdint>

#include "dsp/control_ramps.h"
#include "dsp/layer_delay.h"
#include "dsp/slot_layer.h"
#include "dsp/slot_params.h"

namespace tessavilan {

class CVoiceOwner;
class CWaveStore;
struct COscillator;

// The control-rate side of one voice. It takes note events and, once a block, turns its layers' envelopes and
// LFOs into the pitch, filter and gain targets of its eight oscillators. Any thread, under the DSP engine
// lock.
class CDspSlot {
public:
    enum class PanRole { Single, PairA, PairB };

    struct StereoGains {
        float left;
        float right;
    };

    CDspSlot() = default;
    CDspSlot(const CDspSlot&) = delete;
    CDspSlot& operator=(const CDspSlot&) = delete;

    // Both refuse anything but an internal rate. The owner may be null.
    bool Init(CWaveStore& store, int index, int rate, CVoiceOwner* owner);
    bool SetSampleRate(int rate);

    // The set to fill for the next start, and the one that plays. A start that is taken up swaps the two.
    SlotParamSet& GetPendingSet() { return m_sets[1 - m_currentSet]; }
    SlotParamSet& GetCurrentSet() { return m_sets[m_currentSet]; }

    // Layers 0 and 1 are its falling side, 2 and 3 its rising side. A start stops it at the level it has.
    CFadeRamp& GetFadeRamp() { return m_fade; }

    // How far the layer's glide has come, in cents. It runs on after the note has ended.
    float GetGlideValue(int layer) const { return m_layers[layer].GetGlide().GetValue(); }
    void ClearGlideValue(int layer) { m_layers[layer].GetGlide().ClearValue(); }

    // The event waits for the next block. It replaces one that waits already, except that a start which waits
    // is only given up by a cancel, a stop or another start: it takes a release along. A release that waits
    // is only given up by a resume, a stop or a start; a glide restart waits beside either.
    bool PostEvent(SlotEvent event, CDspSlot* linked = nullptr);

    void UpdateBlock() {
        if (m_flags != 0 || m_request != Request::None || m_gliding) {
            Update();
        }
    }

    // Fades out across the next block, without a report to the owner.
    void Silence();

    uint16_t GetFlags() const { return m_flags; }

    // The highest amplitude envelope among the layers. It brings those that are switched off up to date.
    float GetAmpLevel();

    // The waves of the note that plays, or of the one about to; 0 when a stop waits.
    int CountSoundingWaves() const;

    // A pitch as samples a frame, with 15 bits of fraction.
    static uint32_t CentsToStep(float cents, float maxRatio);

    // The filter's coefficients at the slot's rate, 32768 standing for 1: the damping in the high half of the
    // word, the frequency in the low half. A is for the resonant types, B and C for the two other low-passes.
    uint32_t CalcFilterCoefA(int keyIndex, int cutoff, int envelope, int resonance) const;
    uint32_t CalcFilterCoefB(int keyIndex, int cutoff, int envelope) const;
    uint32_t CalcFilterCoefC(int keyIndex, int cutoff, int envelope) const;

    static StereoGains PanGains(int pan, float level, PanRole role);

private:
    enum class Request : uint8_t { None, Start, TakeOver, Release, Resume, Stop, StopWithLinked };

    struct FilterCoefs {
        float frequency = 0.0f;
        float damping = 0.0f;
    };

    // What the coefficients of a layer's filter are worked out from, at the slot's rate.
    struct FilterInputs {
        FilterType type = FilterType::Off;
        int keyIndex = 0;
        int cutoff = 0;
        int envelope = 0;
        int resonance = 0;
        bool operator==(const FilterInputs&) const = default;
    };

    // The last coefficients of a layer's filter: a held note seldom moves them from one block to the next.
    struct FilterMemo {
        FilterInputs inputs;
        FilterCoefs coefs;
    };

    bool IsRunning() const { return (m_flags & kSlotRunning) != 0; }
    bool IsStartWaiting() const { return m_request == Request::Start || m_request == Request::TakeOver; }
    const SlotParamSet& GetSet() const { return m_sets[m_currentSet]; }
    int GetLayerCount() const { return GetSet().rhythm ? 1 : kSlotLayerCount; }

    void Update();
    void TakeUp(Request request);
    void StartNote(CDspSlot* predecessor);
    void ReleaseNote();
    void PlayBlock();
    bool IsFinished() const;
    void StepIdleGlides();

    // A quiet layer only has its steps counted, and is handed them before anything reads or changes it. A
    // steady one is not even visited: the blocks played since it became so are its steps.
    void StepLayer(int layer);
    void ReleaseLayer(int layer);
    void NoteQuiet(int layer);
    void NoteSteady(int layer);
    void LeaveSteady(int layer);
    void SettleLayer(int layer);
    void SettleLayers();

    // An oscillator mask has bit k for the slot's oscillator k.
    COscillator& GetOscillator(int k);
    unsigned GetOscillatorMask(int layer) const;
    void SetUpWaves(int layer);
    void SwitchOn(unsigned mask);
    void SetTargets(int layer, unsigned mask);
    void JumpToTargets(int layer);
    FilterCoefs GetFilterCoefs(int layer);
    int LookUpCutoff(int keyIndex, int cutoff) const;

    // All that an idle slot has to read in a block comes first, then what a running one reads of every layer.
    uint16_t m_flags = 0;
    Request m_request = Request::None;
    bool m_gliding = false;
    uint8_t m_quietLayers = 0;   // bit k for layer k, while CSlotLayer::IsQuiet
    uint8_t m_steadyLayers = 0;  // quiet ones whose delay is steady
    uint32_t m_blocks = 0;       // played; wraps around
    std::array<uint32_t, kSlotLayerCount> m_skippedSteps{};
    std::array<uint32_t, kSlotLayerCount> m_steadySince{};  // blocks played then
    std::array<CLayerDelay, kSlotLayerCount> m_delays;

    bool m_restartGlide = false;    // from the values of the current set
    bool m_silenceFirst = false;    // the start that waits found the slot running
    bool m_releaseAtStart = false;  // it has been released already
    bool m_damped = false;          // the last event was a damped release
    CDspSlot* m_linked = nullptr;

    CWaveStore* m_store = nullptr;
    CVoiceOwner* m_owner = nullptr;
    int m_index = 0;
    int m_rateIndex = 0;          // into kInternalRates
    unsigned m_playableMask = 0;  // the oscillators that have a wave in this note

    int m_currentSet = 1;
    CFadeRamp m_fade;
    std::array<FilterMemo, kSlotLayerCount> m_filterMemos;  // of the filters that are on
    std::array<CSlotLayer, kSlotLayerCount> m_layers;
    std::array<SlotParamSet, 2> m_sets;
};

}  // namespace tessavilan
