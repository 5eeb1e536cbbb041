#pragma once

#include <array>
#include <cstdint>

#include "dsp/control_ramps.h"
#include "dsp/envelope_gen.h"
#include "dsp/lfo_gen.h"
#include "dsp/slot_params.h"

namespace tessavilan {

// The modulators of one layer of a slot, and what they add up to. A rhythm layer has only the envelopes. The
// slot keeps the layer's delay, and tells it when to follow the note. Any thread, under the DSP engine lock.
class CSlotLayer {
public:
    void SetClock(CBlockClock clock);

    // Begins a note and takes its first step; the parameters must outlive the note. With a predecessor,
    // envelopes and LFOs go on from where that layer has them.
    void Start(SlotLayerParams& params, bool rhythm, CSlotLayer* predecessor);

    void Release(bool damped);
    void Resume();
    void RestartGlide();

    // One block of the envelopes, LFOs and glide.
    void Step();

    // Nothing of it moves that anyone hears or that could change meanwhile: it is switched off, no LFO counts
    // a delay or a fade, and no glide runs. Its steps only have to be counted, which Owe hands on.
    bool IsQuiet() const { return !m_on && !m_lfoCounting && (m_rhythm || !m_glide.IsActive()); }
    void Owe(uint32_t steps) { m_owedSteps += steps; }

    CLinearRamp& GetGlide() { return m_glide; }
    const CLinearRamp& GetGlide() const { return m_glide; }

    float GetAmpLevel() {
        CatchUp();
        return m_ampEnvelope.GetOutput();
    }
    bool IsEnding() const { return !m_ampEnvelope.IsActive() || m_ampEnvelope.IsReleasing(); }

    // Cents.
    float GetPitch() const;

    // Cutoff units: the setting with the LFOs, and the envelope's share.
    int GetCutoff() const;
    int GetCutoffEnvelope() const;

    float GetAmplitude() const;

    // -32768..32767.
    int GetPan() const;

private:
    void CatchUp();

    void NoteLfoCounting();

    // What a switched-off layer reads in a block comes first.
    bool m_on = false;
    bool m_rhythm = false;
    bool m_lfoCounting = false;  // one of the LFOs counts a delay or a fade
    uint32_t m_owedSteps = 0;    // that the envelopes and LFOs of a switched-off layer have yet to take
    CLinearRamp m_glide;

    const SlotLayerParams* m_params = nullptr;
    CBlockClock m_clock;
    CEnvelopeGen m_pitchEnvelope;
    CEnvelopeGen m_filterEnvelope;
    CEnvelopeGen m_ampEnvelope{true};
    std::array<CLfoGen, kLayerLfoCount> m_lfos;
};

// Adds to a pan value, which stays within 16 bits.
int AddToPan(int pan, int offset);

}  // namespace tessavilan
